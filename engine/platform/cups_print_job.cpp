/*
 * Turns a print job into a temporary PDF and hands that file to CUPS. openJob loads the library,
 * connects if a server is named, picks the printer and reads its paper size into the shared Cups
 * state. renderPage creates the PDF when the first page arrives and adds pages to it, and submit
 * finishes and sends it. The calls need that order, since each step uses what the one before left
 * in Cups. Failures are reported on stderr and come back as an empty result or false.
 */
#include "engine/platform/cups_print_job.h"

#include <cups/cups.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <type_traits>
#include <vector>

#include "engine/platform/pdf_pages.h"

namespace engine {
namespace {

// CUPS gives sizes in hundredths of a millimetre.
double toPoints(int hundredthsOfMm) {
    // An inch is 2540 hundredths of a millimetre and 72 points, so a US Letter width of 21590
    // gives 8.5 * 72 = 612 points.
    return hundredthsOfMm / 2540.0 * 72.0;
}

struct LibraryClose {
    void operator()(void* handle) const { dlclose(handle); }
};

// The CUPS functions a job calls, from the library opened for it.
struct CupsLibrary {
    std::unique_ptr<void, LibraryClose> handle;
    // decltype takes each signature from the CUPS header without using the function itself, so
    // these fields need no link to the library.
    decltype(&::httpConnect2) connect = nullptr;
    decltype(&::httpClose) close = nullptr;
    decltype(&::ippPort) port = nullptr;
    decltype(&::cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&::cupsFreeDests) freeDests = nullptr;
    decltype(&::cupsCopyDestInfo) copyDestInfo = nullptr;
    decltype(&::cupsGetDestMediaDefault) getDestMediaDefault = nullptr;
    decltype(&::cupsFreeDestInfo) freeDestInfo = nullptr;
    decltype(&::cupsPrintFile2) printFile = nullptr;
    decltype(&::cupsLastErrorString) lastErrorString = nullptr;

    // Nothing, with *error set, when the library or one of its functions is missing.
    static std::unique_ptr<CupsLibrary> open(const std::string& name, std::string* error) {
        auto lib = std::make_unique<CupsLibrary>();
        // Kept loaded once opened: its libraries' exit handlers stay valid until the app ends.
        lib->handle.reset(dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE));
        if (!lib->handle) {
            *error = "the printing library " + name + " cannot be opened";
            return nullptr;
        }
        // fn is a reference to one of the fields above, so the lookup fills that field, cast to
        // its own type. False means the symbol is absent.
        const auto find = [&](auto& fn, const char* symbol) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(
                dlsym(lib->handle.get(), symbol));
            return fn != nullptr;
        };
        const bool all =
            find(lib->connect, "httpConnect2") && find(lib->close, "httpClose") &&
            find(lib->port, "ippPort") && find(lib->getNamedDest, "cupsGetNamedDest") &&
            find(lib->freeDests, "cupsFreeDests") && find(lib->copyDestInfo, "cupsCopyDestInfo") &&
            find(lib->getDestMediaDefault, "cupsGetDestMediaDefault") &&
            find(lib->freeDestInfo, "cupsFreeDestInfo") && find(lib->printFile, "cupsPrintFile2") &&
            find(lib->lastErrorString, "cupsLastErrorString");
        // The chain of && stops at the first missing symbol and leaves the later fields null, so a
        // partly filled library is dropped here, never returned.
        if (!all) {
            *error = "the printing library " + name + " lacks functions it should have";
            return nullptr;
        }
        return lib;
    }
};

}  // namespace

// What a job holds between calls. If dest or http is set, lib is set too, because openJob obtains
// both through it; the destructor depends on that.
struct CupsPrintJob::Cups {
    std::unique_ptr<CupsLibrary> lib;  // first: it goes after what it freed
    http_t* http = nullptr;            // null: the default connection
    cups_dest_t* dest = nullptr;
    PageGeometry geometry;
    std::filesystem::path pdfPath;
    std::unique_ptr<PdfPageWriter> pdf;

    ~Cups() {
        // The writer goes before its file is removed. The CUPS objects are freed through lib,
        // which is still there because members are destroyed after this body has run.
        pdf.reset();
        removePdf();
        if (dest) lib->freeDests(1, dest);
        if (http) lib->close(http);
    }

    // Clearing the path makes a second call do nothing, so submit and the destructor can both call
    // this. A failed removal is ignored.
    void removePdf() {
        if (pdfPath.empty()) return;
        std::error_code ec;
        std::filesystem::remove(pdfPath, ec);
        pdfPath.clear();
    }
};

CupsPrintJob::CupsPrintJob(CupsPrintOptions options)
    : options_(std::move(options)), cups_(std::make_unique<Cups>()) {}

