#pragma once
// The frames, hints and fly start points that the park's level 2 files share.

namespace park::level2 {

// The keypad start points of the flies: the tray from the left, the bar and panels from the
// right.
constexpr int kLeft = 4;
constexpr int kRight = 6;

// Carrier frames.
constexpr int kFirstTool = 24;  // tools 1 to 5: tool number + 23
constexpr int kHammer = 28;
constexpr int kSixthTool = 45;
constexpr int kPen = 51;
constexpr int kFirstChairTool = 30;  // chair tools 1 to 3: 29 + tool
constexpr int kFirstDeco = 52;       // decorations 1 to 5: 51 + decoration
// The hint on the scene's chair; the hints of decorations 1 to 5 are 14 + decoration.
constexpr int kChairHint = 2;

}  // namespace park::level2
