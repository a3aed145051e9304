// The librsvg art store: each SVG file is parsed once; boxes and hit masks are worked out on
// first use and kept.
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/render/art_store.h"
#include "engine/render/cairo_util.h"

namespace engine {
namespace {

// Gives back the one reference the pointer owns. unique_ptr skips the deleter for null, so a
// failed parse needs no check here.
struct HandleDeleter {
    void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
using HandlePtr = std::unique_ptr<RsvgHandle, HandleDeleter>;

struct ErrorDeleter {
    void operator()(GError* e) const { g_error_free(e); }
};
using ErrorPtr = std::unique_ptr<GError, ErrorDeleter>;

// Copies the text, so the message outlives the GError it came from. A null error, or one without
// text, still gives a usable message.
std::string messageOf(const GError* e) {
    return e && e->message ? std::string(e->message) : std::string("unknown error");
}

// Hit masks take one sample per unit of the box, but no more than this many per side.
constexpr int kMaskMaxSide = 256;

struct SvgFile {
    HandlePtr handle;
    // The picture's own coordinate frame: its viewBox, or (0, 0, width, height) without one.
    // It is also the viewport everything is drawn into, so that one unit of the document is
    // one unit of the cairo user space and an element keeps its document position.
    RsvgRectangle viewport{};
};

// `file` is a view into the reference text passed to splitRef, so the parts must not outlive that
// text.
struct RefParts {
    std::string_view file;
    std::string elementId;  // "#id" as librsvg wants it; empty for the whole picture
};

// Splits at the first '#'. "hero.svg#arm" gives file "hero.svg" and element "#arm"; "hero.svg"
// gives an empty elementId, which means the whole picture. "#arm" and "hero.svg#" give nothing, so
// a dangling '#' is never taken for the whole picture.
std::optional<RefParts> splitRef(std::string_view ref) {
    const size_t hash = ref.find('#');
    RefParts parts;
    parts.file = ref.substr(0, hash);
    if (parts.file.empty()) return std::nullopt;
    if (hash != std::string_view::npos) {
        if (hash + 1 == ref.size()) return std::nullopt;
        parts.elementId = std::string(ref.substr(hash));
    }
    return parts;
}

bool finitePositive(double v) {
    return std::isfinite(v) && v > 0;
}

// addSvg fills files_; the const methods find their picture there through resolve, which also
// checks that the element exists. box and mask answer from their caches and call measure or
// rasteriseMask only on the first request, while render draws afresh on each call. rasteriseMask
// itself uses box for the size and render for the drawing, so a mask shows what render would
// paint.
class SvgArtStore final : public ArtStore {
  public:
    // Returns an error text, or nothing on success. The file is stored only after the last check,
    // so a refused picture leaves the store unchanged and hasFile stays false for it.
    std::optional<std::string> addSvg(std::string fileName, std::vector<uint8_t> bytes) override {
        // splitRef cuts at the first '#', so a file with one in its name could never be looked up.
        if (fileName.empty() || fileName.find('#') != std::string::npos) {
            return "art file \"" + fileName + "\": not a usable file name";
        }
        if (files_.count(fileName)) return fileName + ": art file added twice";
        if (bytes.empty()) return fileName + ": empty file, not an SVG picture";
        GError* raw = nullptr;
        HandlePtr handle(rsvg_handle_new_from_data(bytes.data(), bytes.size(), &raw));
        // Takes ownership of the error at once, so that each return below frees it.
        ErrorPtr error(raw);
        if (!handle) return fileName + ": not a readable SVG picture: " + messageOf(error.get());

        SvgFile file;
        gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
        RsvgLength width{}, height{};
        RsvgRectangle viewBox{};
        rsvg_handle_get_intrinsic_dimensions(handle.get(), &hasWidth, &width, &hasHeight, &height,
                                             &hasViewBox, &viewBox);
        double w = 0, h = 0;
        // The viewBox wins over width and height: with a viewBox of 50 x 50 and a width of 100,
        // the viewport is 50 units wide, and boxes are given in those units.
        if (hasViewBox) {
            if (!finitePositive(viewBox.width) || !finitePositive(viewBox.height) ||
                !std::isfinite(viewBox.x) || !std::isfinite(viewBox.y)) {
                return fileName + ": the viewBox has no area";
            }
            file.viewport = viewBox;
        } else if (rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &w, &h) &&
                   finitePositive(w) && finitePositive(h)) {
            file.viewport = {0, 0, w, h};
        } else {
            return fileName + ": the picture has neither a viewBox nor a width and height";
        }
        // Walking the whole tree once catches faults that parsing lets through.
        RsvgRectangle ink{}, logical{};
        // Cleared because GLib expects an error pointer to be null when it is passed in; the old
        // value still belongs to `error`.
        raw = nullptr;
        // A null id asks for the whole document. The two rectangles are thrown away; only success
        // or failure counts.
        if (!rsvg_handle_get_geometry_for_layer(handle.get(), nullptr, &file.viewport, &ink,
                                                &logical, &raw)) {
            error.reset(raw);
            return fileName + ": the picture cannot be laid out: " + messageOf(error.get());
        }
        file.handle = std::move(handle);
        // Both moves come last because the error messages above still need the name and the calls
        // need the handle.
        files_.emplace(std::move(fileName), std::move(file));
        return std::nullopt;
    }

