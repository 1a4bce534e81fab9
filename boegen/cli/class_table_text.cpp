#include "class_table_text.h"

#include "scoring_arguments.h"
#include "text_table.h"

#include "evaluation/german_numbers.h"

namespace boegen::cli {

QString ClassTableText(const evaluation::ClassResults& results)
{
    using evaluation::GermanNumber;
    const model::ExamDefinition& definition = results.definition;
    QString text = QStringLiteral("%1 (%2)\n").arg(definition.title, results.filePath);
    text += QStringLiteral("Höchstpunktzahl: %1; Bewertung: %2\n\n")
                .arg(GermanNumber(static_cast<double>(results.grading.maximumPoints)),
                     ScoringText(results.options, definition.mode));
    if (results.students.empty()) {
        return text + QStringLiteral("Es ist noch keine Seite gelesen; es gibt nichts zu bewerten.\n");
    }

    TextTable table({QStringLiteral("Exemplar"), QStringLiteral("Schülernummer"), QStringLiteral("Name"),
                     QStringLiteral("Punkte"), QStringLiteral("Note"), QStringLiteral("Chance durch Raten"),
                     QStringLiteral("Hinweis"), QStringLiteral("Unsicher")},
                    {true, false, false, true, false, true, false, true});
    int provisional = 0;
    for (const evaluation::StudentRow& row : results.students) {
        const grading::StudentResult& result = row.result;
        QString points = GermanNumber(static_cast<double>(result.points));
        if (result.provisional) {
            points += QLatin1Char('*');
            ++provisional;
        }
        table.AddRow({QString::number(row.copy), row.studentNumber, row.name, points, result.grade,
                      evaluation::ChanceText(result.guessChance),
                      result.reachableByGuessing ? QString::fromUtf8(grading::kReachableByGuessingText) : QString(),
                      QString::number(row.doubtfulBoxes)});
    }
    text += table.Text();
    if (provisional > 0) {
        text += QStringLiteral("* vorläufig: Bei %1 Schülern warten unsichere Kästchen oder fehlende Seiten auf "
                               "die Lehrkraft; diese Fragen zählen noch nicht.\n")
                    .arg(provisional);
    }

    text += QStringLiteral("\nChance eines reinen Raters auf jede Note:\n");
    TextTable grades({QStringLiteral("Note"), QStringLiteral("ab Punkten"), QStringLiteral("Chance")},
                     {false, true, true});
    for (const grading::GradeChance& grade : results.grading.grades) {
        grades.AddRow({grade.grade, GermanNumber(static_cast<double>(grade.minimumPoints)),
                       evaluation::ChanceText(grade.guessChance)});
    }
    text += grades.Text();
    return text;
}

} // namespace boegen::cli
