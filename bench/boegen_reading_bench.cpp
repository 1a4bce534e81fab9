// Reading scanned sheets: a generated PDF of two-page sheets (copier
// distortions, some upside down, some JPEG-worn) at 200 and 300 dpi.
// Rendering alone and reading alone on one thread (their CPU time is the
// cost per page), and the whole job on all cores with its peak memory. BOEGEN_BENCH_PAGES sets the page count
// (default 200). Apart: a colour page at the pixel limit turned grey, with
// the memory that takes.

#include "intake/scan_read_job.h"
#include "reading/grey_image.h"
#include "reading/page_reader.h"
#include "reading/scan_files.h"
#include "scanmaker/scan_batch.h"
#include "scanmaker/scan_files_writer.h"
#include "store/exam_file.h"
#include "testing/process_memory.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

namespace {

using namespace boegen;

int PageCount()
{
    const int pages = qEnvironmentVariableIntValue("BOEGEN_BENCH_PAGES");
    return pages > 0 ? pages : 200;
}

QTemporaryDir& Folder()
{
    static QTemporaryDir folder;
    return folder;
}

// The seeded PDFs are kept between runs: making 200 pages takes minutes.
QString KeptPdfPath(int dpi)
{
    return QDir::temp().filePath(QStringLiteral("boegen_reading_bench_%1dpi_%2pages.pdf").arg(dpi).arg(PageCount()));
}

const model::ExamDefinition& Definition()
{
    static const model::ExamDefinition definition = [] {
        model::ExamDefinition made =
            model::NewExamDefinition(QStringLiteral("Messung"), 150, 4, model::AnswerMode::OneRight);
        made.testId = QStringLiteral("be0c4a11d2e3f405"); // fixed: the kept PDFs carry it
        made.copies = 500;
        made.idDigits = 6;
        return made;
    }();
    return definition;
}

// The scanned PDF of one resolution, made once.
QString ScanPdf(int dpi)
{
    const QString path = KeptPdfPath(dpi);
    if (!QFile::exists(path)) {
        std::mt19937 random(static_cast<std::uint32_t>(dpi));
        const auto batch = scanmaker::RandomScanBatch(Definition(), PageCount(), random, 0.03, false);
        const QString partial = path + QStringLiteral(".part");
        scanmaker::WriteScanPdf(partial, Definition(), batch, dpi, random());
        QFile::rename(partial, path);
    }
    return path;
}

const int kRenderDpi = intake::ScanReadOptions{}.pdfDpi;

// Renders pages of the PDF as the job does, one thread.
void RenderPages(benchmark::State& state)
{
    const int dpi = static_cast<int>(state.range(0));
    const reading::ScanFile file = reading::InspectScanFile(ScanPdf(dpi));
    const int pages = std::min(file.pageCount, 40);
    for (auto _ : state) {
        reading::ScanPageLoader loader(kRenderDpi);
        for (int page = 1; page <= pages; ++page) {
            reading::Refusal refusal;
            benchmark::DoNotOptimize(loader.LoadPage(file, page, refusal));
        }
    }
    state.SetItemsProcessed(state.iterations() * pages);
}
BENCHMARK(RenderPages)->Arg(200)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(1);

// Everything but the rendering, one thread: marks, QR code, boxes, images.
void ReadRenderedPages(benchmark::State& state)
{
    const int dpi = static_cast<int>(state.range(0));
    const reading::ScanFile file = reading::InspectScanFile(ScanPdf(dpi));
    reading::ScanPageLoader loader(kRenderDpi);
    std::vector<QImage> images;
    for (int page = 1; page <= std::min(file.pageCount, 20); ++page) {
        reading::Refusal refusal;
        images.push_back(loader.LoadPage(file, page, refusal));
    }
    for (auto _ : state) {
        for (const QImage& image : images) {
            const reading::PageReading read = reading::ReadScanPage(image, Definition(), file.path, 1);
            if (!read.page)
                state.SkipWithError(qPrintable(read.refusal.reason));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(images.size()));
}
BENCHMARK(ReadRenderedPages)->Arg(200)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(1);

// The whole job on all cores into a new test file, with its peak memory.
void ReadJob(benchmark::State& state)
{
    const int dpi = static_cast<int>(state.range(0));
    const QString pdf = ScanPdf(dpi);
    int run = 0;
    double peak = 0.0;
    int stored = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString examFile = QDir(Folder().path()).filePath(QStringLiteral("job%1_%2.bogen").arg(dpi).arg(run++));
        store::ExamFile::Create(examFile, Definition());
        testing_support::ResetPeakMemory();
        state.ResumeTiming();
        const intake::ScanReadSummary summary = intake::ScanReadJob(examFile, {pdf}).Run();
        stored = summary.Count(store::PageOutcome::Stored);
        peak = testing_support::PeakMemoryMb();
    }
    state.SetItemsProcessed(state.iterations() * PageCount());
    state.counters["stored"] = stored;
    state.counters["peak_MB"] = peak;
}
BENCHMARK(ReadJob)->Arg(200)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// A colour page as a phone or a colour scanner delivers it, decoded at the
// reader's pixel limit (16 million): turned into the grey the reader
// measures, with the memory that takes beyond the page itself.
void GreyOfColourPage(benchmark::State& state)
{
    std::mt19937 random(11);
    scanmaker::ScanOrder order;
    order.filled = scanmaker::RandomFilledPage(Definition(), 1, 1, random);
    order.distortion = scanmaker::ScannerDistortion(random, 2.0);
    order.distortion.colour = true;
    const QImage page = scanmaker::MakeScan(Definition(), order, 400, random).convertToFormat(QImage::Format_RGB32);
    double extra = 0.0;
    for (auto _ : state) {
        testing_support::ResetPeakMemory();
        const double before = testing_support::PeakMemoryMb();
        const cv::Mat grey = reading::GreyMat(page);
        extra = std::max(extra, testing_support::PeakMemoryMb() - before);
        benchmark::DoNotOptimize(grey.data);
    }
    state.counters["megapixels"] = page.width() * static_cast<double>(page.height()) / 1e6;
    state.counters["extra_MB"] = extra;
}
BENCHMARK(GreyOfColourPage)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
