/*
 * Resolves a bare program name to a path and starts that program without arguments, detached from
 * the menu, so it keeps running after the menu closes.
 */
#include "program_starter.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace hauptmenue {

QString FindProgram(const QString& name)
{
    const QFileInfo local(QDir::current(), name);
    // isFile() is needed because folders can count as executable too.
    if (local.isFile() && local.isExecutable())
        return local.absoluteFilePath();
    return QStandardPaths::findExecutable(name);
}

bool StartProgramDetached(const QString& name)
{
    const QString program = FindProgram(name);
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, {});
}

} // namespace hauptmenue
