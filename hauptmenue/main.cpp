// The main menu of the suite.

#include "main_window.h"

#include "desktop/fonts.h"
#include "desktop/qt_translations.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Both installs come before the form is built, so its widgets are created with fonts and
    // translations in place.
    desktop::InstallFontSubstitutions();
    desktop::InstallQtTranslations();
    hauptmenue::TForm1 form;
    form.show();
    return app.exec();
}
