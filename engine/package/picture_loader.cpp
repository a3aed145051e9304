/*
 * Decodes PNG bytes into a Bitmap and wraps the result for the loaders and for display. decodePng
 * checks the signature and size by hand, lets cairo decode through a callback that reads from
 * memory, then copies the pixels into tightly packed rows. The blocking and the background loader
 * share decodePicture, which adds the file name to a failure and the address to either outcome.
 * pictureGraphic then shares the finished bitmap with a Graphic instead of copying the pixels.
 */
#include "engine/package/picture_loader.h"

#include <cairo.h>

#include <cstring>

#include "engine/render/cairo_util.h"

namespace engine {

namespace {

// The read position in the PNG bytes, handed to cairo as the closure. `at` never passes the end of
// `bytes`.
struct Reader {
    std::span<const uint8_t> bytes;
    size_t at = 0;
};

cairo_status_t readPiece(void* closure, unsigned char* data, unsigned int length) {
    auto* r = static_cast<Reader*>(closure);
    // Compared with what is left rather than by adding to `at`, so the sum cannot overflow. A
    // truncated file fails here, and the error comes back as the status of the surface cairo
    // returns.
    if (length > r->bytes.size() - r->at) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, r->bytes.data() + r->at, length);
    r->at += length;
    return CAIRO_STATUS_SUCCESS;
}

// PNG stores its numbers with the highest byte first: 00 00 01 00 reads as 256. The bytes are
// widened before the shift so that a high bit in the first one does not land in a signed int.
uint32_t be32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

}  // namespace

std::optional<Bitmap> decodePng(std::span<const uint8_t> bytes, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<Bitmap> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 33 bytes are the 8-byte signature plus a whole IHDR chunk: 4 of length, 4 of type, 13 of
    // data and 4 of checksum. This makes the reads of width at offset 16 and height at offset 20
    // stay within the data.
    if (bytes.size() < 33 || std::memcmp(bytes.data(), kSignature, 8) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
        return fail("not a PNG picture");
    }
    // The size is checked before decoding so that a forged header allocates nothing.
    const uint32_t w = be32(bytes.data() + 16), h = be32(bytes.data() + 20);
    if (w == 0 || h == 0 || w > kMaxPictureSide || h > kMaxPictureSide) {
        return fail("the picture's size " + std::to_string(w) + " x " + std::to_string(h) +
                    " is not between 1 and " + std::to_string(kMaxPictureSide));
    }
    Reader reader{bytes};
    SurfacePtr png(cairo_image_surface_create_from_png_stream(readPiece, &reader));
    // Cairo reports failure through the status of the surface, not with a null pointer, so this
    // has to come before any use of the size or pixels.
    if (cairo_surface_status(png.get()) != CAIRO_STATUS_SUCCESS) {
        return fail(std::string("the PNG picture does not decode (") +
                    cairo_status_to_string(cairo_surface_status(png.get())) + ")");
    }
    const int width = cairo_image_surface_get_width(png.get());
    const int height = cairo_image_surface_get_height(png.get());
    const cairo_format_t format = cairo_image_surface_get_format(png.get());
    if (format == CAIRO_FORMAT_ARGB32 || format == CAIRO_FORMAT_RGB24) {
        // Premultiplied ARGB32 already, or the same with its alpha byte unset: copied straight.
        cairo_surface_flush(png.get());
        Bitmap bitmap(width, height, 0);
        const unsigned char* data = cairo_image_surface_get_data(png.get());
        const int stride = cairo_image_surface_get_stride(png.get());
        // The top byte of an RGB24 pixel is undefined in cairo. Setting it to 0xff makes the pixel
        // opaque; ARGB32 pixels keep the alpha they have.
        const uint32_t opaque = format == CAIRO_FORMAT_RGB24 ? 0xff000000u : 0;
        // Rows are copied one by one because cairo may pad them: its rows are `stride` bytes
        // apart, those of the bitmap exactly width * 4.
        for (int y = 0; y < height; ++y) {
            uint32_t* row = &bitmap.pixels[static_cast<size_t>(y) * static_cast<size_t>(width)];
            std::memcpy(row, data + static_cast<ptrdiff_t>(y) * stride,
                        static_cast<size_t>(width) * sizeof(uint32_t));
            if (opaque) {
                for (int x = 0; x < width; ++x) row[x] |= opaque;
            }
        }
        return bitmap;
    }
    // Any other format is drawn onto premultiplied ARGB32.
    SurfacePtr argb(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (cairo_surface_status(argb.get()) != CAIRO_STATUS_SUCCESS) {
        return fail("not enough memory for the picture");
    }
    {
        // The context is destroyed at the end of this block, before the pixels are read.
        CairoPtr cr(cairo_create(argb.get()));
        // SOURCE replaces the destination pixels, alpha included, instead of blending over them.
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr.get(), png.get(), 0, 0);
        cairo_paint(cr.get());
    }
    // Cairo requires a flush before its pixel memory is read directly, so that pending drawing has
    // reached it.
    cairo_surface_flush(argb.get());
    Bitmap bitmap(width, height, 0);
    const unsigned char* data = cairo_image_surface_get_data(argb.get());
    const int stride = cairo_image_surface_get_stride(argb.get());
    for (int y = 0; y < height; ++y) {
        std::memcpy(&bitmap.pixels[static_cast<size_t>(y) * static_cast<size_t>(width)],
                    data + static_cast<ptrdiff_t>(y) * stride,
                    static_cast<size_t>(width) * sizeof(uint32_t));
    }
    return bitmap;
}

