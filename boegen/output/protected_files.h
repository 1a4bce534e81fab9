#pragma once
// Files that no output may replace while they are in use: every open test
// file and every scan being read. A writer asks FindProtectedFile before it
// writes, so "--pdf bio.bogen", a link to it or a hard link cannot destroy
// the test file.

#include <QString>

#include <optional>

namespace boegen::output {

enum class ProtectedKind { ExamFile, Scan };

// Keeps a file protected for its lifetime; safe to use from any thread.
class ProtectedFile {
public:
    ProtectedFile(const QString& path, ProtectedKind kind);
    ~ProtectedFile();
    ProtectedFile(ProtectedFile&& other) noexcept;
    ProtectedFile& operator=(ProtectedFile&& other) noexcept;
    ProtectedFile(const ProtectedFile&) = delete;
    ProtectedFile& operator=(const ProtectedFile&) = delete;

private:
    unsigned long long id_ = 0; // 0: moved from
};

struct ProtectedMatch {
    ProtectedKind kind;
    QString path; // as it was registered
};

// The protected file that path names: the same file under another
// spelling, through a link or a hard link (same device and inode), or the
// SQLite journal beside a test file, which must never appear by accident.
std::optional<ProtectedMatch> FindProtectedFile(const QString& path);

} // namespace boegen::output
