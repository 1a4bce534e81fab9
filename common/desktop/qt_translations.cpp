#include "qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace desktop {

QLocale QtTextLocale(const QLocale& system)
{
    if (system.language() == QLocale::German)
        return system;
    return QLocale(QLocale::German, QLocale::Germany);
}

bool InstallQtTranslations()
{
    // Dates and sizes in Qt's dialogs as well ("16.12.26", "0 Byte").
    const QLocale locale = QtTextLocale(QLocale::system());
    QLocale::setDefault(locale);
    auto* translator = new QTranslator(QCoreApplication::instance());
    // qtbase_de_CH falls back to qtbase_de inside load().
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

} // namespace desktop
