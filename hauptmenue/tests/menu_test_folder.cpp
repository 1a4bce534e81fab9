#include "menu_test_folder.h"

#include <QFile>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <stdexcept>

namespace menu_testing {

MenuTestFolder::MenuTestFolder()
{
    if (!folder_.isValid())
        throw std::runtime_error("no temporary folder");
    previousCurrent_ = QDir::currentPath();
    QDir::setCurrent(folder_.path());
}

MenuTestFolder::~MenuTestFolder()
{
    // Leave the folder first: the member that deletes it is destroyed only after this body.
    QDir::setCurrent(previousCurrent_);
    if (pathChanged_)
        qputenv("PATH", previousPath_);
}

void MenuTestFolder::WriteFile(const QString& name, const QByteArray& bytes) const
{
    QFile file(FilePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write test file");
}

void MenuTestFolder::RemoveFile(const QString& name) const
{
    QFile::remove(FilePath(name));
}

void MenuTestFolder::WriteRecordingProgram(const QString& relativeFolder, const QString& name, const QString& tag) const
{
    QDir(folder_.path()).mkpath(relativeFolder.isEmpty() ? QStringLiteral(".") : relativeFolder);
    const QString path = relativeFolder.isEmpty() ? FilePath(name) : FilePath(relativeFolder + '/' + name);
    const QString script = QStringLiteral("#!/bin/sh\necho \"%1 ${0##*/} $# $PWD\" >> '%2'\n")
                               .arg(tag, FilePath(QStringLiteral("started.log")));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(script.toUtf8()) < 0)
        throw std::runtime_error("cannot write test program");
    // Linux refuses to execute a file that is still open for writing.
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QStringList MenuTestFolder::LogLines() const
{
    QFile log(FilePath(QStringLiteral("started.log")));
    // Without a log no program has reported yet, which is not an error.
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

bool MenuTestFolder::WaitForLogLines(int count) const
{
    return QTest::qWaitFor([&] { return LogLines().size() >= count; }, 10000);
}

void MenuTestFolder::UsePathFolder(const QString& relativeFolder)
{
    QDir(folder_.path()).mkpath(relativeFolder);
    // Only the first call saves PATH; a second one would otherwise save the test's own value as
    // the original.
    if (!pathChanged_) {
        previousPath_ = qgetenv("PATH");
        pathChanged_ = true;
    }
    qputenv("PATH", QFile::encodeName(FilePath(relativeFolder)));
}

void MoveMouseOver(QWidget* widget)
{
    // Qt drops a move to the point where the pointer already is.
    static int nudge = 0;
    // The offset runs 1, 2, 3, 0, so two successive calls never aim at the same point of a widget.
    nudge = (nudge + 1) % 4;
    QWidget* window = widget->window();
    const QPoint point = widget->mapTo(window, widget->rect().center() + QPoint(nudge, 0));
    QTest::mouseMove(window->windowHandle(), point);
}

} // namespace menu_testing
