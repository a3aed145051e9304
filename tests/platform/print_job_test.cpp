/*
 * Covers printing at three levels: a fake job that records what it is given, the CUPS job, and the
 * writer that turns pages into a PDF file. A job is created by its factory, started, given pages
 * and then sent; calls outside that order are refused with false. Refusals also write to stderr,
 * which the tests capture, either to check the text or to keep it out of the test output. The CUPS
 * tests need no printer, since they stop at a missing server or an unusable library.
 */
#include "engine/platform/print_job.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <regex>

#include "engine/platform/cups_print_job.h"
#include "engine/platform/pdf_pages.h"
#include "test_support.h"

namespace engine {
namespace {

TEST(FakePrintJobTest, RecordsPagesAndSend) {
    // 576 x 756 has the same proportions as the 800 x 1050 areas below: both sides are scaled by
    // 0.72.
    FakePrintJobFactory printer({.pageWidth = 576, .pageHeight = 756});
    auto job = printer.createJob();
    ASSERT_TRUE(job->start());
    EXPECT_EQ(job->pageWidth(), 576);
    EXPECT_EQ(job->pageHeight(), 756);
    EXPECT_TRUE(job->addPage({0, 0, 800, 1050}, Bitmap(800, 1050)));
    // The area and the bitmap size are independent: here the same 800 x 1050 area comes with half
    // the pixels each way, and the record keeps both.
    EXPECT_TRUE(job->addPage({0, 1050, 800, 1050}, Bitmap(400, 525)));
    EXPECT_TRUE(job->send());
    // The record belongs to the factory, so it can still be read once the job is gone.
    job.reset();

    ASSERT_EQ(printer.jobCount(), 1u);
    const FakePrintRecord& record = printer.job(0);
    EXPECT_TRUE(record.started);
    EXPECT_TRUE(record.sent);
    const std::vector<FakePrintedPage> expected = {{{0, 0, 800, 1050}, 800, 1050},
                                                   {{0, 1050, 800, 1050}, 400, 525}};
    EXPECT_EQ(record.pages, expected);
}

TEST(FakePrintJobTest, AJobThatDoesNotStartPrintsNothing) {
    FakePrintJobFactory printer({.starts = false});
    auto job = printer.createJob();
    EXPECT_FALSE(job->start());
    // The page size reads as 0 until a start has succeeded, so callers must not divide by it
    // before then.
    EXPECT_EQ(job->pageWidth(), 0);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(job->addPage({0, 0, 10, 10}, Bitmap(10, 10)));
    EXPECT_FALSE(job->send());
    testing::internal::GetCapturedStderr();
    // startCalled notes the attempt and started its success, which tells a failed start from one
    // never tried.
    EXPECT_TRUE(printer.job(0).startCalled);
    EXPECT_FALSE(printer.job(0).started);
    EXPECT_TRUE(printer.job(0).pages.empty());
    EXPECT_FALSE(printer.job(0).sent);
}

TEST(FakePrintJobTest, EachPrintIsAFreshJob) {
    FakePrintJobFactory printer;
    for (int i = 0; i < 2; ++i) {
        auto job = printer.createJob();
        ASSERT_TRUE(job->start());
        job->addPage({0, 0, 1, 1}, Bitmap(1, 1));
        job->send();
    }
    ASSERT_EQ(printer.jobCount(), 2u);
    // Records are numbered from 0 in order of creation. One page here shows that the first job's
    // page was not carried over.
    EXPECT_EQ(printer.job(1).pages.size(), 1u);
}

TEST(FakePrintJobTest, OutOfOrderOrEmptyCallsAreRefused) {
    const Bitmap pixels(10, 10);
    struct Case {
        const char* label;
        // A plain function pointer, which works because the lambdas capture nothing; the job and
        // the bitmap are passed in instead.
        void (*run)(PrintJob&, const Bitmap&);
        // A refused page must not be recorded, so this is 0 except where a valid page came before
        // the refusal.
        size_t pagesRecorded;
    };
    const Case cases[] = {
        {"page before start",
         [](PrintJob& j, const Bitmap& b) {
             EXPECT_FALSE(j.addPage({0, 0, 10, 10}, b));
         },
         0},
        {"send before start", [](PrintJob& j, const Bitmap&) { EXPECT_FALSE(j.send()); }, 0},
        {"second start",
         [](PrintJob& j, const Bitmap&) {
             j.start();
             EXPECT_FALSE(j.start());
         },
         0},
        {"send without pages",
         [](PrintJob& j, const Bitmap&) {
             j.start();
             EXPECT_FALSE(j.send());
         },
         0},
        {"empty bitmap",
         [](PrintJob& j, const Bitmap&) {
             j.start();
             EXPECT_FALSE(j.addPage({0, 0, 10, 10}, Bitmap()));
         },
         0},
        {"empty area",
         [](PrintJob& j, const Bitmap& b) {
             j.start();
             EXPECT_FALSE(j.addPage({0, 0, 0, 10}, b));
         },
         0},
        {"page after send",
         [](PrintJob& j, const Bitmap& b) {
             j.start();
             j.addPage({0, 0, 10, 10}, b);
             j.send();
             EXPECT_FALSE(j.addPage({0, 10, 10, 10}, b));
             EXPECT_FALSE(j.send());
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FakePrintJobFactory printer;
        auto job = printer.createJob();
        testing::internal::CaptureStderr();
        c.run(*job, pixels);
        // Returning false is not enough: each refusal must also say something on stderr.
        EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
        EXPECT_EQ(printer.job(0).pages.size(), c.pagesRecorded);
    }
}

// Whether the CUPS library is loaded in this process (ctest runs each test in a process of its
// own).
bool cupsLoaded() {
    // RTLD_NOLOAD never loads the library; it gives a handle only if the library is already
    // resident. That handle adds a reference, which dlclose gives back so the check changes
    // nothing.
    void* handle = dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

// The CUPS library is opened only when a job starts.
TEST(CupsPrintJobTest, WithoutAPrintServerTheJobDoesNotStart) {
    test::TempFolder folder;
    CupsPrintOptions options;
    // A socket path in a fresh, empty folder, so nothing listens there and a print server running
    // on the machine plays no part.
    options.server = (folder / "no-cups.sock").string();
    CupsPrintJobFactory printer(options);
    auto job = printer.createJob();
    // Creating the factory and the job must not load the library yet; the same check after start()
    // expects it loaded, even though the start failed.
    EXPECT_FALSE(cupsLoaded());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(job->start());
    EXPECT_TRUE(cupsLoaded());
    EXPECT_FALSE(job->addPage({0, 0, 10, 10}, Bitmap(10, 10)));
    EXPECT_FALSE(job->send());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(job->pageWidth(), 0);
    EXPECT_TRUE(folder.entries().empty());
}

TEST(CupsPrintJobTest, WithoutAWholeCupsLibraryTheJobDoesNotStartAndSaysWhy) {
    const struct {
        const char* library;
        const char* said;
    } cases[] = {
        {"libno-such-printing-library.so.2",
         "Not printing: the printing library libno-such-printing-library.so.2 cannot be opened"},
        // A library that opens but is not CUPS.
        {"libm.so.6", "Not printing: the printing library libm.so.6 lacks functions"},
    };
    for (const auto& c : cases) {
        CupsPrintOptions options;
        options.library = c.library;
        CupsPrintJobFactory printer(options);
        auto job = printer.createJob();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(job->start()) << c.library;
        EXPECT_FALSE(job->addPage({0, 0, 10, 10}, Bitmap(10, 10))) << c.library;
        EXPECT_FALSE(job->send()) << c.library;
        // The capture spans all three calls, so later refusals may add text of their own; only the
        // presence of the expected reason is checked.
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_EQ(job->pageWidth(), 0) << c.library;
    }
}

TEST(PdfPageWriterTest, WritesOnePdfPagePerAddedPage) {
    test::TempFolder folder;
    const auto file = folder / "pages.pdf";
    std::string error;
    auto pdf = PdfPageWriter::create(file, PageGeometry{}, &error);
    ASSERT_TRUE(pdf) << error;
    Bitmap pixels(80, 105, 0xff336699u);
    for (int page = 0; page < 3; ++page) {
        // The areas follow one another down a tall sheet, at y = 0, 1050 and 2100, and each
        // becomes a page.
        EXPECT_TRUE(pdf->addPage({0, page * 1050.0, 800, 1050}, pixels, &error)) << error;
    }
    ASSERT_TRUE(pdf->finish(&error)) << error;
    // finish() ends the document, so a later page is refused.
    EXPECT_FALSE(pdf->addPage({0, 0, 800, 1050}, pixels));

    const std::string text = test::readText(file);
    // rfind with position 0 can match only at the very start, so this means "begins with".
    EXPECT_EQ(text.rfind("%PDF-", 0), 0u);
    // [^s] keeps out "/Type /Pages", the node that groups the pages, which would otherwise make
    // the count 4 or more. The search runs on the raw file, so page objects have to be stored
    // uncompressed.
    const std::regex page("/Type\\s*/Page[^s]");
    EXPECT_EQ(
        std::distance(std::sregex_iterator(text.begin(), text.end(), page), std::sregex_iterator()),
        3);
    // PDF units are 1/72 inch, so the default geometry gives 612 / 72 = 8.5 by 792 / 72 = 11
    // inches.
    const std::regex mediaBox("/MediaBox \\[ 0 0 612 792 \\]");
    EXPECT_TRUE(std::regex_search(text, mediaBox));
}

TEST(PdfPageWriterTest, AFolderThatCannotHoldTheFileIsAnError) {
    test::TempFolder folder;
    test::writeText(folder / "plain", "x");
    std::string error;
    auto pdf = PdfPageWriter::create(folder / "plain" / "pages.pdf", PageGeometry{}, &error);
    // The failure may show at create() or not until finish(); both are accepted as long as the
    // error text is set.
    if (pdf) {
        pdf->addPage({0, 0, 10, 10}, Bitmap(10, 10));
        EXPECT_FALSE(pdf->finish(&error));
    }
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine
