// Datei → Fragen importieren …: a Moodle export takes the place of a new
// test's questions or comes after them, as the teacher answers; Rückgängig
// brings the test back; a refused file changes nothing and says why.

#include "window_test_fixture.h"

#include "exam_document.h"

#include "questionfiles/question_file.h"
#include "store/exam_file.h"
#include "testing/model_printing.h"

#include <QFile>
#include <QFileInfo>
#include <QStatusBar>

namespace boegen::window::testing {
namespace {

// The macro QUESTION_FILES_DATA must expand to a string literal, since it is joined with the slash
// at compile time. The name is read as Latin-1, so names of data files passed here should stay
// plain ASCII.
QString DataPath(const char* name)
{
    return QStringLiteral(QUESTION_FILES_DATA "/") + QLatin1String(name);
}

// Expected questions come from the same reader that the import relies on, so the comparisons below
// prove what is stored, not how a file is parsed. The format is dereferenced without a check: the
// path needs an ending that FormatOfPath knows.
std::vector<model::Question> QuestionsOf(const QString& path)
{
    return questionfiles::ReadQuestionFile(path, *questionfiles::FormatOfPath(path)).questions;
}

// Used to show that a refused or cancelled import leaves the test's file the same byte for byte.
// The opening is checked with EXPECT because ASSERT cannot be used in a function that returns a
// value.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

class QuestionImport : public WindowTest {
protected:
    // Opens the file a second time and read-only instead of asking the window's document, so a
    // test sees what has really been written.
    std::vector<model::Question> Stored() const
    {
        return store::ExamFile::Open(window->Document()->Path(), store::ExamFile::OpenMode::ReadOnly).Questions();
    }
    // The path must be set before the trigger, because the whole import, boxes included, is over
    // when trigger() returns. For the same reason each test queues its answers with PressNext
    // before it calls this.
    void Import(const QString& path)
    {
        questionsPath = path;
        Action("ActFragenImportieren")->trigger();
    }
};

TEST_F(QuestionImport, AMoodleExportReplacesTheQuestionsOfANewTestAndIsUndone)
{
    const QString path = CreateTest("chemie.bogen");
    // Takes away whatever creating the test has shown, so that the counts below hold only the
    // boxes of the import.
    answerer.TakeBoxes();
    const model::ExamDefinition before = store::ExamFile::Open(path).Definition();
    answerer.PressNext({QStringLiteral("Ersetzen")});
    Import(DataPath("chemie.xml"));
    const auto boxes = answerer.TakeBoxes();
    // A fatal check, as both boxes are indexed below: first the question where the questions go,
    // then the report of what was skipped.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text.toStdString(),
              QStringLiteral("„chemie.xml“ enthält 3 Fragen (Moodle-XML). Sollen sie die %1 Fragen des Tests (noch "
                             "ohne Text) ersetzen oder hinten angefügt werden?")
                  .arg(before.questionCount)
                  .toStdString());
    EXPECT_EQ(boxes[0].buttons, (QStringList{"Ersetzen", "Anfügen", "Abbrechen"}));
    // What the file held besides the questions is said.
    EXPECT_TRUE(boxes[1].text.contains(QStringLiteral("1 Frage anderer Art übersprungen: Beschreibung „Einleitung“")))
        << boxes[1].text.toStdString();

    EXPECT_EQ(Stored(), QuestionsOf(DataPath("chemie.xml")));
    const model::ExamDefinition imported = window->Document()->Definition();
    EXPECT_EQ(imported.questionCount, 3);
    // One group of letters per question, separated by commas: question 1 has A and C right,
    // questions 2 and 3 have A.
    EXPECT_EQ(model::KeyText(imported.key), QStringLiteral("AC,A,A"));
    EXPECT_EQ(Edit("EdFragen")->text(), QStringLiteral("3"));

    // Undo has to bring back the whole definition, not just the number of questions, and the edit
    // field must follow it.
    Action("ActRueckgaengig")->trigger();
    EXPECT_EQ(store::ExamFile::Open(path).Definition(), before);
    EXPECT_FALSE(store::ExamFile::Open(path).HasQuestionTexts());
    EXPECT_EQ(Edit("EdFragen")->text(), QString::number(before.questionCount));
    // Redo makes the import again without asking where the questions go; the empty list of boxes
    // below proves it.
    Action("ActWiederholen")->trigger();
    EXPECT_EQ(Stored(), QuestionsOf(DataPath("chemie.xml")));
    EXPECT_TRUE(answerer.TakeBoxes().empty());

