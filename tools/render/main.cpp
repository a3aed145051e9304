// render_frame <package.pack> <out.png> [--size WxH] [--play-area] [--symbol ID]
//              [--frame N | --label L]
// Draws a symbol of a package (its root symbol unless one is named) at a frame, as the app shows
// it in a window (1280 x 838 unless a size is given: the play area under the 70-pixel band), or
// the 800 x 480 play area alone, and writes it as a PNG file.
#include <iostream>

#include "tools/render/render_frame.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = tools::parseRenderFrameArgs(args);
    if (auto* error = std::get_if<std::string>(&parsed)) {
        std::cerr << "render_frame: " << *error << "\n" << tools::kRenderFrameUsage;
        return 2;
    }
    const auto& options = std::get<tools::RenderFrameOptions>(parsed);
    if (auto error = tools::renderFrameToFile(options)) {
        std::cerr << "render_frame: " << *error << "\n";
        return 1;
    }
    std::cout << "wrote " << options.output.string() << " (" << options.width << " x "
              << options.height << ")\n";
    return 0;
}
