#pragma once
// The complexity budget of a package's picture: what its SVG asks of the renderer is counted
// before the file is handed to it, so that a picture which would stall loading or drawing is
// refused by the package check instead.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

struct ArtBudget {
    // Elements written in the file.
    size_t elements = 20000;
    // Elements drawn again through references (<use>, and what a pattern, marker or other href
    // names), every nested reference multiplied out.
    double references = 20000;
    // Pixels of filter regions, in user units: each filtered element's region (its filter's
    // width and height, as a share of the element's size or of the picture's), summed over
    // every place the element is drawn.
    double filterArea = 2048.0 * 1024.0;
};

struct ArtComplexity {
    size_t elements = 0;
    double references = 0;
    double filterArea = 0;
    bool tooDeep = false;  // nested deeper than the count follows (over any budget)
};

// Counts the picture's elements, references and filter area; nothing when it is not XML.
std::optional<ArtComplexity> measureArt(std::span<const uint8_t> svg);

// What of the picture is over the budget ("371000 elements drawn through references (at most
// 20000)"), or nothing when it is within it (or not XML: reading it is the art store's to refuse).
std::optional<std::string> overArtBudget(std::span<const uint8_t> svg,
                                         const ArtBudget& budget = {});

}  // namespace engine
