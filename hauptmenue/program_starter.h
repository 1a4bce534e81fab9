#pragma once
// Starting a program of the suite as an independent process.

#include <QString>

namespace hauptmenue {

// The program file for a bare name: an executable file of that name in the
// current folder, else the one the PATH search finds; empty when neither exists.
QString FindProgram(const QString& name);

// Starts the program found for the name, without arguments and in the
// current folder, and does not wait for it. False when it could not be started.
bool StartProgramDetached(const QString& name);

} // namespace hauptmenue
