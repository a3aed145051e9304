/*
 * Enforces the order of a print job and supplies a fake printer that only records. The public
 * start, addPage and send check the state and the arguments, then pass on to openJob, renderPage
 * and submit of the concrete job. The fake job writes what reaches it into a record shared with
 * its factory.
 */
#include "engine/platform/print_job.h"

#include <cmath>
#include <iostream>

namespace engine {

bool PrintJob::start() {
    if (startCalled_) {
        std::cerr << "Print job: already started\n";
        return false;
    }
    // Set before openJob, so a start that fails cannot be tried again on the same job.
    startCalled_ = true;
    const auto page = openJob();
    // Written as negated comparisons so that a NaN page size fails too. page_ stays empty then,
    // which keeps addPage and send closed.
    if (!page || !(page->width > 0) || !(page->height > 0)) return false;
    page_ = page;
    return true;
}

bool PrintJob::addPage(const PrintArea& area, const Bitmap& pixels) {
    if (!page_ || sent_) {
        std::cerr << "Print job: a page can only be added between start and send\n";
        return false;
    }
    const bool areaOk = std::isfinite(area.x) && std::isfinite(area.y) &&
                        std::isfinite(area.width) && std::isfinite(area.height) && area.width > 0 &&
                        area.height > 0;
    if (!areaOk || pixels.empty() ||
        pixels.pixels.size() !=
            static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height)) {
        std::cerr << "Print job: a page needs a non-empty area and bitmap\n";
        return false;
    }
    if (!renderPage(area, pixels)) return false;
    // Counts only pages that renderPage accepted, so a job whose pages all failed is refused by
    // send as empty.
    ++pages_;
    return true;
}

bool PrintJob::send() {
    if (!page_ || sent_) {
        std::cerr << "Print job: send needs a started job that was not sent yet\n";
        return false;
    }
    if (pages_ == 0) {
        std::cerr << "Print job: no pages to print\n";
        return false;
    }
    // Set before submit, so sent() is true even when the printer refuses, and the job cannot be
    // sent twice.
    sent_ = true;
    return submit();
}

std::optional<PrintJob::PageSize> FakePrintJob::openJob() {
    record_->startCalled = true;
    if (!setup_.starts) return std::nullopt;
    record_->started = true;
    return PageSize{setup_.pageWidth, setup_.pageHeight};
}

bool FakePrintJob::renderPage(const PrintArea& area, const Bitmap& pixels) {
    record_->pages.push_back({area, pixels.width, pixels.height});
    return true;
}

bool FakePrintJob::submit() {
    if (!setup_.sendSucceeds) return false;
    record_->sent = true;
    return true;
}

std::unique_ptr<PrintJob> FakePrintJobFactory::createJob() {
    auto record = std::make_shared<FakePrintRecord>();
    // The factory keeps a second reference, so the record stays readable after the job is
    // destroyed.
    records_.push_back(record);
    return std::make_unique<FakePrintJob>(setup_, std::move(record));
}

}  // namespace engine
