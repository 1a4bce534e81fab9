#pragma once
// Turns the bytes of a description file into the text the memo shows.

#include <QByteArray>
#include <QString>

namespace hauptmenue {

// UTF-8 (a leading byte-order mark is dropped); bytes that are not valid
// UTF-8 are read as Windows-1252, the code page the descriptions were first
// written in, so their umlauts still show.
QString DecodeDescription(const QByteArray& bytes);

// Every line end, CR LF, a lone LF or a lone CR, becomes one '\n'.
QString WithUniformLineBreaks(QString text);

} // namespace hauptmenue
