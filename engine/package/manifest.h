#pragma once
// The manifest of a package as written: metadata, symbols with their layers, labels, scenes and
// frame actions, and sounds. Every definition remembers where it was written so that faults can
// name the place. The text format is described in docs/package-format.md.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clip/symbol.h"
#include "engine/package/fault.h"

namespace engine {

// Where a definition was written: a text file of the package and a line of it.
struct SourcePlace {
    std::string file;
    int line = 0;
};

// Limits that keep a malformed or hostile manifest from exhausting memory.
struct ManifestLimits {
    static constexpr int kMaxFrame = 100000;            // frames of one symbol
    static constexpr size_t kMaxKeys = 100000;          // keyframes of a whole package
    static constexpr size_t kMaxTextBytes = 16u << 20;  // manifest and includes together
    static constexpr int kMaxIncludeDepth = 16;
};

enum class ElementKind { Instance, Art, Text, Box };

// What one keyframe places, before the art is looked up.
struct ElementDef {
    ElementKind kind = ElementKind::Instance;
    std::string symbol;           // instances: the symbol id
    std::string ref;              // art: "file.svg" or "file.svg#id", a file under art/
    std::string text;             // texts
    TextStyle style;              // texts
    double width = 0;             // texts: the box width (0: worked out from the text); boxes
    double height = 0;            // boxes
    uint32_t color = 0x808080ff;  // boxes, RRGGBBAA
    std::string name;             // instance name; may be empty
    DisplayProps props;
    bool tween = false;  // tween the properties towards the next keyframe of the span
};

struct KeyDef {
    int frame = 1;
    std::optional<ElementDef> element;  // absent: an empty keyframe
    SourcePlace place;
};

struct LayerDef {
    std::string name;
    std::vector<KeyDef> keys;  // in the order written
    SourcePlace place;
};

struct LabelDef {
    int frame = 1;
    std::string name;
    SourcePlace place;
};

struct SceneDef {
    std::string name;
    int firstFrame = 1;
    SourcePlace place;
};

struct ActionDef {
    int frame = 1;
    Action action;
    SourcePlace place;
};

struct SymbolDef {
    std::string id;
    std::string className;
    int declaredFrames = 0;  // frames=N; 0 when not given
    std::vector<LabelDef> labels;
    std::vector<SceneDef> scenes;
    std::vector<LayerDef> layers;  // bottom first
    std::vector<ActionDef> actions;
    SourcePlace place;

    // The last frame anything names (at least 1).
    int lastNamedFrame() const;
    // The declared frame count, or the last frame anything names.
    int frameCount() const { return declaredFrames > 0 ? declaredFrames : lastNamedFrame(); }
};

struct SoundDef {
    std::string name;  // library name
    std::string file;  // under sounds/
    SourcePlace place;
};

struct PackageInfo {
    std::string name;  // the package name ("111"), also the package file's name
    std::string game;  // the game module that runs it ("hotel")
    std::string root;  // the symbol the game root is made of
};

struct Manifest {
    static constexpr int kFormat = 1;
    PackageInfo info;
    SourcePlace namePlace, gamePlace, rootPlace;
    std::vector<SymbolDef> symbols;
    std::vector<SoundDef> sounds;

    const SymbolDef* findSymbol(std::string_view id) const;
};

// Gives the text of a file of the package by name (the manifest and the files it includes), or
// nothing when there is no such file.
using TextSource = std::function<std::optional<std::string>(const std::string& name)>;

// Parses the manifest file `file` and what it includes. Parsing goes on after a fault so that
// every fault of the text is reported; each is appended to `faults` with its file and line.
Manifest parseManifest(const std::string& file, const TextSource& source, Faults& faults);
// Parses one text that includes nothing.
Manifest parseManifestText(std::string_view text, const std::string& file, Faults& faults);

// The normalised manifest: the same language, one definition per line, ranges expanded, no
// comments or includes. Parsing it gives back the same definitions.
std::string writeManifest(const Manifest& manifest);

}  // namespace engine
