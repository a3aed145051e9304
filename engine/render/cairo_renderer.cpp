/*
 * Draws boxes, art, text and pictures into a cairo context while keeping its own stack of levels
 * beside cairo's save and group stack. A push records a level; one that cannot show anything is
 * recorded without touching cairo and raises suppressed_, and the draw methods return early until
 * its pop lowers it again. Opacity and filter levels gather their drawing in a cairo group, which
 * is composited when the level is popped. drawText and textExtent share one pango layout routine,
 * so measured and drawn text agree. Pushes and pops must nest.
 */
#include "engine/render/cairo_renderer.h"

#include <glib.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/color_filter.h"

namespace engine {
namespace {

void unrefPango(PangoContext* p) {
    if (p) g_object_unref(p);
}

struct FontDescriptionDeleter {
    void operator()(PangoFontDescription* d) const { pango_font_description_free(d); }
};

PangoContext* makePangoContext() {
    PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    // Unhinted metrics: a text lays out the same at every scale, so it stays inside its box.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    return context;
}

PangoAlignment alignmentOf(const std::string& align) {
    if (align == "center" || align == "centre") return PANGO_ALIGN_CENTER;
    if (align == "right") return PANGO_ALIGN_RIGHT;
    return PANGO_ALIGN_LEFT;
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// fontconfig keeps the fonts it matched for pango's font map until the process ends; the leak
// checker would report them at exit in every program that draws text.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
#endif

void filterGroup(cairo_pattern_t* group, const ColorMatrix& matrix, const ColorOffset& offset) {
    cairo_surface_t* surface = nullptr;
    if (cairo_pattern_get_surface(group, &surface) != CAIRO_STATUS_SUCCESS || !surface) return;
    // The group's pixels, also when the target is not an image (a print page).
    cairo_surface_t* image = cairo_surface_map_to_image(surface, nullptr);
    if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS &&
        cairo_image_surface_get_format(image) == CAIRO_FORMAT_ARGB32) {
        // Raw access to the pixels needs cairo's pending drawing finished first; marking the image
        // dirty afterwards makes cairo drop what it had cached of the old pixels.
        cairo_surface_flush(image);
        applyColorFilter(cairo_image_surface_get_data(image), cairo_image_surface_get_width(image),
                         cairo_image_surface_get_height(image),
                         cairo_image_surface_get_stride(image), matrix, offset);
        cairo_surface_mark_dirty(image);
    }
    cairo_surface_unmap_image(surface, image);
}

void paintFilteredGroup(cairo_t* cr, const ColorMatrix& matrix, const ColorOffset& offset) {
    // Popping also restores the state from before the push, so the paint below runs under the
    // outer transform and clip.
    PatternPtr group(cairo_pop_group(cr));
    filterGroup(group.get(), matrix, offset);
    cairo_set_source(cr, group.get());
    cairo_paint(cr);
}

// The colour is not premultiplied. 0xFF800040 gives red 1.0, green 128/255 = 0.502, blue 0 and
// alpha 64/255 = 0.251.
void setSourceRgba(cairo_t* cr, uint32_t rgba) {
    cairo_set_source_rgba(cr, ((rgba >> 24) & 0xffu) / 255.0, ((rgba >> 16) & 0xffu) / 255.0,
                          ((rgba >> 8) & 0xffu) / 255.0, (rgba & 0xffu) / 255.0);
}

CairoRenderer::CairoRenderer(cairo_t* cr, std::shared_ptr<ArtCache> cache)
    : cr_(cairo_reference(cr)), cache_(std::move(cache)), pango_(makePangoContext(), unrefPango) {}

CairoRenderer::~CairoRenderer() {
    // Unwind what the caller left pushed, so the context is as it was given.
    while (!levels_.empty()) {
        // Each case pops the kind it just saw on top, so the loop loses one level a turn.
        // Unwinding a group paints what it gathered rather than dropping it.
        switch (levels_.back().kind) {
            case Kind::Transform:
                popTransform();
                break;
            case Kind::Opacity:
                popOpacity();
                break;
            case Kind::Filter:
                popFilter();
                break;
        }
    }
}

std::optional<CairoRenderer::Level> CairoRenderer::pop(Kind kind) {
    // A pop of another kind than the top leaves the stack alone, so popOpacity above an open
    // transform cannot restore cairo out of order.
    if (levels_.empty() || levels_.back().kind != kind) return std::nullopt;
    Level level = std::move(levels_.back());
    levels_.pop_back();
    if (!level.active && suppressed_ > 0) --suppressed_;
    return level;
}

bool CairoRenderer::push(Level level, bool usable) {
    // Under a suppressed level drawing() is false, so nested levels come out inactive too and
    // cairo stays untouched. pushOpacity(0) then pushTransform brings suppressed_ to 1 and 2;
    // their two pops bring it back to 0.
    level.active = usable && drawing();
    levels_.push_back(level);
    if (!level.active) ++suppressed_;
    return level.active;
}

void CairoRenderer::pushTransform(const Matrix& m) {
    cairo_matrix_t now, add, next;
    cairo_get_matrix(cr_.get(), &now);
    cairo_matrix_init(&add, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_matrix_multiply(&next, &add, &now);
    // Inverting overwrites its argument, so a copy is tested. The determinant ignores the
    // translation, hence the separate finite checks on x0 and y0.
    cairo_matrix_t check = next;
    // A transform that flattens everything shows nothing; setting it would break the context.
    const bool usable = std::isfinite(next.x0) && std::isfinite(next.y0) &&
                        cairo_matrix_invert(&check) == CAIRO_STATUS_SUCCESS;
    Level level;
    level.kind = Kind::Transform;
    if (!push(level, usable)) return;
    cairo_save(cr_.get());
    cairo_set_matrix(cr_.get(), &next);
}

void CairoRenderer::popTransform() {
    auto level = pop(Kind::Transform);
    if (level && level->active) cairo_restore(cr_.get());
}

void CairoRenderer::pushOpacity(double alpha) {
    Level level;
    level.kind = Kind::Opacity;
    level.alpha = std::min(alpha, 1.0);
    // Zero, negative and NaN alphas fail the comparison and suppress the level instead of opening
    // a group.
    if (push(level, alpha > 0)) cairo_push_group(cr_.get());
}

void CairoRenderer::popOpacity() {
    auto level = pop(Kind::Opacity);
    if (!level || !level->active) return;
    cairo_pop_group_to_source(cr_.get());
    // The group is faded as one picture: of two overlapping opaque boxes at 0.5, the upper hides
    // the lower and then shows at half strength.
    cairo_paint_with_alpha(cr_.get(), level->alpha);
}

void CairoRenderer::pushFilter(const ColorMatrix& matrix, const ColorOffset& offset) {
    Level level;
    level.kind = Kind::Filter;
    level.matrix = matrix;
    level.offset = offset;
    if (push(level, true)) cairo_push_group(cr_.get());
}

void CairoRenderer::popFilter() {
    auto level = pop(Kind::Filter);
    if (!level || !level->active) return;
    paintFilteredGroup(cr_.get(), level->matrix, level->offset);
}

bool CairoRenderer::inClip(const Rect& box) const {
    double x1, y1, x2, y2;
    // The extents come back in user space as a bounding box, so under a rotation the test may keep
    // a box that shows nothing. A box that merely touches the edge counts as inside.
    cairo_clip_extents(cr_.get(), &x1, &y1, &x2, &y2);
    return box.x <= x2 && box.right() >= x1 && box.y <= y2 && box.bottom() >= y1;
}

void CairoRenderer::drawBox(const Rect& box, uint32_t rgba, double cornerRadius) {
    if (!drawing() || box.w <= 0 || box.h <= 0 || (rgba & 0xffu) == 0) return;
    cairo_t* cr = cr_.get();
    cairo_new_path(cr);
    // Limited to half the shorter side: a 100 by 40 box asked for radius 30 gets 20, which makes
    // its ends half circles.
    const double r = std::clamp(cornerRadius, 0.0, std::min(box.w, box.h) / 2);
    if (r > 0) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, box.right() - r, box.y + r, r, -M_PI / 2, 0);
        cairo_arc(cr, box.right() - r, box.bottom() - r, r, 0, M_PI / 2);
        cairo_arc(cr, box.x + r, box.bottom() - r, r, M_PI / 2, M_PI);
        cairo_arc(cr, box.x + r, box.y + r, r, M_PI, 3 * M_PI / 2);
        cairo_close_path(cr);
    } else {
        cairo_rectangle(cr, box.x, box.y, box.w, box.h);
    }
    setSourceRgba(cr, rgba);
    cairo_fill(cr);
}

void CairoRenderer::drawArt(const std::shared_ptr<const ArtStore>& store, std::string_view ref,
                            const Rect& box) {
    // The box serves here to skip art outside the clip; it neither moves nor scales the drawing.
    if (!drawing() || !store || !inClip(box)) return;
    cairo_save(cr_.get());
    if (cache_) {
        cache_->draw(cr_.get(), store, ref);
    } else {
        store->render(cr_.get(), ref);
    }
    cairo_restore(cr_.get());
}

CairoRenderer::LayoutPtr CairoRenderer::layoutText(std::string_view text, const TextStyle& style,
                                                   const Rect& box) {
    std::string valid(text);
    if (!g_utf8_validate(valid.data(), static_cast<gssize>(valid.size()), nullptr)) {
        gchar* mended = g_utf8_make_valid(valid.data(), static_cast<gssize>(valid.size()));
        valid = mended;
        g_free(mended);
    }
    // Brings pango in line with the context's present transform and options, so a caller that
    // wants another transform must set it before the layout is made.
    pango_cairo_update_context(cr_.get(), pango_.get());
    LayoutPtr layout(pango_layout_new(pango_.get()), g_object_unref);
    std::unique_ptr<PangoFontDescription, FontDescriptionDeleter> font(
        pango_font_description_new());
    pango_font_description_set_family(font.get(), style.font.c_str());
    pango_font_description_set_weight(font.get(),
                                      style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // Absolute sizes are in drawing units instead of points, scaled by PANGO_SCALE (1024): a size
    // of 12 is passed as 12288.
    pango_font_description_set_absolute_size(font.get(), style.size * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font.get());
    // Without a positive width the lines are left unwrapped. The cap of 1e6 keeps the product at
    // 1.024e9, inside an int.
    if (box.w > 0) {
        pango_layout_set_width(layout.get(), static_cast<int>(std::min(box.w, 1e6) * PANGO_SCALE));
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    }
    pango_layout_set_alignment(layout.get(), alignmentOf(style.align));
    pango_layout_set_text(layout.get(), valid.data(), static_cast<int>(valid.size()));
    return layout;
}

void CairoRenderer::drawText(std::string_view text, const TextStyle& style, const Rect& box) {
    if (!drawing() || text.empty() || !(style.size > 0) || (style.color & 0xffu) == 0) return;
    cairo_t* cr = cr_.get();
    LayoutPtr layout = layoutText(text, style, box);
    cairo_save(cr);
    cairo_move_to(cr, box.x, box.y);
    setSourceRgba(cr, style.color);
    // The layout hangs from its top left corner at the box's origin; the height of the box is not
    // enforced.
    pango_cairo_show_layout(cr, layout.get());
    cairo_restore(cr);
}

std::optional<Rect> CairoRenderer::textExtent(std::string_view text, const TextStyle& style,
                                              const Rect& box) {
    if (text.empty() || !(style.size > 0) || cairo_status(cr_.get()) != CAIRO_STATUS_SUCCESS) {
        return std::nullopt;
    }
    cairo_save(cr_.get());
    // Measured without any transform, so the answer does not vary with the level it is asked from.
    cairo_identity_matrix(cr_.get());
    LayoutPtr layout = layoutText(text, style, box);
    cairo_restore(cr_.get());
    PangoRectangle ink{}, logical{};
    pango_layout_get_extents(layout.get(), &ink, &logical);
    // The union of ink and line boxes, in 1/1024 units: ink starting at -1024 beside a line box at
    // 0, in a box at x 10, gives a left edge of 9.
    const double x1 = std::min(ink.x, logical.x), y1 = std::min(ink.y, logical.y);
    const double x2 = std::max(ink.x + ink.width, logical.x + logical.width);
    const double y2 = std::max(ink.y + ink.height, logical.y + logical.height);
    return Rect{box.x + x1 / PANGO_SCALE, box.y + y1 / PANGO_SCALE, (x2 - x1) / PANGO_SCALE,
                (y2 - y1) / PANGO_SCALE};
}

void CairoRenderer::drawPicture(const std::shared_ptr<const Bitmap>& picture, const Rect& box) {
    if (!drawing() || !picture || picture->empty() || box.w <= 0 || box.h <= 0 ||
        picture->width > kMaxSurfaceSide || picture->height > kMaxSurfaceSide ||
        picture->pixels.size() != static_cast<size_t>(picture->width) * picture->height ||
        !inClip(box)) {
        return;
    }
    if (cache_) {
        cache_->drawPicture(cr_.get(), picture, box);
        return;
    }
    // cairo only reads the pixels, but its surface API takes them writable.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(picture->pixels.data()));
    SurfacePtr surface(cairo_image_surface_create_for_data(
        data, CAIRO_FORMAT_ARGB32, picture->width, picture->height, picture->width * 4));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return;
    cairo_t* cr = cr_.get();
    cairo_save(cr);
    cairo_translate(cr, box.x, box.y);
    cairo_scale(cr, box.w / picture->width, box.h / picture->height);
    cairo_set_source_surface(cr, surface.get(), 0, 0);
    // Repeats the border pixels beyond the picture, so scaled edges do not blend with
    // transparency; the rectangle below then bounds the fill.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_rectangle(cr, 0, 0, picture->width, picture->height);
    cairo_fill(cr);
    // Also puts the former source back, so the context lets go of a surface over pixels it does
    // not own.
    cairo_restore(cr);
}

}  // namespace engine
