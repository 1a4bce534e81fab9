/*
 * Stores an exam definition as rows of several tables and builds it again from them. Reading
 * starts with the test row, because its question count sizes the key, goes on through the other
 * tables and ends with CheckDefinition on the whole; whatever does not fit ends in ThrowDamaged.
 * The writers of lists empty their tables and insert afresh, numbering rows from 1, and reading
 * relies on that numbering to notice gaps. No function here opens a transaction itself, so a
 * caller that needs all or nothing has to hold one around the calls.
 */
#include "definition_rows.h"

#include "exam_file_check.h"
#include "sql_access.h"

#include "model/shuffling.h"

#include <QRegularExpression>

#include <optional>

namespace boegen::store {

namespace {

// These words are stored in the file. Changing one would make ModeNamed refuse the tests already
// saved with it.
QString ModeName(model::AnswerMode mode)
{
    return mode == model::AnswerMode::OneRight ? QStringLiteral("eine") : QStringLiteral("mehrere");
}

// Compares with what ModeName writes, so the words stand in one place only. A further mode has to
// be added to both functions, or it is stored as "mehrere". The match is exact, including case.
std::optional<model::AnswerMode> ModeNamed(const QString& name)
{
    for (const model::AnswerMode mode : {model::AnswerMode::OneRight, model::AnswerMode::SeveralRight}) {
        if (name == ModeName(mode))
            return mode;
    }
    return std::nullopt;
}

// Rows of question_shapes: none, or one for each question from 1 on.
std::vector<model::QuestionShape> ReadQuestionShapes(const QSqlDatabase& database, const QString& path)
{
    std::vector<model::QuestionShape> shapes;
    QSqlQuery rows = RunSql(database, path, Access::Read,
                            QStringLiteral("SELECT question, option_count, answer_mode FROM question_shapes "
                                           "ORDER BY question"));
    while (rows.next()) {
        // The next question is the number of shapes so far plus one. With rows 1, 2, 4 the third
        // row is expected to be 3, and question 3 is reported as absent. A repeated question fails
        // in the same way. The total is not compared with the question count here.
        if (rows.value(0).toInt() != static_cast<int>(shapes.size()) + 1)
            ThrowDamaged(path,
                         QStringLiteral("Den Antwortmöglichkeiten je Frage fehlt Frage %1.").arg(shapes.size() + 1));
        const std::optional<model::AnswerMode> mode = ModeNamed(rows.value(2).toString());
        if (!mode)
            ThrowDamaged(path,
                         QStringLiteral("Frage %1: Die Antwortart „%2“ ist unbekannt.")
                             .arg(shapes.size() + 1)
                             .arg(rows.value(2).toString()));
        shapes.push_back({rows.value(1).toInt(), *mode});
    }
    return shapes;
}

// The row of shuffling and the orders of sheet_orders, as stored:
// CheckDefinition refuses an order that breaks a rule.
model::Shuffling ReadShuffling(const QSqlDatabase& database, const QString& path)
{
    // Without a row in shuffling the default values stay, which is how WriteShuffling leaves a
    // test that is not shuffled.
    model::Shuffling shuffling;
    QSqlQuery row =
        RunSql(database, path, Access::Read, QStringLiteral("SELECT mode, groups, seed FROM shuffling WHERE id = 1"));
    if (row.next()) {
        const std::optional<model::ShuffleMode> mode = model::ShuffleModeNamed(row.value(0).toString());
        // None is refused too, although it is a known mode: no shuffling is stored as no row, so a
        // row that says None contradicts itself.
        if (!mode || *mode == model::ShuffleMode::None)
            ThrowDamaged(path, QStringLiteral("Die Art des Mischens „%1“ ist unbekannt.").arg(row.value(0).toString()));
        shuffling.mode = *mode;
        shuffling.groups = row.value(1).toInt();
        shuffling.seed = row.value(2).toString();
    }
    // Read even when there is no row in shuffling, so that leftover orders reach CheckDefinition
    // instead of being dropped silently.
    QSqlQuery orders = RunSql(database, path, Access::Read,
                              QStringLiteral("SELECT version, question_order FROM sheet_orders ORDER BY version"));
    while (orders.next()) {
        // Versions run from 1 without gaps, because an order's place in the vector is all that
        // remains of its version.
        const int version = static_cast<int>(shuffling.orders.size()) + 1;
        if (orders.value(0).toInt() != version)
            ThrowDamaged(path, QStringLiteral("Den Reihenfolgen der gemischten Bögen fehlt die %1.").arg(version));
        const std::optional<model::SheetOrder> order = model::ParseOrderText(orders.value(1).toString());
        if (!order)
            ThrowDamaged(path, QStringLiteral("Die Reihenfolge %1 der gemischten Bögen ist unlesbar.").arg(version));
        shuffling.orders.push_back(*order);
    }
    return shuffling;
}

} // namespace

// Exactly 16 hexadecimal digits in lower case: "0123456789abcdef" passes, the same with "ABCDEF"
// does not. The pattern ends in \z because $ would also accept a line break after the last digit.
bool IsTestId(const QString& text)
{
    static const QRegularExpression kPattern(QStringLiteral("\\A[0-9a-f]{16}\\z"));
    return kPattern.match(text).hasMatch();
}

model::ExamDefinition ReadDefinition(const QSqlDatabase& database, const QString& path)
{
    model::ExamDefinition definition;
    // The table holds its one row under id 1, the id WriteTestRow uses.
    QSqlQuery test = RunSql(database, path, Access::Read,
                            QStringLiteral("SELECT test_id, title, question_count, option_count, answer_mode, copies, "
                                           "id_digits FROM test WHERE id = 1"));
    if (!test.next())
        ThrowDamaged(path, QStringLiteral("Die Angaben zum Test fehlen."));
    definition.testId = test.value(0).toString();
    definition.title = test.value(1).toString();
    definition.questionCount = test.value(2).toInt();
    definition.optionCount = test.value(3).toInt();
    const QString mode = test.value(4).toString();
    definition.copies = test.value(5).toInt();
    definition.idDigits = test.value(6).toInt();
    if (!IsTestId(definition.testId))
        ThrowDamaged(path, QStringLiteral("Die Kennung des Tests ist ungültig."));
    if (const std::optional<model::AnswerMode> known = ModeNamed(mode))
        definition.mode = *known;
    else
        ThrowDamaged(path, QStringLiteral("Die Antwortart „%1“ ist unbekannt.").arg(mode));
    // As stored: CheckDefinition below refuses rows that break a rule.
    definition.shapes = ReadQuestionShapes(database, path);

    // The question count is still unchecked here, as CheckDefinition runs last. A negative one
    // would turn into a huge size without max().
    definition.key.assign(std::max(0, definition.questionCount), 0);
    // Kept apart from the key, since a stored 0 would look just like the 0 a question starts with
    // when its row is absent.
    std::vector<bool> seen(definition.key.size(), false);
    QSqlQuery key = RunSql(database, path, Access::Read,
                           QStringLiteral("SELECT question, right_options FROM answer_key ORDER BY question"));
    while (key.next()) {
        const int question = key.value(0).toInt();
        // Has to come before the two accesses below, which use question - 1 as an index.
        if (question < 1 || question > definition.questionCount)
            ThrowDamaged(path, QStringLiteral("Die Lösung nennt Frage %1, die es nicht gibt.").arg(question));
        definition.key[question - 1] = static_cast<model::OptionSet>(key.value(1).toUInt());
        seen[question - 1] = true;
    }
    if (std::find(seen.begin(), seen.end(), false) != seen.end())
        ThrowDamaged(path, QStringLiteral("Der Lösung fehlen Fragen."));

    // The position only sorts; unlike in the other lists, gaps in it are not reported.
    QSqlQuery students = RunSql(database, path, Access::Read,
                                QStringLiteral("SELECT name, student_number FROM class_list ORDER BY position"));
    while (students.next())
        definition.classList.push_back({students.value(0).toString(), students.value(1).toString()});

    // ORDER BY applies to both halves together, so the table reads as one list. UNION ALL keeps
    // identical rows, so a position stored in both tables shows up as a break in the numbering.
    QSqlQuery grades = RunSql(database, path, Access::Read,
                              QStringLiteral("SELECT position, grade, minimum_points FROM grades UNION ALL "
                                             "SELECT position, grade, minimum_points FROM further_grades "
                                             "ORDER BY position"));
    // Removes whatever grades a new definition starts with, as the count below has to begin at 0.
    definition.grades.clear();
    while (grades.next()) {
        const auto count = static_cast<int>(definition.grades.size());
        // Refuses a row too many as well as a gap: after two grades the next position must be 3.
        if (count >= model::kMaxGrades || grades.value(0).toInt() != count + 1)
            ThrowDamaged(path, QStringLiteral("Die Notentabelle ist unvollständig."));
        definition.grades.push_back({grades.value(1).toString(), grades.value(2).toDouble()});
    }
    // The loop cannot notice rows lost at the end, only this lower limit can, and only when too
    // few are left.
    if (definition.grades.size() < static_cast<std::size_t>(model::kMinGrades))
        ThrowDamaged(path, QStringLiteral("Die Notentabelle ist unvollständig."));

    definition.shuffling = ReadShuffling(database, path);

    // Comes last because it needs the complete definition. An empty text means that no rule is
    // broken; otherwise the text becomes the message.
    const QString broken = model::CheckDefinition(definition);
    if (!broken.isEmpty())
        ThrowDamaged(path, broken);
    return definition;
}

// Serves the first save and later changes alike, since the fixed id 1 lets the new row replace the
// old one. The values must stay in the order of the column names.
void WriteTestRow(const QSqlDatabase& database, const QString& path, const model::ExamDefinition& definition)
{
    RunSql(database, path, Access::Write,
           QStringLiteral("INSERT OR REPLACE INTO test (id, test_id, title, question_count, option_count, "
                          "answer_mode, copies, id_digits) VALUES (1, ?, ?, ?, ?, ?, ?, ?)"),
           {TextValue(definition.testId), TextValue(definition.title), definition.questionCount, definition.optionCount,
            ModeName(definition.mode), definition.copies, definition.idDigits});
}

void WriteKey(const QSqlDatabase& database, const QString& path, const std::vector<model::OptionSet>& key)
{
    // Emptied first, because a key that shrinks from 30 to 20 questions would otherwise leave rows
    // 21 to 30, and ReadDefinition would refuse the file for naming questions that do not exist.
    RunSql(database, path, Access::Write, QStringLiteral("DELETE FROM answer_key"));
    for (std::size_t i = 0; i < key.size(); ++i) {
        RunSql(database, path, Access::Write,
               QStringLiteral("INSERT INTO answer_key (question, right_options) VALUES (?, ?)"),
               {static_cast<int>(i) + 1, static_cast<int>(key[i])});
    }
}

// An empty list leaves the table empty, and that reads back as an empty list.
void WriteQuestionShapes(const QSqlDatabase& database, const QString& path,
                         const std::vector<model::QuestionShape>& shapes)
{
    RunSql(database, path, Access::Write, QStringLiteral("DELETE FROM question_shapes"));
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        RunSql(database, path, Access::Write,
               QStringLiteral("INSERT INTO question_shapes (question, option_count, answer_mode) VALUES (?, ?, ?)"),
               {static_cast<int>(i) + 1, shapes[i].optionCount, ModeName(shapes[i].mode)});
    }
}

