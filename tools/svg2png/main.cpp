// svg2png in.svg out.png WIDTH HEIGHT: renders an SVG stretched to exactly WIDTH x HEIGHT pixels.
#include <iostream>

#include "tools/svg2png/svg_raster.h"

int main(int argc, char** argv) {
    // argc counts the program name, so four arguments make 5. Exit status 2 stands for a bad
    // command line, 1 for a rendering that failed.
    if (argc != 5) {
        std::cerr << "usage: svg2png in.svg out.png WIDTH HEIGHT\n";
        return 2;
    }
    const std::string input = argv[1];
    const std::string output = argv[2];
    const auto width = tools::parsePixelSize(argv[3]);
    const auto height = tools::parsePixelSize(argv[4]);
    if (!width || !height) {
        std::cerr << "svg2png: " << output << ": bad size '" << argv[3] << "' x '" << argv[4]
                  << "' (each a whole number from 1 to " << tools::kMaxPixelSize << ")\n";
        return 2;
    }
    // A returned message means failure and already names the file, so only the program name goes
    // before it.
    if (auto error = tools::rasteriseSvgToPng(input, output, *width, *height)) {
        std::cerr << "svg2png: " << *error << '\n';
        return 1;
    }
    return 0;
}
