#pragma once
// Printing through CUPS: the pages are drawn into a temporary PDF with cairo and sent to the
// default printer; the temporary file is removed when the job is sent or dropped. Without a
// default printer (or a print server) start() is false and nothing happens.
// The CUPS library (with its encryption and network libraries) is opened when a job starts, not
// when the app starts: the app does not wait for libraries it may never use. Without it, too,
// start() is false.
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/print_job.h"

namespace engine {

struct CupsPrintOptions {
    std::string title = "Picture";         // the job's name in the printer queue
    std::optional<std::string> server;     // host or socket path; unset = the system's setting
    std::optional<std::string> printer;    // unset = the default destination
    std::string library = "libcups.so.2";  // the CUPS library, opened when a job starts
};

class CupsPrintJob : public PrintJob {
  public:
    explicit CupsPrintJob(CupsPrintOptions options = {});
    ~CupsPrintJob() override;
    CupsPrintJob(const CupsPrintJob&) = delete;
    CupsPrintJob& operator=(const CupsPrintJob&) = delete;

  protected:
    std::optional<PageSize> openJob() override;
    bool renderPage(const PrintArea& area, const Bitmap& pixels) override;
    bool submit() override;

  private:
    struct Cups;
    CupsPrintOptions options_;
    std::unique_ptr<Cups> cups_;
};

class CupsPrintJobFactory : public PrintJobFactory {
  public:
    explicit CupsPrintJobFactory(CupsPrintOptions options = {}) : options_(std::move(options)) {}
    std::unique_ptr<PrintJob> createJob() override {
        return std::make_unique<CupsPrintJob>(options_);
    }

  private:
    CupsPrintOptions options_;
};

}  // namespace engine
