/*
 * Turns bitmaps into the sheets of a PDF file through cairo. create() opens a PDF surface and a
 * drawing context on it, and both live in the one Cairo object that the later calls share. Each
 * page passes through an image surface that cairo owns, is scaled into the printable rectangle and
 * is then emitted as a sheet. finish() closes the surface and reports whether that worked; after
 * it no page is accepted.
 */
#include "engine/platform/pdf_pages.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cstring>

namespace engine {

struct PdfPageWriter::Cairo {
    cairo_surface_t* surface = nullptr;
    cairo_t* context = nullptr;
    bool finished = false;
    ~Cairo() {
        if (context) cairo_destroy(context);
        if (surface) cairo_surface_destroy(surface);
    }
};

namespace {

struct ImageSurface {
    cairo_surface_t* surface;
    ~ImageSurface() { cairo_surface_destroy(surface); }
};

bool cairoFailed(cairo_status_t status, std::string* error) {
    if (status == CAIRO_STATUS_SUCCESS) return false;
    if (error) *error = std::string("cannot draw the pages: ") + cairo_status_to_string(status);
    return true;
}

}  // namespace

PdfPageWriter::PdfPageWriter(std::unique_ptr<Cairo> cairo, const PageGeometry& geometry)
    : cairo_(std::move(cairo)), geometry_(geometry) {}

PdfPageWriter::~PdfPageWriter() = default;

std::unique_ptr<PdfPageWriter> PdfPageWriter::create(const std::filesystem::path& file,
                                                     const PageGeometry& geometry,
                                                     std::string* error) {
    auto cairo = std::make_unique<Cairo>();
    cairo->surface =
        cairo_pdf_surface_create(file.c_str(), geometry.mediaWidth, geometry.mediaHeight);
    // cairo hands back an error object rather than null, so only the status tells of a failure.
    // The early return releases that object through ~Cairo, with context still null.
    if (cairoFailed(cairo_surface_status(cairo->surface), error)) return nullptr;
    cairo->context = cairo_create(cairo->surface);
    if (cairoFailed(cairo_status(cairo->context), error)) return nullptr;
    return std::unique_ptr<PdfPageWriter>(new PdfPageWriter(std::move(cairo), geometry));
}

bool PdfPageWriter::addPage(const PrintArea& area, const Bitmap& pixels, std::string* error) {
    if (cairo_->finished) {
        if (error) *error = "the PDF is already complete";
        return false;
    }
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, pixels.width);
    // The stride must be exactly four bytes per pixel because the rows are copied as one block
    // below. The negated comparisons also refuse a NaN size.
    if (pixels.empty() || stride != pixels.width * 4 || !(area.width > 0) || !(area.height > 0)) {
        if (error) *error = "a page needs a non-empty area and bitmap";
        return false;
    }
    // A surface of cairo's own: the PDF may keep it past this call.
    ImageSurface image{
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels.width, pixels.height)};
    if (cairoFailed(cairo_surface_status(image.surface), error)) return false;
    // cairo requires a flush before its pixel memory is touched directly and mark_dirty
    // afterwards, or it may go on using stale contents.
    cairo_surface_flush(image.surface);
    if (cairo_image_surface_get_stride(image.surface) != stride) {
        if (error) *error = "unexpected image layout";
        return false;
    }
    std::memcpy(cairo_image_surface_get_data(image.surface), pixels.pixels.data(),
                pixels.pixels.size() * sizeof(uint32_t));
    cairo_surface_mark_dirty(image.surface);

    cairo_pdf_surface_set_size(cairo_->surface, geometry_.mediaWidth, geometry_.mediaHeight);
    cairo_t* cr = cairo_->context;
    // The save and restore pair undoes the translation, clip and scale, which would otherwise pile
    // up from sheet to sheet.
    cairo_save(cr);
    cairo_translate(cr, geometry_.left, geometry_.top);
    cairo_rectangle(cr, 0, 0, geometry_.printableWidth, geometry_.printableHeight);
    cairo_clip(cr);
    // Points per picture unit, taken from the width alone; a part taller than the printable height
    // is clipped. With a printable width of 576, an area of 800 x 1050 and a bitmap of 1600 x
    // 2100, scale is 0.72, each bitmap pixel covers 0.36 points and the page is 756 points high.
    const double scale = geometry_.printableWidth / area.width;
    cairo_scale(cr, scale * area.width / pixels.width, scale * area.height / pixels.height);
    cairo_set_source_surface(cr, image.surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_rectangle(cr, 0, 0, pixels.width, pixels.height);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_show_page(cr);
    return !cairoFailed(cairo_status(cr), error);
}

bool PdfPageWriter::finish(std::string* error) {
    if (cairo_->finished) return true;
    // Set before the surface is finished, so only the first call can report a failure; later ones
    // return true at once.
    cairo_->finished = true;
    cairo_surface_finish(cairo_->surface);
    return !cairoFailed(cairo_surface_status(cairo_->surface), error);
}

}  // namespace engine
