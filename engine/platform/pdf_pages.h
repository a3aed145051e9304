#pragma once
// Pages of bitmaps written into a PDF file with cairo, laid out as PrintJob describes.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/clip/bitmap.h"
#include "engine/platform/print_job.h"

namespace engine {

// A sheet in points: its full size and where its printable area lies.
struct PageGeometry {
    double mediaWidth = 612;
    double mediaHeight = 792;
    double left = 18;
    double top = 18;
    double printableWidth = 576;
    double printableHeight = 756;
};

class PdfPageWriter {
  public:
    // Starts a PDF at `file`; null with *error set when cairo cannot.
    static std::unique_ptr<PdfPageWriter> create(const std::filesystem::path& file,
                                                 const PageGeometry& geometry,
                                                 std::string* error = nullptr);
    ~PdfPageWriter();
    PdfPageWriter(const PdfPageWriter&) = delete;
    PdfPageWriter& operator=(const PdfPageWriter&) = delete;

    // Draws one sheet showing `area`, whose pixels are `pixels`.
    bool addPage(const PrintArea& area, const Bitmap& pixels, std::string* error = nullptr);
    // Completes the file; false with *error when writing it failed.
    bool finish(std::string* error = nullptr);

  private:
    struct Cairo;
    PdfPageWriter(std::unique_ptr<Cairo> cairo, const PageGeometry& geometry);

    std::unique_ptr<Cairo> cairo_;
    PageGeometry geometry_;
};

}  // namespace engine
