#pragma once
// A temporary folder that is the current folder while a test runs, with
// helpers to lay description files and small programs into it.

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class QWidget;

namespace menu_testing {

class MenuTestFolder {
public:
    MenuTestFolder();
    ~MenuTestFolder();
    MenuTestFolder(const MenuTestFolder&) = delete;
    MenuTestFolder& operator=(const MenuTestFolder&) = delete;

    QString Path() const { return folder_.path(); }
    QString FilePath(const QString& name) const { return folder_.filePath(name); }

    void WriteFile(const QString& name, const QByteArray& bytes) const;
    void RemoveFile(const QString& name) const;

    // A shell script that appends "<tag> <its own name> <argument count> <its folder>"
    // to the log and ends. relativeFolder "" is the test folder itself.
    void WriteRecordingProgram(const QString& relativeFolder, const QString& name, const QString& tag) const;
    QStringList LogLines() const;
    // Waits until the log holds at least count lines (programs run on their own).
    bool WaitForLogLines(int count) const;

    // PATH holds only this subfolder (created) until the folder is dropped.
    void UsePathFolder(const QString& relativeFolder);

private:
    QTemporaryDir folder_;
    QString previousCurrent_;
    QByteArray previousPath_;
    bool pathChanged_ = false;
};

// A real mouse movement over the widget, as the window system delivers it.
void MoveMouseOver(QWidget* widget);

} // namespace menu_testing
