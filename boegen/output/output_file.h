#pragma once
// An output file written whole or not at all: the path passes
// CheckOutputPath, the bytes go to a temporary file beside it, and only
// when every write, the flush and the sync succeeded does it replace the
// old file. Qt's QSaveFile::commit alone does not report every failed
// write, so each one is checked here.

#include <QIODevice>
#include <QSaveFile>
#include <QString>

#include <memory>

namespace boegen::output {

class OutputFile {
public:
    // Throws common::FileError naming the file when the path is refused or
    // cannot be opened.
    explicit OutputFile(const QString& path);
    // Discards what was written unless Commit() succeeded.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // For writers that take a device (QPdfWriter); every write through it
    // is checked.
    QIODevice& Device();
    // Throws when the bytes cannot be written.
    void Write(const QByteArray& bytes);
    // Replaces the old file; throws common::FileError with the German reason
    // (and keeps the old file as it was) when anything failed.
    void Commit();
    // Drops what was written; the old file stays.
    void Cancel();

private:
    class CheckedDevice;

    [[noreturn]] void Fail(int errorNumber);

    QString path_;
    QSaveFile file_;
    std::unique_ptr<CheckedDevice> device_;
};

} // namespace boegen::output
