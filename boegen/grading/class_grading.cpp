/*
 * Turns a class's answers into points, grades and guessing chances in two stages. Key, scoring
 * options, grade table and answers are checked first, and the first problem ends the grading with
 * a German message. Then scores are summed as whole units on one grid, with the chances left
 * pending. The second stage fills pending chances from a BestGuess, computing them or taking what
 * it already knows. A caller can thus show results at once, have the scores from PendingScores
 * computed elsewhere and fill them in afterwards.
 */
#include "class_grading.h"

#include "model/count_text.h"

#include "exam_scorer.h"
#include "grade_table.h"
#include "points_text.h"

#include <QStringList>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <optional>

namespace boegen::grading {

namespace {

using model::AnswerMode;
using model::OptionSet;

// Longer lists of questions are cut, the message stays readable.
constexpr int kListedQuestions = 10;

// Joins at most ten numbers; a longer list gets its full count appended, so 12 questions read as
// the first ten followed by "… (12 Fragen)".
QString QuestionList(const std::vector<int>& questions)
{
    QStringList texts;
    for (std::size_t i = 0; i < questions.size() && i < kListedQuestions; ++i)
        texts << QString::number(questions[i]);
    QString list = texts.join(QStringLiteral(", "));
    if (questions.size() > kListedQuestions)
        list += QStringLiteral(" … (%1 Fragen)").arg(questions.size());
    return list;
}

// A sheet without a copy number is named by its place in the list, counted from 1: index 0 becomes
// "Antworten Nr. 1".
QString AnswersWho(const StudentAnswers& answers, std::size_t index)
{
    if (answers.copy > 0)
        return QStringLiteral("Bogen %1").arg(answers.copy);
    return QStringLiteral("Antworten Nr. %1").arg(index + 1);
}

// Compares every decision list with the test, since the grading loop indexes decisions by question
// without a check of its own. Reports the first sheet that does not fit.
QString CheckShape(const model::ExamDefinition& definition, const std::vector<StudentAnswers>& answers)
{
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const auto& decisions = answers[i].decisions;
        bool fits = decisions.size() == static_cast<std::size_t>(definition.questionCount);
        // A wrong number of questions keeps this loop from starting, so OptionCountOf is not asked
        // about questions beyond the test.
        for (std::size_t q = 0; fits && q < decisions.size(); ++q)
            fits = decisions[q].size() == static_cast<std::size_t>(definition.OptionCountOf(static_cast<int>(q) + 1));
        // With mixed shapes no single option count holds for the whole test, so this message
        // leaves it out.
        if (!fits && definition.MixedShapes())
            return QStringLiteral("%1: Die Antworten passen nicht zum Test (%2 mit je eigener Zahl von "
                                  "Antworten).")
                .arg(AnswersWho(answers[i], i),
                     model::CountText(definition.questionCount, QStringLiteral("Frage"), QStringLiteral("Fragen")));
        if (!fits)
            return QStringLiteral("%1: Die Antworten passen nicht zum Test (%2 mit je %3 Antworten).")
                .arg(AnswersWho(answers[i], i),
                     model::CountText(definition.questionCount, QStringLiteral("Frage"), QStringLiteral("Fragen")))
                .arg(definition.optionCount);
    }
    return {};
}

} // namespace

