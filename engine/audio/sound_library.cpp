/*
 * Keeps sounds in a map ordered by name and refuses to replace one that is already there.
 * addFromFile reads a file and passes its bytes to addFromBytes, which decodes them and passes the
 * sound to add, where the map is filled. The insertion comes after every check, so a refusal at
 * any stage leaves the map as it was.
 */
#include "engine/audio/sound_library.h"

#include <fstream>
#include <iterator>

namespace engine {

bool SoundLibrary::add(SoundRef sound, std::string* error) {
    if (!sound) {
        if (error) *error = "no sound given";
        return false;
    }
    if (sound->name().empty()) {
        if (error) *error = "a sound needs a library name";
        return false;
    }
    if (sounds_.contains(sound->name())) {
        if (error)
            *error =
                "sound \"" + sound->name() + "\": the library already has a sound of that name";
        return false;
    }
    const std::string name = sound->name();
    sounds_.emplace(name, std::move(sound));
    return true;
}

bool SoundLibrary::addFromBytes(const std::string& name, std::span<const uint8_t> bytes,
                                std::string* error) {
    if (name.empty()) {
        if (error) *error = "a sound needs a library name";
        return false;
    }
    // Asked before decoding, because decoding runs through the whole stream. The check in add
    // serves callers that bring a finished sound.
    if (contains(name)) {
        if (error) *error = "sound \"" + name + "\": the library already has a sound of that name";
        return false;
    }
    SoundRef sound = Sound::decode(name, bytes, error);
    // A null sound stops here with the message that decode has already written.
    return sound && add(std::move(sound), error);
}

bool SoundLibrary::addFromFile(const std::string& name, const std::filesystem::path& file,
                               std::string* error) {
    std::error_code ec;
    std::ifstream in;
    // The error_code overload returns false instead of throwing, so a directory or a missing path
    // leaves the stream closed for the next check.
    if (std::filesystem::is_regular_file(file, ec)) in.open(file, std::ios::binary);
    if (!in.is_open()) {
        if (error) *error = "sound \"" + name + "\": cannot read " + file.string();
        return false;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    if (in.bad()) {
        if (error) *error = "sound \"" + name + "\": error while reading " + file.string();
        return false;
    }
    // An empty file is refused in here too, by decode. The path is appended to whichever message
    // came back.
    if (!addFromBytes(name, bytes, error)) {
        if (error) *error += " (" + file.string() + ")";
        return false;
    }
    return true;
}

// The result shares ownership, so the sound survives a later remove or clear. The map's
// transparent comparison takes the string_view without building a string.
SoundRef SoundLibrary::find(std::string_view name) const {
    const auto it = sounds_.find(name);
    return it == sounds_.end() ? nullptr : it->second;
}

std::vector<std::string> SoundLibrary::names() const {
    std::vector<std::string> out;
    out.reserve(sounds_.size());
    for (const auto& entry : sounds_) out.push_back(entry.first);
    return out;
}

bool SoundLibrary::remove(std::string_view name) {
    const auto it = sounds_.find(name);
    if (it == sounds_.end()) return false;
    sounds_.erase(it);
    return true;
}

}  // namespace engine
