// Qt's own texts follow a German system locale and are German otherwise;
// the translations Debian installs are found and turn Qt's buttons German.

#include "desktop/qt_translations.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <clocale>
#include <map>
#include <string>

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

// The variables Qt's system locale is read from, so that the file dialog's
// sizes and dates are German: only what is not German yet changes.
TEST(QtTranslations, TheSystemLocaleBecomesGermanWhereItIsNot)
{
    using Variables = std::map<QByteArray, QByteArray>;
    struct Case {
        const char* what;
        Variables environment;
        Variables changes;
    };
    const QByteArray germany = "de_DE.UTF-8";
    const Case cases[] = {
        {"C", {{"LANG", "C.UTF-8"}}, {{"LC_MESSAGES", germany}, {"LC_TIME", germany}}},
        {"nothing set", {}, {{"LC_MESSAGES", germany}, {"LC_TIME", germany}}},
        {"Austrian", {{"LANG", "de_AT.UTF-8"}}, {}},
        {"English dates only", {{"LANG", "de_CH.UTF-8"}, {"LC_TIME", "en_GB.UTF-8"}}, {{"LC_TIME", germany}}},
        {"LC_ALL beats the others", {{"LC_ALL", "en_US.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, {{"LC_ALL", germany}}},
        {"LC_ALL German", {{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "en_US.UTF-8"}}, {}},
        {"LANGUAGE first", {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "en_US:en"}}, {{"LANGUAGE", "de_DE:de"}}},
        {"LANGUAGE German", {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "de:en"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto changes = desktop::GermanLocaleVariables([&](const char* name) {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? QByteArray() : found->second;
        });
        EXPECT_EQ(Variables(changes.begin(), changes.end()), c.changes);
    }
}

// For the QApplication's start only: afterwards the environment and the C
// library's locale are as they were (UTF-8 characters kept where the
// system has no glibc locale de_DE).
TEST(QtTranslations, TheGermanSystemLocaleLeavesTheEnvironmentAsItWas)
{
    const QByteArray lang = qgetenv("LANG");
    const bool hadAll = qEnvironmentVariableIsSet("LC_ALL");
    const QByteArray all = qgetenv("LC_ALL");
    qunsetenv("LC_ALL");
    qputenv("LANG", "C.UTF-8");
    qputenv("LC_TIME", "en_GB.UTF-8");
    qunsetenv("LC_MESSAGES");
    std::setlocale(LC_ALL, "");
    const std::string characters = std::setlocale(LC_CTYPE, nullptr);
    {
        desktop::GermanSystemLocale german;
        EXPECT_EQ(qgetenv("LC_MESSAGES"), "de_DE.UTF-8");
        EXPECT_EQ(qgetenv("LC_TIME"), "de_DE.UTF-8");
        german.Restore();
    }
    EXPECT_FALSE(qEnvironmentVariableIsSet("LC_MESSAGES"));
    EXPECT_EQ(qgetenv("LC_TIME"), "en_GB.UTF-8");
    EXPECT_EQ(std::setlocale(LC_CTYPE, nullptr), characters);
    qunsetenv("LC_TIME");
    qputenv("LANG", lang);
    if (hadAll)
        qputenv("LC_ALL", all);
    std::setlocale(LC_ALL, "");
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
