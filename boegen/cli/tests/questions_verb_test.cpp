// Questions from Moodle into a test file and back: create --questions-from,
// questions --import/--export and the listing; every refused file leaves
// the test file as it was.

#include "command_line_runner.h"

#include "cli/exit_codes.h"
#include "model/rich_text.h"
#include "questionfiles/question_file.h"
#include "store/exam_file.h"
#include "testing/model_printing.h"
#include "testing/moodle_xml_oracle.h"
#include "testing/read_pages.h"
#include "testing/strict_csv_reader.h"
#include "testing/test_files.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace boegen::cli {
namespace {

using testing::RunBoegen;

// Runs boegen commands on temporary test files and checks three things: the exit code, the German
// text printed, and what the files hold afterwards. The usual path is to create a test from a
// question bank, run one or more verbs on it, then reopen the result with the program's own
// readers or with an independent one. Refusals are checked by comparing the test file's bytes
// before and after, so the snapshot has to be taken after the last intended change. Tests share
// only the read-only sample banks; what they write goes into a folder of their own.
QString DataPath(const char* name)
{
    // QUESTION_FILES_DATA has to be a string literal, because it is joined with the slash at
    // compile time. The name is read as Latin-1, so a sample file with an umlaut in UTF-8 would
    // not be found.
    return QStringLiteral(QUESTION_FILES_DATA "/") + QLatin1String(name);
}

// A file that cannot be opened marks the test as failed but still gives an empty array, since the
// ASSERT macros only work in functions returning void. Comparisons made afterwards then work on
// empty bytes.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// The format comes from the file's ending alone and is dereferenced without a check, so call this
// only with endings FormatOfPath knows, such as .xml or .gift.
questionfiles::QuestionFileReading ReadFile(const QString& path)
{
    return questionfiles::ReadQuestionFile(path, *questionfiles::FormatOfPath(path));
}

// GoogleTest builds a new fixture for each test, so the folder starts empty and goes away with its
// files when the test ends. Tests can therefore reuse names like chemie.bogen without meeting each
// other.
class QuestionsVerb : public ::testing::Test {
protected:
    // Only forms the path and creates nothing, which lets tests check that a refused command left
    // no file there.
    QString PathOf(const QString& name) const { return dir_.filePath(name); }

    // The chemistry bank of Moodle as a new test.
    QString CreateChemistry()
    {
        // The three copies matter to callers: the item table test stores pages 1 and 2 of this
        // test.
        const QString path = PathOf(QStringLiteral("chemie.bogen"));
        const auto created = RunBoegen({QStringLiteral("create"), path, QStringLiteral("--title"),
                                        QStringLiteral("Chemie 9c"), QStringLiteral("--questions-from"),
                                        DataPath("chemie.xml"), QStringLiteral("--copies"), QStringLiteral("3")});
        EXPECT_EQ(created.exitCode, kExitDone) << created.err.toStdString();
        return path;
    }

