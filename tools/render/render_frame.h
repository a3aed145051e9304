#pragma once
// render_frame: a symbol of a package at one frame, drawn as the app shows it, into a PNG file.
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/clip/bitmap.h"
#include "engine/clip/geometry.h"

namespace engine {
struct LoadedPackage;
}

namespace tools {

struct RenderFrameOptions {
    std::filesystem::path package;
    std::filesystem::path output;
    int width = 1280;  // the window; 800 x 480 by default with playAreaOnly
    int height = 838;
    bool sizeGiven = false;
    bool playAreaOnly = false;  // the play area alone, without the band above it
    std::string symbol;         // empty: the package's root symbol
    int frame = 0;              // 0: the frame the symbol starts on
    std::string label;          // a frame label instead of a number
    bool game = false;          // run the package's game module: screens run their entries
    double ms = -1;             // time to let pass before drawing (game: 1000 by default)
};

inline constexpr double kPlayAreaWidth = 800, kPlayAreaHeight = 480, kBandHeight = 70;

inline constexpr const char* kRenderFrameUsage =
    "usage: render_frame <package.pack> <out.png> [--size WxH] [--play-area] [--symbol ID]\n"
    "                    [--frame N | --label L] [--game] [--ms N]\n"
    "  --game   make the game root with its game module, so a label shows a whole screen\n"
    "  --ms N   let N milliseconds of the game's time pass before drawing\n";

// The options of a command line (without the program name), or a message saying what is wrong.
std::variant<RenderFrameOptions, std::string> parseRenderFrameArgs(
    const std::vector<std::string>& args);

// Where the play area goes in the picture: W / 800 by (H - 70) / 480 below the 70-pixel band,
// as the app lays out its window; with playAreaOnly, W / 800 by H / 480 from the top.
engine::Matrix playAreaTransform(const RenderFrameOptions& options);

// The symbol drawn at the frame asked for, or a message saying what is wrong.
std::variant<engine::Bitmap, std::string> renderPackageFrame(const engine::LoadedPackage& package,
                                                             const RenderFrameOptions& options);

// Loads the package, draws the frame and writes the PNG file. Returns a message on failure.
std::optional<std::string> renderFrameToFile(const RenderFrameOptions& options);

}  // namespace tools