// Goes from the counts to the single entries, because the loop further down indexes the key by
// question and asks for each question's shape. An invalid entry is reported at once, while empty
// ones are gathered so that one message can name them together.
QString CheckKey(const model::ExamDefinition& definition)
{
    if (definition.questionCount < model::kMinQuestions || definition.questionCount > model::kMaxQuestions)
        return QStringLiteral("Fragen: Ein Test hat %1 bis %2 Fragen, nicht %3.")
            .arg(model::kMinQuestions)
            .arg(model::kMaxQuestions)
            .arg(definition.questionCount);
    if (definition.optionCount < model::kMinOptions || definition.optionCount > model::kMaxOptions)
        return QStringLiteral("Antworten: Eine Frage hat %1 bis %2 Antworten, nicht %3.")
            .arg(model::kMinOptions)
            .arg(model::kMaxOptions)
            .arg(definition.optionCount);
    if (definition.key.size() != static_cast<std::size_t>(definition.questionCount))
        return QStringLiteral("Lösungsschlüssel: Er hat %1, der Test aber %2.")
            .arg(model::CountText(static_cast<long long>(definition.key.size()), QStringLiteral("Eintrag"),
                                  QStringLiteral("Einträge")),
                 model::CountText(definition.questionCount, QStringLiteral("Frage"), QStringLiteral("Fragen")));

    if (const QString shapes = model::CheckQuestionShapes(definition); !shapes.isEmpty())
        return shapes;

    std::vector<int> missing;
    for (int q = 0; q < definition.questionCount; ++q) {
        const OptionSet right = definition.key[static_cast<std::size_t>(q)];
        const model::QuestionShape shape = definition.ShapeOf(q + 1);
        if (right == 0) {
            missing.push_back(q + 1);
            continue;
        }
        // Masking out the options the question has leaves the impossible ones: with four options,
        // a key naming E keeps a bit here.
        if ((right & ~model::AllOptions(shape.optionCount)) != 0)
            return QStringLiteral(
                       "Lösungsschlüssel, Frage %1: „%2“ nennt eine Antwort, die es nicht gibt (nur A bis %3).")
                .arg(q + 1)
                .arg(model::OptionSetText(right))
                .arg(model::OptionLetter(shape.optionCount - 1));
        if (shape.mode == AnswerMode::OneRight && std::popcount(static_cast<unsigned>(right)) > 1)
            return definition.MixedShapes()
                ? QStringLiteral("Lösungsschlüssel, Frage %1: „%2“ sind mehrere Antworten, die Frage hat aber genau "
                                 "eine richtige.")
                      .arg(q + 1)
                      .arg(model::OptionSetText(right))
                : QStringLiteral("Lösungsschlüssel, Frage %1: „%2“ sind mehrere Antworten, der Test hat aber genau "
                                 "eine richtige je Frage.")
                      .arg(q + 1)
                      .arg(model::OptionSetText(right));
    }
    if (missing.size() == static_cast<std::size_t>(definition.questionCount))
        return QStringLiteral(
            "Der Test hat keinen Lösungsschlüssel. Ohne die richtigen Antworten kann nicht bewertet werden.");
    if (!missing.empty())
        return QStringLiteral("Lösungsschlüssel: Es fehlt die richtige Antwort zu Frage %1.")
            .arg(QuestionList(missing));
    return {};
}

namespace {

// Everything but the chances, which stay pending.
ClassGrading GradeWithoutChances(const model::ExamDefinition& definition, const ScoringOptions& options,
                                 const std::vector<StudentAnswers>& answers)
{
    ClassGrading grading;
    // Used before anything else is filled in, so the copy returned carries the error and otherwise
    // defaults.
    const auto refuse = [&grading](const QString& error) {
        grading.error = error;
        return grading;
    };
    if (QString error = CheckKey(definition); !error.isEmpty())
        return refuse(error);
    // ExamScorer requires options that pass this check, so it must come before the scorer is
    // built.
    if (QString error = CheckScoringOptions(options, definition); !error.isEmpty())
        return refuse(error);
    if (QString error = model::CheckGrades(definition.grades, definition.questionCount); !error.isEmpty())
        return refuse(error);
    if (QString error = CheckShape(definition, answers); !error.isEmpty())
        return refuse(error);

    const ExamScorer scorer(definition, options);
    grading.options = options;
    grading.unitsPerPoint = scorer.UnitsPerPoint();
    grading.maximumPoints = definition.questionCount;
    grading.guessing.emplace(AnsweringEverything(definition, options));
    grading.keyPatterns = CheckKeyPatterns(definition, options);

    // Thresholds and scores share the scorer's grid, so a grade is found from whole units rather
    // than from rounded points.
    const GradeUnits minimumUnits = GradeMinimumUnits(definition.grades, grading.unitsPerPoint);
    grading.grades.resize(definition.grades.size());
    for (std::size_t g = 0; g < grading.grades.size(); ++g) {
        GradeChance& grade = grading.grades[g];
        grade.grade = definition.grades[g].grade;
        grade.minimumPoints = definition.grades[g].minimumPoints;
        grade.minimumUnits = minimumUnits[g];
        grade.minimumPointsText = PointsText(minimumUnits[g], grading.unitsPerPoint);
        grade.guessPending = true;
    }
    grading.passIndex = PassGradeIndex(grading.grades.size());

    grading.students.reserve(answers.size());
    for (const StudentAnswers& student : answers) {
        StudentResult result;
        result.copy = student.copy;
        result.maximumPoints = grading.maximumPoints;
        std::int64_t units = 0;
        for (int q = 0; q < definition.questionCount; ++q) {
            const QuestionScore score = scorer.Of(q + 1).Score(student.decisions[static_cast<std::size_t>(q)],
                                                               definition.key[static_cast<std::size_t>(q)]);
            // An unscored question adds nothing and is listed, but maximumPoints still counts it.
            if (score.scored)
                units += score.units;
            else
                result.unscoredQuestions.push_back(q + 1);
        }
        // The floor applies to the sum, not to single questions: scores of 3, 2 and -6 units give
        // -1, stored as 0.
        result.units = std::max<std::int64_t>(units, 0);
        result.points = static_cast<long double>(result.units) / grading.unitsPerPoint;
        result.pointsText = PointsText(result.units, grading.unitsPerPoint);
        result.provisional = !result.unscoredQuestions.empty();
        result.gradeIndex = GradeIndexFor(result.units, minimumUnits);
        result.grade = definition.grades[static_cast<std::size_t>(result.gradeIndex)].grade;
        result.guessPending = true;
        grading.students.push_back(std::move(result));
    }
    grading.items = ItemTable(answers, definition.key, scorer);
    return grading;
}

// Sets chance, pending mark and flag together so that the flag cannot lag behind the chance. A
// strategy below 5 % is still flagged when the range shown goes above it.
void SetGuess(StudentResult& result, const GuessChance& guess)
{
    result.guess = guess;
    result.guessPending = false;
    result.reachableByGuessing = guess.MayReach(kGuessingFlagChance);
}

// Fills in the pending chances: all of them (computing what is not known)
// or only those known already.
bool Fill(ClassGrading& grading, const BestGuess& bestGuess, bool compute)
{
    // AtLeast may have to run a long search; Known returns nothing for a score not yet computed,
    // which leaves the entry pending.
    const auto chanceOf = [&](std::int64_t units) {
        return compute ? std::optional<GuessChance>(bestGuess.AtLeast(units)) : bestGuess.Known(units);
    };
    // A miss does not end the loops, so everything known is filled in one pass. Entries already
    // filled are skipped on later calls.
    bool complete = true;
    for (GradeChance& grade : grading.grades)
        if (grade.guessPending) {
            if (const std::optional<GuessChance> guess = chanceOf(grade.minimumUnits)) {
                grade.guess = *guess;
                grade.guessPending = false;
            } else {
                complete = false;
            }
        }
    for (StudentResult& result : grading.students)
        if (result.guessPending) {
            if (const std::optional<GuessChance> guess = chanceOf(result.units))
                SetGuess(result, *guess);
            else
                complete = false;
        }
    return complete;
}

} // namespace