namespace {

LoadOutcome<LoadedPicture> decodePicture(std::span<const uint8_t> bytes,
                                         const std::filesystem::path& file,
                                         const std::string& address) {
    LoadOutcome<LoadedPicture> out;
    std::string why;
    auto bitmap = decodePng(bytes, &why);
    if (!bitmap) {
        out.error = {file.string() + ": " + why, {}, address};
        return out;
    }
    auto picture = std::make_shared<LoadedPicture>();
    // The size is taken before the bitmap is moved from below.
    picture->width = bitmap->width;
    picture->height = bitmap->height;
    picture->bitmap = std::make_shared<const Bitmap>(std::move(*bitmap));
    picture->address = address;
    picture->bytes = bytes.size();
    out.value = std::move(picture);
    return out;
}

// A PNG file larger than this is refused before it is read.
constexpr uint64_t kMaxPictureFileBytes = 256u << 20;

}  // namespace

LoadOutcome<LoadedPicture> loadPictureFile(const std::filesystem::path& file) {
    const std::string address = fileAddress(file);
    std::string why;
    // The size limit applies to the encoded file; the limit on the picture's sides is checked
    // later, in decodePng.
    auto bytes = readWholeFile(file, kMaxPictureFileBytes, &why);
    if (!bytes) {
        LoadOutcome<LoadedPicture> out;
        out.error = {file.string() + ": " + why, {}, address};
        return out;
    }
    return decodePicture(*bytes, file, address);
}

PictureLoader::PictureLoader()
    : BackgroundLoader<LoadedPicture>(
          [](Bytes bytes, const std::filesystem::path& file, const std::string& address) {
              return decodePicture(bytes, file, address);
          },
          kMaxPictureFileBytes) {}

std::shared_ptr<const Graphic> pictureGraphic(const LoadedPicture& picture) {
    auto g = std::make_shared<Graphic>();
    g->kind = GraphicKind::Picture;
    g->picture = picture.bitmap;
    g->art = picture.address;
    // One picture pixel is one unit of the box, so a 640 x 480 picture gives a box of 640 by 480.
    g->box = {0, 0, static_cast<double>(picture.width), static_cast<double>(picture.height)};
    return g;
}

}  // namespace engine
