#include "poppler_threads.h"

#include <poppler-qt6.h>

#include <QByteArray>

#include <atomic>
#include <memory>
#include <mutex>

namespace boegen::reading {

namespace {

std::atomic<bool> sharedStateBuilt{false};

std::mutex& SerialRenderMutex()
{
    static std::mutex mutex;
    return mutex;
}

// A valid one-page PDF of 1 × 1 inch with an empty page, its cross-reference
// table with the true offsets (poppler would otherwise rebuild it).
QByteArray EmptyPagePdf()
{
    const QByteArray objects[] = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 72 72] /Resources << >> /Contents 4 0 R >>",
        "<< /Length 0 >>\nstream\n\nendstream",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QByteArray xref = "xref\n0 5\n0000000000 65535 f \n";
    int number = 1;
    for (const QByteArray& object : objects) {
        xref += QByteArray::number(pdf.size()).rightJustified(10, '0') + " 00000 n \n";
        pdf += QByteArray::number(number++) + " 0 obj\n" + object + "\nendobj\n";
    }
    const qsizetype xrefAt = pdf.size();
    pdf += xref + "trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    return pdf;
}

bool DrawTinyPage()
{
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(EmptyPagePdf());
    if (!document)
        return false;
    const std::unique_ptr<Poppler::Page> page = document->page(0);
    return page && !page->renderToImage(10.0, 10.0).isNull();
}

} // namespace

void PreparePopplerForThreads()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Poppler's own complaints about damaged files would only clutter
        // the terminal; the reader gives its own reason.
        Poppler::setDebugErrorFunction([](const QString&, const QVariant&) {}, QVariant());
        if (DrawTinyPage())
            sharedStateBuilt = true;
    });
}

PopplerRenderGuard::PopplerRenderGuard()
{
    if (!sharedStateBuilt) {
        SerialRenderMutex().lock();
        locked_ = true;
    }
}

PopplerRenderGuard::~PopplerRenderGuard()
{
    if (locked_)
        SerialRenderMutex().unlock();
}

void PopplerRenderGuard::Succeeded()
{
    sharedStateBuilt = true;
}

} // namespace boegen::reading