    bool hasFile(std::string_view fileName) const override {
        return files_.find(fileName) != files_.end();
    }

    // A failed result is cached as well, as an empty optional, so `known` can be found and still
    // hold no box.
    std::optional<Rect> box(std::string_view ref) const override {
        auto known = boxes_.find(ref);
        if (known != boxes_.end()) return known->second;
        std::optional<Rect> result = measure(ref);
        boxes_.emplace(std::string(ref), result);
        return result;
    }

    // A null mask is cached too, so a reference without a usable area is not rasterised again on
    // every hit test.
    std::shared_ptr<const HitMask> mask(std::string_view ref) const override {
        auto known = masks_.find(ref);
        if (known != masks_.end()) return known->second;
        std::shared_ptr<const HitMask> result = rasteriseMask(ref);
        masks_.emplace(std::string(ref), result);
        return result;
    }

    // Draws at the picture's own document position under the current transform of `cr`, and leaves
    // that transform as it was. False means the reference is unknown, the context is in error, the
    // size is out of range or librsvg failed.
    bool render(cairo_t* cr, std::string_view ref) const override {
        if (!cr || cairo_status(cr) != CAIRO_STATUS_SUCCESS) return false;
        const SvgFile* file = nullptr;
        auto parts = resolve(ref, &file);
        if (!parts) return false;
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        // librsvg refuses some transforms (rotated or mirrored groups) and may leave the context
        // it drew into in a state that hides whatever is drawn after. So it draws only into
        // contexts of its own: straight onto the target under a plain scale, otherwise into an
        // upright picture at the transform's scale that is then painted under the transform.
        if (m.xy == 0 && m.yx == 0 && m.xx > 0 && m.yy > 0) {
            CairoPtr own(cairo_create(cairo_get_group_target(cr)));
            // The clip goes in before the matrix, because copyClip hands over rectangles in
            // untransformed coordinates and the fresh context still has its identity matrix.
            copyClip(cr, own.get());
            cairo_set_matrix(own.get(), &m);
            return renderInto(own.get(), *file, *parts);
        }
        // The lengths of the transformed unit vectors. A quarter turn at double size has xx = 0
        // and yx = 2, so sx is 2; mirroring drops out as well, leaving both scales positive.
        const double sx = std::hypot(m.xx, m.yx), sy = std::hypot(m.xy, m.yy);
        auto box = measure(ref);
        if (!box || !(sx > 0) || !(sy > 0)) return false;
        // Whole pixels with a margin of one on each side, so that soft edges are not cut off. A
        // box from x 10.3 to 15.3 at sx 2 covers 20.6 to 30.6: left is 19, the right edge 32 and w
        // 13.
        const double left = std::floor(box->x * sx) - 1, top = std::floor(box->y * sy) - 1;
        const double w = std::ceil(box->right() * sx) + 1 - left;
        const double h = std::ceil(box->bottom() * sy) + 1 - top;
        // Written as !(w > 0) so that NaN is refused too. The upper limit bounds the memory for
        // the temporary picture and keeps the casts below in range.
        if (!(w > 0) || !(h > 0) || w > 8192 || h > 8192) return false;
        SurfacePtr upright(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(w),
                                                      static_cast<int>(h)));
        if (cairo_surface_status(upright.get()) != CAIRO_STATUS_SUCCESS) return false;
        {
            CairoPtr own(cairo_create(upright.get()));
            // Moves pixel (left, top) of the scaled drawing to the corner of the temporary
            // picture; the source offset further down puts it back.
            cairo_translate(own.get(), -left, -top);
            cairo_scale(own.get(), sx, sy);
            if (!renderInto(own.get(), *file, *parts)) return false;
        }
        cairo_surface_flush(upright.get());
        cairo_save(cr);
        // The upright picture already contains the scale, so it is divided out here. What remains
        // of the transform is rotation, mirroring, skew and position, and one picture pixel covers
        // about one target pixel.
        cairo_scale(cr, 1 / sx, 1 / sy);
        cairo_set_source_surface(cr, upright.get(), left, top);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
        cairo_paint(cr);
        cairo_restore(cr);
        return true;
    }

