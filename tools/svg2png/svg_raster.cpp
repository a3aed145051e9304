/*
 * Draws an SVG through librsvg onto a cairo image surface and stores the surface as a PNG. The
 * document's own size sets a separate scale for each axis, so the drawing fills the requested
 * width and height. Failures come back as text that starts with the file concerned, and smart
 * pointers release the C libraries' objects on each early return. The PNG bytes go to a temporary
 * file first, and the output path changes only at the final rename.
 */
#include "tools/svg2png/svg_raster.h"

#include <cairo.h>
#include <fcntl.h>
#include <librsvg/rsvg.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

namespace tools {
namespace {

// unique_ptr does not call its deleter for a null pointer, so g_error_free is never handed one.
struct GErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
struct GObjectUnref {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
struct SurfaceDestroy {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDestroy {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};
using ErrorPtr = std::unique_ptr<GError, GErrorFree>;
using HandlePtr = std::unique_ptr<RsvgHandle, GObjectUnref>;
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDestroy>;
using ContextPtr = std::unique_ptr<cairo_t, ContextDestroy>;

// Library messages may span lines; a report here is always a single line.
std::string oneLine(std::string_view text) {
    // A run of breaks and tabs becomes one space, and none at the start: "a\r\n\tb" gives "a b".
    std::string line;
    for (char c : text) {
        if (c == '\n' || c == '\r' || c == '\t') {
            if (!line.empty() && line.back() != ' ') line += ' ';
        } else {
            line += c;
        }
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

std::string failure(const std::filesystem::path& file, std::string_view what) {
    return file.string() + ": " + oneLine(what);
}

// Takes ownership of the error: the text is copied into the result before the error is freed on
// return. Null gives "unknown error".
std::string takeMessage(GError* raw) {
    ErrorPtr error(raw);
    return error ? std::string(error->message) : std::string("unknown error");
}

// The document's own size in pixels: width and height if it gives them in absolute units,
// otherwise the size of its viewBox.
std::optional<std::pair<double, double>> intrinsicSize(RsvgHandle* handle) {
    double width = 0;
    double height = 0;
    // The caller divides by both values, so a zero size must not get through; it falls back to the
    // viewBox instead.
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height) && width > 0 &&
        height > 0) {
        return std::pair{width, height};
    }
    gboolean hasWidth = FALSE;
    gboolean hasHeight = FALSE;
    gboolean hasViewBox = FALSE;
    RsvgLength lengthW{};
    RsvgLength lengthH{};
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &lengthW, &hasHeight, &lengthH,
                                         &hasViewBox, &viewBox);
    // Only the extent of the viewBox counts here, not its origin: "0 0 4 4" gives 4 x 4.
    if (hasViewBox && viewBox.width > 0 && viewBox.height > 0) {
        return std::pair{viewBox.width, viewBox.height};
    }
    return std::nullopt;
}

// A temporary file beside the target; removed on destruction unless it was renamed into place.
class TemporaryFile {
  public:
    explicit TemporaryFile(const std::filesystem::path& target)
        : path_(target.string() + ".tmp.XXXXXX") {
        // mkstemp overwrites the six X characters in path_, so path_ then holds the real name.
        // Being in the target's folder keeps the later rename within one file system.
        fd_ = mkstemp(path_.data());
        // Kept apart from fd_, because commit clears fd_ while the file may still have to be
        // removed.
        created_ = fd_ >= 0;
    }
    // A copy would close the same descriptor and unlink the same path a second time.
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (fd_ >= 0) close(fd_);
        if (created_ && !committed_) unlink(path_.c_str());
    }

    bool valid() const { return fd_ >= 0; }
    int descriptor() const { return fd_; }

    // Flushes, closes and renames the file to `target`; returns the errno of a failure, or 0.
    int commit(const std::filesystem::path& target) {
        // mkstemp makes the file readable by its owner only; a picture is for everyone.
        if (fchmod(fd_, 0644) != 0 || fsync(fd_) != 0) return errno;
        // The member is cleared before close, so the destructor does not close the same number
        // again, even when close reports an error.
        const int fd = fd_;
        fd_ = -1;
        if (close(fd) != 0) return errno;
        // rename replaces an existing target in one step. The data was synced and closed before,
        // so the target's name never points to a half-written picture.
        if (std::rename(path_.c_str(), target.c_str()) != 0) return errno;
        // Set only once the rename has worked; after any earlier return the destructor still
        // unlinks the file.
        committed_ = true;
        return 0;
    }

