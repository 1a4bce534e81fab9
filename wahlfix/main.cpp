// The test designer: one window until the user closes it.

#include "window/main_window.h"

#include "desktop/fonts.h"
#include "desktop/qt_translations.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    desktop::InstallFontSubstitutions();
    desktop::InstallQtTranslations();
    wahlfix::TForm1 form;
    form.show();
    return application.exec();
}
