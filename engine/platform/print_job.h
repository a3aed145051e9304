#pragma once
// Printing a picture as pages of bitmaps.
#include <memory>
#include <optional>
#include <vector>

#include "engine/clip/bitmap.h"

namespace engine {

// A rectangle of the picture, in the picture's own coordinates.
struct PrintArea {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    friend bool operator==(const PrintArea&, const PrintArea&) = default;
};

// One print job: start, then pages, then send. The page size is the printable area of a page
// in points (1/72 inch). Each page shows one area of the picture scaled uniformly so that the
// area's width fills the printable width (its height then fits when the area has the page's
// proportions), from the printable area's top-left corner. The bitmap is that area drawn at
// any resolution; it is stretched over the area.
//
// The order is enforced here for every kind of job: addPage before a successful start() or
// after send(), a second start() or send(), an empty bitmap or an empty area are refused with
// a line on stderr and change nothing.
class PrintJob {
  public:
    virtual ~PrintJob() = default;

    // False when no printer is set up or the job cannot begin; nothing is printed then.
    bool start();
    double pageWidth() const { return page_ ? page_->width : 0.0; }
    double pageHeight() const { return page_ ? page_->height : 0.0; }
    bool addPage(const PrintArea& area, const Bitmap& pixels);
    // Hands the pages to the printer. False when there are none or the printer refused them.
    bool send();

    bool started() const { return page_.has_value(); }
    bool sent() const { return sent_; }
    int pageCount() const { return pages_; }

  protected:
    struct PageSize {
        double width = 0;
        double height = 0;
    };
    virtual std::optional<PageSize> openJob() = 0;
    virtual bool renderPage(const PrintArea& area, const Bitmap& pixels) = 0;
    virtual bool submit() = 0;

  private:
    bool startCalled_ = false;
    std::optional<PageSize> page_;
    int pages_ = 0;
    bool sent_ = false;
};

// Each print makes a fresh job.
class PrintJobFactory {
  public:
    virtual ~PrintJobFactory() = default;
    virtual std::unique_ptr<PrintJob> createJob() = 0;
};

// The headless printer: a configurable page size and start result; every job records its pages
// (area and bitmap size) and whether it was sent, and the records outlive the jobs.
struct FakePrinterSetup {
    bool starts = true;
    double pageWidth = 576;  // US Letter less quarter-inch margins
    double pageHeight = 756;
    bool sendSucceeds = true;
};

struct FakePrintedPage {
    PrintArea area;
    int bitmapWidth = 0;
    int bitmapHeight = 0;
    friend bool operator==(const FakePrintedPage&, const FakePrintedPage&) = default;
};

struct FakePrintRecord {
    bool startCalled = false;
    bool started = false;
    std::vector<FakePrintedPage> pages;
    bool sent = false;
};

class FakePrintJob : public PrintJob {
  public:
    FakePrintJob(FakePrinterSetup setup, std::shared_ptr<FakePrintRecord> record)
        : setup_(setup), record_(std::move(record)) {}

  protected:
    std::optional<PageSize> openJob() override;
    bool renderPage(const PrintArea& area, const Bitmap& pixels) override;
    bool submit() override;

  private:
    FakePrinterSetup setup_;
    std::shared_ptr<FakePrintRecord> record_;
};

class FakePrintJobFactory : public PrintJobFactory {
  public:
    explicit FakePrintJobFactory(FakePrinterSetup setup = {}) : setup_(setup) {}

    std::unique_ptr<PrintJob> createJob() override;

    FakePrinterSetup& setup() { return setup_; }
    // One record per job made, oldest first.
    size_t jobCount() const { return records_.size(); }
    const FakePrintRecord& job(size_t index) const { return *records_.at(index); }

  private:
    FakePrinterSetup setup_;
    std::vector<std::shared_ptr<FakePrintRecord>> records_;
};

}  // namespace engine
