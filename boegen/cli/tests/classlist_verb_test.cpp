// The class list on the command line: "classlist" lists it and imports it
// from a CSV file; "export --xlsx" then names every pupil, the absent too.

#include "command_line_runner.h"

#include "cli/exit_codes.h"
#include "store/exam_file.h"
#include "testing/spreadsheet_reader.h"
#include "testing/test_files.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace boegen::cli {
namespace {

using testing::RunBoegen;

// Gives each test its own folder with a new test file of four questions, made through the create
// verb itself. A failing ASSERT in SetUp keeps the test body from running, so the tests can rely
// on path_ being a usable file.
class ClassListVerb : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath(QStringLiteral("bio.bogen"));
        const auto created =
            RunBoegen({QStringLiteral("create"), path_, QStringLiteral("--title"), QStringLiteral("Bio"),
                       QStringLiteral("--questions"), QStringLiteral("4"), QStringLiteral("--options"),
                       QStringLiteral("3"), QStringLiteral("--key"), QStringLiteral("A,B,C,A")});
        ASSERT_EQ(created.exitCode, kExitDone) << created.err.toStdString();
    }

    // Writes the bytes untouched, so that a test decides on encoding and line ends itself, and
    // returns the full path for --import.
    QString Csv(const char* name, const QByteArray& bytes)
    {
        const QString csv = dir_.filePath(QString::fromLatin1(name));
        testsupport::WriteBytes(csv, bytes);
        return csv;
    }

    QTemporaryDir dir_;
    QString path_;
};

TEST_F(ClassListVerb, ImportsAListAndShowsItWithLeadingZeros)
{
    // An empty list is an answer, not an error: the exit code is still kExitDone.
    const auto empty = RunBoegen({QStringLiteral("classlist"), path_});
    ASSERT_EQ(empty.exitCode, kExitDone) << empty.err.toStdString();
    EXPECT_TRUE(empty.out.contains(QStringLiteral("Die Klassenliste ist leer."))) << empty.out.toStdString();

    // The name holds a comma and stands in quotes, the umlauts are UTF-8 bytes, and the lines end
    // in CR LF. The number 0864 would become 864 if it were ever treated as a number.
    const QString list = Csv("liste.csv", "Name;Nummer\r\n\"M\xC3\xBCller, J\xC3\xBCrgen\";0864\r\nAnna Berg;1234\r\n");
    const auto imported = RunBoegen({QStringLiteral("classlist"), path_, QStringLiteral("--import"), list});
    ASSERT_EQ(imported.exitCode, kExitDone) << imported.err.toStdString();
    EXPECT_TRUE(imported.out.contains(QStringLiteral("2 Schülern"))) << imported.out.toStdString();
    // Three lines give two pupils: the heading must not become one. The order is that of the CSV
    // file, since the vectors are compared element by element.
    const std::vector<model::Student> expected = {{QStringLiteral("Müller, Jürgen"), QStringLiteral("0864")},
                                                  {QStringLiteral("Anna Berg"), QStringLiteral("1234")}};
    // Opening the file anew shows that the import was stored and not merely reported.
    EXPECT_EQ(store::ExamFile::Open(path_).Definition().classList, expected);

    const auto shown = RunBoegen({QStringLiteral("classlist"), path_});
    ASSERT_EQ(shown.exitCode, kExitDone) << shown.err.toStdString();
    EXPECT_TRUE(shown.out.contains(QStringLiteral("Müller, Jürgen  0864"))) << shown.out.toStdString();
    EXPECT_TRUE(shown.out.contains(QStringLiteral("2 Schüler."))) << shown.out.toStdString();

    // A broken line names file and line and changes nothing.
    const QString broken = Csv("kaputt.csv", "Name;Nummer\r\nEva;12a4\r\n");
    const auto refused = RunBoegen({QStringLiteral("classlist"), path_, QStringLiteral("--import"), broken});
    EXPECT_EQ(refused.exitCode, kExitBadInput);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("kaputt.csv"))) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(QStringLiteral("2"))) << refused.err.toStdString();
    // Still the two pupils from before: a refused import must neither empty the list nor add to
    // it.
    EXPECT_EQ(store::ExamFile::Open(path_).Definition().classList, expected);

    // No sheet read yet: the spreadsheet lists both as absent, numbers as text.
    const QString xlsx = dir_.filePath(QStringLiteral("erg.xlsx"));
    const auto exported = RunBoegen({QStringLiteral("export"), path_, QStringLiteral("--xlsx"), xlsx});
    ASSERT_EQ(exported.exitCode, kExitDone) << exported.err.toStdString();
    const auto sheets = testsupport::ReadXlsxWithOpenpyxl(xlsx);
    // The pupils are on the sheet "Klasse", one of two; its three rows are the heading and the two
    // pupils, so pupils[1] is the first of the list.
    ASSERT_EQ(sheets.size(), 2u);
    const testsupport::SheetRows& pupils = sheets.at(QStringLiteral("Klasse"));
    ASSERT_EQ(pupils.size(), 3u);
    // Type 's' is a text cell. As a number cell the value would lose its leading zero.
    EXPECT_EQ(pupils[1][1].type, 's');
    EXPECT_EQ(pupils[1][1].value, QStringLiteral("0864"));
    EXPECT_EQ(pupils[1][2].value, QStringLiteral("Müller, Jürgen"));
    EXPECT_EQ(pupils[1][4].value, QStringLiteral("fehlt"));
    EXPECT_EQ(pupils[2][2].value, QStringLiteral("Anna Berg"));
}

// The system's reason comes out German, also where the system speaks
// English (no German locale installed, LANG=C).
TEST_F(ClassListVerb, AListThatCannotBeReadIsRefusedWithTheReasonInGerman)
{
    // The folder "fehlt" is not there either, which is why the expected reason speaks of the file
    // or its folder.
    const QString missing = dir_.filePath(QStringLiteral("fehlt/liste.csv"));
    const auto refused = RunBoegen({QStringLiteral("classlist"), path_, QStringLiteral("--import"), missing});
    EXPECT_EQ(refused.exitCode, kExitBadInput);
    const QString said = QStringLiteral("„%1“ lässt sich nicht lesen: Die Datei oder ihr Ordner ist nicht vorhanden.")
                             .arg(QDir::toNativeSeparators(missing));
    // The path is expected with the system's own separators, so the test's path is converted
    // before it is compared.
    EXPECT_TRUE(refused.err.contains(said)) << refused.err.toStdString();
    // Guards against the system's English wording being passed on, in place of the German reason
    // or next to it.
    EXPECT_FALSE(refused.err.contains(QStringLiteral("No such file"))) << refused.err.toStdString();
}

} // namespace
} // namespace boegen::cli
