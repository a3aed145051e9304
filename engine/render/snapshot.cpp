/*
 * Draws clips or a whole stage into bitmaps through a cairo renderer, and turns bitmaps into PNG
 * bytes or files. The three picture functions differ in their base transform and in what they
 * walk; paint does the rest. Failure travels as an empty value: encodePng answers a bitmap of
 * unusable size with no bytes, and writePng turns no bytes into an error message.
 */
#include "engine/render/snapshot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/clip/clip.h"
#include "engine/render/cairo_renderer.h"
#include "engine/stage/stage.h"

namespace engine {
namespace {

bool usableSize(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxSurfaceSide && height <= kMaxSurfaceSide;
}

// A white picture with `draw` run on a cairo renderer over it.
template <class Draw>
Bitmap paint(int width, int height, const std::shared_ptr<ArtCache>& cache, Draw&& draw) {
    // Checked before the bitmap is allocated, so a zero, negative or oversized side costs nothing.
    if (!usableSize(width, height)) return {};
    Bitmap bitmap(width, height, 0xffffffffu);
    BitmapCanvas canvas(bitmap);
    if (!canvas.context()) return {};
    {
        // The inner block destroys the renderer before the bitmap is handed back.
        CairoRenderer renderer(canvas.context(), cache);
        draw(renderer);
    }
    return bitmap;
}

}  // namespace

Bitmap snapshot(const Clip& clip, int width, int height, double scale) {
    if (!std::isfinite(scale) || scale <= 0) return {};
    return paint(width, height, nullptr, [&](Renderer& r) {
        drawClipContent(clip, r, Matrix::fromProps(0, 0, scale, scale, 0));
    });
}

Bitmap snapshotArea(const Clip& clip, const Rect& area, int width, int height) {
    // Written as !(w > 0) so that NaN is refused along with zero and negative extents.
    if (!(area.w > 0) || !(area.h > 0) || !std::isfinite(area.x) || !std::isfinite(area.y)) {
        return {};
    }
    // The axes scale separately, so a different aspect ratio stretches the picture. Area (10, 20,
    // 100, 50) on 200 x 200 pixels gives sx = 2, sy = 4 and offsets -20 and -80: its corner (10,
    // 20) lands on (0, 0) and (110, 70) on (200, 200).
    const double sx = width / area.w, sy = height / area.h;
    return paint(width, height, nullptr, [&](Renderer& r) {
        drawClipContent(clip, r, Matrix{sx, 0, 0, sy, -area.x * sx, -area.y * sy});
    });
}

Bitmap renderStageToBitmap(const Stage& stage, int width, int height,
                           const std::shared_ptr<ArtCache>& cache) {
    return paint(width, height, cache, [&](Renderer& r) {
        if (stage.root()) drawTree(*stage.root(), r);
    });
}

std::vector<uint8_t> encodePng(const Bitmap& bitmap) {
    std::vector<uint8_t> png;
    // cairo reads through a bare pointer, so the pixel count must match the sides exactly.
    if (!usableSize(bitmap.width, bitmap.height) ||
        bitmap.pixels.size() != static_cast<size_t>(bitmap.width) * bitmap.height) {
        return png;
    }
    // cairo only reads the pixels, but its surface API takes them writable.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(bitmap.pixels.data()));
    SurfacePtr surface(cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, bitmap.width,
                                                           bitmap.height, bitmap.width * 4));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return png;
    // cairo delivers the PNG in pieces. A lambda without captures can serve as a C callback, so
    // the vector travels in as the closure.
    const auto append = [](void* closure, const unsigned char* bytes, unsigned int length) {
        auto* out = static_cast<std::vector<uint8_t>*>(closure);
        out->insert(out->end(), bytes, bytes + length);
        return CAIRO_STATUS_SUCCESS;
    };
    if (cairo_surface_write_to_png_stream(surface.get(), append, &png) != CAIRO_STATUS_SUCCESS) {
        // Drops a half-written stream, because callers take any bytes as success.
        png.clear();
    }
    return png;
}

std::optional<std::string> writePng(const Bitmap& bitmap, const std::filesystem::path& path) {
    const std::string name = path.string();
    if (path.empty() || !path.has_filename()) return "\"" + name + "\": not a file name";
    const std::vector<uint8_t> png = encodePng(bitmap);
    if (png.empty()) return name + ": the picture is empty or too large to write";

    std::string temp = name + ".tmp-XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) return name + ": cannot create a file beside it: " + std::strerror(errno);
    const auto fail = [&](const char* what) {
        // errno is read first, since close and unlink may overwrite it.
        const std::string reason = std::strerror(errno);
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return name + ": " + what + ": " + reason;
    };
    size_t done = 0;
    while (done < png.size()) {
        // write may take fewer bytes than offered, so the loop continues from what was taken.
        const ssize_t n = ::write(fd, png.data() + done, png.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail("cannot write");
        done += static_cast<size_t>(n);
    }
    // mkstemp makes the file private to its owner, hence the wider mode. fsync comes before the
    // rename so that the final name does not appear ahead of its data.
    if (::fchmod(fd, 0644) != 0 || ::fsync(fd) != 0) return fail("cannot write");
    // Handled apart from fail, which would close the descriptor a second time.
    if (::close(fd) != 0) {
        const std::string reason = std::strerror(errno);
        ::unlink(temp.c_str());
        return name + ": cannot write: " + reason;
    }
    if (std::rename(temp.c_str(), name.c_str()) != 0) {
        const std::string reason = std::strerror(errno);
        ::unlink(temp.c_str());
        return name + ": cannot put the file in place: " + reason;
    }
    return std::nullopt;
}

}  // namespace engine