  private:
    // Gives `to` (a fresh context on the same target) the clip of `from`, so that a drawing
    // confined there stays so.
    static void copyClip(cairo_t* from, cairo_t* to) {
        cairo_save(from);
        cairo_identity_matrix(from);
        // Cairo reports an error status here when the clip is not made of whole rectangles, for
        // example under a rotated clip. The branch below then falls back to the bounding box,
        // which may let through more than the original clip.
        cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(from);
        if (list->status == CAIRO_STATUS_SUCCESS) {
            for (int i = 0; i < list->num_rectangles; ++i) {
                const cairo_rectangle_t& r = list->rectangles[i];
                cairo_rectangle(to, r.x, r.y, r.width, r.height);
            }
            // With no rectangles in the list the path is empty, and clipping to it hides
            // everything, which matches an empty clip in `from`.
            cairo_clip(to);
        } else {
            double x1, y1, x2, y2;
            cairo_clip_extents(from, &x1, &y1, &x2, &y2);
            cairo_rectangle(to, x1, y1, x2 - x1, y2 - y1);
            cairo_clip(to);
        }
        cairo_rectangle_list_destroy(list);
        cairo_restore(from);
    }

    // Only success is passed on; the error is owned here just so that it gets freed.
    bool renderInto(cairo_t* cr, const SvgFile& file, const RefParts& parts) const {
        GError* raw = nullptr;
        const gboolean ok =
            parts.elementId.empty()
                ? rsvg_handle_render_document(file.handle.get(), cr, &file.viewport, &raw)
                : rsvg_handle_render_layer(file.handle.get(), cr, parts.elementId.c_str(),
                                           &file.viewport, &raw);
        ErrorPtr error(raw);
        return ok;
    }

    // The file of a reference, when it and its element exist.
    std::optional<RefParts> resolve(std::string_view ref, const SvgFile** file) const {
        // On success `*file` points into files_. Map nodes do not move when others are added and
        // nothing erases them, so the pointer stays good for the life of the store. On failure it
        // is left untouched.
        auto parts = splitRef(ref);
        if (!parts) return std::nullopt;
        auto it = files_.find(parts->file);
        if (it == files_.end()) return std::nullopt;
        if (!parts->elementId.empty() &&
            !rsvg_handle_has_sub(it->second.handle.get(), parts->elementId.c_str())) {
            return std::nullopt;
        }
        *file = &it->second;
        return parts;
    }

