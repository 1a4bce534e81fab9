/*
 * Grades the stored pages of a test file and words the chances of reaching a result by guessing.
 * Pages are grouped by copy, turned into answers, mapped back to the order of the test as written
 * and graded as a class; then one row per copy is put together. Chances can be computed at once,
 * taken from a BestGuess or left pending and filled in later, and RequireEveryChance stops output
 * while one is pending. The text functions at the end keep rounding from turning a small chance
 * into none or a large one into certainty.
 */
#include "class_results.h"

#include "german_numbers.h"

#include "core/number_text.h"
#include "files/file_error.h"
#include "grading/exam_scorer.h"
#include "grading/student_answers.h"
#include "model/shuffling.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace boegen::evaluation {

namespace {

// The teacher's pick first, then the name printed on the copy, then the
// class list by the number read.
QString NameOf(const store::ExamFile& file, const model::ExamDefinition& definition,
               const std::map<int, model::Student>& printed, int copy, const QString& studentNumber)
{
    const QString picked = file.StudentName(copy);
    if (!picked.isEmpty())
        return picked;
    if (const auto found = printed.find(copy); found != printed.end())
        return found->second.name;
    // A "?" marks a number that was not fully read; it is not looked up, and the name stays empty.
    if (studentNumber.isEmpty() || studentNumber.contains(QLatin1Char('?'))) {
        return picked;
    }
    for (const model::Student& student : definition.classList) {
        if (student.number == studentNumber) {
            return student.name;
        }
    }
    return {};
}

// Answer boxes only: the student number is settled when reading, the
// teacher decides answers, and window, report and command line count alike.
int DoubtfulBoxes(const std::vector<model::ReadPage>& pages)
{
    int count = 0;
    for (const model::ReadPage& page : pages) {
        // Boxes with question 0 or below are not answer boxes and are left out.
        count += static_cast<int>(std::count_if(page.boxes.begin(), page.boxes.end(), [](const model::ReadBox& box) {
            return box.question > 0 && box.decision == model::BoxDecision::Doubtful;
        }));
    }
    return count;
}

} // namespace

namespace {

// allChances takes precedence over known; with neither, the class is graded without chances.
ClassResults Graded(const store::ExamFile& file, const grading::ScoringOptions& options, bool allChances,
                    const grading::BestGuess* known)
{
    ClassResults results;
    results.filePath = file.Path();
    results.definition = file.Definition();
    results.options = options;
    results.questions = file.Questions(store::ExamFile::QuestionImages::Left);
    const model::ExamDefinition& definition = results.definition;

    // The map is ordered by copy. The loops below walk it in the same order, which is what lets
    // answers, sheetAnswers and the graded students share one index.
    std::map<int, std::vector<model::ReadPage>> pagesByCopy;
    for (store::StoredPage& stored : file.Pages()) {
        pagesByCopy[stored.page.copy].push_back(std::move(stored.page));
    }
    // Each copy is graded by the test as written: its sheet's boxes mapped
    // back through the order that copy shows.
    const std::map<int, int> cameFrom = file.SecondScanOrigins();
    // The same answers twice: in the order of the printed sheet, and in the order of the test as
    // written, which is the one that is graded.
    std::vector<grading::StudentAnswers> sheetAnswers;
    std::vector<grading::StudentAnswers> answers;
    for (auto& [copy, pages] : pagesByCopy) {
        std::sort(pages.begin(), pages.end(),
                  [](const model::ReadPage& a, const model::ReadPage& b) { return a.page < b.page; });
        grading::StudentAnswers copyAnswers = grading::AnswersFromPages(pages, definition);
        copyAnswers.copy = copy;
        answers.push_back(grading::BaseAnswers(copyAnswers, model::OrderOfPupil(definition, copy, cameFrom)));
        sheetAnswers.push_back(std::move(copyAnswers));
    }

    if (allChances)
        results.grading = grading::GradeClass(definition, options, answers);
    else if (known != nullptr)
        results.grading = grading::GradeClassWithKnownChances(definition, options, answers, *known);
    else
        results.grading = grading::GradeClassWithoutChances(definition, options, answers);
    // Grading reports a failure as text; it becomes a FileError here, before any row is built from
    // incomplete results.
    if (!results.grading.error.isEmpty()) {
        throw common::FileError(
            QStringLiteral("Die Testdatei „%1“ lässt sich nicht bewerten: %2").arg(file.Path(), results.grading.error));
    }

    const grading::ExamScorer scorer(definition, options);
    const std::map<int, model::Student> printed = file.PrintedNames();
    std::size_t index = 0;
    for (auto& [copy, pages] : pagesByCopy) {
        StudentRow row;
        row.copy = copy;
        // The student number is taken from page 1 only; it stays empty when that page has not been
        // read.
        for (const model::ReadPage& page : pages) {
            if (page.page == 1) {
                row.studentNumber = page.studentNumber;
            }
        }
        row.name = NameOf(file, definition, printed, copy, row.studentNumber);
        row.result = results.grading.students[index];
        for (int question = 0; question < definition.questionCount; ++question) {
            const grading::QuestionScore score =
                scorer.Of(question + 1)
                    .Score(answers[index].decisions[static_cast<std::size_t>(question)],
                           definition.key[static_cast<std::size_t>(question)]);
            // A question that is not scored gets no value, which is different from 0 points. The
            // cast comes before the division so that fractions survive: 3 units at 4 units per
            // point are 0.75.
            row.questionPoints.push_back(score.scored ? std::optional<long double>(static_cast<long double>(score.units)
                                                                                   / scorer.UnitsPerPoint())
                                                      : std::nullopt);
        }
        row.answers = answers[index];
        const model::SheetOrder* order = model::OrderOfPupil(definition, copy, cameFrom);
        if (order != nullptr) {
            row.order = *order;
            // Doubtful boxes are looked for on the pupil's sheet.
            for (int& question : row.result.unscoredQuestions)
                question = static_cast<int>(std::find(order->questions.begin(), order->questions.end(), question - 1)
                                            - order->questions.begin())
                    + 1;
            std::sort(row.result.unscoredQuestions.begin(), row.result.unscoredQuestions.end());
        }
        row.group = model::GroupOfPupil(definition, copy, cameFrom);
        row.sheetAnswers = sheetAnswers[index];
        row.sheetKey = model::SheetKey(definition, order);
        row.doubtfulBoxes = DoubtfulBoxes(pages);
        // Moved last: the number and the doubtful boxes above are read from these pages.
        row.pages = std::move(pages);
        results.students.push_back(std::move(row));
        ++index;
    }
    return results;
}

} // namespace

