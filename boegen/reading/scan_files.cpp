#include "scan_files.h"

#include "grey_image.h"
#include "page_size_limits.h"
#include "poppler_threads.h"

#include <poppler-qt6.h>

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <vector>

namespace boegen::reading {

namespace {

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

// Qt refuses to decode images above its allocation limit (counted at 32 bits
// a pixel). Sizes are checked here before decoding, so the limit is raised
// to what the largest accepted image needs.
void AllowPageSizedImages()
{
    static std::once_flag once;
    std::call_once(once, [] {
        const int needed = static_cast<int>(kMaxImagePixels * 4 / (1024 * 1024)) + 16;
        if (QImageReader::allocationLimit() != 0 && QImageReader::allocationLimit() < needed)
            QImageReader::setAllocationLimit(needed);
    });
}

// Images decoded in full before they are reduced take up to a few hundred
// megabytes; one at a time keeps a read's memory bounded.
std::mutex& FullDecodeMutex()
{
    static std::mutex mutex;
    return mutex;
}

// A page of an image file, decoded at no more than kMaxReadPixels: formats
// that can (JPEG) decode at the smaller size, others are reduced after.
QImage LoadImagePage(const QString& path, int page, Refusal& refusal)
{
    QImageReader reader(path);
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
    QImage image;
    if (readSize == size || !readSize.isValid()) {
        image = reader.read();
    } else if (reader.supportsOption(QImageIOHandler::ScaledSize)) {
        reader.setScaledSize(readSize);
        image = reader.read();
    } else {
        const std::lock_guard lock(FullDecodeMutex());
        image = reader.read();
        if (!image.isNull())
            image = ReducedGrey(image, image.size() == size ? readSize : ReadSizeOf(image.size()));
    }
    if (image.isNull()) {
        refusal = DamagedPage();
        return {};
    }
    // Without a size in its header the image is checked once decoded.
    if (!size.isValid())
        refusal = ImageSizeProblem(image.size());
    return refusal ? QImage() : image;
}

std::unique_ptr<Poppler::Document> LoadPdf(const QString& path)
{
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    if (document && !document->isLocked()) {
        document->setRenderHint(Poppler::Document::Antialiasing, true);
        document->setRenderHint(Poppler::Document::TextAntialiasing, true);
    }
    return document;
}

ScanFile InspectPdf(ScanFile file)
{
    file.kind = ScanFileKind::Pdf;
    PreparePopplerForThreads();
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(file.path);
    if (!document) {
        file.refusal = {RefusalKind::Damaged, QStringLiteral("Die Datei ist beschädigt oder kein lesbares PDF.")};
    } else if (document->isLocked()) {
        file.refusal = {RefusalKind::PasswordLocked,
                        QStringLiteral("Die Datei ist mit einem Kennwort geschützt; bitte ohne Kennwort "
                                       "speichern und erneut einlesen.")};
    } else if (document->numPages() < 1) {
        file.refusal = {RefusalKind::NoPages, QStringLiteral("Die Datei enthält keine Seiten.")};
    } else {
        file.pageCount = document->numPages();
    }
    return file;
}

ScanFile InspectImage(ScanFile file)
{
    file.kind = ScanFileKind::Image;
    QImageReader reader(file.path);
    if (!reader.canRead()) {
        file.refusal = {RefusalKind::NotAScan,
                        QStringLiteral("Die Datei ist weder ein PDF noch ein lesbares Bild (PNG, JPEG, TIFF).")};
        return file;
    }
    file.pageCount = std::max(1, reader.imageCount());
    return file;
}

} // namespace

ScanFile InspectScanFile(const QString& path)
{
    ScanFile file;
    file.path = path;
    const QFileInfo info(path);
    if (!info.exists()) {
        file.refusal = {RefusalKind::FileMissing,
                        QStringLiteral("Die Datei gibt es nicht (%1).").arg(info.absoluteFilePath())};
        return file;
    }
    if (!info.isFile()) {
        file.refusal = {RefusalKind::FileUnreachable, QStringLiteral("Das ist keine Datei, sondern ein Ordner.")};
        return file;
    }
    QFile probe(path);
    if (!probe.open(QIODevice::ReadOnly)) {
        file.refusal = {RefusalKind::FileUnreachable,
                        QStringLiteral("Die Datei lässt sich nicht öffnen: %1").arg(probe.errorString())};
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

    std::unique_ptr<Poppler::Document> Take(const QString& path)
    {
        {
            const std::lock_guard lock(mutex);
            if (!idle.empty()) {
                std::unique_ptr<Poppler::Document> document = std::move(idle.back());
                idle.pop_back();
                return document;
            }
        }
        return LoadPdf(path);
    }

    void Give(std::unique_ptr<Poppler::Document> document)
    {
        const std::lock_guard lock(mutex);
        idle.push_back(std::move(document));
    }
};

ScanPageLoader::ScanPageLoader(int pdfDpi) : pdfDpi_(pdfDpi)
{
    AllowPageSizedImages();
    // Before any thread draws a page.
    PreparePopplerForThreads();
}

ScanPageLoader::~ScanPageLoader() = default;

ScanPageLoader::PdfDocuments& ScanPageLoader::DocumentsOf(const QString& path)
{
    const std::lock_guard lock(mutex_);
    std::unique_ptr<PdfDocuments>& documents = documents_[path];
    if (!documents)
        documents = std::make_unique<PdfDocuments>();
    return *documents;
}

QImage ScanPageLoader::LoadPage(const ScanFile& file, int page, Refusal& refusal)
{
    QImage image;
    if (file.kind == ScanFileKind::Pdf) {
        PdfDocuments& documents = DocumentsOf(file.path);
        std::unique_ptr<Poppler::Document> document = documents.Take(file.path);
        if (!document || document->isLocked()) {
            refusal = {RefusalKind::FileUnreachable, QStringLiteral("Die Datei lässt sich nicht mehr öffnen.")};
            return {};
        }
        if (const std::unique_ptr<Poppler::Page> pdfPage = document->page(page - 1)) {
            const QSizeF points = pdfPage->pageSizeF();
            refusal = PdfPageSizeProblem(points);
            if (!refusal) {
                const double dpi = PdfRenderDpi(points, pdfDpi_);
                PopplerRenderGuard guard;
                image = pdfPage->renderToImage(dpi, dpi);
                if (!image.isNull())
                    guard.Succeeded();
            }
        }
        documents.Give(std::move(document));
        if (refusal)
            return {};
    } else {
        image = LoadImagePage(file.path, page, refusal);
        if (refusal)
            return {};
    }
    if (image.isNull()) {
        refusal = DamagedPage();
        return {};
    }
    // Colour stays: the reader takes coloured inks from it.
    if (image.isGrayscale())
        return image.convertToFormat(QImage::Format_Grayscale8);
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace boegen::reading
