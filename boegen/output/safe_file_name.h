#pragma once
// A file name made of a text a teacher typed (a title, a pupil's name).

#include <QString>

namespace boegen::output {

// The text with characters that file systems refuse replaced by '_', and
// trimmed; `fallback` when that leaves nothing or only dots (a folder's name).
QString SafeFileName(const QString& text, const QString& fallback);

} // namespace boegen::output