    QTemporaryDir dir_;
};

// Spells out the create call instead of using CreateChemistry because it also needs the command's
// output.
TEST_F(QuestionsVerb, AMoodleExportBecomesATestWithItsQuestionsAndKey)
{
    const QString path = PathOf(QStringLiteral("chemie.bogen"));
    const auto created = RunBoegen({QStringLiteral("create"), path, QStringLiteral("--title"),
                                    QStringLiteral("Chemie 9c"), QStringLiteral("--questions-from"),
                                    DataPath("chemie.xml"), QStringLiteral("--copies"), QStringLiteral("3")});
    ASSERT_EQ(created.exitCode, kExitDone) << created.err.toStdString();
    EXPECT_TRUE(created.out.contains(QStringLiteral("3 Fragen aus"))) << created.out.toStdString();
    // The bank holds four entries, but the description is no question: it is named as skipped and
    // stays out of the count of 3.
    EXPECT_TRUE(created.out.contains(QStringLiteral("1 Frage anderer Art übersprungen: Beschreibung „Einleitung“")))
        << created.out.toStdString();

    const auto info = RunBoegen({QStringLiteral("info"), path});
    EXPECT_TRUE(info.out.contains(QStringLiteral("Fragen: 3\n"))) << info.out.toStdString();
    EXPECT_TRUE(info.out.contains(QStringLiteral("Lösungsschlüssel: AC,A,A (vollständig)"))) << info.out.toStdString();
    EXPECT_TRUE(info.out.contains(QStringLiteral("beliebig viele richtige Antworten"))) << info.out.toStdString();
    EXPECT_TRUE(info.out.contains(QStringLiteral("Fragentexte: bei 3 von 3 Fragen"))) << info.out.toStdString();

    const auto listed = RunBoegen({QStringLiteral("questions"), path});
    ASSERT_EQ(listed.exitCode, kExitDone) << listed.err.toStdString();
    // Each text is looked for on its own, so their order in the listing is not checked. Entries
    // with a line break do tie two neighbouring lines together, for example the question text and
    // its image below it.
    for (const char* line :
         {"3 Fragen, davon 3 mit Text.", "Frage 1 „Säuren“ – mehrere richtige Antworten, 4 Antworten, Lösung AC",
          "    Welche Stoffe sind Säuren?", "  ✓ A  Salzsäure (HCl)", "    B  Natronlauge",
          "  ✓ C  Essigsäure (CH₃COOH)", "Lösung A, Antworten nicht mischen",
          "    Welcher pH-Wert gehört zu der Lösung im Bild?\n    [Bild: Indikatorpapier]",
          "    Kategorie: $course$/top/Chemie 9/Säuren", "    Stoff | Zeichen\n    Säure | ?",
          "  ✓ A  [Bild: ätzend] GHS05"}) {
        EXPECT_TRUE(listed.out.contains(QString::fromUtf8(line))) << line << "\n" << listed.out.toStdString();
    }
}

// The bank goes from XML into the test file and out again, and the result is compared with the
// source by two readers. The GIFT export of the same test is then compared with the exported XML.
TEST_F(QuestionsVerb, MoodleXmlThroughTheTestFileBackToMoodleXmlKeepsTextsImagesRightnessAndWeights)
{
    const QString path = CreateChemistry();
    const QString exported = PathOf(QStringLiteral("zurück.xml"));
    const auto written = RunBoegen({QStringLiteral("questions"), path, QStringLiteral("--export"), exported});
    ASSERT_EQ(written.exitCode, kExitDone) << written.err.toStdString();
    EXPECT_TRUE(written.out.contains(QStringLiteral("3 Fragen als Moodle-XML"))) << written.out.toStdString();

    // Read by the program: the same questions as the first reading.
    EXPECT_EQ(ReadFile(exported).questions, ReadFile(DataPath("chemie.xml")).questions);
    // Read by Python's XML parser: names, flags, image bytes and grades as Moodle gave them.
    const auto original = testsupport::ReadMoodleXmlWithPython(DataPath("chemie.xml"));
    // This parser is separate from the program's own. A mistake that the program's writer and
    // reader make alike would cancel out in the comparison above, but shows here.
    const auto back = testsupport::ReadMoodleXmlWithPython(exported);
    // Stops the test before the indexing below if the parser found fewer questions.
    ASSERT_EQ(original.size(), 3u);
    EXPECT_EQ(back, original);
    // One right answer at 100 and three wrong ones at minus a third. These are compared exactly,
    // so the decimals have to come back just as Moodle wrote them.
    EXPECT_EQ(original[1].fractions, (std::vector<double>{100, -33.33333, -33.33333, -33.33333}));
    EXPECT_FALSE(original[1].shuffle);
    EXPECT_EQ(original[2].images.size(), 1u);

    // GIFT carries the same questions (images in the text, no shuffle flag).
    const QString gift = PathOf(QStringLiteral("zurück.gift"));
    ASSERT_EQ(RunBoegen({QStringLiteral("questions"), path, QStringLiteral("--export"), gift}).exitCode, kExitDone);
    const std::vector<model::Question> fromGift = ReadFile(gift).questions;
    const std::vector<model::Question> fromXml = ReadFile(exported).questions;
    // Both sizes must agree before the loop, which indexes the two lists with the same i; the
    // image lists get the same check further down.
    ASSERT_EQ(fromGift.size(), fromXml.size());
    for (std::size_t i = 0; i < fromXml.size(); ++i) {
        EXPECT_EQ(fromGift[i].RightOptions(), fromXml[i].RightOptions());
        EXPECT_EQ(model::PlainTextOf(fromGift[i].text), model::PlainTextOf(fromXml[i].text));
        ASSERT_EQ(fromGift[i].images.size(), fromXml[i].images.size());
        for (std::size_t k = 0; k < fromXml[i].images.size(); ++k)
            EXPECT_EQ(fromGift[i].images[k].data, fromXml[i].images[k].data);
        // Weights may differ slightly in GIFT: -33.3333 against -33.33333 is off by 0.00003 and
        // passes, while -33.33 is off by about 0.003 and fails.
        for (std::size_t k = 0; k < fromXml[i].options.size(); ++k)
            EXPECT_NEAR(*fromGift[i].options[k].fraction, *fromXml[i].options[k].fraction, 1e-4);
    }
}

// The steps build on each other: 3 questions become 4 by adding, then 1 by replacing. That single
// question is exported, and the export is the source of a second test. Only then is a page stored,
// which locks the questions.
TEST_F(QuestionsVerb, ImportAddsAtTheEndOrReplacesWhileNoPageIsRead)
{
    const QString path = CreateChemistry();
    const auto added =
        RunBoegen({QStringLiteral("questions"), path, QStringLiteral("--import"), DataPath("chemie_mehr.gift")});
    ASSERT_EQ(added.exitCode, kExitDone) << added.err.toStdString();
    EXPECT_TRUE(added.out.contains(QStringLiteral("1 Frage aus"))) << added.out.toStdString();
    EXPECT_TRUE(added.out.contains(QStringLiteral("jetzt 4 Fragen"))) << added.out.toStdString();
    {
        // The inner block closes the file before the next command opens the same path.
        const store::ExamFile file = store::ExamFile::Open(path, store::ExamFile::OpenMode::ReadOnly);
        ASSERT_EQ(file.Definition().questionCount, 4);
        EXPECT_EQ(file.QuestionAt(4).title, QStringLiteral("Lauge"));
        EXPECT_EQ(file.QuestionAt(4).note, QStringLiteral("$course$/top/Chemie 9/Basen"));
        // Questions are numbered from 1, but the key is indexed from 0, so key[3] belongs to
        // question 4. The lowest bit stands for answer A.
        EXPECT_EQ(file.Definition().key[3], 0b0001);
    }
    const auto replaced = RunBoegen({QStringLiteral("questions"), path, QStringLiteral("--import"),
                                     DataPath("chemie_mehr.gift"), QStringLiteral("--replace")});
    ASSERT_EQ(replaced.exitCode, kExitDone) << replaced.err.toStdString();
    EXPECT_EQ(store::ExamFile::Open(path).Definition().questionCount, 1);
    // One question in the singular.
    EXPECT_TRUE(replaced.out.contains(QStringLiteral("der Test hat jetzt 1 Frage.\n"))) << replaced.out.toStdString();
    const auto listed = RunBoegen({QStringLiteral("questions"), path});
    EXPECT_TRUE(listed.out.contains(QStringLiteral("1 Frage, davon 1 mit Text.\n"))) << listed.out.toStdString();
    const auto exported =
        RunBoegen({QStringLiteral("questions"), path, QStringLiteral("--export"), PathOf(QStringLiteral("eine.gift"))});
    EXPECT_TRUE(exported.out.contains(QStringLiteral("1 Frage als GIFT.\n"))) << exported.out.toStdString();
    // Uses the eine.gift written just above. No --copies is given, and the output reports one
    // copy.
    const auto created =
        RunBoegen({QStringLiteral("create"), PathOf(QStringLiteral("eine.bogen")), QStringLiteral("--title"),
                   QStringLiteral("Eine"), QStringLiteral("--questions-from"), PathOf(QStringLiteral("eine.gift"))});
    EXPECT_TRUE(created.out.contains(QStringLiteral("1 Frage aus „"))) << created.out.toStdString();
    EXPECT_TRUE(created.out.contains(QStringLiteral("(GIFT), 1 Exemplar.\n"))) << created.out.toStdString();

    // Once a page is read the questions stay: neither replace nor add.
    {
        // Storing a page directly spares the test a scan. There is one string per question and one
        // character per answer, so "x..." means A ticked out of four.
        store::ExamFile file = store::ExamFile::Open(path);
        file.StorePage(testsupport::ReadPageOf(file.Definition(), 1, {"x..."}), false);
    }
    // Taken after the page is stored, since that changes the file too.
    const QByteArray before = Bytes(path);
    // Both ways of importing are tried, with --replace and without, against the same snapshot. If
    // the first call changed the file, the second comparison would fail as well.
    for (const QStringList& extra : {QStringList{QStringLiteral("--replace")}, QStringList{}}) {
        const auto refused = RunBoegen(
            QStringList{QStringLiteral("questions"), path, QStringLiteral("--import"), DataPath("chemie_mehr.gift")}
            + extra);
        EXPECT_EQ(refused.exitCode, kExitBadInput);
        EXPECT_TRUE(refused.err.contains(QStringLiteral("eingelesen"))) << refused.err.toStdString();
        EXPECT_EQ(Bytes(path), before);
    }
}

// One row of the refusal table: the name becomes part of the test's name, so it may hold only
// letters, digits and underscores, and reasonPart is UTF-8 text expected in the error output.
struct BadImport {
    const char* name;
    // A function rather than finished bytes, so the data is read and changed when the test runs,
    // not while the table is set up at program start. The row of five million bytes thus takes its
    // memory only during its own test.
    std::function<QByteArray()> file; // a Moodle XML file
    const char* reasonPart;
};

// Makes a damaged bank from the good one by replacing each occurrence of a passage. The check for
// the passage matters: if the sample file changed and it no longer matched, the bank would stay
// valid and the refusal would fail for a misleading reason.
QByteArray ChemistryWith(const QByteArray& from, const QByteArray& to)
{
    QByteArray xml = Bytes(DataPath("chemie.xml"));
    EXPECT_TRUE(xml.contains(from)) << from.toStdString();
    return xml.replace(from, to);
}

// Adds the table row to the fixture, so the rows use the same folder and CreateChemistry.
class RefusedImport : public QuestionsVerb, public ::testing::WithParamInterface<BadImport> {};

// Each bad file goes through both ways in: importing into an existing test, which must keep its
// bytes, and creating a new one, which must not appear.
TEST_P(RefusedImport, LeavesTheTestFileAsItWasAndCreatesNothing)
{
    const QString path = CreateChemistry();
    const QString bad = PathOf(QStringLiteral("schlecht.xml"));
    testsupport::WriteBytes(bad, GetParam().file());
    const QByteArray before = Bytes(path);
    const auto refused = RunBoegen({QStringLiteral("questions"), path, QStringLiteral("--import"), bad});
    EXPECT_EQ(refused.exitCode, kExitBadInput);
    EXPECT_TRUE(refused.err.contains(QString::fromUtf8(GetParam().reasonPart))) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(QStringLiteral("schlecht.xml"))) << "names the file";
    EXPECT_EQ(Bytes(path), before);

