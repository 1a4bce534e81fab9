// The sheet program of the suite: printable answer sheets for a
// multiple-choice test.

#include "main_window.h"

#include "desktop/fonts.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    desktop::InstallFontSubstitutions();
    boegen::TForm1 form;
    form.show();
    return app.exec();
}
