// Rendering one SVG file into a PNG file of an exact pixel size.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tools {

// Largest width or height accepted for an output picture, in pixels.
inline constexpr int kMaxPixelSize = 16384;

// Reads a picture side given on the command line: a whole number from 1 to kMaxPixelSize,
// nothing before or after it. Returns nothing for anything else.
std::optional<int> parsePixelSize(std::string_view text);

// Renders the SVG at `input` stretched to exactly width x height pixels (the horizontal and
// vertical scales differ when the shapes differ) and writes it to `output` as a PNG.
// The PNG is written to a temporary file beside `output` and renamed into place, so a failure
// leaves `output` as it was. Returns nothing on success, otherwise one line saying which file
// failed and why.
std::optional<std::string> rasteriseSvgToPng(const std::filesystem::path& input,
                                             const std::filesystem::path& output, int width,
                                             int height);

}  // namespace tools
