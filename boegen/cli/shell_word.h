#pragma once
// A file name in a command the program suggests ("Zurückholen: boegen
// history bio.bogen --undo"), as it is typed into a shell, so that the
// suggestion can be copied as it stands.

#include <QString>

namespace boegen::cli {

// The word as it is when it holds only letters, digits and - _ . / + , : @ % =;
// else in single quotes, a quote inside written as '\''.
QString ShellWord(const QString& word);

} // namespace boegen::cli