    // More questions of the same kind come after them.
    answerer.PressNext({QStringLiteral("Anfügen")});
    Import(DataPath("chemie_mehr.gift"));
    // The three questions of the XML file keep their places and the first one of the GIFT file
    // follows, 3 + 1 = 4. The comparison would fail if the GIFT file brought more than one.
    std::vector<model::Question> both = QuestionsOf(DataPath("chemie.xml"));
    both.push_back(QuestionsOf(DataPath("chemie_mehr.gift")).front());
    EXPECT_EQ(Stored(), both);
    ASSERT_EQ(answerer.TakeBoxes().size(), 1u) << "only the question, nothing skipped";
}

// The import of questions of another shape keeps the steps before it, as
// every edit of the page "Fragen" does: undone after it, newest first.
TEST_F(QuestionImport, AnImportOfAnotherShapeKeepsTheStepsBeforeIt)
{
    const QString path = CreateTest("lösung.bogen");
    answerer.TakeBoxes();
    // Three states follow each other here: empty, keyed and imported. The two undo steps must pass
    // through them backwards.
    const model::ExamDefinition empty = store::ExamFile::Open(path).Definition();
    Type(QStringLiteral("EdLoesung1"), QStringLiteral("B"));
    const model::ExamDefinition keyed = store::ExamFile::Open(path).Definition();
    // Without a real difference between the two states the undo checks below would hold even if
    // typing the key had stored nothing.
    ASSERT_NE(keyed.key, empty.key);

    answerer.PressNext({QStringLiteral("Ersetzen")});
    Import(DataPath("chemie.xml"));
    answerer.TakeBoxes();
    // Makes sure that the case is the one meant: if the import left the shapes equal, the test
    // would say nothing about steps kept across a change of shape.
    ASSERT_NE(model::QuestionShapes(window->Document()->Definition()), model::QuestionShapes(keyed));

    Action("ActRueckgaengig")->trigger();
    EXPECT_EQ(store::ExamFile::Open(path).Definition(), keyed);
    ASSERT_TRUE(Action("ActRueckgaengig")->isEnabled()) << "the key's step is still there";
    Action("ActRueckgaengig")->trigger();
    EXPECT_EQ(store::ExamFile::Open(path).Definition(), empty);
    // The first redo brings back the key B, the second the import, so the questions of the file
    // are stored again at the end.
    Action("ActWiederholen")->trigger();
    Action("ActWiederholen")->trigger();
    EXPECT_EQ(Stored(), QuestionsOf(DataPath("chemie.xml")));
    EXPECT_TRUE(answerer.TakeBoxes().empty());
}

// Datei → Fragen exportieren …: what the test holds, as Moodle XML or GIFT
// by the name chosen, read back the same; a test without texts is refused
// with its reason and nothing is written.
TEST_F(QuestionImport, TheQuestionsGoToMoodleAsXmlOrGift)
{
    CreateTest("export.bogen");
    answerer.TakeBoxes();
    // The test still has its bare questions here, so the export must stop at question 1.
    questionsExportPath = FilePath("ohne Text.xml");
    Action("ActFragenExportieren")->trigger();
    auto boxes = answerer.TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    // Only the part before " Moodle" is compared; the rest of the sentence is left open.
    EXPECT_EQ(boxes[0].text.left(boxes[0].text.indexOf(QStringLiteral(" Moodle"))),
              QStringLiteral("„%1“ wurde nicht geschrieben: Frage 1 hat keinen Text oder eine Antwort ohne Text;")
                  .arg(questionsExportPath));
    EXPECT_FALSE(QFile::exists(questionsExportPath));
    EXPECT_EQ(QFileInfo(suggestedPaths.last()).fileName(), QStringLiteral("export.xml")) << "named after the title";

    answerer.PressNext({QStringLiteral("Ersetzen")});
    Import(DataPath("chemie.xml"));
    answerer.TakeBoxes();
    // The same questions go out twice and only the ending of the chosen name decides the format.
    for (const char* name : {"nach Moodle.xml", "nach Moodle.gift"}) {
        SCOPED_TRACE(name);
        questionsExportPath = FilePath(QString::fromUtf8(name));
        Action("ActFragenExportieren")->trigger();
        EXPECT_TRUE(answerer.TakeBoxes().empty());
        const auto format = questionfiles::FormatOfPath(questionsExportPath);
        ASSERT_TRUE(format);
        const std::vector<model::Question> back =
            questionfiles::ReadQuestionFile(questionsExportPath, *format).questions;
        // XML must bring back equal questions in full. For GIFT only the number of questions and
        // the right options of each are compared.
        if (*format == questionfiles::QuestionFileFormat::MoodleXml) {
            EXPECT_EQ(back, Stored());
        } else {
            // Fatal, because the loop indexes both lists with the same i.
            ASSERT_EQ(back.size(), Stored().size());
            for (std::size_t i = 0; i < back.size(); ++i)
                EXPECT_EQ(back[i].RightOptions(), Stored()[i].RightOptions());
        }
    }
    // The status bar shows the message of the last export, which is the GIFT file because it comes
    // second in the list.
    EXPECT_EQ(window->statusBar()->currentMessage(),
              QStringLiteral("Gespeichert: 3 Fragen als GIFT in „nach Moodle.gift“."));
}

TEST_F(QuestionImport, ARefusedFileChangesNothingAndSaysWhy)
{
    const QString path = CreateTest("kaputt.bogen");
    answerer.TakeBoxes();
    // Takes the full mark from the right answer "pH 2", so that question 3 has no right answer
    // left. The searched text must match the data file exactly, line break and indentation
    // included; otherwise nothing is replaced and the import meets an intact file.
    QByteArray broken = Bytes(DataPath("chemie.xml"));
    broken.replace("<answer fraction=\"100\" format=\"html\">\n      <text>pH 2",
                   "<answer fraction=\"0\" format=\"html\">\n      <text>pH 2");
    const QString file = FilePath("ohne Lösung.xml");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(broken);
    // Closing flushes the bytes to disk before the import reads the file.
    out.close();
    const QByteArray before = Bytes(path);

    Import(file);
    const auto boxes = answerer.TakeBoxes();
    // One box only: the file is refused before the teacher is asked where its questions should go.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("Frage 3 „pH-Wert“"))) << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("Keine Antwort ist als richtig markiert")));
    EXPECT_TRUE(boxes[0].text.endsWith(QStringLiteral("der Test ist unverändert.")));
    EXPECT_EQ(Bytes(path), before);

    // Cancelled at the question: nothing either.
    answerer.PressNext({QStringLiteral("Abbrechen")});
    Import(DataPath("chemie.xml"));
    // Only the question itself was shown; after a cancel there is no report of skipped questions.
    EXPECT_EQ(answerer.TakeBoxes().size(), 1u);
    EXPECT_EQ(Bytes(path), before);
}

// New questions move the boxes of sheets already printed: asked about
// first, as every other change of the layout.
TEST_F(QuestionImport, AnImportIntoAPrintedTestIsAskedAboutFirst)
{
    const QString path = CreateTest("gedruckt.bogen");
    answerer.TakeBoxes();
    // Recorded before the bytes are taken, so that the comparison below covers the import alone.
    window->Document()->File().RecordSheetsWritten(model::SheetKind::NumberedCopies);
    const QByteArray before = Bytes(path);
    // Answers are used in the order of the boxes: the placement is chosen first, then the warning
    // about printed sheets is cancelled. The cancel must also undo the choice made before it.
    answerer.PressNext({QStringLiteral("Anfügen"), QStringLiteral("Abbrechen")});
    Import(DataPath("chemie.xml"));
    auto boxes = answerer.TakeBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[1].text.startsWith("Die Bögen dieses Tests sind schon gedruckt oder als PDF gespeichert. Nach "
                                         "dieser Änderung passen sie nicht mehr"))
        << boxes[1].text.toStdString();
    EXPECT_EQ(Bytes(path), before);

    answerer.PressNext({QStringLiteral("Ersetzen")}); // and OK to the printed sheets
    Import(DataPath("chemie.xml"));
    boxes = answerer.TakeBoxes();
    ASSERT_EQ(boxes.size(), 3u) << "placement, printed sheets, what was skipped";
    EXPECT_EQ(Stored(), QuestionsOf(DataPath("chemie.xml")));
}

} // namespace
} // namespace boegen::window::testing