// The position carries the order of the list, which ReadDefinition restores by sorting.
void WriteClassList(const QSqlDatabase& database, const QString& path, const std::vector<model::Student>& students)
{
    RunSql(database, path, Access::Write, QStringLiteral("DELETE FROM class_list"));
    for (std::size_t i = 0; i < students.size(); ++i) {
        RunSql(database, path, Access::Write,
               QStringLiteral("INSERT INTO class_list (position, name, student_number) VALUES (?, ?, ?)"),
               {static_cast<int>(i) + 1, TextValue(students[i].name), TextValue(students[i].number)});
    }
}

void WriteGrades(const QSqlDatabase& database, const QString& path, const model::GradeTable& grades)
{
    RunSql(database, path, Access::Write, QStringLiteral("DELETE FROM grades"));
    // Both tables are emptied even if the new grades fit into the first one, or old further grades
    // would be read back behind them.
    RunSql(database, path, Access::Write, QStringLiteral("DELETE FROM further_grades"));
    for (std::size_t i = 0; i < grades.size(); ++i) {
        const int position = static_cast<int>(i) + 1;
        RunSql(database, path, Access::Write,
               position <= kGradesTableRows
                   ? QStringLiteral("INSERT INTO grades (position, grade, minimum_points) VALUES (?, ?, ?)")
                   : QStringLiteral("INSERT INTO further_grades (position, grade, minimum_points) VALUES (?, ?, ?)"),
               {position, TextValue(grades[i].grade), grades[i].minimumPoints});
    }
}

