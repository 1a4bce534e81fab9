/*
 * Turns the graded class into tables of typed cells that an export such as the CSV one can write
 * out. Small value functions choose each cell's type, and the two table functions line the cells
 * up under headings built first. Some columns depend on the test's groups or question texts, so
 * headings and rows must check the same conditions in the same order. Numbers stay unformatted
 * here, with their decimals beside them.
 */
#include "results_tables.h"

#include "model/rich_text.h"
#include "model/shuffling.h"

#include "grading/best_guess.h"
#include "grading/scoring_options.h"

#include <algorithm>

namespace boegen::exporting {

TableCell IntegerValue(long long value)
{
    return {CellType::Integer, static_cast<long double>(value), QString(), 0};
}

// The value is not rounded; decimals tells the export how many places to write.
TableCell NumberValue(long double value, int decimals)
{
    return {CellType::Number, value, QString(), decimals};
}

// Takes the share as a fraction: a quarter stays 0.25 here, and the CSV export turns it into per
// cent.
TableCell ShareValue(long double share)
{
    return {CellType::Share, share, QString(), 4};
}

TableCell TextValue(const QString& text)
{
    // An empty text becomes an empty cell rather than a text cell without content.
    return {text.isEmpty() ? CellType::Empty : CellType::Text, 0.0L, text, 0};
}

// For texts that people typed, such as names, grades and question wording; their own type lets an
// export treat them differently from the program's texts.
TableCell TypedTextValue(const QString& text)
{
    return {text.isEmpty() ? CellType::Empty : CellType::TypedText, 0.0L, text, 0};
}

// The number stays text and does not pass through the numeric field, so leading zeros as in 0864
// are kept.
TableCell StudentNumberValue(const QString& number)
{
    return {number.isEmpty() ? CellType::Empty : CellType::StudentNumber, 0.0L, number, 0};
}

// Pupils of the class list without a student row, in the order of the list. A matching name or a
// matching number is enough to count as present.
std::vector<model::Student> AbsentPupils(const evaluation::ClassResults& results)
{
    std::vector<model::Student> absent;
    for (const model::Student& pupil : results.definition.classList) {
        const bool present =
            std::any_of(results.students.begin(), results.students.end(), [&](const evaluation::StudentRow& row) {
                // Blank fields never match: otherwise one sheet without a number would make all
                // pupils without a number present.
                return (!pupil.name.isEmpty() && row.name == pupil.name)
                    || (!pupil.number.isEmpty() && row.studentNumber == pupil.number);
            });
        if (!present)
            absent.push_back(pupil);
    }
    return absent;
}

// Students with a row come first, absent pupils after them. The first six columns have fixed
// places, which the rows of absent pupils rely on. A test of 3 questions has 6 + 3 + 3 = 12
// columns, or 13 with groups.
ResultTable ClassTable(const evaluation::ClassResults& results)
{
    evaluation::RequireEveryChance(results);
    ResultTable table;
    table.name = QStringLiteral("Klasse");
    table.headings = {QStringLiteral("Exemplar"), QStringLiteral("Schülernummer"),
                      QStringLiteral("Name"),     QStringLiteral("Punkte"),
                      QStringLiteral("Note"),     QStringLiteral("Chance durch Raten (%)")};
    const int questions = results.definition.questionCount;
    for (int question = 1; question <= questions; ++question)
        table.headings.push_back(QStringLiteral("Frage %1").arg(question));
    // At the end, so that the columns before keep their places. No guesser
    // reaches more than the bound; it is the chance itself where the best
    // guesser was pinned down.
    table.headings.push_back(QStringLiteral("Chance durch Raten höchstens (%)"));
    table.headings.push_back(QStringLiteral("Bester Rater"));
    table.headings.push_back(QStringLiteral("Bewertung"));
    // A test in groups: each pupil's group, also at the end.
    const bool groups = results.definition.shuffling.Active() && results.definition.shuffling.groups > 0;
    if (groups)
        table.headings.push_back(QStringLiteral("Gruppe"));
    const QString scoring = grading::ScoringDescription(results.options, results.definition);

    for (const evaluation::StudentRow& student : results.students) {
        std::vector<TableCell> row = {
            IntegerValue(student.copy),
            StudentNumberValue(student.studentNumber),
            TypedTextValue(student.name),
            NumberValue(student.result.points, 4),
            TypedTextValue(student.result.provisional ? student.result.grade + QStringLiteral(" (vorläufig)")
                                                      : student.result.grade),
            ShareValue(student.result.guess.chance.value()),
        };
        // One cell per entry, so questionPoints needs questionCount entries for the cells after it
        // to stay under their headings. Points not yet settled leave an empty cell.
        for (const std::optional<long double>& points : student.questionPoints)
            row.push_back(points ? NumberValue(*points, 4) : TableCell{});
        row.push_back(ShareValue(student.result.guess.atMost.value()));
        row.push_back(TextValue(grading::StrategyText(student.result.guess.strategy)));
        row.push_back(TextValue(scoring));
        if (groups)
            row.push_back(TextValue(model::GroupLetter(student.group)));
        table.rows.push_back(std::move(row));
    }
    for (const model::Student& pupil : AbsentPupils(results)) {
        // Sized by the headings, so that the row is as wide as the table; places not set below
        // stay empty.
        std::vector<TableCell> row(table.headings.size());
        // Places 1, 2 and 4 are the number, the name and the grade; the grade column holds the
        // word for absent.
        row[1] = StudentNumberValue(pupil.number);
        row[2] = TypedTextValue(pupil.name);
        row[4] = TextValue(QStringLiteral("fehlt"));
        table.rows.push_back(std::move(row));
    }
    return table;
}

// One row per item. With five options there are 1 + 4 + 5 = 10 columns; question texts add one for
// the question and five for its options, 16 in all.
ResultTable ItemTable(const evaluation::ClassResults& results)
{
    const model::ExamDefinition& definition = results.definition;
    // With texts, each question's text after its number and each option's
    // text after the counts.
    const bool texts = results.HasQuestionTexts();
    ResultTable table;
    table.name = QStringLiteral("Aufgaben");
    table.headings = {QStringLiteral("Frage")};
    if (texts)
        table.headings.push_back(QStringLiteral("Fragetext"));
    table.headings.insert(table.headings.end(),
                          {QStringLiteral("Lösung"), QStringLiteral("Richtig (%)"), QStringLiteral("Trennschärfe"),
                           QStringLiteral("Bewertet")});
    for (int option = 0; option < definition.optionCount; ++option)
        table.headings.push_back(QStringLiteral("%1 angekreuzt").arg(model::OptionLetter(option)));
    for (int option = 0; texts && option < definition.optionCount; ++option)
        table.headings.push_back(QStringLiteral("Antwort %1").arg(model::OptionLetter(option)));
    for (const grading::ItemStatistics& item : results.grading.items) {
        const auto question = static_cast<std::size_t>(item.question - 1);
        // A question beyond the key gets the empty set, and one beyond the texts a null pointer,
        // which the cells below check before use.
        const model::OptionSet key = question < definition.key.size() ? definition.key[question] : 0;
        const model::Question* shown = question < results.questions.size() ? &results.questions[question] : nullptr;
        std::vector<TableCell> row = {IntegerValue(item.question)};
        if (texts)
            row.push_back(TypedTextValue(shown ? model::PlainTextOf(shown->text) : QString()));
        // Without scored students there is no share, so its cell stays empty instead of showing 0
        // per cent.
        row.insert(row.end(),
                   {
                       TextValue(model::OptionSetText(key)),
                       item.scoredStudents > 0 ? ShareValue(item.rightShare.value()) : TableCell{},
                       item.discrimination ? NumberValue(item.discrimination->value(), 2) : TableCell{},
                       IntegerValue(item.scoredStudents),
                   });
        for (int option = 0; option < definition.optionCount; ++option) {
            const auto index = static_cast<std::size_t>(option);
            // Each option column needs its cell, so an option without a count gets 0.
            row.push_back(IntegerValue(index < item.markedCounts.size() ? item.markedCounts[index] : 0));
        }
        for (int option = 0; texts && option < definition.optionCount; ++option) {
            const auto index = static_cast<std::size_t>(option);
            // A question of fewer options leaves the rest empty.
            row.push_back(shown && index < shown->options.size()
                              ? TypedTextValue(model::PlainTextOf(shown->options[index].text))
                              : TableCell{});
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

} // namespace boegen::exporting
