/*
 * Keeps the texts, option texts and pictures of the questions in three tables, next to an exam
 * definition that fixes how many questions there are and how many options each one has. Reading
 * builds bare questions from the definition and lays the rows over them; rows that do not fit end
 * in a damaged file error. A row in question_texts is what the other two tables depend on: reading
 * refuses option or picture rows of a question without one. So when a definition shrinks,
 * DropQuestionRowsBeyond has to run before the questions are read with it.
 */
#include "question_rows.h"

#include "exam_file_check.h"
#include "sql_access.h"

namespace boegen::store {

namespace {

// question is the number counted from 1, as the user sees it; callers holding an index add 1.
[[noreturn]] void ThrowDamagedQuestion(const QString& path, int question, const QString& reason)
{
    ThrowDamaged(path, QStringLiteral("Die gespeicherte Frage %1: %2").arg(question).arg(reason));
}

// The question a row names, checked against the test's questions.
std::size_t QuestionIndex(const QString& path, const QVariant& value, std::size_t count, const char* table)
{
    // With 20 questions, 1 to 20 pass and come back as index 0 to 19, while 0 and 21 throw. NULL
    // or text that is no number becomes 0 in toInt and so throws too.
    const int question = value.toInt();
    if (question < 1 || static_cast<std::size_t>(question) > count)
        ThrowDamaged(path,
                     QStringLiteral("Die Tabelle %1 nennt Frage %2, die es nicht gibt.")
                         .arg(QLatin1String(table))
                         .arg(question));
    return static_cast<std::size_t>(question - 1);
}

} // namespace

// The texts are read first because the passes over options and pictures test hasRow, which only
// that first pass sets. The checks come last, when each question has all its parts. A question
// without rows is returned bare.
std::vector<model::Question> ReadQuestions(const QSqlDatabase& database, const QString& path,
                                           const model::ExamDefinition& definition, ExamFile::QuestionImages images)
{
    std::vector<model::Question> questions;
    questions.reserve(definition.key.size());
    // definition.key must hold an entry for each question, as it is indexed here without a check.
    for (int question = 1; question <= definition.questionCount; ++question)
        questions.push_back(model::BareQuestion(definition.OptionCountOf(question), definition.ModeOf(question),
                                                definition.key[static_cast<std::size_t>(question - 1)]));
    const std::size_t count = questions.size();
    std::vector<bool> hasRow(count, false);

    QSqlQuery texts =
        RunSql(database, path, Access::Read,
               QStringLiteral("SELECT question, title, text, keep_option_order, note FROM question_texts"));
    while (texts.next()) {
        const std::size_t index = QuestionIndex(path, texts.value(0), count, "question_texts");
        model::Question& question = questions[index];
        question.title = texts.value(1).toString();
        question.text = texts.value(2).toString();
        question.keepOptionOrder = texts.value(3).toInt() != 0;
        question.note = texts.value(4).toString();
        hasRow[index] = true;
    }

    QSqlQuery options = RunSql(database, path, Access::Read,
                               QStringLiteral("SELECT question, option, text, moodle_fraction FROM option_texts"));
    while (options.next()) {
        const std::size_t index = QuestionIndex(path, options.value(0), count, "option_texts");
        const int option = options.value(1).toInt();
        // The index is already known to be in range here, so only the missing text row is left to
        // test.
        if (!hasRow[index])
            ThrowDamagedQuestion(path, static_cast<int>(index) + 1, QStringLiteral("Antworttexte ohne Fragetext."));
        // Options are stored counting from 0, unlike questions. With four options 0 to 3 pass; a
        // stored 4 is reported as answer 5.
        if (option < 0 || option >= static_cast<int>(questions[index].options.size()))
            ThrowDamagedQuestion(path, static_cast<int>(index) + 1,
                                 QStringLiteral("Der Text einer Antwort %1, die es nicht gibt.").arg(option + 1));
        model::QuestionOption& stored = questions[index].options[static_cast<std::size_t>(option)];
        stored.text = options.value(2).toString();
        // NULL means that no fraction was given, which is not the same as a fraction of 0, so the
        // bare question's value is left alone.
        if (!options.value(3).isNull())
            stored.fraction = options.value(3).toDouble();
    }

    // The length is asked for in both cases, so the size can be checked without loading the
    // pictures. The NULL in the second statement keeps the length in column 3.
    const bool withData = images == ExamFile::QuestionImages::Included;
    QSqlQuery pictures =
        RunSql(database, path, Access::Read,
               withData ? QStringLiteral("SELECT question, name, data, length(data) FROM question_images "
                                         "ORDER BY question, position")
                        : QStringLiteral("SELECT question, name, NULL, length(data) FROM "
                                         "question_images ORDER BY question, position"));
    // Without the bytes, the check of each question sees one placeholder
    // byte for every image whose size is within the limit.
    std::vector<std::vector<model::QuestionImage>> placeholders(count);
    while (pictures.next()) {
        const std::size_t index = QuestionIndex(path, pictures.value(0), count, "question_images");
        if (!hasRow[index])
            ThrowDamagedQuestion(path, static_cast<int>(index) + 1, QStringLiteral("Bilder ohne Fragetext."));
        model::QuestionImage image{pictures.value(1).toString(),
                                   withData ? pictures.value(2).toByteArray() : QByteArray()};
        // An empty picture, a NULL one (its length reads as 0) and one above kMaxImageBytes get an
        // empty array, which carries the size problem into the check. This has to happen before
        // the image is moved away below.
        const qint64 size = pictures.value(3).toLongLong();
        placeholders[index].push_back(
            {image.name, size > 0 && size <= model::kMaxImageBytes ? QByteArray(1, 'x') : QByteArray()});
        questions[index].images.push_back(std::move(image));
    }

    for (std::size_t i = 0; i < count; ++i) {
        if (!hasRow[i])
            continue;
        // The check works on a copy, so the placeholder bytes never reach the caller: without
        // data, the returned pictures have their names and empty contents.
        model::Question checked = questions[i];
        if (!withData)
            checked.images = placeholders[i];
        if (const model::QuestionCheck check = model::CheckQuestion(checked); !check.ok())
            ThrowDamagedQuestion(path, static_cast<int>(i) + 1, check.reason);
        // WriteQuestionRows inserts nothing for a question without texts, so a row like this does
        // not come from there.
        if (!checked.HasTexts())
            ThrowDamagedQuestion(path, static_cast<int>(i) + 1, QStringLiteral("Eine leere Zeile der Fragetexte."));
    }
    return questions;
}

// EXISTS yields one row with 0 or 1 and need not count. Looking at question_texts is enough, since
// reading accepts no option or picture rows without a row there.
bool HasQuestionRows(const QSqlDatabase& database, const QString& path)
{
    QSqlQuery row =
        RunSql(database, path, Access::Read, QStringLiteral("SELECT EXISTS (SELECT 1 FROM question_texts)"));
    return row.next() && row.value(0).toInt() != 0;
}

// Replaces everything stored for the question, counted from 1. The old rows go before HasTexts is
// asked, so saving a question whose texts were all removed leaves no rows behind.
void WriteQuestionRows(const QSqlDatabase& database, const QString& path, int question, const model::Question& texts)
{
    for (const char* table : {"question_texts", "option_texts", "question_images"}) {
        RunSql(database, path, Access::Write,
               QStringLiteral("DELETE FROM %1 WHERE question = ?").arg(QLatin1String(table)), {question});
    }
    if (!texts.HasTexts())
        return;
    RunSql(database, path, Access::Write,
           QStringLiteral("INSERT INTO question_texts (question, title, text, keep_option_order, note) "
                          "VALUES (?, ?, ?, ?, ?)"),
           {question, TextValue(texts.title), TextValue(texts.text), texts.keepOptionOrder ? 1 : 0,
            TextValue(texts.note)});
    // The option's index is stored with its text, so gaps are fine: texts for options 0 and 2 only
    // give two rows, and reading leaves option 1 bare. An option with a fraction but no text still
    // gets its row.
    for (std::size_t i = 0; i < texts.options.size(); ++i) {
        const model::QuestionOption& option = texts.options[i];
        if (option.text.isEmpty() && !option.fraction)
            continue;
        RunSql(database, path, Access::Write,
               QStringLiteral("INSERT INTO option_texts (question, option, text, moodle_fraction) VALUES (?, ?, ?, ?)"),
               {question, static_cast<int>(i), TextValue(option.text),
                option.fraction ? QVariant(*option.fraction) : QVariant(QMetaType::fromType<double>())});
    }
    // Positions count from 1 and serve only to bring the pictures back in the same order.
    for (std::size_t i = 0; i < texts.images.size(); ++i) {
        RunSql(database, path, Access::Write,
               QStringLiteral("INSERT INTO question_images (question, position, name, data) VALUES (?, ?, ?, ?)"),
               {question, static_cast<int>(i) + 1, TextValue(texts.images[i].name), BlobValue(texts.images[i].data)});
    }
}

// Brings the rows in line with a definition that now has fewer questions or options. Removing the
// emptied question rows must come last, as it depends on which option rows are left; a row left
// without any texts would make ReadQuestions throw.
void DropQuestionRowsBeyond(const QSqlDatabase& database, const QString& path, const model::ExamDefinition& definition)
{
    for (const char* table : {"question_texts", "option_texts", "question_images"}) {
        RunSql(database, path, Access::Write,
               QStringLiteral("DELETE FROM %1 WHERE question > ?").arg(QLatin1String(table)),
               {definition.questionCount});
    }
    // Options count from 0, so with an optionCount of 4 the rows 0 to 3 stay and 4 goes.
    RunSql(database, path, Access::Write, QStringLiteral("DELETE FROM option_texts WHERE option >= ?"),
           {definition.optionCount});
    // Here the limit is each question's own OptionCountOf, the number ReadQuestions builds its
    // bare questions with and checks option rows against.
    if (definition.MixedShapes()) {
        for (int question = 1; question <= definition.questionCount; ++question) {
            RunSql(database, path, Access::Write,
                   QStringLiteral("DELETE FROM option_texts WHERE question = ? AND option >= ?"),
                   {question, definition.OptionCountOf(question)});
        }
    }
    // A question whose only texts were those of dropped options has none left.
    RunSql(database, path, Access::Write,
           QStringLiteral("DELETE FROM question_texts WHERE title = '' AND text = '' AND keep_option_order = 0 "
                          "AND note = '' AND question NOT IN (SELECT question FROM option_texts) "
                          "AND question NOT IN (SELECT question FROM question_images)"));
}

// Gets the flags without loading texts or pictures. Entry 0 belongs to question 1, and questions
// without a row stay false. Rows outside the range are passed over here, where ReadQuestions would
// throw; a negative questionCount gives an empty list.
std::vector<bool> KeptOptionOrders(const QSqlDatabase& database, const QString& path, int questionCount)
{
    std::vector<bool> kept(static_cast<std::size_t>(std::max(0, questionCount)), false);
    QSqlQuery rows = RunSql(database, path, Access::Read,
                            QStringLiteral("SELECT question FROM question_texts WHERE keep_option_order = 1"));
    while (rows.next()) {
        const int question = rows.value(0).toInt();
        if (question >= 1 && question <= questionCount)
            kept[static_cast<std::size_t>(question - 1)] = true;
    }
    return kept;
}

// The same list, in the same order, from questions already in memory.
std::vector<bool> KeptOptionOrders(const std::vector<model::Question>& questions)
{
    std::vector<bool> kept;
    for (const model::Question& question : questions)
        kept.push_back(question.keepOptionOrder);
    return kept;
}

} // namespace boegen::store
