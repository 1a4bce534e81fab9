#include "stored_rows_check.h"

#include "model/count_text.h"

#include "sql_access.h"
#include "stored_row_rules.h"

#include "sheet/sheet_geometry.h"

#include <QDir>
#include <QSet>

#include <algorithm>

namespace boegen::store {

namespace {

// Longest text of a value quoted in a message.
constexpr int kShownTextLength = 40;

QString TypeCondition(const ColumnType& column)
{
    QStringList types{column.type};
    // A REAL column of a table without STRICT may hold a whole number.
    if (column.type == QLatin1String("real"))
        types << QStringLiteral("integer");
    if (column.nullable)
        types << QStringLiteral("null");
    for (QString& type : types)
        type = QStringLiteral("'%1'").arg(type);
    return QStringLiteral("typeof(%1) IN (%2)").arg(column.column, types.join(QStringLiteral(", ")));
}

QString TypeInWords(const QString& type)
{
    if (type == QLatin1String("integer"))
        return QStringLiteral("eine ganze Zahl");
    if (type == QLatin1String("real"))
        return QStringLiteral("eine Zahl");
    if (type == QLatin1String("text"))
        return QStringLiteral("ein Text");
    if (type == QLatin1String("blob"))
        return QStringLiteral("Binärdaten");
    return QStringLiteral("kein Wert");
}

// A text from the file as a message shows it: short, control characters
// (which could garble a terminal or disguise the message) replaced.
QString ShownText(const QString& text)
{
    QString shown = text.left(kShownTextLength);
    for (QChar& c : shown) {
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Other_Format || category == QChar::Other_Surrogate
            || category == QChar::Separator_Line || category == QChar::Separator_Paragraph)
            c = QChar(0xfffd);
    }
    return text.size() > kShownTextLength ? shown + QStringLiteral("…") : shown;
}

QString ValueText(const QVariant& value, const QString& type)
{
    if (type == QLatin1String("null"))
        return QStringLiteral("keinen Wert (NULL)");
    if (type == QLatin1String("blob"))
        return QStringLiteral("Binärdaten (%1)")
            .arg(model::CountText(value.toByteArray().size(), QStringLiteral("Byte"), QStringLiteral("Bytes")));
    if (type == QLatin1String("text"))
        return QStringLiteral("„%1“").arg(ShownText(value.toString()));
    return value.toString();
}

QString RuleSql(const RowRule& rule, const QString& table)
{
    QString sql = rule.goodWhen;
    return sql.replace(QStringLiteral("{table}"), table);
}

[[noreturn]] void ThrowRowFault(const QString& path, const TableRules& table, const QString& row, const QString& column,
                                const QString& value, RowFault fault, const QString& allowed)
{
    throw StoredRowError(
        QStringLiteral("Die Datei „%1“ wird nicht geöffnet: Ihre Tabelle „%2“ (%3) hat in der Zeile %4 in der Spalte "
                       "„%5“ den Wert %6; erlaubt ist %7. So schreibt dieses Programm die Datei nicht: Sie wurde "
                       "außerhalb des Programms geändert oder ist beschädigt. Die Datei bleibt unverändert.")
            .arg(QDir::toNativeSeparators(path), table.table, table.title, row, column, value, allowed),
        fault, table.table, column, row);
}

// The first row of the table that breaks a type or a rule, found in one
// pass over the table.
// The columns of a STRICT table that SQLite itself keeps to their type:
// declared so, and NOT NULL (or a key) unless a NULL is allowed. Their
// type need not be checked row by row (a third of the checks' time on a
// file of 500 copies); a table made otherwise, as a hand-made one may be,
// gets every type checked.
QSet<QString> ColumnsSqliteKeepsTyped(const QSqlDatabase& database, const QString& path, const TableRules& table)
{
    QSqlQuery strict =
        RunSql(database, path, Access::Read,
               QStringLiteral("SELECT strict FROM pragma_table_list(?) ORDER BY schema = 'main' DESC"), {table.table});
    if (!strict.next() || strict.value(0).toInt() != 1)
        return {};
    QSet<QString> typed;
    QSqlQuery info =
        RunSql(database, path, Access::Read,
               QStringLiteral("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?)"), {table.table});
    while (info.next()) {
        const auto column = std::find_if(table.columns.begin(), table.columns.end(),
                                         [&](const ColumnType& c) { return c.column == info.value(0).toString(); });
        if (column == table.columns.end())
            continue;
        const bool declared = info.value(1).toString().compare(column->type, Qt::CaseInsensitive) == 0;
        const bool noNull = info.value(2).toInt() != 0 || info.value(3).toInt() > 0 || column->nullable;
        if (declared && noNull)
            typed.insert(column->column);
    }
    return typed;
}

void CheckTable(const QSqlDatabase& database, const QString& path, const TableRules& table)
{
    const QSet<QString> typed = ColumnsSqliteKeepsTyped(database, path, table);
    QStringList selected{table.rowInWords.isEmpty() ? QStringLiteral("''") : table.rowInWords};
    QStringList conditions;
    for (const QString& key : table.keyColumns)
        selected << key << QStringLiteral("typeof(%1)").arg(key);
    for (const ColumnType& column : table.columns) {
        const QString typeCondition = typed.contains(column.column) ? QStringLiteral("1") : TypeCondition(column);
        selected << column.column << QStringLiteral("typeof(%1)").arg(column.column)
                 << QStringLiteral("(%1) IS 1").arg(typeCondition);
        conditions << typeCondition;
    }
    for (const RowRule& rule : table.rules) {
        selected << QStringLiteral("(%1) IS 1").arg(RuleSql(rule, table.table));
        conditions << QStringLiteral("(%1)").arg(RuleSql(rule, table.table));
    }
    // Names and conditions are this program's constants (stored_row_rules.cpp).
    QSqlQuery row =
        RunSql(database, path, Access::Read,
               QStringLiteral("SELECT %1 FROM %2 WHERE (%3) IS NOT 1 LIMIT 1")
                   .arg(selected.join(QStringLiteral(", ")), table.table, conditions.join(QStringLiteral(" AND "))));
    if (!row.next())
        return;

    const QString inWords = ShownText(row.value(0).toString());
    int at = 1;
    QStringList key;
    for (const QString& name : table.keyColumns) {
        key << QStringLiteral("%1 %2").arg(name, ValueText(row.value(at), row.value(at + 1).toString()));
        at += 2;
    }
    const QString rowKey = key.join(QStringLiteral(", "));
    const QString rowText = inWords.isEmpty() ? rowKey : QStringLiteral("%1 (%2)").arg(rowKey, inWords);
    for (const ColumnType& column : table.columns) {
        const QVariant value = row.value(at);
        const QString type = row.value(at + 1).toString();
        const bool typeOk = row.value(at + 2).toBool();
        at += 3;
        if (typeOk)
            continue;
        const auto rule = std::find_if(table.rules.begin(), table.rules.end(),
                                       [&](const RowRule& r) { return r.column == column.column; });
        const QString allowed = rule != table.rules.end() ? rule->allowed : TypeInWords(column.type);
        ThrowRowFault(path, table, rowText, column.column,
                      QStringLiteral("%1 (%2)").arg(ValueText(value, type), TypeInWords(type)), RowFault::WrongType,
                      allowed);
    }
    for (const RowRule& rule : table.rules) {
        const bool ok = row.value(at++).toBool();
        if (ok)
            continue;
        const auto column = std::find_if(table.columns.begin(), table.columns.end(),
                                         [&](const ColumnType& c) { return c.column == rule.column; });
        const int index = 1 + 2 * static_cast<int>(table.keyColumns.size())
            + 3 * static_cast<int>(std::distance(table.columns.begin(), column));
        ThrowRowFault(path, table, rowText, rule.column, ValueText(row.value(index), row.value(index + 1).toString()),
                      rule.fault, rule.allowed);
    }
}

void CheckStage(const QSqlDatabase& database, const QString& path, RowStage stage, const RowLimits& limits)
{
    for (const TableRules& table : StoredTableRules(limits)) {
        if (table.stage == stage)
            CheckTable(database, path, table);
    }
}

// The options each question has (question 0: the digits of the number
// grid), for the rules of the boxes.
void FillOptionsTable(const QSqlDatabase& database, const QString& path, const std::vector<int>& optionsOfQuestion)
{
    const QString table = QLatin1String(kOptionsTable);
    RunSql(database, path, Access::Read, QStringLiteral("DROP TABLE IF EXISTS %1").arg(table));
    RunSql(database, path, Access::Read,
           QStringLiteral("CREATE TABLE %1 (question INTEGER PRIMARY KEY, options INTEGER NOT NULL)").arg(table));
    PreparedSql insert(database, path, Access::Read,
                       QStringLiteral("INSERT INTO %1 (question, options) VALUES (?, ?)").arg(table));
    insert.Run({0, 10});
    for (std::size_t i = 0; i < optionsOfQuestion.size(); ++i)
        insert.Run({static_cast<int>(i) + 1, optionsOfQuestion[i]});
}

// The most pages a copy of this test has, as numbered copy or as master.
int MostPages(const model::ExamDefinition& definition)
{
    int pages = 0;
    for (const model::SheetLayout layout : {model::SheetLayout::NumberedCopy, model::SheetLayout::MasterGridOnFirstPage,
                                            model::SheetLayout::MasterGridOnEveryPage})
        pages = std::max(pages, sheet::SheetGeometry(definition, layout).PageCount());
    return pages;
}

} // namespace

