#pragma once
// The test files opened last, newest first, kept in the user's settings
// (QSettings of organisation "wahlfix", application "boegen").

#include <QString>
#include <QStringList>

namespace boegen::window {

inline constexpr int kMaxRecentFiles = 8;

QStringList RecentFiles();
// Puts path first (an older entry of it goes), keeps kMaxRecentFiles.
void RememberRecentFile(const QString& path);
void ForgetRecentFile(const QString& path);

} // namespace boegen::window
