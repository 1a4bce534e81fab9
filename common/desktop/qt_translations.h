#pragma once
// Qt's own texts (file and print dialogs, standard buttons, "Details
// anzeigen …") in the language of the programs.

#include <QLocale>

namespace desktop {

// The locale whose Qt texts the programs show: the system's when it is
// German (de_AT, de_CH, …), plain German otherwise, as every text of the
// suite is German.
QLocale QtTextLocale(const QLocale& system);

// Loads Qt's base translations for QtTextLocale(QLocale::system()) into the
// running application and makes that locale Qt's default (dates, sizes);
// false when Debian's translations are missing.
bool InstallQtTranslations();

} // namespace desktop