    const QString created = PathOf(QStringLiteral("neu.bogen"));
    const auto notCreated = RunBoegen({QStringLiteral("create"), created, QStringLiteral("--title"),
                                       QStringLiteral("Neu"), QStringLiteral("--questions-from"), bad});
    EXPECT_EQ(notCreated.exitCode, kExitBadInput);
    EXPECT_FALSE(QFile::exists(created));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedImport,
    ::testing::Values(
        BadImport{"BrokenXml", [] { return ChemistryWith("</single>", "</singel>"); }, "Zeile"},
        BadImport{"NoRightAnswer",
                  [] {
                      // The only right answer of the pH question drops from 100 to -10. The other
                      // three are already negative, so none is left above zero.
                      return ChemistryWith("<answer fraction=\"100\" format=\"html\">\n      <text>pH 2",
                                           "<answer fraction=\"-10\" format=\"html\">\n      <text>pH 2");
                  },
                  "Keine Antwort ist als richtig markiert"},
        BadImport{"ElevenOptions",
                  [] {
                      // Seven extra answers go in ahead of an existing one. With the question's
                      // own four that makes the 11 named in the message.
                      QByteArray answers;
                      for (int i = 0; i < 7; ++i)
                          answers +=
                              "<answer fraction=\"0\"><text>noch eine " + QByteArray::number(i) + "</text></answer>";
                      return ChemistryWith("<answer fraction=\"-50\" format=\"html\">\n      <text>Kochsalz",
                                           answers + "<answer fraction=\"-50\" format=\"html\">\n      <text>Kochsalz");
                  },
                  "11 Antworten"},
        BadImport{"ImageThatDoesNotDecode",
                  [] { return ChemistryWith("iVBORw0KGgoAAAANSUhEUgAAAAQAAAAD", "iVBORw0KGgoAAAANSUhEUgAAAAQ"); },
                  "indikator.png"},
        BadImport{"FiveMegabytesInOneAnswer",
                  [] { return ChemistryWith("<text>GHS07</text>", "<text>" + QByteArray(5'000'000, 'y') + "</text>"); },
                  "zu lang"}),
    [](const ::testing::TestParamInfo<BadImport>& row) { return std::string(row.param.name); });

