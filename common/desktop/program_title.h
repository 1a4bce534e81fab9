#pragma once
// The program's title: the caption of its message windows and error boxes.

#include <QString>

namespace desktop {

// File name without directory and without everything from the first '.',
// every letter after the first in lower case: "C:/x/WAHLFIX.EXE" -> "Wahlfix".
QString TitleFromFileName(const QString& path);

void SetProgramTitle(const QString& title);

// The title set last, or the one derived from the running executable.
QString ProgramTitle();

} // namespace desktop