CupsPrintJob::~CupsPrintJob() = default;

std::optional<PrintJob::PageSize> CupsPrintJob::openJob() {
    // After a failed open lib stays null, so a later call tries again; once opened, the library is
    // reused.
    if (!cups_->lib) {
        std::string error;
        cups_->lib = CupsLibrary::open(options_.library, &error);
        if (!cups_->lib) {
            std::cerr << "Not printing: " << error << "\n";
            return std::nullopt;
        }
    }
    const CupsLibrary& lib = *cups_->lib;
    if (options_.server) {
        // The 1 asks for a blocking connection and 5000 is the time limit in milliseconds.
        cups_->http = lib.connect(options_.server->c_str(), lib.port(), nullptr, AF_UNSPEC,
                                  HTTP_ENCRYPTION_IF_REQUESTED, 1, 5000, nullptr);
        if (!cups_->http) {
            std::cerr << "Not printing: no print server at " << *options_.server << "\n";
            return std::nullopt;
        }
    }
    // A null name asks CUPS for the default destination.
    cups_->dest = lib.getNamedDest(cups_->http,
                                   options_.printer ? options_.printer->c_str() : nullptr, nullptr);
    if (!cups_->dest) {
        std::cerr << "Not printing: no printer is set up\n";
        return std::nullopt;
    }
    PageGeometry& g = cups_->geometry;  // defaults: US Letter, quarter-inch margins
    if (cups_dinfo_t* info = lib.copyDestInfo(cups_->http, cups_->dest)) {
        cups_size_t size{};
        // Without a usable default size the geometry keeps the values it had.
        if (lib.getDestMediaDefault(cups_->http, cups_->dest, info, 0, &size) && size.width > 0 &&
            size.length > 0) {
            g.mediaWidth = toPoints(size.width);
            g.mediaHeight = toPoints(size.length);
            g.left = toPoints(size.left);
            g.top = toPoints(size.top);
            // Margins come off both sides: a width of 21590 with 635 left and right leaves 20320,
            // which is 576 points.
            g.printableWidth = toPoints(size.width - size.left - size.right);
            g.printableHeight = toPoints(size.length - size.top - size.bottom);
        }
        lib.freeDestInfo(info);
    }
    // Margins as large as the sheet leave nothing to print on. The whole geometry is then reset,
    // not just the bad field, so that its numbers still fit together.
    if (!(g.printableWidth > 0) || !(g.printableHeight > 0)) g = PageGeometry{};
    return PageSize{g.printableWidth, g.printableHeight};
}

bool CupsPrintJob::renderPage(const PrintArea& area, const Bitmap& pixels) {
    std::string error;
    if (!cups_->pdf) {
        std::error_code ec;
        const std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
        std::string pattern =
            ((ec ? std::filesystem::path("/tmp") : folder) / "print-XXXXXX.pdf").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        // mkostemps writes the chosen name over the X's, hence the writable copy ending in a null.
        // The 4 is the length of ".pdf", which must stay at the end.
        const int fd = ::mkostemps(name.data(), 4, O_CLOEXEC);
        if (fd < 0) {
            std::cerr << "Not printing: cannot make a temporary file\n";
            return false;
        }
        ::close(fd);
        // Recorded before the writer is created, so that removePdf finds the file if creation
        // fails.
        cups_->pdfPath = name.data();
        cups_->pdf = PdfPageWriter::create(cups_->pdfPath, cups_->geometry, &error);
        if (!cups_->pdf) {
            std::cerr << "Not printing: " << error << "\n";
            cups_->removePdf();
            return false;
        }
    }
    if (!cups_->pdf->addPage(area, pixels, &error)) {
        std::cerr << "Print job: " << error << "\n";
        return false;
    }
    return true;
}

bool CupsPrintJob::submit() {
    std::string error;
    // A job without pages has no writer and counts as not written, so nothing is sent for it.
    const bool written = cups_->pdf && cups_->pdf->finish(&error);
    cups_->pdf.reset();
    bool ok = false;
    if (!written) {
        std::cerr << "Not printing: " << error << "\n";
    } else {
        const CupsLibrary& lib = *cups_->lib;
        const int job =
            lib.printFile(cups_->http, cups_->dest->name, cups_->pdfPath.c_str(),
                          options_.title.c_str(), cups_->dest->num_options, cups_->dest->options);
        // cupsPrintFile2 returns the job's number, or 0 on failure.
        ok = job != 0;
        if (!ok) std::cerr << "The printer refused the job: " << lib.lastErrorString() << "\n";
    }
    cups_->removePdf();
    return ok;
}

}  // namespace engine
