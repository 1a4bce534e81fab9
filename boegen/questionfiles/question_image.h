#pragma once
// Images that come with imported questions: checked to decode as PNG, JPEG
// or GIF (the formats Moodle, the question paper and the editor all show)
// and named so that every name of a question is its own.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace boegen::questionfiles {

// Beyond this the image is no picture for a question paper.
inline constexpr qint64 kMaxImagePixels = 40'000'000;

// Empty when data decodes as a PNG, JPEG or GIF image within the limits,
// else the German reason ("… lässt sich nicht als Bild lesen").
QString ImageProblem(const QByteArray& data);

// A name for an image of a file: its file name without folders or control
// characters, at most model::kMaxImageNameLength, "bild.png" when nothing
// is left, and with " (2)", " (3)" … before the extension when taken.
QString FreeImageName(const QString& wanted, const QStringList& taken);

// "png", "jpeg" or "gif" for the bytes, by their signature; empty otherwise.
QString ImageFormatOf(const QByteArray& data);

} // namespace boegen::questionfiles
