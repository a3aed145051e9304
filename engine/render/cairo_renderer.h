#pragma once
// The cairo renderer: boxes, SVG art (through an art cache when it has one), pango texts,
// opacity groups and colour-matrix filter groups, drawn into a cairo context.
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/art_cache.h"
#include "engine/render/renderer.h"

typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;

namespace engine {

class CairoRenderer final : public Renderer {
  public:
    // Draws into `cr` under its current transform. The renderer holds a reference to the
    // context while it lives and leaves it in the state it found it. Without a cache every
    // piece of art is drawn from its vectors.
    explicit CairoRenderer(cairo_t* cr, std::shared_ptr<ArtCache> cache = nullptr);
    ~CairoRenderer() override;
    CairoRenderer(const CairoRenderer&) = delete;
    CairoRenderer& operator=(const CairoRenderer&) = delete;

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

    // Where drawText would put ink and lines (in the units of `box`), unscaled. Nothing for an
    // empty text.
    std::optional<Rect> textExtent(std::string_view text, const TextStyle& style, const Rect& box);

  private:
    using LayoutPtr = std::unique_ptr<PangoLayout, void (*)(void*)>;
    LayoutPtr layoutText(std::string_view text, const TextStyle& style, const Rect& box);
    enum class Kind { Transform, Opacity, Filter };
    struct Level {
        Kind kind = Kind::Transform;
        bool active = false;  // false: nothing was pushed on the context (a suppressed level)
        double alpha = 1;
        ColorMatrix matrix{};
        ColorOffset offset{};
    };
    bool drawing() const { return suppressed_ == 0 && cairo_status(cr_.get()) == 0; }
    // Pushes a level, active when `usable` and drawing; an inactive one suppresses what is
    // drawn until it is popped. Returns whether it is active.
    bool push(Level level, bool usable);
    // Pops the top level when it is of `kind`; a stray pop does nothing.
    std::optional<Level> pop(Kind kind);
    // False when the box, in the current user space, lies wholly outside the clip.
    bool inClip(const Rect& box) const;

    CairoPtr cr_;
    std::shared_ptr<ArtCache> cache_;
    std::unique_ptr<PangoContext, void (*)(PangoContext*)> pango_;
    std::vector<Level> levels_;
    int suppressed_ = 0;  // levels under which nothing shows (a flat transform, opacity 0)
};

// Puts the pixels of a group popped from a context through the colour matrix and offset.
void filterGroup(cairo_pattern_t* group, const ColorMatrix& matrix, const ColorOffset& offset);
// Ends the group pushed last on `cr` and paints it through the colour matrix and offset.
void paintFilteredGroup(cairo_t* cr, const ColorMatrix& matrix, const ColorOffset& offset);

// RRGGBBAA as cairo's source colour.
void setSourceRgba(cairo_t* cr, uint32_t rgba);

}  // namespace engine
