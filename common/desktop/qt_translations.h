#pragma once
// Qt's own texts (file and print dialogs, standard buttons, "Details
// anzeigen …") in the language of the programs.

#include <QByteArray>
#include <QLocale>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace desktop {

// The locale whose Qt texts the programs show: the system's when it is
// German (de_AT, de_CH, …), plain German otherwise, as every text of the
// suite is German.
QLocale QtTextLocale(const QLocale& system);

// Loads Qt's base translations for QtTextLocale(QLocale::system()) into the
// running application and makes that locale Qt's default (dates, sizes);
// false when Debian's translations are missing.
bool InstallQtTranslations();

// Qt's file dialog writes sizes and dates in the system's locale, which
// InstallQtTranslations' default does not reach: "0 bytes" and "2 Jan 2027"
// on an English or C system. The environment that makes Qt's system locale
// German where it is not, from the variables Qt reads (LC_ALL, else
// LC_MESSAGES and LC_TIME, else LANG; LANGUAGE before the messages'):
// variable and value to set, none on a German system.
std::vector<std::pair<QByteArray, QByteArray>>
GermanLocaleVariables(const std::function<QByteArray(const char*)>& environment);
// Qt's system locale German for the whole run, the C library's locale and
// the environment of started programs the user's: made before the
// QApplication, which reads Qt's system locale once, with Restore() after
// it (else a system without the glibc locale de_DE would lose its UTF-8
// character type too).
class GermanSystemLocale {
public:
    GermanSystemLocale();
    void Restore();

private:
    std::vector<std::pair<QByteArray, std::optional<QByteArray>>> saved_; // variable, value before
};

} // namespace desktop
