/*
 * Runs the poppler command-line tools on a PDF and parses what they print. Both readers look the
 * tool up on the PATH, wait up to 30 seconds and throw on any failure, so a caller never takes a
 * failed run for an empty document. The search for question numbers starts no process and works on
 * the text of a page already extracted.
 */
#include "pdf_text.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <stdexcept>

namespace sheet_testing {

QStringList PdfPageTexts(const QString& path)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        throw std::runtime_error("pdftotext not found; scripts/install-deps.sh installs poppler-utils");
    QProcess process;
    process.start(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // The exit code means something only after a normal exit, so the exit status is tested before
    // it.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error("pdftotext failed on " + path.toStdString());
    // Every page ends with a form feed.
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(u'\f');
    // "a\fb\f" splits into "a", "b" and an empty rest, which is dropped. Just one entry goes, so a
    // blank last page survives: "a\f\f" still gives two pages.
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

std::multiset<int> QuestionNumbers(const QString& pageText)
{
    // The number must stand alone on its line: "12." matches, "12. Text" does not. The multiline
    // option lets ^ and $ match at each line.
    static const QRegularExpression row(QStringLiteral("^\\s*(\\d+)\\.\\s*$"), QRegularExpression::MultilineOption);
    // A multiset keeps a number that occurs twice on the page, so a repeated row shows up in a
    // comparison.
    std::multiset<int> numbers;
    for (const auto& match : row.globalMatch(pageText))
        numbers.insert(match.captured(1).toInt());
    return numbers;
}

std::vector<PdfImage> PdfImages(const QString& path)
{
    const QString pdfimages = QStandardPaths::findExecutable(QStringLiteral("pdfimages"));
    if (pdfimages.isEmpty())
        throw std::runtime_error("pdfimages not found; scripts/install-deps.sh installs poppler-utils");
    QProcess process;
    process.start(pdfimages, {QStringLiteral("-list"), path});
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error("pdfimages failed on " + path.toStdString());
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio, after two heading lines
    std::vector<PdfImage> images;
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n');
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList fields = lines[i].simplified().split(u' ');
        // Index 13 is the last one read, hence at least 14 fields; this also skips the empty line
        // at the end. Other types, such as smask, are not counted as images.
        if (fields.size() < 14 || fields[2] != QStringLiteral("image"))
            continue;
        images.push_back({fields[0].toInt(), fields[3].toInt(), fields[4].toInt(), fields[12].toInt(),
                          fields[13].toInt()});
    }
    return images;
}

} // namespace sheet_testing
