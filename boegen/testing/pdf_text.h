#pragma once
// Reads a PDF back as text, one entry per page, with pdftotext, and lists
// its images with pdfimages (poppler-utils).

#include <QString>
#include <QStringList>

#include <set>
#include <vector>

namespace sheet_testing {

// The text of every page; throws when pdftotext is missing or fails.
QStringList PdfPageTexts(const QString& path);

// The numbers of the question rows ("12.") on one page.
std::multiset<int> QuestionNumbers(const QString& pageText);

// An image as pdfimages -list names it: the page it is drawn on, its
// pixels and the resolution it is drawn at.
struct PdfImage {
    int page = 0;
    int width = 0;
    int height = 0;
    int xPpi = 0;
    int yPpi = 0;
};
// Throws when pdfimages is missing or fails.
std::vector<PdfImage> PdfImages(const QString& path);

} // namespace sheet_testing
