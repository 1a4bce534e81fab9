// Shuffling on the command line: create --shuffle / --groups (and what they
// refuse), info naming the shuffle, the key per copy or group (--keys-pdf),
// the group in every master's QR code as zbarimg reads it, and the hint when
// papers and answer sheets of a shuffled test are written apart.

#include "command_line_runner.h"

#include "cli/exit_codes.h"
#include "model/layout_fingerprint.h"
#include "model/qr_payload.h"
#include "model/shuffling.h"
#include "store/exam_file.h"
#include "testing/pdf_text.h"
#include "testing/program_run.h"

#include <poppler-qt6.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace boegen::cli {
namespace {

using testing::RunBoegen;

class ShuffleVerbs : public ::testing::Test {
protected:
    QString PathOf(const QString& name) const { return folder_.filePath(name); }

    // Builds the argument list without running anything, but writes the question file as a side
    // effect if it is not there yet. The extra arguments go last, so a test adds only what it is
    // about.
    QStringList Create(const QString& name, const QStringList& more)
    {
        return QStringList{QStringLiteral("create"),           PathOf(name),
                           QStringLiteral("--title"),          QStringLiteral("Bio 7b"),
                           QStringLiteral("--questions-from"), QuestionFile()}
        + more;
    }

    // Eight questions of three options, the first right.
    QString QuestionFile()
    {
        // Written once per test folder and reused afterwards, so the exams a test creates share
        // the same questions. As A is the right answer to each question, any other letter in a
        // printed key can only come from shuffling.
        const QString path = PathOf(QStringLiteral("fragen.csv"));
        if (!QFile::exists(path)) {
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("Frage;A;B;C;L\xc3\xb6sung\n");
            // One arg call fills each %1 in the line: q = 2 gives "Frage 2;richtig 2;falsch 2;auch
            // falsch 2;A".
            for (int q = 1; q <= 8; ++q)
                file.write(QStringLiteral("Frage %1;richtig %1;falsch %1;auch falsch %1;A\n").arg(q).toUtf8());
        }
        return path;
    }

