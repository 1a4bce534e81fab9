#pragma once
// The user's settings of the sheet program: QSettings of organisation
// "wahlfix", application "boegen", as an INI file (tests point it elsewhere
// with QSettings::setPath).

#include <QSettings>

namespace boegen::window {

inline QSettings UserSettings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("wahlfix"), QStringLiteral("boegen"));
}

} // namespace boegen::window
