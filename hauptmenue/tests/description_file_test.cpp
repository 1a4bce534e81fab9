// Reading description files: encodings, line ends, the size cap and failures.

#include "description_file.h"
#include "description_text.h"
#include "menu_test_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace hauptmenue;
using menu_testing::MenuTestFolder;

namespace {

// Each row is a pair of input and expected text, and the input is streamed on failure so the
// broken row can be found.
TEST(DescriptionText, EveryLineEndBecomesOneLineBreak)
{
    struct Case {
        QString text;
        QString expected;
    };
    // The mixed rows fix how a run of characters is split. In "a\r\r\nb" the first \r stands alone
    // and the \r\n after it counts as one pair, so two breaks come out, not three.
    const Case cases[] = {
        {"a\r\nb\r\n", "a\nb\n"},
        {"a\nb\n", "a\nb\n"},
        {"a\rb\r", "a\nb\n"},
        {"a\r\n\rb", "a\n\nb"},
        {"a\r\r\nb", "a\n\nb"},
        {"a\n\r\nb", "a\n\nb"},
        {"\r\n", "\n"},
        {"", ""},
        {"ohne Zeilenende", "ohne Zeilenende"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithUniformLineBreaks(c.text), c.expected) << c.text.toStdString();
}

TEST(DescriptionText, Utf8FirstThenWindows1252)
{
    struct Case {
        QByteArray bytes;
        QString expected;
    };
    // The literals are cut before an "e" because a hex escape takes every hex digit that follows:
    // "\x9fe" would be read as one escape.
    const Case cases[] = {
        {"Gr\xc3\xbc\xc3\x9f"
         "e",
         "Grüße"},
        {"\xef\xbb\xbfmit BOM", "mit BOM"},
        {"Gr\xfc\xdf"
         "e \x80 \x84\x93",
         "Grüße € „“"},
        // A lone UTF-8 lead byte makes the whole file Windows-1252.
        {"\xc3\xbc und \xfc", "Ã¼ und ü"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeDescription(c.bytes), c.expected) << c.bytes.toStdString();
}

TEST(DescriptionFile, ReadsTheWholeFileUpToTheCap)
{
    MenuTestFolder folder;
    QByteArray atCap(kDescriptionSizeCap, 'x');
    // The two marked places check the whole path at the limit: the \r must come back as \n, one
    // character for one, so the size stays equal, and the E shows that the last byte is not cut
    // off.
    atCap[100] = '\r';
    atCap[kDescriptionSizeCap - 1] = 'E';
    folder.WriteFile("boegen.txt", atCap);
    const QString text = ReadDescriptionFile("boegen.txt");
    EXPECT_EQ(text.size(), kDescriptionSizeCap);
    EXPECT_EQ(text[100], u'\n');
    EXPECT_EQ(text.back(), u'E');

    // One byte more than the accepted size must throw, which fixes the cap as inclusive.
    folder.WriteFile("boegen.txt", atCap + "x");
    try {
        ReadDescriptionFile("boegen.txt");
        ADD_FAILURE() << "no failure above the cap";
    } catch (const TextExceedsMemoCapacity& failure) {
        EXPECT_STREQ(failure.what(), "Text exceeds memo capacity");
    }
}

TEST(DescriptionFile, AFileThatCannotBeOpenedNamesItself)
{
    MenuTestFolder folder;
    // A folder of that name exists but cannot be opened as a file, so the loop covers both a
    // missing name and an unreadable one.
    QDir(folder.Path()).mkdir("wahlfix.txt");
    for (const char* name : {"fehlt.txt", "wahlfix.txt"}) {
        try {
            ReadDescriptionFile(name);
            ADD_FAILURE() << name << " was read";
        } catch (const common::FileError& failure) {
            EXPECT_EQ(failure.what(), "Cannot open file " + std::string(name));
        }
    }
}

TEST(DescriptionFile, TheCurrentFolderComesBeforeTheInstalledDataFolder)
{
    MenuTestFolder folder;
    QTemporaryDir dataFolder;
    QFile installed(dataFolder.filePath("boegen.txt"));
    ASSERT_TRUE(installed.open(QIODevice::WriteOnly));
    installed.write("installiert");
    // Closing writes out the buffered bytes; without it the read below could find an empty file.
    installed.close();

    // With nothing in the current folder the data folder answers; the file written next hides it.
    EXPECT_EQ(ReadDescriptionFile("boegen.txt", dataFolder.path()), "installiert");
    folder.WriteFile("boegen.txt", "hier");
    EXPECT_EQ(ReadDescriptionFile("boegen.txt", dataFolder.path()), "hier");
    try {
        ReadDescriptionFile("fuehrerschein.txt", dataFolder.path()); // in neither folder
        ADD_FAILURE() << "a missing file was read";
    } catch (const CannotOpenFile& failure) {
        EXPECT_STREQ(failure.what(), "Cannot open file fuehrerschein.txt");
    }
}

} // namespace
