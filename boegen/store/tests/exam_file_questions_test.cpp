// The questions' texts in the test file: stored beside the answer key,
// which stays the one source of what is right; changed question by
// question, each change undone by its counterpart; refused whole.

#include "store_test_support.h"

#include "model/rich_text.h"

#include <functional>

namespace boegen::store::testing {
namespace {

// The image bytes for all stored pictures here: used once as they are and once with a byte
// appended, so the two images of one question differ and a swap of their data would show in a
// comparison.
const QByteArray kPng = QByteArray::fromBase64(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==");

// Everything in the question follows from `number`, so two calls with the same arguments compare
// equal and a test can build its expectation anew instead of keeping a copy. The right option is
// number % optionCount: Texted(2) has C right, Texted(4) has A. With SeveralRight the next option
// is right too, wrapping at the end: Texted(2, 3, SeveralRight) has C and A.
model::Question Texted(int number, int optionCount = 4, model::AnswerMode mode = model::AnswerMode::OneRight)
{
    // The last argument is the set of right options; it starts empty because rightness is set
    // below.
    model::Question question = model::BareQuestion(optionCount, mode, 0);
    question.title = QStringLiteral("Frage Nr. %1").arg(number);
    // Markup and non-ASCII letters go through storage and back. The text has to be in the stored
    // form already, since SetQuestion refuses any other, as the row with a raw <p> shows.
    question.text = QStringLiteral("Was gilt für <b>Nummer %1</b>? Größe: x<sup>2</sup>").arg(number);
    for (int i = 0; i < optionCount; ++i)
        question.options[static_cast<std::size_t>(i)].text = QStringLiteral("Antwort %1.%2 – äöü").arg(number).arg(i);
    question.options[static_cast<std::size_t>(number % optionCount)].right = true;
    if (mode == model::AnswerMode::SeveralRight)
        question.options[static_cast<std::size_t>((number + 1) % optionCount)].right = true;
    return question;
}

// Adds to a plain question the parts that are easily lost in storage: images, a table, weights,
// the order flag and a note. It writes to options 1 to 3, so it relies on the default of four
// options.
model::Question WithImageAndWeights(int number)
{
    model::Question question = Texted(number);
    // Both names are referenced by an img below, one from the question's text and one from option
    // C. The names must match the src exactly, including the space: a reference without its image
    // makes the file refuse to open.
    question.images = {{QStringLiteral("zelle 1.png"), kPng}, {QStringLiteral("kern.png"), kPng + "x"}};
    question.text += QStringLiteral("<br><img src=\"zelle 1.png\" alt=\"Zelle\" width=\"120\">");
    question.options[2].text = QStringLiteral("<table><tr><td>Kern</td><td><img src=\"kern.png\"></td></tr></table>");
    // B and D are the wrong options when number is 2, where C is right. Their weights of 50 and
    // -25 therefore belong to that key only, which the test of a changed key relies on.
    question.options[1].fraction = 50.0;
    question.options[3].fraction = -25.0;
    question.keepOptionOrder = true;
    question.note = QStringLiteral("$course$/top/Biologie/Zellen");
    return question;
}

// Questions are numbered from 1 and number 2 is the rich one, so it stands at index 1. Bank(5) has
// the right options B, C, D, A, B, that is the key 0b0010, 0b0100, 0b1000, 0b0001, 0b0010.
std::vector<model::Question> Bank(int count)
{
    std::vector<model::Question> questions;
    for (int i = 1; i <= count; ++i)
        questions.push_back(i == 2 ? WithImageAndWeights(i) : Texted(i));
    return questions;
}

// Gives each test a fresh file holding Bank(5), so tests can name questions and options by their
// known content.
class QuestionStore : public StoreTest {
protected:
    ExamFile NewFile(const QString& name = QStringLiteral("fragen.bogen"))
    {
        // The definition is made for 3 questions while Bank(5) brings five. The questions decide:
        // the first test expects a count of 5, their key and the default grades for 5.
        model::ExamDefinition definition =
            model::NewExamDefinition(QStringLiteral("Zellen"), 3, 4, model::AnswerMode::OneRight);
        return ExamFile::Create(PathOf(name), definition, model::SheetKind::NumberedCopies, Bank(5));
    }
};

TEST_F(QuestionStore, TextsImagesWeightsAndOrderFlagComeBackAfterReopeningWithTheKeyAsTheirRightness)
{
    const std::vector<model::Question> bank = Bank(5);
    {
        // The writing object ends with this block, so what is compared afterwards can come only
        // from the file on disk.
        ExamFile file = NewFile();
        EXPECT_EQ(file.Questions(), bank);
    }
    const ExamFile file = ExamFile::Open(PathOf("fragen.bogen"), ExamFile::OpenMode::ReadOnly);
    const model::ExamDefinition definition = file.Definition();
    EXPECT_EQ(definition.questionCount, 5);
    EXPECT_EQ(definition.grades, model::DefaultGrades(5));
    ASSERT_EQ(definition.key.size(), bank.size());
    // The key is not given to Create separately; each entry has to equal the set of options marked
    // right in the question at the same index.
    for (std::size_t i = 0; i < bank.size(); ++i)
        EXPECT_EQ(definition.key[i], bank[i].RightOptions()) << "question " << i + 1;
    EXPECT_EQ(file.Questions(), bank);
    EXPECT_TRUE(file.HasQuestionTexts());
    EXPECT_EQ(file.QuestionAt(2), bank[1]);

    // Reading without image data still yields the list of images with their names; just the bytes
    // are empty. A caller must not take such a question for a complete one and store it again.
    const std::vector<model::Question> withoutImages = file.Questions(ExamFile::QuestionImages::Left);
    ASSERT_EQ(withoutImages[1].images.size(), 2u);
    EXPECT_EQ(withoutImages[1].images[0].name, QStringLiteral("zelle 1.png"));
    EXPECT_TRUE(withoutImages[1].images[0].data.isEmpty());
    EXPECT_EQ(withoutImages[1].text, bank[1].text);
}

TEST_F(QuestionStore, ATestWithoutTextsHasBareQuestionsAndAKeyChangeIsTheirRightness)
{
    // Created from a definition alone: 12 questions with 5 options and no texts. Questions() still
    // returns one entry for each, with its rightness filled from the key.
    ExamFile file = ExamFile::Create(PathOf("bloss.bogen"), FullDefinition(model::AnswerMode::SeveralRight));
    EXPECT_FALSE(file.HasQuestionTexts());
    const std::vector<model::Question> questions = file.Questions();
    ASSERT_EQ(questions.size(), 12u);
    for (std::size_t i = 0; i < questions.size(); ++i) {
        EXPECT_FALSE(questions[i].HasTexts());
        EXPECT_EQ(questions[i].options.size(), 5u);
        EXPECT_EQ(questions[i].RightOptions(), file.Definition().key[i]);
    }

    ExamFile texted = NewFile();
    // Question 2 had C right (0b0100); this makes D the right one without touching texts or
    // weights.
    texted.SetKeyOf(2, 0b1000); // the key grid is the source of rightness
    const model::Question second = texted.QuestionAt(2);
    EXPECT_EQ(second.RightOptions(), 0b1000);
    EXPECT_EQ(second.text, WithImageAndWeights(2).text);
    // The stored weights were those of C right: Moodle gets the program's own.
    EXPECT_FALSE(model::StoredFractionsAgree(second));
    // The stored weights are B 50 and D -25. With D now right they contradict the key, so B counts
    // 0 instead of 50 and D 100 instead of -25.
    EXPECT_DOUBLE_EQ(model::MoodleFraction(second, 1), 0.0);
    EXPECT_DOUBLE_EQ(model::MoodleFraction(second, 3), 100.0);
}

// Runs every step on the same open file. An undo has to restore the start completely, since the
// next step begins from its result and is compared with the same `start`.
TEST_F(QuestionStore, EachChangeIsUndoneByItsCounterpart)
{
    ExamFile file = NewFile();
    model::GradeTable own = file.Definition().grades;
    own[0].minimumPoints = 4.5;
    file.SetGrades(own);
    const std::vector<model::Question> start = file.Questions();
    const model::ExamDefinition startDefinition = file.Definition();

    // `what` names the step in a failure message; `undo` is called on the file right after
    // `change`.
    struct Step {
        const char* what;
        std::function<void(ExamFile&)> change;
        std::function<void(ExamFile&)> undo;
    };
    // Built in a lambda so that it can be const. Texted(9) has B right, and its content differs
    // from every question of the bank.
    const model::Question changed = [] {
        model::Question q = Texted(9);
        q.text = QStringLiteral("Geändert mit <i>Tippfehler</i>");
        return q;
    }();
    // Question positions count from 1, option positions from 0: MoveOption(2, 3, 0) takes option D
    // of question 2 to the place of A. Inserting at 6 is allowed with five questions and means the
    // end. The import leaves a single question with three options, so its undo has to bring back
    // the question count and the option count. The lambdas hold references to `changed` and
    // `start`, which outlive the loop.
    const std::vector<Step> steps = {
        {"set", [&](ExamFile& f) { f.SetQuestion(2, changed); }, [&](ExamFile& f) { f.SetQuestion(2, start[1]); }},
        {"insert first", [&](ExamFile& f) { f.InsertQuestion(1, changed); }, [](ExamFile& f) { f.RemoveQuestion(1); }},
        {"insert last", [&](ExamFile& f) { f.InsertQuestion(6, changed); }, [](ExamFile& f) { f.RemoveQuestion(6); }},
        {"remove", [](ExamFile& f) { f.RemoveQuestion(2); }, [&](ExamFile& f) { f.InsertQuestion(2, start[1]); }},
        {"move down", [](ExamFile& f) { f.MoveQuestion(1, 4); }, [](ExamFile& f) { f.MoveQuestion(4, 1); }},
        {"move up", [](ExamFile& f) { f.MoveQuestion(5, 2); }, [](ExamFile& f) { f.MoveQuestion(2, 5); }},
        {"move an option", [](ExamFile& f) { f.MoveOption(2, 3, 0); }, [](ExamFile& f) { f.MoveOption(2, 0, 3); }},
        {"import", [](ExamFile& f) { f.ImportQuestions({Texted(7, 3)}, ExamFile::QuestionPlacement::Replace); },
         [&](ExamFile& f) { f.SetQuestions(start); }},
    };
    for (const Step& step : steps) {
        step.change(file);
        // Without this check a change that does nothing would pass, because its undo would then
        // find the start as well.
        EXPECT_NE(file.Questions(), start) << step.what;
        // Holds in the changed state too, whatever the new count: the loop takes its length from
        // the present key.
        for (std::size_t i = 0; i < file.Definition().key.size(); ++i)
            EXPECT_EQ(file.Definition().key[i], file.Questions()[i].RightOptions()) << step.what;
        step.undo(file);
        // Insert, remove and import change the number of questions and thereby scale the grade
        // table, and scaling back need not give the old minimum of 4.5. The table is set again
        // before the whole definition is compared.
        file.SetGrades(own);
        EXPECT_EQ(file.Questions(), start) << step.what;
        EXPECT_EQ(file.Definition(), startDefinition) << step.what;
        // Opened while `file` is still open, so the undo must already be in the file and not just
        // in the object.
        const ExamFile reopened = ExamFile::Open(PathOf("fragen.bogen"), ExamFile::OpenMode::ReadOnly);
        EXPECT_EQ(reopened.Questions(), start) << step.what;
    }
    // An option takes its text, rightness and grade along; the key follows.
    file.MoveOption(2, 1, 3);
    // Moving B to the last place shifts C and D up: A B C D becomes A C D B. The right option C
    // goes from index 2 to 1, so the key entry turns from 0b0100 into 0b0010.
    const model::Question second = file.QuestionAt(2);
    EXPECT_EQ(second.options[3], start[1].options[1]);
    EXPECT_EQ(second.options[1], start[1].options[2]);
    EXPECT_EQ(second.options[2], start[1].options[3]);
    EXPECT_EQ(file.Definition().key[1], second.RightOptions());
    // Puts B back, since the comparison after the next move expects question 2 as in `start`.
    file.MoveOption(2, 3, 1);
    // Moving question 1 to 3 puts 2 and 3 before it.
    file.MoveQuestion(1, 3);
    const std::vector<model::Question> moved = file.Questions();
    EXPECT_EQ(moved[0], start[1]);
    EXPECT_EQ(moved[1], start[2]);
    EXPECT_EQ(moved[2], start[0]);
}

// The undo of a new count of questions brings the grade table back with the
// questions, in one transaction: a table that does not fit refuses both.
TEST_F(QuestionStore, AnUndoOfANewCountTakesTheGradeTableBeforeInTheSameChange)
{
    ExamFile file = NewFile();
    model::GradeTable own = file.Definition().grades;
    own[0].minimumPoints = 4.5; // scaling to 6 questions and back would not give it
    file.SetGrades(own);
    const std::vector<model::Question> start = file.Questions();
    const model::ExamDefinition startDefinition = file.Definition();
    const model::Question added = Texted(9);

    // Each undo passes `own` along with the questions. Unlike in the test above, no SetGrades
    // follows, so the definition must be right after the single call.
    const struct {
        const char* what;
        std::function<void(ExamFile&)> change;
        std::function<void(ExamFile&)> undo;
    } steps[] = {
        {"insert", [&](ExamFile& f) { f.InsertQuestion(3, added); }, [&](ExamFile& f) { f.RemoveQuestion(3, own); }},
        {"remove", [](ExamFile& f) { f.RemoveQuestion(2); }, [&](ExamFile& f) { f.InsertQuestion(2, start[1], own); }},
        {"import", [](ExamFile& f) { f.ImportQuestions({Texted(7, 3)}, ExamFile::QuestionPlacement::Replace); },
         [&](ExamFile& f) { f.SetQuestions(start, own); }},
    };
    for (const auto& step : steps) {
        step.change(file);
        // Shows that the change really altered the table; otherwise the undo would have nothing to
        // bring back and the check below would prove little.
        EXPECT_NE(file.Definition().grades, own) << step.what << ": scaled to the new count";
        step.undo(file);
        EXPECT_EQ(file.Definition(), startDefinition) << step.what;
        const ExamFile reopened = ExamFile::Open(PathOf("fragen.bogen"), ExamFile::OpenMode::ReadOnly);
        EXPECT_EQ(reopened.Questions(), start) << step.what;
        EXPECT_EQ(reopened.Definition(), startDefinition) << step.what;
    }

    // 5 points for "sehr gut" cannot be had with 4 questions: nothing is removed.
    model::GradeTable tooHigh = own;
    tooHigh[0].minimumPoints = 5;
    // The table is checked against the count after the removal, 5 - 1 = 4, not against the five
    // questions the file still holds.
    EXPECT_THROW(file.RemoveQuestion(1, tooHigh), InvalidInput);
    const ExamFile reopened = ExamFile::Open(PathOf("fragen.bogen"), ExamFile::OpenMode::ReadOnly);
    EXPECT_EQ(reopened.Questions(), start);
    EXPECT_EQ(reopened.Definition(), startDefinition);
}

TEST_F(QuestionStore, ImportAppendsOrReplacesWithTheFilesOptionCountAndMode)
{
    ExamFile file = NewFile();
    // Appending keeps the five present questions and their order; the new ones follow at indexes 5
    // and 6, giving 7.
    file.ImportQuestions({Texted(11), Texted(12)}, ExamFile::QuestionPlacement::Append);
    ASSERT_EQ(file.Definition().questionCount, 7);
    EXPECT_EQ(file.Questions()[5], Texted(11));
    EXPECT_EQ(file.Questions()[0], Bank(5)[0]);

    // Three options instead of four and several right answers instead of one: number 1 has B and C
    // right, number 2 has C and A.
    const std::vector<model::Question> several = {Texted(1, 3, model::AnswerMode::SeveralRight),
                                                  Texted(2, 3, model::AnswerMode::SeveralRight)};
    // Replacing takes over the option count and the answer mode of the new questions, not just
    // their texts.
    file.ImportQuestions(several, ExamFile::QuestionPlacement::Replace);
    EXPECT_EQ(file.Definition().questionCount, 2);
    EXPECT_EQ(file.Definition().optionCount, 3);
    EXPECT_EQ(file.Definition().mode, model::AnswerMode::SeveralRight);
    EXPECT_EQ(file.Questions(), several);
    EXPECT_EQ(ExamFile::Open(PathOf("fragen.bogen")).Questions(), several) << "no rows of the old questions left";

    // Leaves one question, the former second. The next removal would leave none and is refused,
    // with that question still in place.
    file.RemoveQuestion(1);
    EXPECT_THROW(file.RemoveQuestion(1), InvalidInput) << "a test keeps one question";
    EXPECT_EQ(file.Questions(), std::vector<model::Question>{several[1]});
}

// One change that must be refused. `reasonPart` is a piece of the message the user sees, in UTF-8,
// so rewording a message means changing the row as well.
struct RefusedQuestionChange {
    const char* name;
    std::function<void(ExamFile&)> change;
    const char* reasonPart;
    bool locked; // LayoutLocked rather than plain InvalidInput
};

class QuestionRefusals : public QuestionStore, public ::testing::WithParamInterface<RefusedQuestionChange> {};

TEST_P(QuestionRefusals, LeaveTheFileUnchanged)
{
    const RefusedQuestionChange& c = GetParam();
    ExamFile file = NewFile();
    // A stored page fixes the layout of the test; rows marked `locked` need one to be refused for
    // that reason.
    if (c.locked)
        file.StorePage(SamplePage(file.Definition(), 1, 1, 0), false);
    // Taken after the page was stored, so that the comparison covers nothing but the refused
    // change.
    const QByteArray before = FileBytes(PathOf("fragen.bogen"));
    try {
        c.change(file);
        // FAIL also leaves the test, so the checks after the try block run only for a change that
        // was refused.
        FAIL() << c.name << " was taken";
    } catch (const LayoutLocked& refused) {
        // The two handlers tell the kinds of refusal apart: a row whose `locked` does not fit the
        // thrown type fails even if the wording matches.
        EXPECT_TRUE(c.locked) << refused.Message().toStdString();
        EXPECT_TRUE(refused.Message().contains(QString::fromUtf8(c.reasonPart))) << refused.Message().toStdString();
    } catch (const InvalidInput& refused) {
        EXPECT_FALSE(c.locked) << refused.Message().toStdString();
        EXPECT_TRUE(refused.Message().contains(QString::fromUtf8(c.reasonPart))) << refused.Message().toStdString();
    }
    // Comparing bytes is stricter than comparing values: a committed write that stores the same
    // values would still alter the change counter in the SQLite header.
    EXPECT_EQ(FileBytes(PathOf("fragen.bogen")), before);
    // The open object must not keep the refused change in memory either.
    EXPECT_EQ(file.Questions(), Bank(5));
}

// The rows up to "no such option" are refused without any page read; the ones after it are refused
// because of the stored page. Replacing with Bank(5) is refused although these are the very
// questions the file holds.
INSTANTIATE_TEST_SUITE_P(
    Table, QuestionRefusals,
    ::testing::Values(
        RefusedQuestionChange{"a text not in the stored form",
                              [](ExamFile& f) {
                                  // Number and title of the message come from this question, the
                                  // third one of the bank.
                                  model::Question q = Texted(3);
                                  q.text = QStringLiteral("<p>roh</p>");
                                  f.SetQuestion(3, q);
                              },
                              "Frage 3 („Frage Nr. 3“): Der Fragetext ist nicht in der gespeicherten Form", false},
        RefusedQuestionChange{"an imported question without a right answer",
                              [](ExamFile& f) {
                                  // C is the only right option of Texted(2), so clearing index 2
                                  // leaves none. The message counts within the import, hence
                                  // "Frage 2 der Datei" and not question 7 of the test.
                                  model::Question q = Texted(2);
                                  q.options[2].right = false;
                                  f.ImportQuestions({Texted(1), q}, ExamFile::QuestionPlacement::Append);
                              },
                              "Frage 2 („Frage Nr. 2“) der Datei: Keine Antwort ist als richtig markiert", false},
        RefusedQuestionChange{"more than 200 questions",
                              [](ExamFile& f) {
                                  // 5 present questions and 196 new ones make 201, one more than
                                  // allowed.
                                  f.ImportQuestions(std::vector<model::Question>(196, Texted(1)),
                                                    ExamFile::QuestionPlacement::Append);
                              },
                              "hätte der Test 201 Fragen", false},
        RefusedQuestionChange{"no such question", [](ExamFile& f) { f.MoveQuestion(1, 6); }, "Frage 6 gibt es nicht",
                              false},
        RefusedQuestionChange{"no such option", [](ExamFile& f) { f.MoveOption(2, 1, 4); },
                              "Frage 2 hat keine Antwort E; sie hat die Antworten A bis D", false},
        RefusedQuestionChange{"an option moved after reading", [](ExamFile& f) { f.MoveOption(3, 0, 1); },
                              "Frage 3, Antworten: Von diesem Test ist eine Seite schon eingelesen", true},
        RefusedQuestionChange{"options mixed or not after reading",
                              [](ExamFile& f) {
                                  // Read back from the file, so the flag is the sole difference
                                  // and must be what is refused.
                                  model::Question q = f.QuestionAt(4);
                                  q.keepOptionOrder = true;
                                  f.SetQuestion(4, q);
                              },
                              "Frage 4, „Antworten nicht mischen“", true},
        RefusedQuestionChange{"an option added after reading",
                              [](ExamFile& f) {
                                  model::Question q = f.QuestionAt(4);
                                  // A fifth option, without text: the number of options alone is
                                  // enough for the refusal.
                                  q.options.push_back({});
                                  f.SetQuestion(4, q);
                              },
                              "Antwortmöglichkeiten: Von diesem Test", true},
        RefusedQuestionChange{"insert after reading", [](ExamFile& f) { f.InsertQuestion(1, Texted(1)); },
                              "schon eingelesen", true},
        RefusedQuestionChange{"remove after reading", [](ExamFile& f) { f.RemoveQuestion(5); }, "schon eingelesen",
                              true},
        RefusedQuestionChange{"move after reading", [](ExamFile& f) { f.MoveQuestion(1, 2); }, "in dieser Reihenfolge",
                              true},
        RefusedQuestionChange{"replace after reading",
                              [](ExamFile& f) { f.ImportQuestions(Bank(5), ExamFile::QuestionPlacement::Replace); },
                              "lassen sich nicht ersetzen", true},
        RefusedQuestionChange{"append after reading",
                              [](ExamFile& f) { f.ImportQuestions(Bank(1), ExamFile::QuestionPlacement::Append); },
                              "schon eingelesen", true}),
    [](const ::testing::TestParamInfo<RefusedQuestionChange>& row) {
        // GoogleTest accepts only letters, digits and underscores in test names: "no such option"
        // becomes "no_such_option". Row names have to stay distinct after this replacement.
        std::string name = row.param.name;
        for (char& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// Imports questions that differ among themselves in option count and mode, and compares with a
// definition built by hand through SetQuestionShapes.
TEST_F(QuestionStore, QuestionsOfTheirOwnSizeAndKindGiveTheTestTheirShapes)
{
    ExamFile file = NewFile();
    // Right are B of three options, C and D of five, and D of four: the key 0b010, 0b01100,
    // 0b1000.
    const std::vector<model::Question> mixed = {Texted(1, 3), Texted(2, 5, model::AnswerMode::SeveralRight),
                                                Texted(3, 4)};
    // Starts from the present definition, because replacing the questions changes shapes, key and
    // grades but leaves the rest, such as the title.
    model::ExamDefinition expected = file.Definition();
    model::SetQuestionShapes(
        expected,
        {{3, model::AnswerMode::OneRight}, {5, model::AnswerMode::SeveralRight}, {4, model::AnswerMode::OneRight}});
    expected.key = {mixed[0].RightOptions(), mixed[1].RightOptions(), mixed[2].RightOptions()};
    expected.grades = model::DefaultGrades(3);
    // An empty message means that the definition keeps the rules. Stops here otherwise, as a
    // comparison with an invalid expectation would say nothing.
    ASSERT_EQ(model::CheckDefinition(expected), QString());
    file.ImportQuestions(mixed, ExamFile::QuestionPlacement::Replace);
    EXPECT_EQ(file.Definition(), expected);
    EXPECT_EQ(ExamFile::Open(PathOf("fragen.bogen")).Questions(), mixed);
}

TEST_F(QuestionStore, AfterReadingTyposAndTheKeyMayStillChange)
{
    ExamFile file = NewFile();
    file.StorePage(SamplePage(file.Definition(), 1, 1, 0), false);
    // Question 4 has A right. The correction changes a text and moves rightness to B, so its key
    // entry goes from 0b0001 to 0b0010, while option count, order and the mixing flag stay as they
    // were.
    model::Question fixed = file.QuestionAt(4);
    fixed.options[1].text = QStringLiteral("ohne Tippfehler");
    // Cleared first, because the question allows one right option and A would otherwise remain
    // right beside B.
    for (model::QuestionOption& option : fixed.options)
        option.right = false;
    fixed.options[1].right = true;
    file.SetQuestion(4, fixed);
    EXPECT_EQ(file.QuestionAt(4), fixed);
    EXPECT_EQ(file.Definition().key[3], 0b0010);
}

TEST_F(QuestionStore, FewerOptionsOrQuestionsDropTheirTexts)
{
    ExamFile file = NewFile();
    // Drops option D of each question, then questions 3 to 5. The first three options of question
    // 2 must survive both, including C with its table and image.
    file.SetOptionCount(3);
    file.SetQuestionCount(2);
    const ExamFile reopened = ExamFile::Open(PathOf("fragen.bogen"), ExamFile::OpenMode::ReadOnly);
    const std::vector<model::Question> questions = reopened.Questions();
    ASSERT_EQ(questions.size(), 2u);
    ASSERT_EQ(questions[1].options.size(), 3u);
    EXPECT_EQ(questions[1].options[2].text, WithImageAndWeights(2).options[2].text);
    EXPECT_EQ(questions[1].text, WithImageAndWeights(2).text);

    // A question whose only text was that of a dropped option has none left.
    model::Question onlyLast = model::BareQuestion(3, model::AnswerMode::OneRight, 0b001);
    onlyLast.options[2].text = QStringLiteral("nur C");
    // A stays right, so the question remains valid when C and its text are dropped below.
    file.SetQuestion(1, onlyLast);
    file.SetOptionCount(2);
    EXPECT_FALSE(ExamFile::Open(PathOf("fragen.bogen")).Questions()[0].HasTexts());
}

// `sql` changes a finished file without going through ExamFile, and `reasonPart` names the spot
// the message must point to.
struct ForgedRow {
    const char* name;
    const char* sql;
    const char* reasonPart;
};

class ForgedQuestionRows : public QuestionStore, public ::testing::WithParamInterface<ForgedRow> {};

TEST_P(ForgedQuestionRows, AreRefusedOnOpening)
{
    {
        // The object is a temporary and gone at the end of the statement, so the file is closed
        // before the SQL runs on it.
        NewFile();
    }
    // The result is still a sound SQLite database. Only the store's own checks on the rows can
    // find what is wrong with it.
    RunOnFile(PathOf("fragen.bogen"), {QString::fromUtf8(GetParam().sql)});
    try {
        ExamFile::Open(PathOf("fragen.bogen"), ExamFile::OpenMode::ReadOnly);
        FAIL() << GetParam().name << " opened";
    } catch (const ExamFileError& refused) {
        EXPECT_TRUE(refused.Message().contains(QStringLiteral("beschädigt"))) << refused.Message().toStdString();
        EXPECT_TRUE(refused.Message().contains(QString::fromUtf8(GetParam().reasonPart)))
            << refused.Message().toStdString();
    }
}

// The file has five questions with four options, so question 9 and option index 7 lie outside; the
// message counts options from 1 and says 8. kern.png is used by option C of question 2, so it may
// be neither missing nor empty. The row names are valid test names already and are used unchanged.
INSTANTIATE_TEST_SUITE_P(
    Table, ForgedQuestionRows,
    ::testing::Values(
        ForgedRow{"text_of_a_question_beyond", "INSERT INTO question_texts VALUES (9, '', 'x', 0, '')", "Frage 9"},
        ForgedRow{"option_beyond", "INSERT INTO option_texts VALUES (1, 7, 'x', NULL)", "Antwort 8"},
        ForgedRow{"option_without_question", "DELETE FROM question_texts WHERE question = 3",
                  "Antworttexte ohne Fragetext"},
        ForgedRow{"raw_html", "UPDATE question_texts SET text = '<p>x</p>' WHERE question = 1", "gespeicherten Form"},
        ForgedRow{"image_gone", "DELETE FROM question_images WHERE name = 'kern.png'", "kern.png"},
        ForgedRow{"empty_image", "UPDATE question_images SET data = X'' WHERE name = 'kern.png'", "kern.png"}),
    [](const ::testing::TestParamInfo<ForgedRow>& row) { return std::string(row.param.name); });

} // namespace
} // namespace boegen::store::testing
