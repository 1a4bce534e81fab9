// Shuffled versions from the paper to the grade: each copy's question paper
// shows its own order (read back by pdftotext), pupils answer from it on
// their copy's sheet (the scan maker crosses each planned answer where that
// sheet shows it), the scans are read, and every pupil is graded by the test
// as written: the same points as the plan against the key, the same item
// table and the same chances of the best guesser as on a test not shuffled.
// A master in two groups, scanned in any mix, is graded group by group.

#include "evaluation/class_results.h"
#include "export/csv_table.h"
#include "export/report_pdf.h"
#include "export/results_csv.h"
#include "intake/scan_read_job.h"
#include "model/rich_text.h"
#include "model/shuffling.h"
#include "scanmaker/planned_sheet.h"
#include "scanmaker/scan_files_writer.h"
#include "sheet/key_sheets.h"
#include "sheet/question_paper_output.h"
#include "sheet/sheet_pdf_writer.h"
#include "store/exam_file.h"

#include "testing/exact_points.h"
#include "testing/pdf_text.h"
#include "testing/strict_csv_reader.h"

#include <QFile>

#include <QDir>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <random>
#include <set>

namespace boegen::cli {
namespace {

// Several checks lean on these sizes. The patterns for the printed letters go from A to D and so
// need four options, and counting kPupils stored pages holds only while each pupil's answer sheet
// fits on one page. kPupils is also the number of copies, as pupil n answers on copy n.
constexpr int kQuestions = 20;
constexpr int kOptions = 4;
constexpr int kPupils = 6;
constexpr double kDpi = 150;

// Question q's right option, and the texts that name question and option on
// the paper: "Aufgabe 7: …" with its options "Antwort 7a" … "Antwort 7d".
int RightOptionOf(int question)
{
    // Takes the question counted from 0. The right options run b, a, d, c and repeat: question 0
    // gives 1, question 1 gives 4 % 4 = 0, question 2 gives 7 % 4 = 3. Over 20 questions each
    // option is right five times, so a mix-up of letters cannot hide behind a constant key.
    return (question * 3 + 1) % kOptions;
}

std::vector<model::Question> WrittenQuestions()
{
    std::vector<model::Question> questions;
    // q counts from 1 because it is printed, while RightOptionOf counts from 0, hence the q - 1
    // below. For question 7 this is (6 * 3 + 1) % 4 = 3, so "Antwort 7d" is right. The letter in
    // the option's text stays with it wherever shuffling puts it, which lets the tests recognise
    // it on paper.
    for (int q = 1; q <= kQuestions; ++q) {
        model::Question question;
        question.text = model::RichTextFromPlain(QStringLiteral("Aufgabe %1: Was stimmt?").arg(q));
        for (int o = 0; o < kOptions; ++o)
            question.options.push_back(
                {model::RichTextFromPlain(QStringLiteral("Antwort %1%2").arg(q).arg(QChar(u'a' + o))),
                 o == RightOptionOf(q - 1), std::nullopt});
        questions.push_back(question);
    }
    return questions;
}

// What each pupil means to answer, by the test as written: mostly one
// option, now and then none, now and then two (wrong with one right answer).
std::vector<std::vector<model::OptionSet>> Plans(std::mt19937& random)
{
    // Indexed by pupil, then by question, both from 0. Each answer is a bit mask in which bit 0
    // stands for option a, so a and c together are 0101 in binary.
    std::vector<std::vector<model::OptionSet>> plans(kPupils);
    std::uniform_int_distribution<int> option(0, kOptions - 1);
    std::uniform_real_distribution<double> roll(0.0, 1.0);
    for (int pupil = 0; pupil < kPupils; ++pupil) {
        // Better pupils pick the right one more often, so the questions discriminate.
        const double knows = 0.3 + 0.1 * pupil;
        for (int q = 0; q < kQuestions; ++q) {
            // One roll chooses the kind of answer. Below knows it is the right option; up to 0.9 a
            // random one, which can be right by luck; up to 0.95 a random one plus the right one,
            // which falls together into a single mark when both are the same; above that it stays
            // blank. knows runs from 0.3 to 0.8, so it stays below 0.9 and each branch can be
            // reached.
            const double r = roll(random);
            model::OptionSet answer = 0;
            if (r < knows)
                answer = static_cast<model::OptionSet>(1U << RightOptionOf(q));
            else if (r < 0.9)
                answer = static_cast<model::OptionSet>(1U << option(random));
            else if (r < 0.95)
                answer = static_cast<model::OptionSet>((1U << option(random)) | (1U << RightOptionOf(q)));
            plans[static_cast<std::size_t>(pupil)].push_back(answer);
        }
    }
    return plans;
}

class ShuffledVersions : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
    // usable folder.
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    QString Path(const QString& name) const { return QDir(folder_.path()).filePath(name); }