  private:
    std::string path_;
    int fd_ = -1;
    bool created_ = false;
    bool committed_ = false;
};

// Carries the descriptor into cairo's callback and the errno out of it, since the callback can
// return only a cairo status. An error of 0 means no write failed.
struct PngSink {
    int fd = -1;
    int error = 0;
};

cairo_status_t writeToSink(void* closure, const unsigned char* data, unsigned int length) {
    auto* sink = static_cast<PngSink*>(closure);
    while (length > 0) {
        // write may take fewer bytes than asked: if 5000 of 8192 are taken, the loop goes round
        // again for the other 3192.
        ssize_t written = write(sink->fd, data, length);
        if (written < 0) {
            // A signal interrupted the call before anything was written, so the same bytes are
            // tried again.
            if (errno == EINTR) continue;
            sink->error = errno;
            return CAIRO_STATUS_WRITE_ERROR;
        }
        data += written;
        length -= static_cast<unsigned int>(written);
    }
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::optional<int> parsePixelSize(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [last, ec] = std::from_chars(text.data(), end, value);
    // from_chars skips no leading spaces and stops at the first character that does not fit.
    // "12px" yields 12 but leaves last at the p, so it is refused; a number too large for int is
    // reported in ec.
    if (text.empty() || ec != std::errc() || last != end) return std::nullopt;
    if (value < 1 || value > kMaxPixelSize) return std::nullopt;
    return value;
}

std::optional<std::string> rasteriseSvgToPng(const std::filesystem::path& input,
                                             const std::filesystem::path& output, int width,
                                             int height) {
    // Checked again here because callers need not have used parsePixelSize. It comes before any
    // file is opened.
    if (width < 1 || width > kMaxPixelSize || height < 1 || height > kMaxPixelSize) {
        return failure(output, "size " + std::to_string(width) + " x " + std::to_string(height) +
                                   " is not from 1 to " + std::to_string(kMaxPixelSize));
    }
    std::error_code ec;
    // With the error_code overload a failed lookup does not throw; it returns false, as a folder
    // does.
    if (!std::filesystem::is_regular_file(input, ec)) {
        return failure(input, "no such file");
    }

    GError* rawError = nullptr;
    HandlePtr handle(rsvg_handle_new_from_file(input.c_str(), &rawError));
    if (!handle) return failure(input, "not a readable SVG: " + takeMessage(rawError));
    // Must come before intrinsicSize, as it decides how physical units become pixels: at 96 dpi a
    // width of 1in is 96.
    rsvg_handle_set_dpi(handle.get(), 96.0);

    auto size = intrinsicSize(handle.get());
    if (!size) return failure(input, "the SVG gives neither a width and height nor a viewBox");

    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    // cairo returns a surface in an error state rather than null, so the status has to be asked
    // for.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        return failure(output, std::string("cannot make the picture: ") +
                                   cairo_status_to_string(cairo_surface_status(surface.get())));
    }
    ContextPtr context(cairo_create(surface.get()));
    // A 10 x 20 document drawn at 40 x 30 gets scales 4 and 1.5. The viewport below stays in
    // document units, 10 x 20, which the scales turn into the full picture. A viewport of the
    // output's shape would let librsvg keep the document's proportions instead of stretching it.
    cairo_scale(context.get(), width / size->first, height / size->second);
    const RsvgRectangle viewport{0.0, 0.0, size->first, size->second};
    // rawError can be used again because it is still null after a successful load.
    if (!rsvg_handle_render_document(handle.get(), context.get(), &viewport, &rawError)) {
        return failure(input, "cannot render: " + takeMessage(rawError));
    }
    // Drawing errors stay recorded in the context, so one check after rendering catches them.
    if (cairo_status(context.get()) != CAIRO_STATUS_SUCCESS) {
        return failure(input, std::string("cannot render: ") +
                                  cairo_status_to_string(cairo_status(context.get())));
    }
    cairo_surface_flush(surface.get());

    // Created only after rendering has worked, so a bad SVG never puts a temporary file in the
    // output folder. From here on each return without a commit removes it.
    TemporaryFile temporary(output);
    if (!temporary.valid()) {
        return failure(output, std::string("cannot write: ") + std::strerror(errno));
    }
    PngSink sink{temporary.descriptor(), 0};
    cairo_status_t status = cairo_surface_write_to_png_stream(surface.get(), writeToSink, &sink);
    if (status != CAIRO_STATUS_SUCCESS) {
        // The errno kept by writeToSink is preferred, as it gives the system's reason, such as a
        // full disk; cairo's status tells only that writing failed.
        return failure(output, std::string("cannot write: ") +
                                   (sink.error != 0 ? std::strerror(sink.error)
                                                    : cairo_status_to_string(status)));
    }
    if (int error = temporary.commit(output); error != 0) {
        return failure(output, std::string("cannot write: ") + std::strerror(error));
    }
    return std::nullopt;
}

}  // namespace tools