ClassResults GradeExamFile(const store::ExamFile& file, const grading::ScoringOptions& options)
{
    return Graded(file, options, true, nullptr);
}

// known may be null; the chances then stay open until ComputeChances or FillKnownChances adds
// them.
ClassResults GradeExamFileWithKnownChances(const store::ExamFile& file, const grading::ScoringOptions& options,
                                           const grading::BestGuess* known)
{
    return Graded(file, options, false, known);
}

void FillKnownChances(ClassResults& results, const grading::BestGuess& known)
{
    grading::FillKnownChances(results.grading, known);
    for (std::size_t i = 0; i < results.students.size() && i < results.grading.students.size(); ++i)
        results.students[i].result = results.grading.students[i];
}

void ComputeChances(ClassResults& results)
{
    const std::vector<std::int64_t> pending = grading::PendingScores(results.grading);
    if (pending.empty())
        return;
    const grading::BestGuess best(results.definition, results.options);
    // The return values are not used here; it is best itself that goes on to FillKnownChances.
    for (const std::int64_t units : pending)
        best.AtLeast(units);
    FillKnownChances(results, best);
}

bool ChancesPending(const ClassResults& results)
{
    // The rows hold copies of the graded results, so both places are asked.
    return !grading::PendingScores(results.grading).empty()
        || std::any_of(results.students.begin(), results.students.end(),
                       [](const StudentRow& row) { return row.result.guessPending; });
}

void RequireEveryChance(const ClassResults& results)
{
    // A logic_error and not a FileError: the caller has skipped a step, the file is not at fault.
    if (ChancesPending(results))
        throw std::logic_error("Die Chancen durch Raten sind noch nicht alle berechnet; so werden die Ergebnisse "
                               "nicht geschrieben.");
}

bool ClassResults::HasQuestionTexts() const
{
    return std::any_of(questions.begin(), questions.end(),
                       [](const model::Question& question) { return question.HasTexts(); });
}

