#include "scan_files.h"

#include "model/count_text.h"

#include "grey_image.h"
#include "image_file_decoding.h"
#include "page_size_limits.h"
#include "pdf_structure.h"
#include "poppler_threads.h"
#include "scanned_pdf_image.h"

#include "files/system_reason.h"

#include <poppler-qt6.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <tiffio.h>

#include <cerrno>
#include <malloc.h>
#include <sys/stat.h>
#include <vector>

namespace boegen::reading {

namespace {

// Beside the image itself, reading a page takes a grey copy (of a colour
// scan) and reduced copies: about this much per pixel of the image (with
// 15 threads on grey 224 ppi pages a page took about 16 MB all told).
constexpr qint64 kReadingBytesPerPixel = 1;
// And the straightened page with its copies, whatever the scan's size.
constexpr qint64 kReadingFixedBytes = 6LL * 1024 * 1024;
// Poppler draws into a 4-byte bitmap, hands it over as a QImage of 4 bytes,
// and the reader keeps a grey or 4-byte copy.
constexpr qint64 kDrawingBytesPerPixel = 12;
// An image decoded whole by Qt (TIFF, BMP, …) must stay below this; a
// larger one (a 16-bit colour TIFF beyond A4 at 600 dpi) is refused.
constexpr qint64 kMaxWholeDecodeBytes = 300LL * 1024 * 1024;

bool StartsLikePdf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Some writers put a few bytes before the header; readers allow 1024.
    return file.read(1024).contains("%PDF-");
}

Refusal DamagedPage()
{
    return {RefusalKind::Damaged,
            QStringLiteral("Die Seite lässt sich nicht darstellen; die Datei ist wohl beschädigt.")};
}

Refusal CancelledPage()
{
    return {RefusalKind::Cancelled, QStringLiteral("Das Einlesen wurde abgebrochen.")};
}

// Qt refuses to decode images above its allocation limit (counted in the
// bytes of the decoded format). Sizes are checked here before decoding.
void AllowPageSizedImages()
{
    static std::once_flag once;
    std::call_once(once, [] {
        const int needed = static_cast<int>(kMaxWholeDecodeBytes / (1024 * 1024)) + 16;
        if (QImageReader::allocationLimit() != 0 && QImageReader::allocationLimit() < needed)
            QImageReader::setAllocationLimit(needed);
        // libtiff would print its warnings about odd tags on the terminal;
        // the reader gives its own reason when a page cannot be read.
        TIFFSetWarningHandler(nullptr);
        TIFFSetErrorHandler(nullptr);
    });
}

// Page images are made and freed by many threads; malloc's arena per
// thread would keep each thread's freed pages (15 threads held 540 MB for
// a 16-page PDF instead of 190), and giving each page back to the system
// means faulting it in again (a seventh of the time on 2 cores). Two
// arenas reuse the buffers of grey pages; colour pages and larger (16 MB
// and more) come from and go back to the system, so what a few huge pages
// took is not kept. Set before main: malloc fixes its number of arenas
// when a second thread first allocates, and a window has threads long
// before it reads (so had the tests: 13 drawn pages took 300 MB, not 140).
const bool kMallocForPageImages = [] {
    mallopt(M_ARENA_MAX, 2);
    mallopt(M_MMAP_THRESHOLD, 16 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    return true;
}();

std::unique_ptr<Poppler::Document> LoadPdf(const ScanFile& file)
{
    const QByteArray copy = file.pdf ? file.pdf->DrawingCopy() : QByteArray();
    std::unique_ptr<Poppler::Document> document =
        copy.isEmpty() ? Poppler::Document::load(file.path) : Poppler::Document::loadFromData(copy);
    if (document && !document->isLocked()) {
        document->setRenderHint(Poppler::Document::Antialiasing, true);
        document->setRenderHint(Poppler::Document::TextAntialiasing, true);
        // A scan's annotations are no part of the sheet.
        document->setRenderHint(Poppler::Document::HideAnnotations, true);
    }
    return document;
}

ScanFile InspectPdf(ScanFile file)
{
    file.kind = ScanFileKind::Pdf;
    PreparePopplerForThreads();
    // Parsed once, by qpdf; poppler opens the file only to draw a page that
    // is not one scanned image.
    std::unique_ptr<PdfStructure> structure = PdfStructure::Open(file.path, file.refusal);
    if (!structure)
        return file;
    // Only the pages the file holds are pages, whatever its page tree claims.
    file.pageCount = structure->PageCount();
    const long long claimed = structure->DeclaredPageCount();
    if (file.pageCount < 1) {
        file.refusal = {RefusalKind::NoPages, QStringLiteral("Die Datei enthält keine Seiten.")};
    } else if (claimed > file.pageCount) {
        file.damage = {RefusalKind::Damaged,
                       QStringLiteral("Die Datei gibt %1 an, enthält aber nur %2; nur diese werden gelesen "
                                      "(die Datei ist beschädigt).")
                           .arg(model::CountText(claimed, QStringLiteral("Seite"), QStringLiteral("Seiten")))
                           .arg(file.pageCount)};
    }
    file.pdf = std::move(structure);
    return file;
}

ScanFile InspectImage(ScanFile file)
{
    file.kind = ScanFileKind::Image;
    QFile probe(file.path);
    const ImageCodec codec = probe.open(QIODevice::ReadOnly) ? CodecOf(probe.read(16)) : ImageCodec::Other;
    if (codec != ImageCodec::Other) {
        file.pageCount = 1;
        return file;
    }
    AllowPageSizedImages();
    QImageReader reader(file.path);
    if (!reader.canRead()) {
        file.refusal = {RefusalKind::NotAScan,
                        QStringLiteral("Die Datei ist weder ein PDF noch ein lesbares Bild (PNG, JPEG, TIFF).")};
        return file;
    }
    file.pageCount = std::max(1, reader.imageCount());
    return file;
}

// Why a path names no readable file, in the words of what is wrong with it.
Refusal MissingFile(const QString& path)
{
    const QFileInfo info(path);
    // A name whose bytes are not valid text reached the program with its
    // bad bytes replaced; under the replaced name there is no such file.
    if (path.contains(QChar::ReplacementCharacter)) {
        return {RefusalKind::FileUnreachable,
                QStringLiteral("Der Dateiname „%1“ enthält Zeichen, die kein gültiger Text (UTF-8) sind; so lässt "
                               "sich die Datei nicht öffnen. Bitte die Datei umbenennen.")
                    .arg(info.fileName())};
    }
    struct stat status {};
    const QByteArray native = QFile::encodeName(path);
    if (::stat(native.constData(), &status) != 0) {
        const int error = errno;
        if (error == ELOOP) {
            return {RefusalKind::FileUnreachable,
                    QStringLiteral("„%1“ ist eine Verknüpfung, die im Kreis auf sich selbst führt; sie zeigt auf "
                                   "keine Datei.")
                        .arg(info.absoluteFilePath())};
        }
        if (error == EACCES) {
            return {RefusalKind::FileUnreachable,
                    QStringLiteral("Auf „%1“ darf dieses Programm nicht zugreifen (ein Ordner davor ist gesperrt).")
                        .arg(info.absoluteFilePath())};
        }
        if (error == ENOTDIR) {
            return {RefusalKind::FileMissing,
                    QStringLiteral("Die Datei gibt es nicht: ein Teil des Pfads „%1“ ist kein Ordner.")
                        .arg(info.absoluteFilePath())};
        }
        struct stat link {};
        if (::lstat(native.constData(), &link) == 0 && S_ISLNK(link.st_mode)) {
            return {RefusalKind::FileMissing,
                    QStringLiteral("„%1“ ist eine Verknüpfung auf eine Datei, die es nicht gibt (%2).")
                        .arg(info.absoluteFilePath(), info.symLinkTarget())};
        }
    }
    return {RefusalKind::FileMissing, QStringLiteral("Die Datei gibt es nicht (%1).").arg(info.absoluteFilePath())};
}

// The state one drawing's abort callback looks at.
struct DrawingWatch {
    QDeadlineTimer deadline;
    const std::atomic<bool>* cancelled = nullptr;
    bool timedOut = false;
    bool stopped = false;
};

bool ShouldStopDrawing(const QVariant& payload)
{
    auto* watch = reinterpret_cast<DrawingWatch*>(payload.value<quintptr>());
    if (watch->cancelled && watch->cancelled->load()) {
        watch->stopped = true;
        return true;
    }
    if (watch->deadline.hasExpired()) {
        watch->timedOut = true;
        return true;
    }
    return false;
}

QImage ForReading(const QImage& image)
{
    // Colour stays: the reader takes coloured inks from it.
    if (image.format() == QImage::Format_Grayscale8 || image.format() == QImage::Format_RGB32)
        return image;
    if (image.isGrayscale())
        return image.convertToFormat(QImage::Format_Grayscale8);
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

ScanFile InspectScanFile(const QString& path)
{
    ScanFile file;
    file.path = path;
    const QFileInfo info(path);
    if (!info.exists()) {
        file.refusal = MissingFile(path);
        return file;
    }
    if (!info.isFile()) {
        file.refusal = {RefusalKind::FileUnreachable, QStringLiteral("Das ist keine Datei, sondern ein Ordner.")};
        return file;
    }
    QFile probe(path);
    if (!probe.open(QIODevice::ReadOnly)) {
        file.refusal = {
            RefusalKind::FileUnreachable,
            QStringLiteral("Die Datei lässt sich nicht öffnen: %1").arg(common::SystemReasonText(probe.errorString()))};
        return file;
    }
    probe.close();
    if (StartsLikePdf(path) || info.suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0)
        return InspectPdf(file);
    return InspectImage(file);
}

// Open documents of one PDF that no thread is using at the moment.
struct ScanPageLoader::PdfDocuments {
    std::mutex mutex;
    std::vector<std::unique_ptr<Poppler::Document>> idle;

    std::unique_ptr<Poppler::Document> Take(const ScanFile& file)
    {
        {
            const std::lock_guard lock(mutex);
            if (!idle.empty()) {
                std::unique_ptr<Poppler::Document> document = std::move(idle.back());
                idle.pop_back();
                return document;
            }
        }
        return LoadPdf(file);
    }

    void Give(std::unique_ptr<Poppler::Document> document)
    {
        const std::lock_guard lock(mutex);
        idle.push_back(std::move(document));
    }
};

ScanPageLoader::ScanPageLoader(const ScanLoading& loading) : loading_(loading), budget_(loading.memoryBudgetBytes)
{
    AllowPageSizedImages();
    // Before any thread draws a page.
    PreparePopplerForThreads();
}

ScanPageLoader::ScanPageLoader(int pdfDpi) : ScanPageLoader(ScanLoading{pdfDpi}) {}

ScanPageLoader::~ScanPageLoader() = default;

ScanPageLoader::PdfDocuments& ScanPageLoader::DocumentsOf(const QString& path)
{
    const std::lock_guard lock(mutex_);
    std::unique_ptr<PdfDocuments>& documents = documents_[path];
    if (!documents)
        documents = std::make_unique<PdfDocuments>();
    return *documents;
}

QImage ScanPageLoader::LoadPdfPage(const ScanFile& file, int page, Refusal& refusal, MemoryLease& lease)
{
    // What the page draws is checked before any of it is decoded.
    qint64 decodingBytes = 0;
    if (file.pdf) {
        const PageDrawing drawing = file.pdf->CheckDrawing(page, loading_.cancelled);
        refusal = drawing.refusal;
        if (!refusal && !Affordable(drawing.decodingBytes, refusal))
            return {};
        if (refusal)
            return {};
        decodingBytes = drawing.decodingBytes;
    }
    const std::optional<ScannedPdfImage> scanned =
        file.pdf && !loading_.renderEveryPdfPage ? file.pdf->ScannedImage(page) : std::nullopt;
    if (!scanned)
        return DrawPdfPage(file, page, decodingBytes, refusal, lease);
    refusal = PdfPageSizeProblem(scanned->pagePoints);
    if (refusal)
        return {};
    const double dpi = PdfRenderDpi(scanned->pagePoints, loading_.pdfDpi);
    const qint64 pixels = static_cast<qint64>(scanned->pagePoints.width() / 72.0 * dpi + 1)
        * static_cast<qint64>(scanned->pagePoints.height() / 72.0 * dpi + 1);
    const qint64 decoding = ScannedImageDecodingBytes(*scanned, dpi);
    if (!Affordable(decoding, refusal))
        return {};
    lease = budget_.Take(decoding + pixels * kReadingBytesPerPixel + kReadingFixedBytes);
    return DecodeScannedImage(*scanned, dpi, refusal);
}

bool ScanPageLoader::Affordable(qint64 decodingBytes, Refusal& refusal) const
{
    if (decodingBytes <= budget_.Capacity())
        return true;
    refusal = DecodingTooLarge(decodingBytes, budget_.Capacity());
    return false;
}

QImage ScanPageLoader::DrawPdfPage(const ScanFile& file, int page, qint64 decodingBytes, Refusal& refusal,
                                   MemoryLease& lease)
{
    PdfDocuments& documents = DocumentsOf(file.path);
    std::unique_ptr<Poppler::Document> document = documents.Take(file);
    if (!document || document->isLocked()) {
        refusal = {RefusalKind::FileUnreachable, QStringLiteral("Die Datei lässt sich nicht mehr öffnen.")};
        return {};
    }
    QImage image;
    if (const std::unique_ptr<Poppler::Page> pdfPage = document->page(page - 1)) {
        const QSizeF points = pdfPage->pageSizeF();
        refusal = PdfPageSizeProblem(points);
        if (!refusal) {
            const double dpi = PdfRenderDpi(points, loading_.pdfDpi);
            const qint64 pixels = static_cast<qint64>(points.width() / 72.0 * dpi + 1)
                * static_cast<qint64>(points.height() / 72.0 * dpi + 1);
            lease = budget_.Take(pixels * (kDrawingBytesPerPixel + kReadingBytesPerPixel) + kReadingFixedBytes
                                 + decodingBytes);
            DrawingWatch watch;
            watch.deadline = QDeadlineTimer(static_cast<qint64>(loading_.drawSecondsLimit * 1000.0));
            watch.cancelled = loading_.cancelled;
            PopplerRenderGuard guard;
            image = pdfPage->renderToImage(dpi, dpi, -1, -1, -1, -1, Poppler::Page::Rotate0, nullptr, nullptr,
                                           ShouldStopDrawing, QVariant::fromValue(reinterpret_cast<quintptr>(&watch)));
            if (!image.isNull())
                guard.Succeeded();
            if (watch.stopped) {
                refusal = CancelledPage();
                image = QImage();
            } else if (watch.timedOut) {
                refusal = {RefusalKind::TooComplex,
                           QStringLiteral("Die Seite ist zu aufwendig gezeichnet: sie ließ sich in %1 Sekunden nicht "
                                          "darstellen (ein Scan braucht den Bruchteil einer Sekunde); sie wird nicht "
                                          "gelesen.")
                               .arg(loading_.drawSecondsLimit, 0, 'f', 0)};
                image = QImage();
            }
        }
    }
    documents.Give(std::move(document));
    if (!refusal && image.isNull())
        refusal = DamagedPage();
    return refusal ? QImage() : ForReading(image);
}

QImage ScanPageLoader::LoadImagePage(const ScanFile& file, int page, Refusal& refusal, MemoryLease& lease)
{
    QFile probe(file.path);
    const ImageCodec codec = probe.open(QIODevice::ReadOnly) ? CodecOf(probe.read(16)) : ImageCodec::Other;
    probe.close();
    if (codec != ImageCodec::Other) {
        if (page != 1) {
            refusal = DamagedPage();
            return {};
        }
        const std::optional<DeclaredImage> declared = DeclaredImageOf(file.path, codec);
        if (!declared) {
            refusal = DamagedImage();
            return {};
        }
        refusal = ImageSizeProblem(declared->size);
        if (refusal || !Affordable(declared->decodingBytes, refusal))
            return {};
        const QSize read = ReadSizeOf(declared->size);
        lease = budget_.Take(declared->decodingBytes
                             + static_cast<qint64>(read.width()) * read.height() * kReadingBytesPerPixel
                             + kReadingFixedBytes);
        return codec == ImageCodec::Png ? DecodePng(file.path, refusal) : DecodeJpegFile(file.path, refusal);
    }

    // Other formats (TIFF, also multi-page and 1-bit G4) through Qt.
    QImageReader reader(file.path);
    reader.setAutoTransform(true); // phone photos carry their orientation
    if (page > 1 && !reader.jumpToImage(page - 1)) {
        refusal = DamagedPage();
        return {};
    }
    const QSize size = reader.size();
    if (size.isValid()) {
        refusal = ImageSizeProblem(size);
        if (refusal)
            return {};
    }
    const QSize readSize = size.isValid() ? ReadSizeOf(size) : size;
    if (size.isValid()) {
        const QImage::Format format = reader.imageFormat();
        const int bytesPerPixel =
            std::max(1, format == QImage::Format_Invalid ? 4 : QImage::toPixelFormat(format).bitsPerPixel() / 8);
        const qint64 whole = static_cast<qint64>(size.width()) * size.height() * bytesPerPixel;
        if (whole > kMaxWholeDecodeBytes) {
            refusal = {RefusalKind::TooLarge,
                       QStringLiteral("Das Bild ist mit %1 × %2 Pixeln in dieser Farbtiefe zu groß zum Lesen (mehr "
                                      "als %3 MB); bitte mit 8 Bit je Farbe oder höchstens 600 dpi scannen.")
                           .arg(size.width())
                           .arg(size.height())
                           .arg(kMaxWholeDecodeBytes / (1024 * 1024))};
            return {};
        }
        lease =
            budget_.Take(whole + static_cast<qint64>(readSize.width()) * readSize.height() * (4 + kReadingBytesPerPixel)
                         + kReadingFixedBytes);
    } else {
        lease = budget_.Take(budget_.Capacity());
    }
    QImage image = reader.read();
    if (!image.isNull() && readSize.isValid() && image.size() != readSize)
        image = ReducedGrey(image, image.size() == size ? readSize : ReadSizeOf(image.size()));
    if (image.isNull()) {
        refusal = DamagedPage();
        return {};
    }
    // Without a size in its header the image is checked once decoded.
    if (!size.isValid())
        refusal = ImageSizeProblem(image.size());
    return refusal ? QImage() : ForReading(image);
}

QImage ScanPageLoader::LoadPage(const ScanFile& file, int page, Refusal& refusal, MemoryLease* keep)
{
    MemoryLease lease;
    QImage image = file.kind == ScanFileKind::Pdf ? LoadPdfPage(file, page, refusal, lease)
                                                  : LoadImagePage(file, page, refusal, lease);
    if (!refusal && image.isNull())
        refusal = DamagedPage();
    if (keep)
        *keep = std::move(lease);
    return refusal ? QImage() : image;
}

} // namespace boegen::reading
