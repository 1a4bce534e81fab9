#pragma once
// Reading a description file for the memo.

#include "files/file_error.h"

#include <QString>
#include <QtGlobal>

namespace hauptmenue {

// The largest description file the memo takes: 64 KiB. A description is a
// few kilobytes; laying out a much larger text (above all one long line)
// would freeze the menu for seconds.
inline constexpr qint64 kDescriptionSizeCap = 64 * 1024;

// "Cannot open file %s": the file is missing, unreadable or no file.
class CannotOpenFile : public common::FileError {
public:
    explicit CannotOpenFile(const QString& fileName);
};

// "Text exceeds memo capacity": the file is larger than kDescriptionSizeCap.
class TextExceedsMemoCapacity : public common::FileError {
public:
    TextExceedsMemoCapacity();
};

// The suite's data folder of an installed menu: share/wahlfix-suite beside
// the folder of the running program (/usr/bin -> /usr/share/wahlfix-suite).
QString InstalledDataFolder();

// The whole text of the description file, decoded and with uniform line
// breaks. The bare name is looked up in the current folder first and, only
// when no such file is there, in dataFolder. Throws one of the two failures
// above; the message names the bare file name.
QString ReadDescriptionFile(const QString& fileName, const QString& dataFolder = InstalledDataFolder());

} // namespace hauptmenue
