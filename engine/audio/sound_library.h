#pragma once
// The sounds of one package (or of the app), found by library name.
#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/sound.h"

namespace engine {

class SoundLibrary {
  public:
    // Decodes and adds a sound. A sound that does not decode, an empty name or a name already in
    // the library is refused: *error says why and names the sound; the library is unchanged.
    bool addFromBytes(const std::string& name, std::span<const uint8_t> bytes,
                      std::string* error = nullptr);
    bool addFromFile(const std::string& name, const std::filesystem::path& file,
                     std::string* error = nullptr);
    // Adds an already made sound under its own name; refused like the above.
    bool add(SoundRef sound, std::string* error = nullptr);

    // The sound of that name, or null.
    SoundRef find(std::string_view name) const;
    bool contains(std::string_view name) const { return find(name) != nullptr; }
    std::vector<std::string> names() const;
    size_t size() const { return sounds_.size(); }
    bool remove(std::string_view name);
    void clear() { sounds_.clear(); }

  private:
    std::map<std::string, SoundRef, std::less<>> sounds_;
};

}  // namespace engine