    // Says how to shuffle but sets no orders. The tests create the exam file from this and then
    // read the definition back, and only that second one has the orders in it. With groups left at
    // 0, each copy gets an order of its own.
    model::ExamDefinition Definition(model::ShuffleMode mode, int groups = 0) const
    {
        model::ExamDefinition definition = model::NewExamDefinition(QStringLiteral("Geschichte 8b"), kQuestions,
                                                                    kOptions, model::AnswerMode::OneRight);
        definition.copies = kPupils;
        definition.shuffling.mode = mode;
        definition.shuffling.groups = groups;
        return definition;
    }

    // The pages as a copier scans them, in the order given, read into the file.
    intake::ScanReadSummary ScanAndRead(const QString& examPath, const std::vector<scanmaker::FilledPage>& pages,
                                        const QString& scanName, int coverQrOf = -1)
    {
        // Taken from the file and not from the caller, so the scans are drawn with the orders the
        // reader will look up.
        const model::ExamDefinition definition = store::ExamFile::Open(examPath).Definition();
        // The distortions of all pages are drawn before the first scan is made, so each page has
        // its own and their random numbers come ahead of those MakeScan uses.
        std::vector<scanmaker::ScanOrder> orders;
        for (const scanmaker::FilledPage& page : pages)
            orders.push_back({page, scanmaker::ScannerDistortion(random_, 2.0, false)});
        const QString scans = Path(scanName);
        scanmaker::WriteImagePdf(scans, static_cast<int>(orders.size()), kDpi, [&](int index) {
            QImage scan = scanmaker::MakeScan(definition, orders[static_cast<std::size_t>(index)], kDpi, random_);
            // coverQrOf is a page index from 0; the default -1 matches no page.
            if (index == coverQrOf) {
                // A sticker over the QR code (the corner marks left free).
                QPainter painter(&scan);
                // Turns millimetres on the page into pixels: 150 / 25.4 is about 5.9 pixels per
                // millimetre, so the sticker starts about 945 pixels from the left and is about
                // 201 wide. It is painted on the finished scan and does not follow the page's
                // distortion. The painter ends with this block, before the image is returned.
                const double perMm = kDpi / 25.4;
                painter.fillRect(QRectF(160 * perMm, 14 * perMm, 34 * perMm, 36 * perMm), Qt::white);
            }
            return scan;
        });
        return intake::ScanReadJob(examPath, {scans}).Run();
    }