QString ChanceText(const numeric::Real& chance)
{
    // Only a chance of exactly 0 or at least 1 reads as "0 %" or "100 %". For example 0.9996 is
    // 99.96 per cent, which one decimal would round to 100, so it becomes "> 99,9 %"; 0.000001 is
    // 0.0001 per cent and is given with its odds.
    const long double percent = chance.value() * 100.0L;
    if (percent <= 0.0L)
        return QStringLiteral("0 %");
    if (percent >= 100.0L)
        return QStringLiteral("100 %");
    // Rounding must not make a chance below 1 read as certain.
    if (percent > 99.9L)
        return QStringLiteral("> 99,9 %");
    if (percent >= 1.0L)
        return GermanNumber(static_cast<double>(percent), 1) + QStringLiteral(" %");
    if (percent >= 0.001L)
        return SignificantNumber(percent, 2) + QStringLiteral(" %");
    return QStringLiteral("< 0,001 % (%1)").arg(OddsText(chance.value()));
}

QString ShortChanceText(const numeric::Real& chance)
{
    // Leaves out the odds in brackets. A chance of exactly 0 is excepted and still reads "0 %".
    if (chance.value() * 100.0L < 0.001L && chance.value() > 0.0L)
        return QStringLiteral("< 0,001 %");
    return ChanceText(chance);
}

std::optional<int> PercentDecimalsBelowWhole(long double share, int least)
{
    if (share <= 0.0L || share >= 1.0L)
        return least;
    const double value = static_cast<double>(share);
    // A share just below 1 can become exactly 1 as a double, and a tiny one 0; no number of
    // decimals would help then.
    if (value <= 0.0 || value >= 1.0)
        return std::nullopt;
    // Beyond 15 decimals a double's per cent has no more digits to show.
    for (int decimals = std::max(0, least); decimals <= 15; ++decimals) {
        // Tries one decimal more each time until the rounded value is below 100. For 0.9996, none
        // and one decimal both give 100, two give 99.96, so the answer is 2.
        const double scale = std::pow(10.0, decimals);
        if (std::round(value * 100.0 * scale) / scale < 100.0)
            return decimals;
    }
    return std::nullopt;
}

QString FilePercentText(long double share)
{
    const long double percent = share * 100.0L;
    const std::optional<int> decimals = PercentDecimalsBelowWhole(share, 0);
    // No number of decimals keeps the share apart from 100 or 0, so the wording of ShortChanceText
    // is used, without its per cent sign.
    if (!decimals) {
        QString text = ShortChanceText(numeric::Real(share));
        text.chop(2); // " %"
        return text;
    }
    const QString text = SignificantNumber(percent, 4);
    // Four significant digits turn 99.996 per cent into 100; the three decimals found above keep
    // it at 99.996.
    if (share < 1.0L && text == QStringLiteral("100"))
        return GermanNumber(static_cast<double>(percent), *decimals);
    return text;
}

namespace {

bool BelowPercentTexts(long double chance)
{
    // The same limit as the last branch of ChanceText; 0 does not count as below it.
    return chance > 0.0L && chance * 100.0L < 0.001L;
}

} // namespace

QString ChanceText(const grading::GuessChance& guess)
{
    const long double low = guess.chance.value();
    const long double high = guess.atMost.value();
    // Two bounds that read the same are shown as one value, not as a range.
    if (!guess.ShownAsRange() || ChanceText(guess.chance) == ChanceText(guess.atMost))
        return ChanceText(guess.chance);
    if (!BelowPercentTexts(high)) {
        // A low bound too small for per cent is given as odds, and when there is no number for
        // those either, only the upper bound is named.
        const QString from = BelowPercentTexts(low) ? OddsNumber(low) : ChanceText(guess.chance);
        if (from.isEmpty())
            return QStringLiteral("höchstens ") + ChanceText(guess.atMost);
        return QStringLiteral("zwischen %1 und %2").arg(from, ChanceText(guess.atMost));
    }
    const QString lowOdds = OddsNumber(low);
    if (lowOdds.isEmpty())
        return QStringLiteral("< 0,001 % (höchstens etwa %1)").arg(OddsNumber(high));
    return QStringLiteral("< 0,001 % (zwischen %1 und %2)").arg(lowOdds, OddsNumber(high));
}

QString ShortChanceText(const grading::GuessChance& guess)
{
    if (!guess.ShownAsRange() || ShortChanceText(guess.chance) == ShortChanceText(guess.atMost))
        return ShortChanceText(guess.chance);
    const QString high = ShortChanceText(guess.atMost);
    // The lower bound would read "< 0,001 %", which cannot stand before a dash, so only the upper
    // one is shown.
    if (BelowPercentTexts(guess.chance.value()))
        return QStringLiteral("bis ") + high;
    QString low = ShortChanceText(guess.chance);
    // The per cent sign is kept on the upper bound alone.
    low.chop(2); // " %"
    return low + QStringLiteral("–") + high;
}

} // namespace boegen::evaluation