    // A whole picture is as large as its viewport, even where that is blank. An element gets its
    // ink box, which takes in strokes, in document coordinates. The box may have zero width or
    // height; rasteriseMask turns those away.
    std::optional<Rect> measure(std::string_view ref) const {
        const SvgFile* file = nullptr;
        auto parts = resolve(ref, &file);
        if (!parts) return std::nullopt;
        const RsvgRectangle& v = file->viewport;
        if (parts->elementId.empty()) return Rect{v.x, v.y, v.width, v.height};
        RsvgRectangle ink{}, logical{};
        GError* raw = nullptr;
        const gboolean ok = rsvg_handle_get_geometry_for_layer(
            file->handle.get(), parts->elementId.c_str(), &file->viewport, &ink, &logical, &raw);
        ErrorPtr error(raw);
        if (!ok || !std::isfinite(ink.x) || !std::isfinite(ink.y) || !std::isfinite(ink.width) ||
            !std::isfinite(ink.height)) {
            return std::nullopt;
        }
        return Rect{ink.x, ink.y, std::max(0.0, ink.width), std::max(0.0, ink.height)};
    }

    std::shared_ptr<const HitMask> rasteriseMask(std::string_view ref) const {
        auto b = box(ref);
        if (!b || !finitePositive(b->w) || !finitePositive(b->h)) return nullptr;
        // One sample per unit, rounded up and held to 1..256: 0.4 gives 1, 99.2 gives 100 and 1000
        // gives 256. The sides are limited separately, so a long thin box loses its proportions in
        // the mask, and a lookup must scale each axis by itself.
        auto side = [](double extent) {
            return static_cast<int>(std::clamp(std::ceil(extent), 1.0, double(kMaskMaxSide)));
        };
        auto mask = std::make_shared<HitMask>();
        mask->width = side(b->w);
        mask->height = side(b->h);
        SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_A8, mask->width, mask->height));
        CairoPtr cr(cairo_create(surface.get()));
        // Later cairo transforms apply to points first: the box corner is moved to the origin,
        // then the box is stretched to fill the mask. Both scales are positive and nothing is
        // rotated, so render takes its direct path here.
        cairo_scale(cr.get(), mask->width / b->w, mask->height / b->h);
        cairo_translate(cr.get(), -b->x, -b->y);
        if (!render(cr.get(), ref)) return nullptr;
        cr.reset();
        cairo_surface_flush(surface.get());
        const unsigned char* data = cairo_image_surface_get_data(surface.get());
        const int stride = cairo_image_surface_get_stride(surface.get());
        if (!data) return nullptr;
        mask->alpha.resize(static_cast<size_t>(mask->width) * mask->height);
        for (int y = 0; y < mask->height; ++y) {
            // Copied row by row because cairo pads rows: a width of 5 has a stride of 8, while the
            // mask stores its rows without gaps.
            std::copy_n(data + static_cast<ptrdiff_t>(y) * stride, mask->width,
                        mask->alpha.begin() + static_cast<ptrdiff_t>(y) * mask->width);
        }
        return mask;
    }

    // std::less<> lets the lookups take a string_view without building a string. A box or mask
    // once found stays right, since addSvg refuses to replace a file. The caches are mutable, so
    // even const calls write to the store.
    std::map<std::string, SvgFile, std::less<>> files_;
    mutable std::map<std::string, std::optional<Rect>, std::less<>> boxes_;
    mutable std::map<std::string, std::shared_ptr<const HitMask>, std::less<>> masks_;
};

}  // namespace

// Callers get only the ArtStore interface; the class itself is not visible outside this file.
std::unique_ptr<ArtStore> makeSvgArtStore() {
    return std::make_unique<SvgArtStore>();
}

}  // namespace engine