    QTemporaryDir folder_;
    // The fixed seed makes plans and scans repeatable with the same standard library. Each test
    // starts again from 29, but every draw moves the generator on, so adding or reordering a call
    // changes all plans and scans after it.
    std::mt19937 random_{29};
};

// The points a plan earns against the key as written, worked out without scans, sheet orders or
// the grader, so that the graded result has something independent to be compared with.
testsupport::Fraction PlannedPoints(const model::ExamDefinition& definition, const std::vector<model::OptionSet>& plan)
{
    return testsupport::ExactTestPoints(definition, plan, {});
}

// Each copy's paper, as pdftotext reads it: at each place the question of
// the test it shows and the letters of that question's options in order.
struct PaperPlace {
    int question = 0;      // from 1
    QString optionLetters; // "cadb": option c of the test stands at A …
    bool operator==(const PaperPlace&) const = default;
};

std::map<int, std::vector<PaperPlace>> PapersByCopy(const QString& pdf)
{
    // The patterns are static so that they are compiled once. The heading pattern takes the place
    // and the question from a line such as "3. Aufgabe 7:", the option pattern the printed letter,
    // the question and the written letter from "B Antwort 7a".
    static const QRegularExpression copyLabel(QStringLiteral("Exemplar (\\d+)"));
    static const QRegularExpression heading(QStringLiteral("^\\s*(\\d+)\\.\\s+Aufgabe (\\d+):"),
                                            QRegularExpression::MultilineOption);
    static const QRegularExpression option(QStringLiteral("^\\s*([A-D])\\s+Antwort (\\d+)([a-d])\\s*$"),
                                           QRegularExpression::MultilineOption);
    std::map<int, std::vector<PaperPlace>> papers;
    for (const QString& page : sheet_testing::PdfPageTexts(pdf)) {
        const QRegularExpressionMatch copy = copyLabel.match(page);
        EXPECT_TRUE(copy.hasMatch()) << page.toStdString();
        // Finds or creates the copy's list, so a paper of several pages goes on filling the same
        // one and the numbering check below carries on across the page break.
        std::vector<PaperPlace>& places = papers[copy.captured(1).toInt()];
        for (const QString& line : page.split(u'\n')) {
            if (const QRegularExpressionMatch found = heading.match(line); found.hasMatch()) {
                // Places must be numbered without a gap: with two questions read so far, the next
                // heading has to say 3.
                EXPECT_EQ(found.captured(1).toInt(), static_cast<int>(places.size()) + 1) << line.toStdString();
                places.push_back({found.captured(2).toInt(), {}});
            } else if (const QRegularExpressionMatch letter = option.match(line);
                       letter.hasMatch() && !places.empty()) {
                // An option has to belong to the question above it. The check for a non-empty list
                // in the condition matters, as back() on an empty vector is undefined.
                EXPECT_EQ(letter.captured(2).toInt(), places.back().question) << line.toStdString();
                // The number of options read so far gives the letter that has to come next: after
                // "ca" the size is 2, so the line must start with C.
                EXPECT_EQ(letter.captured(1),
                          QString(model::OptionLetter(static_cast<int>(places.back().optionLetters.size()))));
                places.back().optionLetters += letter.captured(3);
            }
        }
    }
    return papers;
}

TEST_F(ShuffledVersions, EachCopyIsGradedBackToTheTestAsWritten)
{
    const std::vector<model::Question> questions = WrittenQuestions();
    const QString shuffledPath = Path(QStringLiteral("gemischt.bogen"));
    const QString plainPath = Path(QStringLiteral("geordnet.bogen"));
    // The two exams differ only in their shuffle mode. The plain one is the control: whatever the
    // shuffled one gives at the end has to equal its result.
    store::ExamFile::Create(shuffledPath, Definition(model::ShuffleMode::Both), model::SheetKind::NumberedCopies,
                            questions);
    store::ExamFile::Create(plainPath, Definition(model::ShuffleMode::None), model::SheetKind::NumberedCopies,
                            questions);
    const model::ExamDefinition shuffled = store::ExamFile::Open(shuffledPath).Definition();
    ASSERT_EQ(shuffled.shuffling.orders.size(), static_cast<std::size_t>(kPupils));

    // The papers show each copy's order, read back from the PDF.
    const QString papers = Path(QStringLiteral("aufgaben.pdf"));
    // Only the papers are written here; the scans further down are drawn by the scan maker and not
    // taken from this PDF.
    ASSERT_TRUE(sheet::WriteQuestionPaperPdf(shuffled, questions, sheet::PaperParts::QuestionsOnly, papers));
    const std::map<int, std::vector<PaperPlace>> read = PapersByCopy(papers);
    ASSERT_EQ(read.size(), static_cast<std::size_t>(kPupils));
    std::set<std::vector<int>> questionOrders;
    for (int copy = 1; copy <= kPupils; ++copy) {
        const model::SheetOrder& order = *model::OrderOfCopy(shuffled, copy);
        std::vector<PaperPlace> expected;
        // Both lists go by the place on the sheet: order.questions[p] is the written question
        // shown there, and order.options[p] the options of that place, not of question p. With
        // questions[0] = 6 and options[0] = {2, 0, 3, 1} the paper must show question 7 with the
        // letters "cadb".
        for (std::size_t p = 0; p < order.questions.size(); ++p) {
            QString letters;
            for (const int o : order.options[p])
                letters += QChar(u'a' + o);
            expected.push_back({order.questions[p] + 1, letters});
        }
        EXPECT_EQ(read.at(copy), expected) << "copy " << copy;
        questionOrders.insert(order.questions);
    }
    // A set keeps equal orders once, so six entries mean six different question orders.
    EXPECT_EQ(questionOrders.size(), static_cast<std::size_t>(kPupils)) << "two copies in the same order";

    // The key of each copy as the keys PDF prints it is where its paper shows the right answer.
    const QString keys = Path(QStringLiteral("loesung.pdf"));
    ASSERT_TRUE(sheet::WriteKeySheetPdf(shuffled, keys));
    const QString keyText = sheet_testing::PdfPageTexts(keys).join(u'\n');
    for (int copy = 1; copy <= kPupils; ++copy) {
        QStringList entries;
        // The expected key is worked out from what was read on the paper and not from the stored
        // order, so paper and key PDF are held against each other.
        const std::vector<PaperPlace>& paper = read.at(copy);
        for (std::size_t p = 0; p < paper.size(); ++p) {
            // The position of the right option in the printed row is its letter on this copy.
            // Question 7 has d as its right option; in "cadb" that is index 2, so the entry is C.
            const auto right = paper[p].optionLetters.indexOf(QChar(u'a' + RightOptionOf(paper[p].question - 1)));
            entries << QStringLiteral("%1 %2").arg(p + 1).arg(model::OptionLetter(static_cast<int>(right)));
        }
        // The line break in the search text makes sure the number ends there and that the copy's
        // heading is found.
        const qsizetype block = keyText.indexOf(QStringLiteral("Exemplar %1\n").arg(copy));
        ASSERT_GE(block, 0) << "copy " << copy;
        // The text now begins with "Exemplar", so field 0 of the split is empty and field 1 is
        // this copy's block up to the next heading.
        const QString blockText = keyText.mid(block).section(QStringLiteral("Exemplar"), 1, 1).simplified();
        for (const QString& entry : entries)
            EXPECT_TRUE(blockText.contains(entry)) << "copy " << copy << ": " << entry.toStdString();
    }

    // Pupil n answers on copy n as planned; the same plans on the test not shuffled.
    const std::vector<std::vector<model::OptionSet>> plans = Plans(random_);
    for (const auto& [path, name] : {std::pair{shuffledPath, QStringLiteral("gemischt.pdf")},
                                     std::pair{plainPath, QStringLiteral("geordnet.pdf")}}) {
        // PlannedPages gets the plan in terms of the written test together with this file's
        // definition, which tells it where that copy shows each option. The loop runs the same
        // steps for the control.
        const model::ExamDefinition definition = store::ExamFile::Open(path).Definition();
        std::vector<scanmaker::FilledPage> pages;
        for (int copy = 1; copy <= kPupils; ++copy)
            for (const scanmaker::FilledPage& page :
                 scanmaker::PlannedPages(definition, copy, 0, plans[static_cast<std::size_t>(copy - 1)]))
                pages.push_back(page);
        const intake::ScanReadSummary summary = ScanAndRead(path, pages, name);
        EXPECT_EQ(summary.Count(store::PageOutcome::Stored), kPupils);
    }

    const store::ExamFile shuffledFile = store::ExamFile::Open(shuffledPath);
    const store::ExamFile plainFile = store::ExamFile::Open(plainPath);
    // Each exam is graded with the scoring stored in its own file. The loop below matches students
    // by index in both results, so it relies on both listing the copies in order from 1.
    const evaluation::ClassResults shuffledResults = evaluation::GradeExamFile(shuffledFile, shuffledFile.Scoring());
    const evaluation::ClassResults plainResults = evaluation::GradeExamFile(plainFile, plainFile.Scoring());
    ASSERT_EQ(shuffledResults.students.size(), static_cast<std::size_t>(kPupils));
    ASSERT_EQ(plainResults.students.size(), static_cast<std::size_t>(kPupils));
    for (int pupil = 0; pupil < kPupils; ++pupil) {
        const evaluation::StudentRow& row = shuffledResults.students[static_cast<std::size_t>(pupil)];
        const evaluation::StudentRow& plain = plainResults.students[static_cast<std::size_t>(pupil)];
        EXPECT_FALSE(row.result.provisional) << "copy " << row.copy;
        // Compares the exact fraction with the stored units at their scale of unitsPerPoint, not
        // with the points text, so rounding for display cannot hide a difference.
        EXPECT_TRUE(PlannedPoints(shuffled, plans[static_cast<std::size_t>(pupil)])
                        .IsUnits(row.result.units, shuffledResults.grading.unitsPerPoint))
            << "copy " << row.copy << " has " << row.result.pointsText.toStdString();
        EXPECT_EQ(row.result.pointsText, plain.result.pointsText);
        EXPECT_EQ(row.result.grade, plain.result.grade);
        // The best guesser knows nothing of the order: the same chance.
        EXPECT_EQ(row.result.guess, plain.result.guess);
        EXPECT_EQ(row.questionPoints, plain.questionPoints);
    }
    // The guesser's chance is compared for every grade of the scale, not just for those the pupils
    // got.
    for (std::size_t grade = 0; grade < plainResults.grading.grades.size(); ++grade)
        EXPECT_EQ(shuffledResults.grading.grades[grade].guess, plainResults.grading.grades[grade].guess);

    // The item table is by the test's questions and options: the same as
    // unshuffled, and each option's count that of the plans.
    const auto& items = shuffledResults.grading.items;
    const auto& plainItems = plainResults.grading.items;
    ASSERT_EQ(items.size(), plainItems.size());
    for (std::size_t q = 0; q < items.size(); ++q) {
        EXPECT_EQ(items[q].markedCounts, plainItems[q].markedCounts) << "question " << q + 1;
        EXPECT_EQ(items[q].rightShare.value(), plainItems[q].rightShare.value()) << "question " << q + 1;
        EXPECT_EQ(items[q].meanPoints.value(), plainItems[q].meanPoints.value()) << "question " << q + 1;
        // Discrimination can be absent. Its presence has to agree first, and the values are
        // compared only when both have one.
        EXPECT_EQ(items[q].discrimination.has_value(), plainItems[q].discrimination.has_value());
        if (items[q].discrimination && plainItems[q].discrimination) {
            EXPECT_EQ(items[q].discrimination->value(), plainItems[q].discrimination->value());
        }
        for (int o = 0; o < kOptions; ++o) {
            // The shift binds tighter than the &, so this tests bit o of the plan. A plan of 0101
            // counts for a and for c.
            const auto planned =
                std::count_if(plans.begin(), plans.end(), [&](const auto& plan) { return plan[q] >> o & 1U; });
            EXPECT_EQ(items[q].markedCounts[static_cast<std::size_t>(o)], planned) << "question " << q + 1;
        }
    }

    // The pupil pages show the questions in the copy's order, its letters.
    const QString report = Path(QStringLiteral("bericht.pdf"));
    ASSERT_TRUE(exporting::WriteReportPdf(shuffledResults, report, true));
    const QString reportText = sheet_testing::PdfPageTexts(report).join(u'\n').simplified();
    // Index 1 is copy 2, so its answers are plans[1] in the lines below.
    const evaluation::StudentRow& second = shuffledResults.students[1];
    const model::SheetOrder& order = *second.order;
    // The heading names either a pupil or the sheet, so both forms are accepted, the pupil's
    // first. From there on the text is searched up to its end.
    const qsizetype start = reportText.indexOf(QStringLiteral("Fragen und Antworten: Schüler")) >= 0
        ? reportText.indexOf(QStringLiteral("Fragen und Antworten: Schüler"))
        : reportText.indexOf(QStringLiteral("Fragen und Antworten: Bogen 2"));
    ASSERT_GE(start, 0);
    const QString page = reportText.mid(start);
    qsizetype at = 0;
    // The first three places are enough to tell the copy's order from the written one.
    for (int place = 1; place <= 3; ++place) {
        const int question = order.questions[static_cast<std::size_t>(place - 1)];
        const model::OptionSet planned = plans[1][static_cast<std::size_t>(question)];
        // A blank answer is a dash, several marks are letters alone, and a single mark is its
        // letter with the option's text. The order of the cases matters: countr_zero would name
        // only the lowest of several bits, and for 0 it gives the width of the type. SheetOptions
        // moves the mask from written options to sheet letters: with "cadb" at this place, a
        // planned a (bit 0) stands at B (bit 1), so question 7 gives "B: Antwort 7a".
        const QString ticked = planned == 0 ? QStringLiteral("–")
            : std::popcount(planned) > 1
            ? model::OptionSetText(model::SheetOptions(order, place - 1, planned))
            : QStringLiteral("%1: Antwort %2%3")
                  .arg(model::OptionLetter(std::countr_zero(model::SheetOptions(order, place - 1, planned))))
                  .arg(question + 1)
                  .arg(QChar(u'a' + std::countr_zero(planned)));
        // The right answer takes the same path from a mask with one bit: the letter is the one on
        // this copy, while the text keeps the option's written letter.
        const QString right = QStringLiteral("%1: Antwort %2%3")
                                  .arg(model::OptionLetter(std::countr_zero(model::SheetOptions(
                                      order, place - 1, static_cast<model::OptionSet>(1U << RightOptionOf(question))))))
                                  .arg(question + 1)
                                  .arg(QChar(u'a' + RightOptionOf(question)));
        const QString expected = QStringLiteral("%1. Aufgabe %2: Was stimmt? angekreuzt: %3 · richtig: %4")
                                     .arg(place)
                                     .arg(question + 1)
                                     .arg(ticked, right);
        // Each search starts at the previous hit, so the places have to follow one another in the
        // report. On a miss max keeps the old position, and the next place is still searched from
        // there.
        const qsizetype found = page.indexOf(expected, at);
        EXPECT_GE(found, 0) << expected.toStdString() << "\nin: " << page.left(600).toStdString();
        at = std::max(at, found);
    }
}

TEST_F(ShuffledVersions, AMasterInTwoGroupsScannedMixedIsGradedByGroup)
{
    model::ExamDefinition definition = Definition(model::ShuffleMode::Both, 2);
    // Two digits are needed for the numbers 11 to 17 that go on the sheets.
    definition.idDigits = 2;
    const QString path = Path(QStringLiteral("gruppen.bogen"));
    store::ExamFile::Create(path, definition, model::SheetKind::Master, WrittenQuestions());
    // Read back because the groups' orders are in the file's definition, not in the one built
    // above.
    definition = store::ExamFile::Open(path).Definition();
    // If both groups had the same order, a sheet graded by the wrong group would still get the
    // right points and the test would prove nothing.
    ASSERT_NE(*model::OrderOfGroup(definition, 1), *model::OrderOfGroup(definition, 2));

    // Pupil n (from 1) gets a photocopy of group ((n − 1) mod 2) + A and writes 1n as number.
    const std::vector<std::vector<model::OptionSet>> plans = Plans(random_);
    std::vector<scanmaker::FilledPage> pages;
    for (int pupil = 1; pupil <= kPupils; ++pupil)
        for (const scanmaker::FilledPage& page :
             scanmaker::PlannedPages(definition, model::kMasterCopy, (pupil - 1) % 2 + 1,
                                     plans[static_cast<std::size_t>(pupil - 1)], QStringLiteral("1%1").arg(pupil)))
            pages.push_back(page);
    // Mixed so that the group cannot be worked out from a page's position in the scan; it has to
    // come from the page itself.
    std::shuffle(pages.begin(), pages.end(), random_);
    // And one more sheet of group B whose QR code a sticker hides.
    pages.push_back(scanmaker::PlannedPages(definition, model::kMasterCopy, 2, plans[0], QStringLiteral("17")).front());
    const intake::ScanReadSummary summary = ScanAndRead(path, pages, QStringLiteral("klasse.pdf"), kPupils);
    EXPECT_EQ(summary.Count(store::PageOutcome::Stored), kPupils);
    // The refused page still has its entry in the summary: six stored and one refused make seven.
    ASSERT_EQ(summary.pages.size(), static_cast<std::size_t>(kPupils + 1));
    EXPECT_EQ(summary.pages.back().refusal, reading::RefusalKind::QrUnreadable)
        << summary.pages.back().reason.toStdString();

    const store::ExamFile file = store::ExamFile::Open(path);
    const evaluation::ClassResults results = evaluation::GradeExamFile(file, file.Scoring());
    ASSERT_EQ(results.students.size(), static_cast<std::size_t>(kPupils));
    std::set<int> numbers;
    for (const evaluation::StudentRow& row : results.students) {
        // Drops the leading 1 and keeps the pupil: "13" becomes 3. The range check that follows
        // has to be fatal, because the value is used as an index into plans.
        const int pupil = row.studentNumber.mid(1).toInt();
        ASSERT_GE(pupil, 1) << row.studentNumber.toStdString();
        ASSERT_LE(pupil, kPupils);
        numbers.insert(pupil);
        const int group = (pupil - 1) % 2 + 1;
        EXPECT_EQ(row.group, group) << "pupil " << pupil;
        // A master's sheets have no copy number of their own, so the stored copy must lie in the
        // range kept for the group. A number from the other group's range would show that the
        // sheet was filed wrongly.
        EXPECT_GE(row.copy, model::FirstCopyOfGroup(group));
        EXPECT_LE(row.copy, model::LastCopyOfGroup(group));
        EXPECT_FALSE(row.result.provisional);
        // The plan is compared in terms of the written test, so the points agree only if the marks
        // were turned back with the order of the right group.
        EXPECT_TRUE(PlannedPoints(definition, plans[static_cast<std::size_t>(pupil - 1)])
                        .IsUnits(row.result.units, results.grading.unitsPerPoint))
            << "pupil " << pupil << " has " << row.result.pointsText.toStdString();
    }
    // Six rows could still name one pupil twice; six different numbers show that each pupil is
    // there once.
    EXPECT_EQ(numbers.size(), static_cast<std::size_t>(kPupils));

    // The CSV names each pupil's group in a column of its own.
    const QString csv = Path(QStringLiteral("ergebnisse.csv"));
    exporting::WriteCsvFile(csv, exporting::ResultsTable(results));
    QFile written(csv);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Read back with a strict parser, so the file's form is checked along with its content.
    const exporting::csvcheck::CsvReading reading = exporting::csvcheck::ReadStrictCsv(written.readAll());
    ASSERT_TRUE(reading.ok) << reading.error.toStdString();
    const qsizetype groupColumn = reading.rows.front().indexOf(QStringLiteral("Gruppe"));
    const qsizetype numberColumn = reading.rows.front().indexOf(QStringLiteral("Schülernummer"));
    ASSERT_GE(groupColumn, 0);
    // Row 0 holds the column names, so the pupils are in rows 1 to 6.
    for (std::size_t row = 1; row <= static_cast<std::size_t>(kPupils); ++row) {
        // Written as ="13", so that a spreadsheet keeps the number's digits.
        QString number = reading.rows[row][numberColumn];
        number.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        // The last digit is the pupil: 13 gives 3, and (3 - 1) % 2 = 0 means group A. The group is
        // worked out from the number in the same row, so the order of the rows does not matter.
        const int pupil = number.right(1).toInt();
        EXPECT_EQ(reading.rows[row][groupColumn], (pupil - 1) % 2 == 0 ? QStringLiteral("A") : QStringLiteral("B"))
            << reading.rows[row].join(u';').toStdString();
    }
}

} // namespace
} // namespace boegen::cli
