// Pages of a scanner PDF (one JPEG image a page, as img2pdf writes them)
// drawn from many threads at once, every thread its first page at the same
// moment, each time in a fresh process: poppler's shared state is built
// before the threads draw, so no process crashes. Before, about one in ten
// processes died with "double free or corruption" on 8 threads.
// This program's own process never draws a page: each child starts with
// poppler as a new read does.

#include "scanner_pdf.h"

#include "reading/scan_files.h"

#include <poppler-qt6.h>

#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <cstdlib>
#include <memory>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace boegen::reading {
namespace {

QImage PageImage(int number)
{
    // A4 at 100 dpi, in colour as most scanners deliver it.
    QImage image(827, 1169, QImage::Format_RGB32);
    image.fill(QColor(240, 236, 228));
    QPainter painter(&image);
    painter.fillRect(40 + 10 * number, 60, 120, 80, QColor(30, 40, 160));
    return image;
}

// A child process: each thread with a document of its own, as the reading
// pool's threads have; the reader's loader built before the threads start,
// as the pool does; then every thread draws its page at the same moment.
// 0 when each page was drawn.
int DrawFirstPagesAtOnce(const QString& path, int threads)
{
    std::vector<std::unique_ptr<Poppler::Document>> documents;
    for (int index = 0; index < threads; ++index)
        documents.push_back(Poppler::Document::load(path));
    const ScanPageLoader loader(72);
    std::barrier start(threads);
    std::atomic<int> failed{0};
    std::vector<std::thread> workers;
    for (int index = 0; index < threads; ++index) {
        workers.emplace_back([&, index] {
            Poppler::Document* document = documents[static_cast<std::size_t>(index)].get();
            const std::unique_ptr<Poppler::Page> page = document ? document->page(index % 4) : nullptr;
            start.arrive_and_wait();
            if (!page || page->renderToImage(100, 100).isNull())
                ++failed;
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    return failed == 0 ? 0 : 1;
}

TEST(RenderThreads, FirstPagesDrawnAtOnceInFreshProcessesNeverCrash)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("scanner.pdf"));
    std::vector<testing::ScannerPdfPage> pages;
    for (int number = 0; number < 4; ++number) {
        testing::ScannerPdfPage page;
        page.image = PageImage(number);
        page.dpi = 100.0;
        pages.push_back(page);
    }
    testing::WriteScannerPdf(path, pages);
    const ScanFile file = InspectScanFile(path);
    ASSERT_FALSE(file.refusal) << qPrintable(file.refusal.reason);
    ASSERT_EQ(file.pageCount, 4);

    constexpr int kRuns = 32;
    constexpr int kThreads = 16;
    int crashed = 0;
    int failed = 0;
    for (int run = 0; run < kRuns; ++run) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            std::_Exit(DrawFirstPagesAtOnce(path, kThreads));
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (WIFSIGNALED(status))
            ++crashed;
        else if (WEXITSTATUS(status) != 0)
            ++failed;
    }
    EXPECT_EQ(crashed, 0) << "of " << kRuns << " processes with " << kThreads << " threads each";
    EXPECT_EQ(failed, 0) << "processes in which a page was not drawn";
}

} // namespace
} // namespace boegen::reading
