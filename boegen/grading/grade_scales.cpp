/*
 * Builds grade tables and states for each threshold how likely the best guesser is to reach it. A
 * table comes from a percentage scale, from the grades stored in the test, or from a proposal that
 * raises the pass threshold until guessing stays within a given chance. Each of these checks key
 * and options first and then works in units of the ExamScorer grid; a failure comes back as a
 * table holding just an error. StoredGrades turns a finished table into the form the test keeps.
 */
#include "grade_scales.h"

#include "model/count_text.h"

#include "class_grading.h"
#include "exam_scorer.h"
#include "grade_table.h"
#include "points_text.h"

#include <algorithm>
#include <cmath>

namespace boegen::grading {

namespace {

// Pairs names and percents by position, so `percents` needs at least as many entries as `names`.
std::vector<ScaleGrade> Grades(const std::vector<const char*>& names, const std::vector<int>& percents)
{
    std::vector<ScaleGrade> grades;
    for (std::size_t i = 0; i < names.size(); ++i)
        grades.push_back({QString::fromUtf8(names[i]), percents[i]});
    return grades;
}

std::vector<ScaleGrade> FifteenPoints()
{
    // Indexed by 15 - points: 15 points need 95 %, 5 points 45 %, 0 points nothing.
    const int percents[] = {95, 90, 85, 80, 75, 70, 65, 60, 55, 50, 45, 40, 33, 27, 20, 0};
    std::vector<ScaleGrade> grades;
    for (int points = 15; points >= 0; --points)
        grades.push_back(
            {points == 1 ? QStringLiteral("1 Punkt") : QStringLiteral("%1 Punkte").arg(points), percents[15 - points]});
    return grades;
}

// Whole points from the scorer's grid: a share of the maximum, rounded up.
std::int64_t WholePointUnits(int percent, int questionCount, int unitsPerPoint)
{
    // Adding 99 before the integer division rounds up without floating point: 87 % of 30 questions
    // is 2610 hundredths, 2709 / 100 gives 27 points, and at 2 units per point that is 54 units.
    const std::int64_t hundredths = static_cast<std::int64_t>(percent) * questionCount;
    return (hundredths + 99) / 100 * unitsPerPoint;
}

GradeThreshold Threshold(const QString& grade, std::int64_t units, const model::ExamDefinition& definition,
                         int unitsPerPoint, const BestGuess& best)
{
    GradeThreshold threshold;
    threshold.grade = grade;
    threshold.units = units;
    threshold.points = PointsText(units, unitsPerPoint);
    // The share really needed, which can differ from the scale's percentage after rounding: 54
    // units at 2 per point are 27 of 30 points, so 90 rather than 87.
    threshold.percent =
        static_cast<int>(std::lround(100.0 * static_cast<double>(units) / unitsPerPoint / definition.questionCount));
    threshold.guess = best.AtLeast(units);
    return threshold;
}

GradeTableAgainstGuessing Refused(const QString& error)
{
    GradeTableAgainstGuessing table;
    table.error = error;
    return table;
}

QString CheckInput(const model::ExamDefinition& definition, const ScoringOptions& options)
{
    if (QString error = CheckKey(definition); !error.isEmpty())
        return error;
    return CheckScoringOptions(options, definition);
}

} // namespace

// Grades run from best to worst and passIndex is the lowest passing row: 3 is "ausreichend", 10 is
// 5 points in the 16-row scale. The list is built once, so pointers into it stay valid while the
// program runs.
const std::vector<GradeScale>& GradeScales()
{
    static const std::vector<GradeScale> scales = {
        {QStringLiteral("standard"), QStringLiteral("Vorgabe (87/73/59/45/18 %)"),
         Grades({"sehr gut", "gut", "befriedigend", "ausreichend", "mangelhaft", "ungenügend"},
                {87, 73, 59, 45, 18, 0}),
         3},
        {QStringLiteral("kammer"), QStringLiteral("Kammerschlüssel (92/81/67/50/30 %)"),
         Grades({"sehr gut", "gut", "befriedigend", "ausreichend", "mangelhaft", "ungenügend"},
                {92, 81, 67, 50, 30, 0}),
         3},
        {QStringLiteral("oberstufe"), QStringLiteral("Oberstufe, 15 Punkte (bestanden ab 5 Punkten, 45 %)"),
         FifteenPoints(), 10},
    };
    return scales;
}

// Ignores case and surrounding blanks in the name asked for, which works because the stored names
// are lower case. Null when nothing matches.
const GradeScale* FindGradeScale(const QString& name)
{
    for (const GradeScale& scale : GradeScales())
        if (scale.name == name.trimmed().toLower())
            return &scale;
    return nullptr;
}

// Checks before building BestGuess, whose constructor needs valid input; the overload called
// checks again because it can also be called directly.
GradeTableAgainstGuessing ScaleAgainstGuessing(const model::ExamDefinition& definition, const ScoringOptions& options,
                                               const GradeScale& scale)
{
    if (QString error = CheckInput(definition, options); !error.isEmpty())
        return Refused(error);
    return ScaleAgainstGuessing(definition, options, scale, BestGuess(definition, options));
}

GradeTableAgainstGuessing ScaleAgainstGuessing(const model::ExamDefinition& definition, const ScoringOptions& options,
                                               const GradeScale& scale, const BestGuess& best)
{
    if (QString error = CheckInput(definition, options); !error.isEmpty())
        return Refused(error);
    const ExamScorer scorer(definition, options);
    GradeTableAgainstGuessing table;
    table.unitsPerPoint = scorer.UnitsPerPoint();
    table.passIndex = scale.passIndex;
    for (const ScaleGrade& grade : scale.grades)
        table.thresholds.push_back(
            Threshold(grade.grade, WholePointUnits(grade.percent, definition.questionCount, table.unitsPerPoint),
                      definition, table.unitsPerPoint, best));
    return table;
}

GradeTableAgainstGuessing StoredTableAgainstGuessing(const model::ExamDefinition& definition,
                                                     const ScoringOptions& options)
{
    if (QString error = CheckInput(definition, options); !error.isEmpty())
        return Refused(error);
    return StoredTableAgainstGuessing(definition, options, BestGuess(definition, options));
}

GradeTableAgainstGuessing StoredTableAgainstGuessing(const model::ExamDefinition& definition,
                                                     const ScoringOptions& options, const BestGuess& best)
{
    if (QString error = CheckInput(definition, options); !error.isEmpty())
        return Refused(error);
    const ExamScorer scorer(definition, options);
    GradeTableAgainstGuessing table;
    table.unitsPerPoint = scorer.UnitsPerPoint();
    table.passIndex = PassGradeIndex(definition.grades.size());
    // Stored grades hold points that need not be whole, so each becomes the fewest units that
    // reach it, with no rounding up to whole points.
    const GradeUnits units = GradeMinimumUnits(definition.grades, table.unitsPerPoint);
    for (std::size_t g = 0; g < definition.grades.size(); ++g)
        table.thresholds.push_back(
            Threshold(definition.grades[g].grade, units[g], definition, table.unitsPerPoint, best));
    return table;
}

GradeTableAgainstGuessing ProposeAgainstGuessing(const model::ExamDefinition& definition, const ScoringOptions& options,
                                                 const GradeScale& scale, long double maxChance)
{
    if (QString error = CheckInput(definition, options); !error.isEmpty())
        return Refused(error);
    return ProposeAgainstGuessing(definition, options, scale, maxChance, BestGuess(definition, options));
}

// Fixes the pass threshold first, then works up to the best grade and down to the worst. With 20
// questions, the 87/73/59/45/18 scale and 13 as the lowest score within the limit, the pass grade
// moves from 9 to 13, the grades above get 14, 15 and 18, those below 4 and 0.
GradeTableAgainstGuessing ProposeAgainstGuessing(const model::ExamDefinition& definition, const ScoringOptions& options,
                                                 const GradeScale& scale, long double maxChance, const BestGuess& best)
{
    if (QString error = CheckInput(definition, options); !error.isEmpty())
        return Refused(error);
    const ExamScorer scorer(definition, options);
    const int unitsPerPoint = scorer.UnitsPerPoint();
    const int n = definition.questionCount;
    const auto count = static_cast<int>(scale.grades.size());

    // The lowest whole points that no guesser reaches with more than maxChance
    // (the proven bound, so that the proposal holds its limit). The bound
    // falls with the points: halving finds them.
    const auto safeAt = [&](std::int64_t points) {
        return best.AtLeast(points * unitsPerPoint).atMost <= numeric::Real(maxChance);
    };
    std::int64_t safe = -1;
    // Testing the maximum first gives the halving an upper end that holds the limit. With 10
    // questions and 6 as the answer, it tries 4, 7, 5 and 6. If even full points fail, `safe`
    // stays -1 and the proposal is refused.
    if (safeAt(n)) {
        std::int64_t low = -1; // not safe (or below 0)
        std::int64_t high = n; // safe
        while (high - low > 1) {
            const std::int64_t middle = (low + high) / 2;
            (safeAt(middle) ? high : low) = middle;
        }
        safe = high;
    }
    if (safe < 0)
        return Refused(
            (n == 1 ? QStringLiteral("Selbst den einen Punkt") : QStringLiteral("Selbst alle %1 Punkte").arg(n))
            + QStringLiteral(" erreicht der beste Rater mit mehr als der erlaubten Chance; der Test ist "
                             "dafür zu kurz."));

    std::vector<std::int64_t> points(static_cast<std::size_t>(count), 0);
    // Runs upward from the pass grade because each better grade needs at least one point more than
    // the grade below it, even where its own percentage asks for less.
    for (int g = scale.passIndex; g >= 0; --g) {
        const std::int64_t own = WholePointUnits(scale.grades[static_cast<std::size_t>(g)].percent, n, 1);
        std::int64_t chosen = std::max(own, g == scale.passIndex ? safe : points[static_cast<std::size_t>(g + 1)] + 1);
        if (g < scale.passIndex)
            chosen = std::max(chosen, safe);
        points[static_cast<std::size_t>(g)] = chosen;
    }
    // The best grade has the highest threshold, so testing it covers the others: with 10 questions
    // and a pass threshold of 9, three better grades would need 10, 11 and 12.
    if (points.front() > n)
        return Refused(QStringLiteral("Der Test hat zu wenige Fragen: Über „%1“ ab %2 ist nicht für jede "
                                      "bessere Note ein Punkt mehr frei (höchstens %3).")
                           .arg(scale.grades[static_cast<std::size_t>(scale.passIndex)].grade,
                                model::CountText(points[static_cast<std::size_t>(scale.passIndex)],
                                                 QStringLiteral("Punkt"), QStringLiteral("Punkten")),
                                model::CountText(n, QStringLiteral("Punkt"), QStringLiteral("Punkte"))));
    for (int g = scale.passIndex + 1; g < count; ++g) {
        const std::int64_t own = WholePointUnits(scale.grades[static_cast<std::size_t>(g)].percent, n, 1);
        // Rounding up can make neighbours equal: with 2 questions, 45 % and 18 % both give 1
        // point, so below a pass threshold of 1 the next grade drops to 0.
        points[static_cast<std::size_t>(g)] =
            std::max<std::int64_t>(0, std::min(own, points[static_cast<std::size_t>(g - 1)] - 1));
    }
    points.back() = 0;

    GradeTableAgainstGuessing table;
    table.unitsPerPoint = unitsPerPoint;
    table.passIndex = scale.passIndex;
    for (int g = 0; g < count; ++g)
        table.thresholds.push_back(Threshold(scale.grades[static_cast<std::size_t>(g)].grade,
                                             points[static_cast<std::size_t>(g)] * unitsPerPoint, definition,
                                             unitsPerPoint, best));
    return table;
}

// Returns nothing when the number of rows is outside what a test can store. Units go back to
// points by division: 54 units at 2 per point become 27.
std::optional<model::GradeTable> StoredGrades(const GradeTableAgainstGuessing& table)
{
    if (table.thresholds.size() < static_cast<std::size_t>(model::kMinGrades)
        || table.thresholds.size() > static_cast<std::size_t>(model::kMaxGrades))
        return std::nullopt;
    model::GradeTable grades;
    for (const GradeThreshold& threshold : table.thresholds)
        grades.push_back({threshold.grade, static_cast<double>(threshold.units) / table.unitsPerPoint});
    return grades;
}

} // namespace boegen::grading