void WriteShuffling(const QSqlDatabase& database, const QString& path, const model::Shuffling& shuffling)
{
    RunSql(database, path, Access::Write, QStringLiteral("DELETE FROM shuffling"));
    RunSql(database, path, Access::Write, QStringLiteral("DELETE FROM sheet_orders"));
    // Checked only after both deletes, so that switching shuffling off also removes the earlier
    // row and its orders.
    if (!shuffling.Active())
        return;
    RunSql(database, path, Access::Write,
           QStringLiteral("INSERT INTO shuffling (id, mode, groups, seed) VALUES (1, ?, ?, ?)"),
           {model::ShuffleModeName(shuffling.mode), shuffling.groups, TextValue(shuffling.seed)});
    for (std::size_t i = 0; i < shuffling.orders.size(); ++i)
        RunSql(database, path, Access::Write,
               QStringLiteral("INSERT INTO sheet_orders (version, question_order) VALUES (?, ?)"),
               {static_cast<int>(i) + 1, model::OrderText(shuffling.orders[i])});
}

// Writes without checking the definition; a broken one would only be refused by the next
// ReadDefinition. Whoever calls the single writers instead must keep the parts in step: a new
// question count in the test row needs a key of the same length, or the file no longer reads.
void WriteDefinition(const QSqlDatabase& database, const QString& path, const model::ExamDefinition& definition)
{
    WriteTestRow(database, path, definition);
    WriteQuestionShapes(database, path, definition.shapes);
    WriteKey(database, path, definition.key);
    WriteClassList(database, path, definition.classList);
    WriteGrades(database, path, definition.grades);
    WriteShuffling(database, path, definition.shuffling);
}

} // namespace boegen::store
