#include "engine/platform/jpeg.h"

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace engine {
namespace {

constexpr int kMaxSide = 16384;

// libjpeg reports fatal errors through error_exit, which must not return: it jumps back to
// the setjmp of the function that runs the codec. Those functions hold only trivially
// destructible locals, so the jump skips no destructor.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void onError(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

// Warnings are counted (num_warnings), not printed.
void quiet(j_common_ptr info, int level) {
    if (level >= 0) return;
    if (info->err->num_warnings++ == 0) {
        (*info->err->format_message)(info, reinterpret_cast<ErrorManager*>(info->err)->message);
    }
}

void setUp(ErrorManager& manager) {
    jpeg_std_error(&manager.base);
    manager.base.error_exit = onError;
    manager.base.emit_message = quiet;
    manager.message[0] = '\0';
}

// Encodes rgb rows (width * 3 bytes each) into a malloc'd buffer. False with message set on
// failure; the buffer, if any, is still the caller's to free.
bool encodeRows(const unsigned char* rgb, int width, int height, int quality, unsigned char** out,
                unsigned long* outSize, ErrorManager& manager) {
    jpeg_compress_struct info;
    info.err = &manager.base;
    if (setjmp(manager.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, out, outSize);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    if (quality >= 90) {
        for (int c = 0; c < info.num_components; ++c) {
            info.comp_info[c].h_samp_factor = 1;
            info.comp_info[c].v_samp_factor = 1;
        }
    }
    jpeg_start_compress(&info, TRUE);
    const size_t stride = static_cast<size_t>(width) * 3;
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<unsigned char*>(rgb + info.next_scanline * stride);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

// Reads the header; on success *width and *height are set and the decoder is left open in
// `info` for decodeRows. False with message set on failure (the decoder destroyed).
bool readHeader(jpeg_decompress_struct& info, const unsigned char* data, size_t size, int* width,
                int* height, ErrorManager& manager) {
    info.err = &manager.base;
    if (setjmp(manager.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    *width = static_cast<int>(info.image_width);
    *height = static_cast<int>(info.image_height);
    return true;
}

bool decodeRows(jpeg_decompress_struct& info, unsigned char* rgb, ErrorManager& manager) {
    if (setjmp(manager.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_start_decompress(&info);
    const size_t stride = static_cast<size_t>(info.output_width) * 3;
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rgb + info.output_scanline * stride;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    // Damaged or cut-short data only warns in libjpeg (and decodes as grey); refuse it.
    const bool clean = info.err->num_warnings == 0;
    jpeg_destroy_decompress(&info);
    return clean;
}

struct FreeBuffer {
    void operator()(unsigned char* p) const { std::free(p); }
};

}  // namespace

std::optional<std::vector<uint8_t>> encodeJpeg(const Bitmap& bitmap, int quality,
                                               std::string* error) {
    if (bitmap.empty() || bitmap.pixels.size() != static_cast<size_t>(bitmap.width) *
                                                      static_cast<size_t>(bitmap.height)) {
        if (error) *error = "cannot encode an empty or malformed picture";
        return std::nullopt;
    }
    if (bitmap.width > 65500 || bitmap.height > 65500) {
        if (error) *error = "the picture is too large for JPEG";
        return std::nullopt;
    }
    if (quality < 1 || quality > 100) {
        if (error) *error = "JPEG quality must be 1 to 100";
        return std::nullopt;
    }
    std::vector<unsigned char> rgb(bitmap.pixels.size() * 3);
    for (size_t i = 0; i < bitmap.pixels.size(); ++i) {
        const uint32_t p = bitmap.pixels[i];
        const uint32_t a = p >> 24;
        const uint32_t white = 255 - a;
        // Premultiplied: each channel is at most alpha, so over white it stays within 255.
        rgb[i * 3 + 0] =
            static_cast<unsigned char>(std::min<uint32_t>(255, ((p >> 16) & 0xff) + white));
        rgb[i * 3 + 1] =
            static_cast<unsigned char>(std::min<uint32_t>(255, ((p >> 8) & 0xff) + white));
        rgb[i * 3 + 2] = static_cast<unsigned char>(std::min<uint32_t>(255, (p & 0xff) + white));
    }
    ErrorManager manager;
    setUp(manager);
    unsigned char* raw = nullptr;
    unsigned long size = 0;
    const bool ok =
        encodeRows(rgb.data(), bitmap.width, bitmap.height, quality, &raw, &size, manager);
    const std::unique_ptr<unsigned char, FreeBuffer> buffer(raw);
    if (!ok || !raw) {
        if (error) *error = std::string("JPEG encoding failed: ") + manager.message;
        return std::nullopt;
    }
    return std::vector<uint8_t>(raw, raw + size);
}

std::optional<Bitmap> decodeJpeg(std::span<const uint8_t> bytes, std::string* error) {
    if (bytes.empty()) {
        if (error) *error = "no JPEG data";
        return std::nullopt;
    }
    ErrorManager manager;
    setUp(manager);
    jpeg_decompress_struct info;
    int width = 0;
    int height = 0;
    if (!readHeader(info, bytes.data(), bytes.size(), &width, &height, manager)) {
        if (error) *error = std::string("not a readable JPEG: ") + manager.message;
        return std::nullopt;
    }
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        jpeg_destroy_decompress(&info);
        if (error) *error = "the JPEG picture is empty or too large";
        return std::nullopt;
    }
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    if (!decodeRows(info, rgb.data(), manager)) {
        if (error) *error = std::string("damaged JPEG data: ") + manager.message;
        return std::nullopt;
    }
    Bitmap bitmap(width, height);
    for (size_t i = 0; i < bitmap.pixels.size(); ++i) {
        bitmap.pixels[i] = 0xff000000u | (uint32_t{rgb[i * 3]} << 16) |
                           (uint32_t{rgb[i * 3 + 1]} << 8) | uint32_t{rgb[i * 3 + 2]};
    }
    return bitmap;
}

}  // namespace engine
