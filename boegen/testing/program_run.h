#pragma once
// Runs a built program of the suite as a user starts it from a terminal:
// no display and no Qt platform chosen, nothing but the arguments.

#include <QString>
#include <QStringList>

#include <functional>

namespace boegen::testsupport {

struct ProgramRun {
    int exitCode = -1; // -1 when the program crashed or did not end
    QString out;
    QString err;
};

struct ProgramSetting {
    QStringList removedVariables; // besides the display and platform ones
    QStringList addedVariables;   // "NAME=value"
    QString folder;               // working folder; empty: the test's own
    std::function<void()> inChild; // run in the child before the program starts
};

ProgramRun RunProgram(const QString& program, const QStringList& arguments, const ProgramSetting& setting = {});

} // namespace boegen::testsupport