// Two stored pages give the counts that the table must show, next to the texts taken from the
// bank.
TEST_F(QuestionsVerb, TheItemTableWithTextsGoesToItsOwnCsv)
{
    const QString path = CreateChemistry();
    {
        store::ExamFile file = store::ExamFile::Open(path);
        // Page 1 ticks A and C in question 1, page 2 below ticks A and B. Summed per answer that
        // gives A 2, B 1, C 1, D 0, the four counts expected in columns 6 to 9.
        file.StorePage(testsupport::ReadPageOf(file.Definition(), 1, {"x.x.", "x...", "x..."}), false);
        file.StorePage(testsupport::ReadPageOf(file.Definition(), 2, {"xx..", "...x", "x..."}), false);
    }
    const QString items = PathOf(QStringLiteral("fragen.csv"));
    const auto exported = RunBoegen({QStringLiteral("export"), path, QStringLiteral("--items-csv"), items});
    ASSERT_EQ(exported.exitCode, kExitDone) << exported.err.toStdString();
    EXPECT_TRUE(exported.out.contains(QStringLiteral("3 Fragen"))) << exported.out.toStdString();
    const auto csv = exporting::csvcheck::ReadStrictCsv(Bytes(items));
    ASSERT_TRUE(csv.ok) << csv.error.toStdString();
    // The header and one row per question, so row n holds question n.
    ASSERT_EQ(csv.rows.size(), 4u);
    EXPECT_EQ(csv.rows[0].mid(0, 2), (QStringList{"Frage", "Fragetext"}));
    EXPECT_EQ(csv.rows[0].mid(10), (QStringList{"Antwort A", "Antwort B", "Antwort C", "Antwort D"}));
    EXPECT_EQ(csv.rows[1].mid(0, 3), (QStringList{"1", "Welche Stoffe sind Säuren?", "AC"}));
    // Both ticked A in question 1, one of them C too.
    EXPECT_EQ(csv.rows[1].mid(6, 4), (QStringList{"2", "1", "1", "0"}));
    // The answer texts begin at column 10, so column 12 is answer C; column 10 in the next check
    // is answer A.
    EXPECT_EQ(csv.rows[1][12], QStringLiteral("Essigsäure (CH₃COOH)"));
    EXPECT_EQ(csv.rows[3][10], QStringLiteral("[Bild: ätzend] GHS05"));
}