// BestGuess needs a complete key and fitting options, so it is built only after the checks left no
// error. The temporary lives until Fill returns, and the chances are copied into the grading.
ClassGrading GradeClass(const model::ExamDefinition& definition, const ScoringOptions& options,
                        const std::vector<StudentAnswers>& answers)
{
    ClassGrading grading = GradeWithoutChances(definition, options, answers);
    if (!grading.error.isEmpty())
        return grading;
    Fill(grading, BestGuess(definition, options), true);
    return grading;
}

// Scores are looked up by units alone, so a `bestGuess` made for another test would give wrong
// chances unnoticed. Fill's result is dropped; the pending marks tell what is left.
ClassGrading GradeClassWithKnownChances(const model::ExamDefinition& definition, const ScoringOptions& options,
                                        const std::vector<StudentAnswers>& answers, const BestGuess& bestGuess)
{
    ClassGrading grading = GradeWithoutChances(definition, options, answers);
    if (grading.error.isEmpty())
        Fill(grading, bestGuess, false);
    return grading;
}

// Needs no BestGuess, so results can be shown before one exists.
ClassGrading GradeClassWithoutChances(const model::ExamDefinition& definition, const ScoringOptions& options,
                                      const std::vector<StudentAnswers>& answers)
{
    return GradeWithoutChances(definition, options, answers);
}

std::vector<std::int64_t> PendingScores(const ClassGrading& grading)
{
    std::vector<std::int64_t> scores;
    for (const GradeChance& grade : grading.grades)
        if (grade.guessPending)
            scores.push_back(grade.minimumUnits);
    for (const StudentResult& result : grading.students)
        if (result.guessPending)
            scores.push_back(result.units);
    // std::unique drops only neighbouring duplicates, hence the sort: 54, 40, 54 becomes 40, 54,
    // and a score shared by several students is listed once.
    std::sort(scores.begin(), scores.end());
    scores.erase(std::unique(scores.begin(), scores.end()), scores.end());
    return scores;
}

// Can be called again whenever `bestGuess` has computed more scores.
bool FillKnownChances(ClassGrading& grading, const BestGuess& bestGuess)
{
    return Fill(grading, bestGuess, false);
}

// Call it only on a grading without an error: a refused one has no grades, and passIndex 0 would
// point past the end.
const GradeChance& PassGrade(const ClassGrading& grading)
{
    return grading.grades[static_cast<std::size_t>(grading.passIndex)];
}

} // namespace boegen::grading