namespace {

// The highest numbered copy a stored row may name. Earlier versions let the
// teacher lower the copies after pages were read, so a file may hold pages of
// copies beyond today's count; they stay the test's own and the file opens.
int NumberedCopiesOnFile()
{
    return model::kMaxCopies;
}

} // namespace

void CheckDefinitionRows(const QSqlDatabase& database, const QString& path)
{
    CheckStage(database, path, RowStage::TestRow, {});
    QSqlQuery test = RunSql(database, path, Access::Read,
                            QStringLiteral("SELECT question_count, copies, id_digits FROM test WHERE id = 1"));
    if (!test.next())
        throw StoredRowError(QStringLiteral("Die Datei „%1“ wird nicht geöffnet: Ihre Tabelle „test“ (Angaben zum "
                                            "Test) hat keine Zeile; die Angaben zum Test fehlen.")
                                 .arg(QDir::toNativeSeparators(path)),
                             RowFault::MissingRow, QStringLiteral("test"), QStringLiteral("id"), QString());
    RowLimits limits;
    limits.questions = test.value(0).toInt();
    limits.copies = NumberedCopiesOnFile();
    limits.idDigits = test.value(2).toInt();
    CheckStage(database, path, RowStage::Definition, limits);
}

void CheckReadingRows(const QSqlDatabase& database, const QString& path, const model::ExamDefinition& definition)
{
    RowLimits limits;
    limits.questions = definition.questionCount;
    limits.copies = NumberedCopiesOnFile();
    limits.idDigits = definition.idDigits;
    limits.pages = MostPages(definition);
    for (int question = 1; question <= definition.questionCount; ++question)
        limits.optionsOfQuestion.push_back(definition.OptionCountOf(question));
    limits.groups = definition.shuffling.Active() ? definition.shuffling.groups : 0;
    FillOptionsTable(database, path, limits.optionsOfQuestion);
    CheckStage(database, path, RowStage::Readings, limits);
}

} // namespace boegen::store
