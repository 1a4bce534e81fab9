#pragma once
// Checks a file before it is opened for changes: only a whole test file of
// a known schema version gets opened read-write. The checks read the header
// and then use a read-only connection, so a refused file keeps every byte
// and gets no journal. The one exception: the journal of a change that was
// killed midway is rolled back first (restoring the last stored state) when
// the header shows a test file.

#include <QString>

namespace boegen::store {

// Throws ExamFileError naming the file and why it is refused.
void CheckExamFile(const QString& path);

[[noreturn]] void ThrowDamaged(const QString& path, const QString& reason);
[[noreturn]] void ThrowNotAExamFile(const QString& path, const QString& reason);
// Another program holds the file's lock (it is writing the file) longer than SQLite waits.
[[noreturn]] void ThrowInUse(const QString& path);

} // namespace boegen::store
