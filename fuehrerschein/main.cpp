// The driving-licence calculator.

#include "main_window.h"

#include "desktop/fonts.h"
#include "desktop/qt_translations.h"
#include "desktop/program_title.h"

#include <QApplication>

// Fonts and translations are installed before the form exists, because its constructor already
// measures label texts. The QApplication has to come before any widget.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    desktop::InstallFontSubstitutions();
    desktop::InstallQtTranslations();
    desktop::SetProgramTitle(QStringLiteral("Führerschein"));
    QApplication::setApplicationDisplayName(desktop::ProgramTitle());
    fuehrerschein::TForm1 form;
    form.show();
    return app.exec();
}
