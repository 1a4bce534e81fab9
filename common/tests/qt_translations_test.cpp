// Qt's own texts follow a German system locale and are German otherwise;
// the translations Debian installs are found and turn Qt's buttons German.

#include "desktop/qt_translations.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// A German locale of another country is kept with its country, so Austria and Switzerland do not
// turn into Germany. Any other language, and the C locale too, is replaced by German for Germany.
TEST(QtTranslations, GermanLocalesStayOthersBecomeGerman)
{
    struct Case {
        QLocale system;
        QLocale expected;
    };
    const Case cases[] = {
        {QLocale(QLocale::German, QLocale::Austria), QLocale(QLocale::German, QLocale::Austria)},
        {QLocale(QLocale::German, QLocale::Switzerland), QLocale(QLocale::German, QLocale::Switzerland)},
        {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany)},
        {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)},
    };
    for (const Case& c : cases) {
        // Names the system locale in a failure, as the loop runs several cases through one line.
        SCOPED_TRACE(c.system.name().toStdString());
        EXPECT_EQ(desktop::QtTextLocale(c.system), c.expected);
    }
}

TEST(QtTranslations, StandardButtonsSpeakGerman)
{
    // Comes before the button box is built, so that its captions are looked up in the installed
    // translation.
    ASSERT_TRUE(desktop::InstallQtTranslations()) << "Qt's German translations are missing";
    QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Yes | QDialogButtonBox::Save);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), "Abbrechen");
    // The ampersand marks the shortcut letter and is part of the text.
    EXPECT_EQ(buttons.button(QDialogButtonBox::Yes)->text(), "&Ja");
    EXPECT_EQ(buttons.button(QDialogButtonBox::Save)->text(), "Speichern");
}

} // namespace
