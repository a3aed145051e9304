#pragma once
// A renderer that writes what it is asked to draw as readable lines, for tests. Drawing calls
// carry the whole transform in force, so a test sees how transforms compose.
#include <string>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

class RecordingRenderer final : public Renderer {
  public:
    // Lines look like:
    //   push transform [1.6 0 0 1.6 0 70]      (the matrix pushed: a b c d tx ty)
    //   pop transform
    //   push opacity 0.5 / pop opacity
    //   push filter [20 matrix values] offset 0 0 0 / pop filter
    //   box 0 0 10 10 #ff0000ff at [1.6 0 0 1.6 0 70]
    //   box 0 0 10 10 #ff0000ff radius 4 at [...]
    //   art file.svg#id box 10 10 100 100 at [...]      ("art (no store) ..." without a store)
    //   text "Hello" Comic Neue 24 #3d2c4eff center box 0 0 200 40 at [...]
    //   picture 320x50 box 0 0 320 50 at [...]                 ("picture (none) ..." without one)
    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }
    // The lines joined with newlines (each one ended by one).
    std::string text() const;
    // The transform in force now.
    const Matrix& current() const { return stack_.back(); }

    void pushTransform(const Matrix& m) override;
    void popTransform() override;
    void pushOpacity(double alpha) override;
    void popOpacity() override;
    void pushFilter(const ColorMatrix& matrix, const ColorOffset& offset) override;
    void popFilter() override;
    void drawBox(const Rect& box, uint32_t rgba, double cornerRadius = 0) override;
    void drawArt(const std::shared_ptr<const ArtStore>& store, std::string_view ref,
                 const Rect& box) override;
    void drawText(std::string_view text, const TextStyle& style, const Rect& box) override;
    void drawPicture(const std::shared_ptr<const Bitmap>& picture, const Rect& box) override;

  private:
    std::vector<std::string> lines_;
    std::vector<Matrix> stack_{Matrix{}};
};

// Numbers as the recording renderer writes them: up to 6 significant digits, no trailing zeros.
std::string formatNumber(double v);
std::string formatMatrix(const Matrix& m);

}  // namespace engine
