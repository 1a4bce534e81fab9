#pragma once
// Reads a PDF back as text, one entry per page, with pdftotext (poppler-utils).

#include <QString>
#include <QStringList>

#include <set>

namespace sheet_testing {

// The text of every page; throws when pdftotext is missing or fails.
QStringList PdfPageTexts(const QString& path);

// The numbers of the question rows ("12.") on one page.
std::multiset<int> QuestionNumbers(const QString& pageText);

} // namespace sheet_testing
