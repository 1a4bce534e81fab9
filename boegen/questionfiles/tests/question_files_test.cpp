// The three question files written for this test hold the same questions
// (a Moodle XML export, a GIFT file with every syntax, a spreadsheet
// table); each bad input is refused whole with its kind and reason.

#include "questionfiles/gift_writer.h"
#include "questionfiles/moodle_xml_writer.h"
#include "questionfiles/question_file.h"
#include "questionfiles/question_file_error.h"

#include "model/rich_text.h"
#include "testing/model_printing.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace boegen::questionfiles {
namespace {

// The image bytes that the picture question must hold after reading. They have to match the image
// embedded in the data files byte for byte, so replacing it there means replacing it here too.
const QByteArray kPng = QByteArray::fromBase64(
    "iVBORw0KGgoAAAANSUhEUgAAAAQAAAADCAIAAAA7ljmRAAAAE0lEQVR4nGP4z8DAAMZAwICTAwBC8hHvOAjORwAAAABJRU5ErkJggg==");

// QUESTION_FILES_DATA must be a string literal, as it is joined with "/" at compile time. EXPECT
// is used because gtest's ASSERT macros need a void function; when the file is missing, the test
// is already marked as failed and goes on with empty bytes.
QByteArray DataFile(const char* name)
{
    QFile file(QStringLiteral(QUESTION_FILES_DATA "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// The file name is fixed, and the test of the bad inputs looks for „fragen“ in each message, so
// the two must change together.
QuestionFileReading Parse(const QByteArray& bytes, QuestionFileFormat format)
{
    return ParseQuestionFile(bytes, QStringLiteral("fragen"), format);
}

// The questions of biologie.xml as they must be read, written out by hand.
std::vector<model::Question> ExpectedBank()
{
    const QString category = QStringLiteral("$course$/top/Biologie 7");
    // Takes right and fraction separately, since an answer with part of the points has a fraction
    // above 0 and still counts as wrong.
    const auto option = [](const char* text, bool right, double fraction) {
        return model::QuestionOption{QString::fromUtf8(text), right, fraction};
    };
    // No mode is set here or for the picture and the signs question; they rely on the default of
    // model::Question. Only gases sets SeveralRight.
    model::Question nucleus;
    nucleus.title = QStringLiteral("Zellkern");
    nucleus.text = QStringLiteral("Welche <b>Organelle</b> enthält die Erbinformation?");
    nucleus.options = {option("Ribosom", false, 0), option("Zellkern", true, 100), option("Vakuole", false, 0),
                       option("Mitochondrium", false, 0)};
    nucleus.note = category;

    // The two right answers share the full 100 with 50 each and the two wrong ones take off 50
    // each, so ticking all four comes to 0.
    model::Question gases;
    gases.title = QStringLiteral("Gase");
    gases.text = QStringLiteral("Welche Stoffe sind bei 20 °C gasförmig?<br>Mehrere Antworten sind möglich.");
    gases.mode = model::AnswerMode::SeveralRight;
    gases.options = {option("Sauerstoff (O<sub>2</sub>)", true, 50), option("Wasser", false, -50),
                     option("Stickstoff", true, 50), option("Eisen", false, -50)};
    gases.note = category;

    // The src in the text and the name in images must be the same string. biologie.xml refers to
    // the image as zelle%20klein.png, so this also expects the percent encoding to be undone.
    model::Question picture;
    picture.title = QStringLiteral("Größe der Zelle");
    picture.text = QStringLiteral("Was zeigt das Bild? Übergänge beachten.<br><img src=\"zelle klein.png\" "
                                  "alt=\"Ausschnitt\" width=\"120\" height=\"90\">");
    picture.options = {option("Eine Zelle", true, 100), option("Ein Atom", false, 0), option("Ein Planet", false, 0)};
    picture.images = {{QStringLiteral("zelle klein.png"), kPng}};
    picture.note = category;

    // Text and answers are full of characters that have a meaning in GIFT (= ~ # : { }), so this
    // question shows whether they survive escaping and unescaping.
    model::Question signs;
    signs.title = QStringLiteral("Zeichen");
    signs.text = QStringLiteral("Stimmt 1 + 1 = 2 {wahr}: ~ # ?");
    signs.options = {option("Ja: = ist gleich", true, 100), option("Nein {nie}", false, 0)};
    signs.note = category;
    return {nucleus, gases, picture, signs};
}

// GIFT carries an image in its text, without a file name.
std::vector<model::Question> WithImagesNamed(std::vector<model::Question> questions, const QString& from,
                                             const QString& to)
{
    // The vector is taken by value, so the caller's questions stay as they are. Name and src
    // change together, since the text finds its image by that name. The search includes src= and
    // both quotes, which leaves the same words in an alt text or elsewhere alone.
    for (model::Question& question : questions) {
        for (model::QuestionImage& image : question.images) {
            if (image.name == from)
                image.name = to;
        }
        question.text.replace(QStringLiteral("src=\"%1\"").arg(from), QStringLiteral("src=\"%1\"").arg(to));
    }
    return questions;
}

// The line in the skipped text and the question number in the note depend on the layout of
// biologie.xml; moving questions or adding lines there means adjusting them here.
TEST(QuestionFiles, TheMoodleExportIsReadWithTextsImagesWeightsCategoryAndTheOtherTypeNamed)
{
    const QuestionFileReading reading = Parse(DataFile("biologie.xml"), QuestionFileFormat::MoodleXml);
    EXPECT_EQ(reading.questions, ExpectedBank());
    // ASSERT ends the test at this point, before [0] would index an empty vector.
    ASSERT_EQ(reading.skipped.size(), 1u);
    EXPECT_EQ(reading.skipped[0].kind, QStringLiteral("Wahr/Falsch"));
    EXPECT_EQ(reading.skipped[0].title, QStringLiteral("Erde rund"));
    EXPECT_EQ(SkippedText(reading.skipped).toStdString(),
              "1 Frage anderer Art übersprungen: Wahr/Falsch „Erde rund“ (Zeile 87).");
    // Moodle's 2 points for the gases question are said, not silently dropped.
    ASSERT_EQ(reading.notes.size(), 1u);
    EXPECT_TRUE(reading.notes[0].contains(QStringLiteral("Frage 2: 2"))) << reading.notes[0].toStdString();
}

// Moodle gives part of the points to an answer of a one-right question;
// here it counts as wrong, and both readers say so.
TEST(QuestionFiles, PartOfThePointsForAWrongAnswerIsSaidInMoodleXmlAndGiftAlike)
{
    // The same two questions in both formats. The first has one right answer and two wrong ones
    // with part of the points; the second spreads its points over two right answers (50 + 50) and
    // takes off 100 for the wrong one.
    const QByteArray gift = "::Heimat::Woher? {~Jerusalem ~%25%Bethlehem ~%50%Galiläa =Nazareth}\n\n"
                            "::Gerade::Welche sind gerade? {~%50%zwei ~%50%vier ~%-100%drei}\n";
    const QByteArray xml =
        "<quiz><question type=\"multichoice\"><name><text>Heimat</text></name><questiontext><text>Woher?</text>"
        "</questiontext><single>true</single><answer fraction=\"0\"><text>Jerusalem</text></answer>"
        "<answer fraction=\"25\"><text>Bethlehem</text></answer><answer fraction=\"50\"><text>Galiläa</text>"
        "</answer><answer fraction=\"100\"><text>Nazareth</text></answer></question>"
        "<question type=\"multichoice\"><name><text>Gerade</text></name><questiontext><text>Welche sind "
        "gerade?</text></questiontext><single>false</single><answer fraction=\"50\"><text>zwei</text></answer>"
        "<answer fraction=\"50\"><text>vier</text></answer><answer fraction=\"-100\"><text>drei</text></answer>"
        "</question></quiz>";
    for (const auto& [bytes, format] :
         {std::pair{gift, QuestionFileFormat::Gift}, std::pair{xml, QuestionFileFormat::MoodleXml}}) {
        const QuestionFileReading reading = Parse(bytes, format);
        ASSERT_EQ(reading.questions.size(), 2u);
        // Bit i stands for option i, so 0b1000 is the fourth answer, Nazareth, alone; 25 % and 50
        // % do not make an answer right.
        EXPECT_EQ(reading.questions[0].RightOptions(), 0b1000);
        EXPECT_EQ(reading.questions[0].options[2].fraction, 50.0) << "kept for Moodle";
        ASSERT_EQ(reading.notes.size(), 1u) << "the several-right question's weights are its own";
        EXPECT_EQ(reading.notes[0].toStdString(),
                  "Teilpunkte für halb richtige Antworten (Frage 1 B: 25 %, Frage 1 C: 50 %) gibt es hier nicht: Die "
                  "Antwort zählt als falsch; ihre Bewertung bleibt für Moodle gespeichert.");
    }
}

struct GiftVariant {
    const char* name;
    bool byteOrderMark;
    bool crlf;
};

class GiftFile : public ::testing::TestWithParam<GiftVariant> {};

TEST_P(GiftFile, WithEverySyntaxGivesTheSameQuestionsAsTheMoodleExport)
{
    QByteArray bytes = DataFile("biologie.gift");
    if (GetParam().crlf)
        bytes.replace("\n", "\r\n");
    if (GetParam().byteOrderMark)
        bytes.prepend("\xEF\xBB\xBF");
    const QuestionFileReading reading = Parse(bytes, QuestionFileFormat::Gift);
    EXPECT_EQ(reading.questions,
              WithImagesNamed(ExpectedBank(), QStringLiteral("zelle klein.png"), QStringLiteral("bild.png")));
    ASSERT_EQ(reading.skipped.size(), 1u);
    EXPECT_EQ(reading.skipped[0].kind, QStringLiteral("Wahr/Falsch"));
    EXPECT_EQ(reading.skipped[0].line, 21);
}

// The second row combines both changes. The names become part of the test names, so they must
// differ and consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Variants, GiftFile,
                         ::testing::Values(GiftVariant{"Utf8", false, false}, GiftVariant{"BomAndCrlf", true, true}),
                         [](const ::testing::TestParamInfo<GiftVariant>& row) { return std::string(row.param.name); });

// A text as a spreadsheet cell holds it: no formats, no images.
std::string Unformatted(const QString& richText)
{
    // The sub tags are taken out before PlainTextOf is called, so that "O<sub>2</sub>" becomes
    // "O2", as it is typed in a cell. The image line is removed afterwards, because PlainTextOf
    // puts it there; its wording holds the alt text of the picture in ExpectedBank and has to
    // follow it.
    return model::PlainTextOf(QString(richText).remove(QStringLiteral("<sub>")).remove(QStringLiteral("</sub>")))
        .remove(QStringLiteral("\n[Bild: Ausschnitt]"))
        .toStdString();
}

TEST(QuestionFiles, TheSpreadsheetTableGivesTheSameQuestionsInPlainText)
{
    const std::vector<model::Question> expected = ExpectedBank();
    const QByteArray semicolons = DataFile("biologie.csv");
    // Comma-separated and in Windows-1252, as a spreadsheet on Windows saves it.
    const QByteArray commas = QString::fromUtf8(QByteArray(semicolons).replace(';', ',')).toLatin1();
    // The comma variant replaces every semicolon, also one inside a cell, and toLatin1 turns
    // characters outside Latin-1 into "?", so the cells of biologie.csv must do without both.
    // Umlauts and the degree sign have the same codes in Latin-1 and Windows-1252.
    for (const QByteArray& table : {semicolons, commas}) {
        const QuestionFileReading reading = Parse(table, QuestionFileFormat::Csv);
        ASSERT_EQ(reading.questions.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const model::Question& read = reading.questions[i];
            // Titles, categories and weights are not compared, as the table has no columns for
            // them; the solution is checked through the mask of right options.
            EXPECT_EQ(model::PlainTextOf(read.text).toStdString(), Unformatted(expected[i].text));
            EXPECT_EQ(read.mode, expected[i].mode) << i;
            EXPECT_EQ(read.RightOptions(), expected[i].RightOptions()) << i;
            ASSERT_EQ(read.options.size(), expected[i].options.size()) << i;
            for (std::size_t k = 0; k < read.options.size(); ++k)
                EXPECT_EQ(model::PlainTextOf(read.options[k].text).toStdString(),
                          Unformatted(expected[i].options[k].text));
        }
    }
}

// Both round trips run in memory, without a file. The bank is changed first so that it also holds
// what ExpectedBank lacks: a fixed option order, full deductions, part of the points for a wrong
// answer, and a question without weights or title.
TEST(QuestionFiles, WrittenAsMoodleXmlOrGiftTheQuestionsReadBackTheSame)
{
    std::vector<model::Question> bank = ExpectedBank();
    bank[0].keepOptionOrder = true;     // "keine der genannten" stays last
    bank[1].options[1].fraction = -100; // weights Moodle's GIFT writes as 99.99999
    bank[1].options[3].fraction = -100;
    bank[2].options[1].fraction = 50; // a half right answer
    // Without weights, name and category of its own.
    model::Question bare = model::BareQuestion(5, model::AnswerMode::SeveralRight, 0b00110);
    // The mask 0b00110 sets bits 1 and 2, the second and third answer, so "zwei" and "vier" must
    // keep these places in numbers.
    bare.text = QStringLiteral("Welche Zahlen sind <i>gerade</i>?");
    const char* numbers[] = {"eins", "zwei", "vier", "fünf", "sieben"};
    for (int i = 0; i < 5; ++i)
        bare.options[static_cast<std::size_t>(i)].text = QString::fromUtf8(numbers[i]);
    bank.push_back(bare);

    const QuestionFileReading xml = Parse(MoodleXmlOf(bank), QuestionFileFormat::MoodleXml);
    std::vector<model::Question> expected = bank;
    // A question without weights comes back with the program's own.
    for (int i = 0; i < 5; ++i)
        expected.back().options[static_cast<std::size_t>(i)].fraction =
            MoodleGradeText(model::MoodleFraction(bare, i)).toDouble();
    // A question without a title comes back named after its text, without the <i> tags.
    expected.back().title = QStringLiteral("Welche Zahlen sind gerade?");
    // A question without a category of its own stays in the one before, as in Moodle.
    expected.back().note = expected.front().note;
    EXPECT_EQ(xml.questions, expected);

    const QuestionFileReading gift = Parse(GiftOf(bank).toUtf8(), QuestionFileFormat::Gift);
    std::vector<model::Question> giftExpected =
        WithImagesNamed(expected, QStringLiteral("zelle klein.png"), QStringLiteral("bild.png"));
    giftExpected[0].keepOptionOrder = false; // GIFT knows no such flag
    // Compared one by one once the count is known to match, so that a failure shows the index of
    // the question.
    ASSERT_EQ(gift.questions.size(), giftExpected.size());
    for (std::size_t i = 0; i < giftExpected.size(); ++i) {
        // GIFT's weights of a one-right question: "=" is 100, "~" 0.
        EXPECT_EQ(gift.questions[i], giftExpected[i]) << i;
    }
}

struct BadInput {
    const char* name;
    QuestionFileFormat format;
    // A function, so that the bytes are built inside the running test. gtest evaluates the table
    // while it registers the tests, when a failed EXPECT in DataFile or XmlWith would belong to no
    // test.
    std::function<QByteArray()> bytes;
    QuestionFileProblem problem;
    model::QuestionProblem questionProblem;
    // Only a part of the message, so that the wording around it may change. It is picked to show
    // the place or the cause, and is read as UTF-8.
    const char* reasonPart;
};

// Breaks the good file at a chosen spot. Should biologie.xml change so that from no longer occurs,
// replace would do nothing and the file would simply be read; the EXPECT names that cause. All
// occurrences are replaced, so from must be long enough to hit just the intended one.
QByteArray XmlWith(const QByteArray& from, const QByteArray& to)
{
    QByteArray xml = DataFile("biologie.xml");
    EXPECT_TRUE(xml.contains(from)) << from.toStdString();
    return xml.replace(from, to);
}

// Exactly one answer has the full points, so the question breaks no rule about right answers and
// the number of answers remains as the reason for the refusal.
QByteArray ElevenAnswers()
{
    QByteArray answers;
    for (int i = 0; i < 11; ++i)
        answers += "<answer fraction=\"" + QByteArray(i == 0 ? "100" : "0") + "\"><text>A" + QByteArray::number(i)
            + "</text></answer>";
    return "<quiz><question type=\"multichoice\"><name><text>Viele</text></name><questiontext><text>Frage</text>"
           "</questiontext>"
        + answers + "</question></quiz>";
}

class BadQuestionFiles : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadQuestionFiles, AreRefusedWholeWithTheirKindAndReason)
{
    const BadInput& bad = GetParam();
    try {
        Parse(bad.bytes(), bad.format);
        // Reached only when nothing was thrown; FAIL records the failure and returns. An exception
        // of another type is not caught here, and gtest reports it as a failure of its own.
        FAIL() << bad.name << " was read";
    } catch (const QuestionFileError& refused) {
        EXPECT_EQ(refused.Problem(), bad.problem) << refused.Message().toStdString();
        EXPECT_EQ(refused.QuestionProblem(), bad.questionProblem) << refused.Message().toStdString();
        EXPECT_TRUE(refused.Message().contains(QString::fromUtf8(bad.reasonPart))) << refused.Message().toStdString();
        EXPECT_TRUE(refused.Message().contains(QStringLiteral("„fragen“"))) << "names the file";
    }
}

// Short form for the rows whose refusal has no model::QuestionProblem behind it, such as broken
// syntax, encoding or images.
constexpr auto None = model::QuestionProblem::None;

INSTANTIATE_TEST_SUITE_P(
    Table, BadQuestionFiles,
    ::testing::Values(
        BadInput{"BrokenXml", QuestionFileFormat::MoodleXml,
                 [] { return XmlWith("</questiontext>\n    <generalfeedback", "<generalfeedback"); },
                 QuestionFileProblem::BrokenSyntax, None, "Zeile"},
        BadInput{"TruncatedXml", QuestionFileFormat::MoodleXml, [] { return DataFile("biologie.xml").left(3000); },
                 QuestionFileProblem::BrokenSyntax, None, "endet mitten"},
        BadInput{"XmlOfAnotherProgram", QuestionFileFormat::MoodleXml,
                 [] { return QByteArray("<?xml version=\"1.0\"?><rss><channel/></rss>"); },
                 QuestionFileProblem::NotAQuestionFile, None, "„rss“"},
        BadInput{"NoRightAnswerInXml", QuestionFileFormat::MoodleXml,
                 [] {
                     // The text after the fraction is part of the search, because other questions
                     // of the file have answers with 100 too. With Zellkern at 0, no answer of
                     // question 1 is right.
                     return XmlWith("<answer fraction=\"100\" format=\"html\">\n      <text><![CDATA[<p>Zellkern",
                                    "<answer fraction=\"0\" format=\"html\">\n      <text><![CDATA[<p>Zellkern");
                 },
                 QuestionFileProblem::BrokenQuestion, model::QuestionProblem::NoRightOption, "Frage 1 „Zellkern“"},
        BadInput{"TwoFullAnswersOfASingleOne", QuestionFileFormat::MoodleXml,
                 [] {
                     // Vakuole, option C, gets the full points beside Zellkern, option B, while
                     // the question still asks for one right answer; the message names the two as
                     // BC.
                     return XmlWith("<answer fraction=\"0\" format=\"html\">\n      <text>Vakuole",
                                    "<answer fraction=\"100\" format=\"html\">\n      <text>Vakuole");
                 },
                 QuestionFileProblem::BrokenQuestion, model::QuestionProblem::SeveralRightInOneRight, "BC"},
        BadInput{"ElevenOptions", QuestionFileFormat::MoodleXml, [] { return ElevenAnswers(); },
                 QuestionFileProblem::BrokenQuestion, model::QuestionProblem::TooManyOptions, "11 Antworten"},
        BadInput{"ImageThatDoesNotDecode", QuestionFileFormat::MoodleXml,
                 [] { return XmlWith("iVBORw0KGgoAAAANSUhEUgAAAAQAAAAD", "iVBORw0KGgoAAAANSUhEUgAAAAQ"); },
                 QuestionFileProblem::ImageUndecodable, None, "zelle klein.png"},
        BadInput{"ImageWithBrokenBase64", QuestionFileFormat::MoodleXml,
                 [] { return XmlWith("iVBORw0KGgo", "iVBO*w0KGgo"); }, QuestionFileProblem::ImageUndecodable, None,
                 "Base64"},
        BadInput{"ImageOnlyLinked", QuestionFileFormat::MoodleXml,
                 [] { return XmlWith("@@PLUGINFILE@@/zelle%20klein.png", "https://moodle.example/zelle.png"); },
                 QuestionFileProblem::LinkedImage, None, "nur verlinkt"},
        BadInput{"FiveMegabytesInOneAnswer", QuestionFileFormat::MoodleXml,
                 [] { return XmlWith("<text>Eisen</text>", "<text>" + QByteArray(5 * 1024 * 1024, 'x') + "</text>"); },
                 QuestionFileProblem::BrokenQuestion, model::QuestionProblem::TextTooLong, "Antwort D ist mit 5242880"},
        BadInput{"OnlyOtherTypes", QuestionFileFormat::MoodleXml,
                 [] {
                     // A well-formed quiz whose one question is skipped, so nothing is left to
                     // take. The message must still say what was skipped, with kind and title.
                     return QByteArray("<quiz><question type=\"essay\"><name><text>Aufsatz</text></name></question>"
                                       "</quiz>");
                 },
                 QuestionFileProblem::NoQuestions, None, "Freitext „Aufsatz“"},
        BadInput{"GiftBraceNotClosed", QuestionFileFormat::Gift,
                 [] { return QByteArray("::A:: Frage {=ja ~nein\n\n::B:: Noch eine {=x ~y}"); },
                 QuestionFileProblem::BrokenSyntax, None, "Zeile 1"},
        BadInput{"GiftTitleNotClosed", QuestionFileFormat::Gift, [] { return QByteArray("::Titel Frage {=a ~b}"); },
                 QuestionFileProblem::BrokenSyntax, None, "„::“"},
        BadInput{"GiftNoRightAnswer", QuestionFileFormat::Gift,
                 [] { return QByteArray("// nur falsche\n::Keine::Welche? {~%-50%a ~b ~c}"); },
                 QuestionFileProblem::BrokenQuestion, model::QuestionProblem::NoRightOption, "Zeile 2"},
        BadInput{"GiftWeightBeyond100", QuestionFileFormat::Gift, [] { return QByteArray("Frage {~%150%a ~%-50%b}"); },
                 QuestionFileProblem::BrokenQuestion, model::QuestionProblem::FractionOutOfRange, "%150%"},
        BadInput{"GiftImageInDataThatIsNoImage", QuestionFileFormat::Gift,
                 [] { return QByteArray("[html]Bild <img src=\"data\\:image/png;base64,AAAA\"> {=a ~b}"); },
                 QuestionFileProblem::ImageUndecodable, None, "bild.png"},
        BadInput{"CsvWithoutSolution", QuestionFileFormat::Csv,
                 [] { return QByteArray("Frage;A;B;Lösung\nWas?;ja;nein;\n"); }, QuestionFileProblem::BrokenQuestion,
                 model::QuestionProblem::NoRightOption, "Zeile 2"},
        BadInput{"CsvSolutionBeyondTheAnswers", QuestionFileFormat::Csv, [] { return QByteArray("Was?;ja;nein;C\n"); },
                 QuestionFileProblem::BrokenQuestion, model::QuestionProblem::NoRightOption, "„C“ gibt es nicht"},
        BadInput{"CsvElevenAnswers", QuestionFileFormat::Csv,
                 [] { return QByteArray("Was?;1;2;3;4;5;6;7;8;9;10;11;A\n"); }, QuestionFileProblem::BrokenQuestion,
                 model::QuestionProblem::TooManyOptions, "11 Antworten"},
        BadInput{"CsvMixingUtf8AndWindows1252", QuestionFileFormat::Csv,
                 [] { return QByteArray("Frage;A;B;Lösung\nGröße?;ja;n\xe4;A\n"); }, QuestionFileProblem::Encoding,
                 None, "Zeile 2: Diese Zeile ist nicht in UTF-8 gespeichert, Zeile 1 aber schon"},
        BadInput{"CsvQuoteNotClosed", QuestionFileFormat::Csv,
                 [] { return QByteArray("Frage;A;B;Lösung\nWas?;\"ja;nein;A\n"); }, QuestionFileProblem::BrokenSyntax,
                 None, "Zeile 2"},
        // The line is counted through a question text with line breaks in its quotes.
        BadInput{"CsvQuoteInTheMiddleOfAField", QuestionFileFormat::Csv,
                 [] { return QByteArray("Frage;A;B;Lösung\n\"Zwei\nZeilen\";ja;nein;A\nWas?;j\"a;nein;A\n"); },
                 QuestionFileProblem::BrokenSyntax, None, "Zeile 4: Ein Anführungszeichen steht mitten in einem Feld"},
        BadInput{"CsvTextAfterTheClosingQuote", QuestionFileFormat::Csv,
                 [] { return QByteArray("Frage;A;B;Lösung\nWas?;\"ja\nwohl\" doch;nein;A\n"); },
                 QuestionFileProblem::BrokenSyntax, None,
                 "Zeile 3: Nach dem schließenden Anführungszeichen steht noch „d“"}),
    [](const ::testing::TestParamInfo<BadInput>& row) { return std::string(row.param.name); });

// Endings and names are matched without regard to case, and a folder in front of the name does not
// matter. Unknown ones give nullopt and do not fall back to some format.
TEST(QuestionFiles, FormatFollowsTheNameOrIsNamed)
{
    EXPECT_EQ(FormatOfPath(QStringLiteral("bank.XML")), QuestionFileFormat::MoodleXml);
    EXPECT_EQ(FormatOfPath(QStringLiteral("a/b.gift")), QuestionFileFormat::Gift);
    EXPECT_EQ(FormatOfPath(QStringLiteral("b.txt")), QuestionFileFormat::Gift);
    EXPECT_EQ(FormatOfPath(QStringLiteral("b.csv")), QuestionFileFormat::Csv);
    EXPECT_EQ(FormatOfPath(QStringLiteral("b.docx")), std::nullopt);
    EXPECT_EQ(FormatNamed(QStringLiteral("Moodle")), QuestionFileFormat::MoodleXml);
    EXPECT_EQ(FormatNamed(QStringLiteral("word")), std::nullopt);
}

} // namespace
} // namespace boegen::questionfiles