TEST_F(QuestionsVerb, QuestionsOfMixedSizesAndKindsMakeATestOfThoseShapes)
{
    // The biology bank mixes 2, 3 and 4 options and one and several right answers.
    const QString path = PathOf(QStringLiteral("bio.bogen"));
    const auto created = RunBoegen({QStringLiteral("create"), path, QStringLiteral("--title"), QStringLiteral("Bio"),
                                    QStringLiteral("--questions-from"), DataPath("biologie.xml")});
    ASSERT_EQ(created.exitCode, kExitDone) << created.err.toStdString();
    const store::ExamFile file = store::ExamFile::Open(path);
    // Compares whole questions, so a text, image or weight lost on the way into the test file
    // would show.
    EXPECT_EQ(file.Questions(), ReadFile(DataPath("biologie.xml")).questions);
    // The last question keeps its two answers and is not filled up to the largest size in the
    // bank.
    EXPECT_EQ(file.Definition().OptionCountOf(4), 2);
}

TEST_F(QuestionsVerb, WrongCallsAreRefusedWithTheirReason)
{
    const QString path = CreateChemistry();
    // Each entry pairs a command line with a part of the reason it must print. Apart from the one
    // mistake the calls are meant to be well formed: the --replace call, for instance, exports to
    // a name ending in .xml, so the format cannot be what is refused.
    const std::vector<std::pair<QStringList, const char*>> calls = {
        {{QStringLiteral("create"), PathOf(QStringLiteral("x.bogen")), QStringLiteral("--title"), QStringLiteral("X"),
          QStringLiteral("--questions-from"), DataPath("chemie.xml"), QStringLiteral("--questions"),
          QStringLiteral("3")},
         "--questions bitte weglassen"},
        {{QStringLiteral("questions"), path, QStringLiteral("--import"), DataPath("chemie.xml"),
          QStringLiteral("--export"), PathOf(QStringLiteral("a.xml"))},
         "entweder --import oder --export"},
        {{QStringLiteral("questions"), path, QStringLiteral("--export"), PathOf(QStringLiteral("a.csv"))},
         "nicht als CSV"},
        {{QStringLiteral("questions"), path, QStringLiteral("--import"), PathOf(QStringLiteral("a.docx"))},
         "Format nicht zu erkennen"},
        {{QStringLiteral("questions"), path, QStringLiteral("--import"), DataPath("chemie.xml"),
          QStringLiteral("--format"), QStringLiteral("word")},
         "--format „word“ gibt es nicht"},
        {{QStringLiteral("questions"), path, QStringLiteral("--export"), path + QStringLiteral(".xml"),
          QStringLiteral("--replace")},
         "--replace gehört zu --import"},
    };
    for (const auto& [arguments, reason] : calls) {
        const auto refused = RunBoegen(arguments);
        EXPECT_EQ(refused.exitCode, kExitBadInput) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(refused.err.contains(QString::fromUtf8(reason))) << refused.err.toStdString();
    }

    // A test of answer sheets only has nothing Moodle would take: the file to write and the question are named.
    const QString bare = PathOf(QStringLiteral("bloss.bogen"));
    // This test is made from a count of questions and options, so it has a layout but no texts to
    // export.
    ASSERT_EQ(RunBoegen({QStringLiteral("create"), bare, QStringLiteral("--title"), QStringLiteral("B"),
                         QStringLiteral("--questions"), QStringLiteral("3"), QStringLiteral("--options"),
                         QStringLiteral("4")})
                  .exitCode,
              kExitDone);
    const QString target = PathOf(QStringLiteral("bloss.xml"));
    const auto refused = RunBoegen({QStringLiteral("questions"), bare, QStringLiteral("--export"), target});
    EXPECT_EQ(refused.exitCode, kExitBadInput);
    EXPECT_TRUE(
        refused.err.contains(QStringLiteral("„%1“ wurde nicht geschrieben: Frage 1 hat keinen Text").arg(target)))
        << refused.err.toStdString();
    // The refusal has to come without leaving an empty or half-written export behind.
    EXPECT_FALSE(QFile::exists(target));
}

} // namespace
} // namespace boegen::cli
