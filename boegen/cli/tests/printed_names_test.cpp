// "Namen aufdrucken" on the command line: copy n carries the n-th name of
// the class list, the grading knows each copy's pupil without a number grid
// (also after the class list changed), and every pupil gets a PDF of their
// own, named by them; picked as scans by mistake, those PDFs change nothing.

#include "command_line_runner.h"

#include "cli/exit_codes.h"
#include "testing/test_files.h"

#include <poppler-qt6.h>

#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace boegen::cli {
namespace {

using testing::RunBoegen;

// Follows printed names from the class list to the sheets, through made scans into the grading and
// the pupils' PDFs, and checks each stage by the program's output or by the text poppler finds in
// the PDFs. The first test is one long chain in which each step needs the files of the one before,
// so its order cannot be changed. The second blocks the tables that note the output and checks how
// the verb reports it. PageTexts returns one string per page, and an empty list when the PDF
// cannot be opened.
QStringList PageTexts(const QString& pdf)
{
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(pdf);
    QStringList texts;
    if (!document) {
        // ASSERT macros return without a value and cannot be used in a function that returns a
        // list, so the failure is recorded here and the empty list lets the caller's own check
        // stop the test.
        ADD_FAILURE() << "poppler cannot open " << pdf.toStdString();
        return texts;
    }
    // An empty QRectF asks poppler for the text of the whole page.
    for (int page = 0; page < document->numPages(); ++page)
        texts << document->page(page)->text(QRectF());
    return texts;
}

TEST(PrintedNames, TheCopiesCarryTheNamesAndThePupilsGetTheirOwnPdfs)
{
    QTemporaryDir dir;
    const QString exam = dir.filePath(QStringLiteral("klasse.bogen"));
    ASSERT_EQ(
        RunBoegen({QStringLiteral("create"), exam, QStringLiteral("--title"), QStringLiteral("Erdkunde 6b"),
                   QStringLiteral("--questions"), QStringLiteral("5"), QStringLiteral("--options"), QStringLiteral("3"),
                   QStringLiteral("--key"), QStringLiteral("A,B,C,A,B"), QStringLiteral("--copies"),
                   QStringLiteral("3"), QStringLiteral("--id-digits"), QStringLiteral("0")})
            .exitCode,
        kExitDone);
    const QString list = dir.filePath(QStringLiteral("liste.csv"));
    // UTF-8 is spelled out in bytes. A \x escape swallows every hex digit that follows, so the
    // letter after one must not be a digit or a to f. The first name is quoted because its comma
    // would otherwise split it. There are four names for three copies, so Kai Neu gets no sheet:
    // "3 von 4".
    testsupport::WriteBytes(
        list, "\"M\xC3\xBCller, J\xC3\xBCrgen\"\r\nAnna Berg\r\n\xC3\x96zlem Y\xC4\xB1ld\xC4\xB1z\r\nKai Neu\r\n");
    ASSERT_EQ(RunBoegen({QStringLiteral("classlist"), exam, QStringLiteral("--import"), list}).exitCode, kExitDone);

    const QString sheets = dir.filePath(QStringLiteral("bögen.pdf"));
    const auto written =
        RunBoegen({QStringLiteral("sheets"), exam, QStringLiteral("--pdf"), sheets, QStringLiteral("--names")});
    ASSERT_EQ(written.exitCode, kExitDone) << written.err.toStdString();
    EXPECT_TRUE(written.out.contains(QStringLiteral("Namen aufgedruckt: 3 von 4"))) << written.out.toStdString();
    const QStringList pages = PageTexts(sheets);
    ASSERT_EQ(pages.size(), 3);
    // In the order of the first list: names[copy - 1] is the pupil of that copy throughout the
    // test, also after the list has changed.
    const QStringList names = {QStringLiteral("Müller, Jürgen"), QStringLiteral("Anna Berg"),
                               QStringLiteral("Özlem Yıldız")};
    for (int copy = 0; copy < 3; ++copy) {
        EXPECT_TRUE(pages[copy].contains(names[copy])) << copy + 1 << ": " << pages[copy].toStdString();
        // The neighbour's name must be missing, or a page carrying the whole list would pass. The
        // index wraps round: for the last page, copy is 2 and (2 + 1) % 3 gives 0, the first name.
        EXPECT_FALSE(pages[copy].contains(names[(copy + 1) % 3])) << copy + 1;
    }

    // Filled and scanned; no number grid, yet every sheet is known by its printed name.
    QProcess maker;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Lets the scan maker, a Qt program, run on a machine without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    maker.setProcessEnvironment(environment);
    // Takes the exam file and writes the scan PDF read next; the seed is fixed, not left to vary.
    maker.start(QStringLiteral(MAKE_SCANS_PROGRAM),
                {QStringLiteral("--pages"), QStringLiteral("3"), QStringLiteral("--dpi"), QStringLiteral("150"),
                 QStringLiteral("--seed"), QStringLiteral("11"), QStringLiteral("--no-photos"), exam,
                 dir.filePath(QStringLiteral("scan.pdf")), dir.filePath(QStringLiteral("wahrheit.csv"))});
    ASSERT_TRUE(maker.waitForFinished(120000));
    ASSERT_EQ(maker.exitCode(), 0) << maker.readAllStandardError().toStdString();
    ASSERT_EQ(RunBoegen({QStringLiteral("read"), exam, dir.filePath(QStringLiteral("scan.pdf"))}).exitCode, kExitDone);
    // The class list changes its order afterwards: the printed sheets keep their pupils.
    testsupport::WriteBytes(list, "Kai Neu\r\nAnna Berg\r\n\"M\xC3\xBCller, J\xC3\xBCrgen\"\r\n");
    // In the new list Kai Neu comes first, Müller third, and Özlem Yıldız is gone. A grading that
    // looked names up by position now would give copy 1 to Kai Neu; the checks below expect the
    // names as printed.
    ASSERT_EQ(RunBoegen({QStringLiteral("classlist"), exam, QStringLiteral("--import"), list}).exitCode, kExitDone);
    const auto grade = RunBoegen({QStringLiteral("grade"), exam});
    ASSERT_EQ(grade.exitCode, kExitDone) << grade.err.toStdString();
    const QStringList lines = grade.out.split(u'\n');
    for (int copy = 1; copy <= 3; ++copy) {
        // The space after the number keeps copy 1 from matching a line that begins with 10 or 1,5;
        // trimming allows for indented columns.
        const auto row = std::find_if(lines.begin(), lines.end(), [copy](const QString& line) {
            return line.trimmed().startsWith(QString::number(copy) + QStringLiteral(" "));
        });
        // Has to be fatal, as the next line dereferences the iterator.
        ASSERT_NE(row, lines.end()) << copy << "\n" << grade.out.toStdString();
        EXPECT_TRUE(row->contains(names[copy - 1])) << row->toStdString();
    }

    // One PDF per pupil, named by the pupil, holding their sheet.
    const QString folder = dir.filePath(QStringLiteral("zurückgeben"));
    const auto pupils = RunBoegen({QStringLiteral("export"), exam, QStringLiteral("--pupil-pdfs"), folder});
    ASSERT_EQ(pupils.exitCode, kExitDone) << pupils.err.toStdString();
    EXPECT_TRUE(pupils.out.contains(QStringLiteral("3 Schüler-PDFs"))) << pupils.out.toStdString();
    QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    QStringList expected;
    for (const QString& name : names)
        expected << name + QStringLiteral(".pdf");
    expected.sort();
    // Comparing whole lists also rules out extra files, such as one for Kai Neu. Both sides are
    // sorted by name, so the order of the class list plays no part.
    EXPECT_EQ(files, expected);
    for (const QString& name : names) {
        const QStringList texts = PageTexts(QDir(folder).filePath(name + QStringLiteral(".pdf")));
        ASSERT_FALSE(texts.isEmpty()) << name.toStdString();
        EXPECT_TRUE(texts.join(u'\n').contains(name)) << name.toStdString();
    }

    // Those PDFs and the report picked as scans: refused, nothing stored.
    const QString report = dir.filePath(QStringLiteral("bericht.pdf"));
    ASSERT_EQ(
        RunBoegen({QStringLiteral("export"), exam, QStringLiteral("--pdf"), report, QStringLiteral("--student-pages")})
            .exitCode,
        kExitDone);
    QStringList misread = {QStringLiteral("read"), exam, QStringLiteral("--replace")};
    // Goes through the sorted list because the message names the files in the order given: Anna
    // Berg, Müller, Özlem Yıldız, with the report as the "1 weitere".
    for (const QString& file : expected)
        misread << QDir(folder).filePath(file);
    misread << report;
    // The info text is kept before the attempt and compared whole afterwards, so a change in
    // anything it reports would show, even with --replace given.
    const QString infoBefore = RunBoegen({QStringLiteral("info"), exam}).out;
    const auto read = RunBoegen(misread);
    EXPECT_EQ(read.exitCode, kExitBadInput) << read.out.toStdString();
    EXPECT_TRUE(read.out.contains(QStringLiteral("Das sind Auswertungen, keine Scans: „Anna Berg.pdf“, „Müller, "
                                                 "Jürgen.pdf“, „Özlem Yıldız.pdf“ und 1 weitere hat das Programm "
                                                 "selbst aus schon gelesenen Bögen geschrieben")))
        << read.out.toStdString();
    // Three pupil PDFs and the report make 4.
    EXPECT_TRUE(read.out.contains(QStringLiteral("Abgelehnt (4 Auswertungen, keine Scans)"))) << read.out.toStdString();
    EXPECT_EQ(RunBoegen({QStringLiteral("info"), exam}).out, infoBefore);
}

// The names printed but not noted in the test file (another program's rule
// in the file refuses them): the verb fails and says so; without names the
// missing note is only a hint.
TEST(PrintedNames, NamesTheFileCannotNoteFailTheVerb)
{
    QTemporaryDir dir;
    const QString exam = dir.filePath(QStringLiteral("klasse.bogen"));
    ASSERT_EQ(RunBoegen({QStringLiteral("create"), exam, QStringLiteral("--title"), QStringLiteral("Erdkunde 6b"),
                         QStringLiteral("--questions"), QStringLiteral("5"), QStringLiteral("--options"),
                         QStringLiteral("3"), QStringLiteral("--copies"), QStringLiteral("2")})
                  .exitCode,
              kExitDone);
    const QString list = dir.filePath(QStringLiteral("liste.csv"));
    testsupport::WriteBytes(list, "Anna Berg\r\nBen Kaya\r\n");
    ASSERT_EQ(RunBoegen({QStringLiteral("classlist"), exam, QStringLiteral("--import"), list}).exitCode, kExitDone);
    {
        // A second connection under its own name. It lives in a block of its own because Qt wants
        // every handle and query on a connection gone before removeDatabase is called.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("anderes"));
        other.setDatabaseName(exam);
        ASSERT_TRUE(other.open());
        // The triggers are stored in the exam file itself and so also act in the program's later
        // runs. Each makes an INSERT into its table fail with the text 'kein Platz'. arg()
        // replaces both places of %1, the trigger's name and the table's.
        for (const char* table : {"printed_names", "sheet_outputs"})
            ASSERT_TRUE(QSqlQuery(other).exec(QStringLiteral("CREATE TRIGGER kein_%1 BEFORE INSERT ON %1 BEGIN "
                                                             "SELECT RAISE(ABORT, 'kein Platz'); END")
                                                  .arg(QLatin1String(table))));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("anderes"));

    const QString sheets = dir.filePath(QStringLiteral("bögen.pdf"));
    const auto named =
        RunBoegen({QStringLiteral("sheets"), exam, QStringLiteral("--pdf"), sheets, QStringLiteral("--names")});
    // The PDF is written before the note is tried, so the verb fails and the file exists all the
    // same; the message has to say both.
    EXPECT_EQ(named.exitCode, kExitBadInput);
    EXPECT_TRUE(named.err.startsWith(QStringLiteral("boegen sheets: Die Bögen sind geschrieben, doch die Testdatei "
                                                    "kennt die aufgedruckten Namen nicht: ")))
        << named.err.toStdString();
    // The database's own reason must reach the user, not just the general sentence.
    EXPECT_TRUE(named.err.contains(QStringLiteral("kein Platz"))) << named.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(sheets));

    // The same triggers still apply. With no names on the sheets nothing is lost for telling
    // pupils apart, so the verb succeeds and the hint goes to the error stream.
    const auto plain = RunBoegen({QStringLiteral("sheets"), exam, QStringLiteral("--pdf"), sheets});
    EXPECT_EQ(plain.exitCode, kExitDone);
    EXPECT_TRUE(plain.err.startsWith(QStringLiteral("Hinweis: In der Testdatei ist nicht vermerkt, dass die Bögen "
                                                    "geschrieben wurden: ")))
        << plain.err.toStdString();
}

} // namespace
} // namespace boegen::cli