    QTemporaryDir folder_;
};

TEST_F(ShuffleVerbs, CreateShufflesAndRefusesWhatCannotBeShuffled)
{
    struct Case {
        const char* name;
        QStringList options;
        int exitCode;
        const char* said; // in the output, or in the refusal
    };
    // The table also pins two details: the mode is accepted in capitals ("FRAGEN"), and --groups
    // without --shuffle mixes both questions and answers. The refused rows cover an unknown mode,
    // too many groups, groups with shuffling turned off, and a shuffled master that has no groups.
    const Case cases[] = {
        {"copies", {"--copies", "4", "--shuffle", "beides"}, kExitDone, "4 Exemplare, Fragen und Antworten gemischt."},
        {"questions", {"--shuffle", "FRAGEN"}, kExitDone, "Fragen gemischt."},
        {"groups_without_mode",
         {"--master", "--groups", "2"},
         kExitDone,
         "Bögen als Kopiervorlage, in 2 Gruppen (A, B), Fragen und Antworten gemischt."},
        {"numbered_groups",
         {"--copies", "6", "--groups", "3", "--shuffle", "antworten"},
         kExitDone,
         "in 3 Gruppen (A, B, C), Antworten gemischt."},
        {"unknown", {"--shuffle", "alles"}, kExitBadInput, "--shuffle: „alles“ ist keine Art zu mischen"},
        {"five_groups", {"--groups", "5"}, kExitBadInput, "--groups: Bitte 2 bis 4 Gruppen."},
        {"groups_not_shuffled", {"--groups", "2", "--shuffle", "nein"}, kExitBadInput, "--groups: Gruppen haben"},
        {"master_without_groups",
         {"--master", "--shuffle", "fragen"},
         kExitBadInput,
         "gemischt wird sie in Gruppen, je Gruppe eine Vorlage"},
    };
    for (const Case& c : cases) {
        // Each case has a file of its own, so the existence check below cannot be met by an
        // earlier case. The checks after the loop open numbered_groups.bogen and copies.bogen, so
        // those two case names must stay.
        const QString name = QString::fromUtf8(c.name) + QStringLiteral(".bogen");
        const testing::CommandResult run = RunBoegen(Create(name, c.options));
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << ": " << run.err.toStdString();
        // Output and errors are searched as one text, because successes and refusals share this
        // check.
        EXPECT_TRUE((run.out + run.err).contains(QString::fromUtf8(c.said)))
            << c.name << ": " << (run.out + run.err).toStdString();
        // Works in both directions: a success must have left the exam file, a refusal must not.
        EXPECT_EQ(QFile::exists(PathOf(name)), c.exitCode == kExitDone) << c.name;
    }
    const model::ExamDefinition grouped = store::ExamFile::Open(PathOf("numbered_groups.bogen")).Definition();
    EXPECT_EQ(grouped.shuffling.mode, model::ShuffleMode::Options);
    // One order per group and not per copy: six copies in three groups store three orders.
    EXPECT_EQ(grouped.shuffling.orders.size(), 3u);
    const testing::CommandResult info = RunBoegen({QStringLiteral("info"), PathOf("numbered_groups.bogen")});
    // The expected text stops right after "zu Gruppe ", so the rule that assigns a copy to its
    // group is not pinned here.
    EXPECT_TRUE(info.out.contains("Mischen: Antworten gemischt in 3 Gruppen (A bis C); Exemplar n gehört zu Gruppe "))
        << info.out.toStdString();
    EXPECT_TRUE(
        RunBoegen({QStringLiteral("info"), PathOf("copies.bogen")})
            .out.contains("Mischen: Fragen und Antworten gemischt, jedes Exemplar in seiner eigenen Reihenfolge"));
}

TEST_F(ShuffleVerbs, EveryGroupsMasterCarriesItsGroupAndItsKeyIsPrinted)
{
    const QString exam = PathOf("gruppen.bogen");
    ASSERT_EQ(RunBoegen(Create("gruppen.bogen", {"--master", "--groups", "2", "--id-digits", "2"})).exitCode,
              kExitDone);
    const QString sheets = PathOf("vorlagen.pdf");
    const QString keys = PathOf("loesung.pdf");
    // Masters and keys are written in one run, without question papers. That is why the hint about
    // matching sheets to papers is expected on stderr further down.
    const testing::CommandResult written = RunBoegen(
        {QStringLiteral("sheets"), exam, QStringLiteral("--pdf"), sheets, QStringLiteral("--keys-pdf"), keys});
    ASSERT_EQ(written.exitCode, kExitDone) << written.err.toStdString();
    EXPECT_TRUE(written.out.contains(
        QStringLiteral("„%1“ geschrieben: Kopiervorlagen der Gruppen A, B, 2 Seiten.").arg(sheets)))
        << written.out.toStdString();
    // One page is enough for the keys of both groups, so this also covers the singular "1 Seite",
    // while the masters' message above has the plural.
    EXPECT_TRUE(written.out.contains(QStringLiteral("„%1“ geschrieben: Lösung je Gruppe, 1 Seite.").arg(keys)))
        << written.out.toStdString();
    EXPECT_TRUE(written.err.contains("Hinweis: Der Test ist gemischt; jeder Antwortbogen gehört zum Aufgabenblatt"))
        << written.err.toStdString();

    // Read by zbarimg: each master's page names its group.
    const model::ExamDefinition definition = store::ExamFile::Open(exam).Definition();
    // Opened with Poppler to count the pages before any is rendered: the loop asks for pages 0 and
    // 1 and needs both to be there.
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(sheets);
    ASSERT_TRUE(document);
    ASSERT_EQ(document->numPages(), 2);
    QStringList images;
    QStringList expected;
    for (int index = 0; index < 2; ++index) {
        const QString image = PathOf(QStringLiteral("vorlage-%1.png").arg(index + 1));
        ASSERT_TRUE(document->page(index)->renderToImage(150, 150).save(image));
        images << image;
        // A master has no copy number, so the payload has copy 0, page 1 and the master flag set.
        // The last value is the group, counted from 1: index 0 stands for group A, index 1 for
        // group B.
        expected << model::QrPayloadText(
            {definition.testId, 0, 1, true,
             model::LayoutFingerprint(definition, model::SheetLayout::MasterGridOnEveryPage), index + 1});
    }
    // Checks the expectation itself. The program and this test build the text with the same
    // function, so if it dropped the group, both sides would still agree and the comparison below
    // would pass.
    EXPECT_TRUE(expected[1].startsWith("BOGEN3;") && expected[1].endsWith(";B")) << expected[1].toStdString();
    const testsupport::ProgramRun decoded = testsupport::RunProgram(
        QStringLiteral(ZBARIMG_PROGRAM), QStringList{QStringLiteral("--quiet"), QStringLiteral("--raw")} + images);
    ASSERT_EQ(decoded.exitCode, 0) << decoded.err.toStdString();
    // The whole lists are compared, so a missing, extra or swapped code fails too. SkipEmptyParts
    // drops the empty piece after the last line break.
    EXPECT_EQ(decoded.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);
    const QStringList pages = sheet_testing::PdfPageTexts(sheets);
    EXPECT_TRUE(pages[0].contains("Gruppe A") && pages[1].contains("Gruppe B"));

    // The keys: the test as written, then each group as its master shows it.
    const QString keyText = sheet_testing::PdfPageTexts(keys).join(u'\n');
    for (int group = 1; group <= 2; ++group) {
        // SheetKey turns the key of the test as written into the letters this group's sheet shows,
        // so the expected key comes from the stored order and not from the PDF.
        const std::vector<model::OptionSet> key = model::SheetKey(definition, model::OrderOfGroup(definition, group));
        // Cuts out the text from this group's heading to the next one.
        QString block = keyText.mid(keyText.indexOf(QStringLiteral("Gruppe %1").arg(model::GroupLetter(group))));
        // The search starts at 8 because "Gruppe A" is eight characters long; from 0 it would find
        // the block's own heading and leave nothing. For the last group indexOf gives -1, and
        // left(-1) keeps the whole rest. simplified then turns line breaks and runs of blanks into
        // single spaces, so that "1 C" matches however the columns were laid out.
        block = block.left(block.indexOf(QStringLiteral("Gruppe"), 8)).simplified();
        // Places count from 0 here and from 1 on paper. With eight questions they stay at one
        // digit, so "1 C" cannot match inside "11 C"; a longer test would need a stricter
        // comparison.
        for (std::size_t place = 0; place < key.size(); ++place)
            EXPECT_TRUE(block.contains(QStringLiteral("%1 %2").arg(place + 1).arg(model::OptionSetText(key[place]))))
                << "group " << group << ", place " << place + 1 << ": " << block.toStdString();
    }
}

// A master is copied for everyone: a shuffled test printed as a master
// without groups shows the test as written, and sheets and info say so.
TEST_F(ShuffleVerbs, AShuffledTestPrintedAsAMasterWithoutGroupsIsNamed)
{
    const QString exam = PathOf("gemischt.bogen");
    ASSERT_EQ(RunBoegen(Create("gemischt.bogen", {"--copies", "3", "--shuffle", "fragen"})).exitCode, kExitDone);
    // The same wording is expected in two places: after "Hinweis: " from sheets, and after the
    // shuffle line from info.
    const QString note = QStringLiteral("Eine Kopiervorlage wird für alle kopiert; gemischt wird sie in Gruppen, je "
                                        "Gruppe eine Vorlage. Ohne Gruppen zeigt sie den Test, wie er geschrieben "
                                        "ist; das Mischen gilt nur für nummerierte Exemplare.");
    // The counter-check: printed as numbered copies, the same exam keeps its shuffling, so the
    // note must not appear.
    const testing::CommandResult numbered =
        RunBoegen({QStringLiteral("sheets"), exam, QStringLiteral("--pdf"), PathOf("exemplare.pdf")});
    ASSERT_EQ(numbered.exitCode, kExitDone) << numbered.err.toStdString();
    EXPECT_FALSE(numbered.err.contains(note)) << numbered.err.toStdString();

    const QString masterPdf = PathOf("vorlage.pdf");
    // The exam is still stored as numbered copies; --master applies to this run only. Writing just
    // the question paper shows that the note does not depend on answer sheets being written.
    const testing::CommandResult master = RunBoegen(
        {QStringLiteral("sheets"), exam, QStringLiteral("--master"), QStringLiteral("--questions-pdf"), masterPdf});
    ASSERT_EQ(master.exitCode, kExitDone) << master.err.toStdString();
    EXPECT_EQ(master.err.count(QStringLiteral("Hinweis: ") + note), 1) << master.err.toStdString();
    // The note tells the truth: the master's paper asks the questions as written.
    const QString paper = sheet_testing::PdfPageTexts(masterPdf).join(u'\n');
    // Starts at -1 so that a missing question fails as well: indexOf then returns -1, which is not
    // greater than last. The check demands rising positions, which means the questions stand in
    // their written order.
    int last = -1;
    for (int q = 1; q <= 8; ++q) {
        const int at = paper.indexOf(QStringLiteral("Frage %1\n").arg(q));
        EXPECT_GT(at, last) << "Frage " << q << ": " << paper.toStdString();
        last = at;
    }

    EXPECT_TRUE(RunBoegen({QStringLiteral("info"), exam}).out.contains("Mischen: Fragen gemischt, jedes Exemplar"));
    // Changes the stored kind of sheets directly in the file. The temporary ExamFile is gone at
    // the end of the statement, before info opens the exam. The same exam, described one line
    // earlier as having an own order per copy, must now be described with the note.
    store::ExamFile::Open(exam).SetKindOfSheets(model::SheetKind::Master);
    const testing::CommandResult info = RunBoegen({QStringLiteral("info"), exam});
    EXPECT_TRUE(
        info.out.contains(QStringLiteral("Mischen: Fragen gemischt, aber nicht auf der Kopiervorlage: ") + note))
        << info.out.toStdString();
}

TEST_F(ShuffleVerbs, PapersWrittenApartFromTheirSheetsAreNamedOnce)
{
    const QString exam = PathOf("gemischt.bogen");
    ASSERT_EQ(RunBoegen(Create("gemischt.bogen", {"--copies", "2", "--shuffle", "fragen"})).exitCode, kExitDone);
    const testing::CommandResult papers =
        RunBoegen({QStringLiteral("sheets"), exam, QStringLiteral("--questions-pdf"), PathOf("aufgaben.pdf")});
    ASSERT_EQ(papers.exitCode, kExitDone) << papers.err.toStdString();
    // Counted and not just searched for, so a hint repeated for each copy would fail.
    EXPECT_EQ(papers.err.count(QStringLiteral("Hinweis: Die Aufgabenblätter sind gemischt")), 1)
        << papers.err.toStdString();
    // With papers and sheets written in the same run, or stacked with --together as below, nothing
    // is written apart and the hint must stay away.
    const testing::CommandResult both =
        RunBoegen({QStringLiteral("sheets"), exam, QStringLiteral("--pdf"), PathOf("boegen.pdf"),
                   QStringLiteral("--questions-pdf"), PathOf("aufgaben.pdf")});
    EXPECT_FALSE(both.err.contains(QStringLiteral("Hinweis"))) << both.err.toStdString();
    const testing::CommandResult together = RunBoegen(
        {QStringLiteral("sheets"), exam, QStringLiteral("--pdf"), PathOf("stapel.pdf"), QStringLiteral("--together")});
    EXPECT_FALSE(together.err.contains(QStringLiteral("Hinweis"))) << together.err.toStdString();
    // In the stack each copy's paper comes before its own sheet.
    const QStringList stack = sheet_testing::PdfPageTexts(PathOf("stapel.pdf"));
    // Two copies with one page of questions and one answer sheet each make four pages.
    ASSERT_EQ(stack.size(), 4);
    // "Nicht kopieren" stands on the answer sheet and not on the question paper, which is how the
    // two pages of a copy are told apart.
    EXPECT_TRUE(stack[0].contains("Exemplar 1") && !stack[0].contains("Nicht kopieren"));
    EXPECT_TRUE(stack[1].contains("Exemplar 1 – Nicht kopieren"));
    EXPECT_TRUE(stack[2].contains("Exemplar 2") && stack[3].contains("Exemplar 2 – Nicht kopieren"));
}

} // namespace
} // namespace boegen::cli
