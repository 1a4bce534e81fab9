/*
 * Describes the tables of a test file as data: title, stage, key columns, an SQL expression that
 * puts a row in words, column types and the rules a good row meets. A rule pairs an SQL condition
 * with a RowFault and a German phrase for what is allowed. No SQL runs here: StoredTableRules
 * returns the list, with bounds from the caller's RowLimits or from constants. The small builders
 * at the top feed the shared table shapes (boxes, scans, history), which StoredTableRules joins
 * with the tables it spells out.
 */
#include "stored_row_rules.h"

#include "definition_rows.h"

#include "grading/scoring_options.h"
#include "model/box_decision.h"
#include "model/class_list_rules.h"
#include "model/exam_definition.h"
#include "model/layout_fingerprint.h"
#include "model/question.h"
#include "model/shuffling.h"

#include <algorithm>

namespace boegen::store {

namespace {

// Both bounds count as allowed, and a low above high gives a condition that no value meets.
// BoxRules relies on this: with 0 digits it asks for id_column BETWEEN 0 AND -1, so no digit box
// passes.
QString Between(const QString& column, int low, int high)
{
    return QStringLiteral("%1 BETWEEN %2 AND %3").arg(column).arg(low).arg(high);
}

QString WholeNumbers(int low, int high)
{
    return QStringLiteral("eine ganze Zahl von %1 bis %2").arg(low).arg(high);
}

// The SQL list of names ('leer', 'angekreuzt', …) of this program's constants.
QString NameList(const QStringList& names)
{
    // The names go between single quotes as they are, without doubling a quote inside them, so the
    // function is for fixed names of the program and not for text from a user or a file. The list
    // eine, mehrere becomes 'eine', 'mehrere'.
    QStringList quoted;
    for (const QString& name : names)
        quoted << QStringLiteral("'%1'").arg(name);
    return quoted.join(QStringLiteral(", "));
}

QString NamesInWords(const QStringList& names)
{
    QStringList quoted;
    for (const QString& name : names)
        quoted << QStringLiteral("„%1“").arg(name);
    return quoted.join(QStringLiteral(", "));
}

RowRule OneOf(const QString& column, const QStringList& names)
{
    return {column, QStringLiteral("%1 IN (%2)").arg(column, NameList(names)), RowFault::UnknownName,
            QStringLiteral("eines von %1").arg(NamesInWords(names))};
}

// Two conditions are needed: the length alone lets other letters through, and the pattern alone
// lets an empty text through, as it only refuses a character outside 0-9 and a-f. GLOB tells upper
// from lower case, so with 4 digits 00ff passes, while 00FF and 0ff do not.
QString LowerHex(const QString& column, int digits)
{
    return QStringLiteral("length(%1) = %2 AND %1 NOT GLOB '*[^0-9a-f]*'").arg(column).arg(digits);
}

// For tables that hold one setting: with id as the key, a second row would need another id and so
// break the rule. An empty table meets it too, since there is no row to fail.
RowRule SingleRow()
{
    return {QStringLiteral("id"), QStringLiteral("id = 1"), RowFault::OutOfRange,
            QStringLiteral("1 (die Tabelle hat höchstens eine Zeile)")};
}

// The decisions are listed by hand here and spelled by model::DecisionName. A decision added to
// the enum has to be added to this list as well, or rows that hold its name count as UnknownName.
QStringList DecisionNames()
{
    QStringList names;
    for (const model::BoxDecision decision : {model::BoxDecision::Empty, model::BoxDecision::Marked,
                                              model::BoxDecision::Withdrawn, model::BoxDecision::Doubtful})
        names << model::DecisionName(decision);
    return names;
}

// These spellings are values stored in the rows, not mere labels. Changing one makes existing rows
// with the old spelling fail as UnknownName.
const QStringList kSheetKinds = {QStringLiteral("exemplare"), QStringLiteral("kopiervorlage")};
const QStringList kAnswerModes = {QStringLiteral("eine"), QStringLiteral("mehrere")};
const QStringList kOrigins = {QStringLiteral("kopiervorlage"), QStringLiteral("zweiter_scan")};
const QStringList kShuffleModes = {model::ShuffleModeName(model::ShuffleMode::Questions),
                                   model::ShuffleModeName(model::ShuffleMode::Options),
                                   model::ShuffleModeName(model::ShuffleMode::Both)};

// A copy of the test (1 … copies) or a copy number of a pupil beyond them;
// nullable: no value either.
RowRule CopyRangeRule(const RowLimits& limits, const QString& column, bool nullable = false)
{
    // Two separate ranges joined by OR, so numbers in a gap between the test's copies and
    // kFirstExtraCopy are refused. With 30 copies the first half reads copy BETWEEN 1 AND 30. The
    // range does not tell whether a further pupil exists; CopyRules adds that.
    const QString inRange =
        QStringLiteral("%1 OR %2")
            .arg(Between(column, 1, limits.copies), Between(column, kFirstExtraCopy, kMaxExtraCopy));
    // NULL needs its own test, because in SQL a comparison with NULL yields NULL and not true. The
    // message gets the matching words in front, so condition and text stay in step.
    return {column, nullable ? QStringLiteral("%1 IS NULL OR %2").arg(column, inRange) : inRange, RowFault::OutOfRange,
            QStringLiteral("%1ein Exemplar des Tests (1 bis %2) oder eine weitere Person (%3 bis %4)")
                .arg(nullable ? QStringLiteral("kein Wert oder ") : QString())
                .arg(limits.copies)
                .arg(kFirstExtraCopy)
                .arg(kMaxExtraCopy)};
}

// A copy of the test or a pupil beyond them that the file lists.
std::vector<RowRule> CopyRules(const RowLimits& limits)
{
    // Two rules on one column keep two faults apart: a number outside both ranges is OutOfRange, a
    // further pupil's number without a row in extra_pupils is MissingRow. With 30 copies, copy 12
    // passes the second rule by its first half and needs no entry there. A change that removes a
    // row of extra_pupils has to deal with the rows under these rules that name its copy, or they
    // break the second one.
    return {
        CopyRangeRule(limits, QStringLiteral("copy")),
        {QStringLiteral("copy"),
         QStringLiteral("copy <= %1 OR copy IN (SELECT copy FROM extra_pupils)").arg(limits.copies),
         RowFault::MissingRow, QStringLiteral("eine weitere Person, die in der Tabelle „extra_pupils“ steht")},
    };
}

RowRule PageRule(const RowLimits& limits, const QString& column = QStringLiteral("page"), bool nullable = false)
{
    // The upper bound is the number of pages of one sheet, not of a scan file: with 2 pages per
    // sheet, page 3 is refused. The column parameter lets from_page share the rule, and nullable
    // admits the NULL that history_pupils allows there.
    const QString inRange = Between(column, 1, limits.pages);
    return {column, nullable ? QStringLiteral("%1 IS NULL OR %2").arg(column, inRange) : inRange, RowFault::OutOfRange,
            QStringLiteral("%1eine Seite eines Bogens dieses Tests, %2")
                .arg(nullable ? QStringLiteral("kein Wert oder ") : QString(), WholeNumbers(1, limits.pages))};
}

// The part of a step of the page history a row belongs to.
RowRule HistoryPartRule()
{
    // {table} stands for the name of the checked table and has to be filled in before the
    // condition runs. Naming the table is needed: inside the subquery a bare step_id or position
    // would mean the column of history_parts itself. The rule looks up the pair, so part 2 of step
    // 4 does not satisfy a row for part 2 of step 5.
    return {QStringLiteral("position"),
            QStringLiteral("EXISTS (SELECT 1 FROM history_parts p WHERE p.step_id = {table}.step_id AND "
                           "p.position = {table}.position)"),
            RowFault::MissingRow, QStringLiteral("ein Teil eines Schritts, der in der Tabelle „history_parts“ steht")};
}

QString OptionsText(const RowLimits& limits)
{
    // One range can be stated only if the questions have equally many options: with 4 each it
    // reads 0 to 3 (A to D), as options count from 0. The test for an empty list comes first,
    // because front() needs an element. Different counts, or none, get the general wording.
    const auto& options = limits.optionsOfQuestion;
    if (!options.empty() && std::all_of(options.begin(), options.end(), [&](int n) { return n == options.front(); }))
        return QStringLiteral("%1 (%2 bis %3)")
            .arg(WholeNumbers(0, options.front() - 1), QString(model::OptionLetter(0)),
                 QString(model::OptionLetter(options.front() - 1)));
    return QStringLiteral("eine Antwortmöglichkeit der Frage (0 = A bis zur letzten)");
}

// Questions count from 1, so question 0, which the box tables use for the student number grid, is
// refused here. The key, the shapes and the texts of the questions go by this rule.
RowRule QuestionRule(const RowLimits& limits)
{
    return {QStringLiteral("question"), Between(QStringLiteral("question"), 1, limits.questions), RowFault::OutOfRange,
            QStringLiteral("eine Frage des Tests, %1").arg(WholeNumbers(1, limits.questions))};
}

// The upper bound is looked up for the row's own question in the table named by kOptionsTable,
// since questions can differ in their number of options: with 4 options, 0 to 3 pass and 4 does
// not. The question is qualified with {table}, as a bare question would mean the column of the
// looked-up table. The limits serve the message only.
RowRule OptionOfQuestionRule(const RowLimits& limits)
{
    return {QStringLiteral("option"),
            QStringLiteral("option >= 0 AND option < (SELECT o.options FROM %1 o WHERE o.question = {table}.question)")
                .arg(QLatin1String(kOptionsTable)),
            RowFault::OutOfRange, QStringLiteral("eine Antwortmöglichkeit der Frage, %1").arg(OptionsText(limits))};
}

// A box of the sheet: an answer box of a question, or (question 0) a digit
// of a column of the student number grid.
std::vector<RowRule> BoxRules(const RowLimits& limits)
{
    // Without a student number grid the message leaves out question 0, in step with the condition
    // below, which then contains 0 > 0 and refuses it.
    const QString questions = limits.idDigits > 0
        ? QStringLiteral("0 (ein Kästchen der Schülernummer) oder eine Frage von 1 bis %1").arg(limits.questions)
        : QStringLiteral("eine Frage von 1 bis %1 (der Test hat kein Ziffernfeld)").arg(limits.questions);
    // The question decides how the rest of a box is read. From question 1 on, id_column has to be
    // -1; for question 0 it is a column from 0 to the number of digits less 1, so with 5 digits
    // column 4 passes and 5 does not. The option takes the condition of OptionOfQuestionRule but
    // not its text: for question 0 too the bound is looked up in the table of option counts, while
    // the message speaks of a digit.
    return {
        {QStringLiteral("question"),
         QStringLiteral("%1 OR (question = 0 AND %2 > 0)")
             .arg(Between(QStringLiteral("question"), 1, limits.questions))
             .arg(limits.idDigits),
         RowFault::OutOfRange, questions},
        {QStringLiteral("id_column"),
         QStringLiteral("CASE WHEN question = 0 THEN %1 ELSE id_column = -1 END")
             .arg(Between(QStringLiteral("id_column"), 0, limits.idDigits - 1)),
         RowFault::OutOfRange,
         QStringLiteral("bei einem Kästchen der Schülernummer eine Spalte von 0 bis %1, sonst -1")
             .arg(limits.idDigits - 1)},
        {QStringLiteral("option"), OptionOfQuestionRule(limits).goodWhen, RowFault::OutOfRange,
         QStringLiteral("bei einer Frage %1, bei der Schülernummer eine Ziffer von 0 bis 9").arg(OptionsText(limits))},
    };
}

std::vector<ColumnType> BoxColumns(const QString& owner)
{
    return {{owner, QStringLiteral("integer")},
            {QStringLiteral("question"), QStringLiteral("integer")},
            {QStringLiteral("option"), QStringLiteral("integer")},
            {QStringLiteral("id_column"), QStringLiteral("integer")},
            {QStringLiteral("darkness"), QStringLiteral("real")},
            {QStringLiteral("decision"), QStringLiteral("text")}};
}

// A box in words: "Frage 5, Antwort 3" or "Schülernummer, Stelle 2, Ziffer 7".
QString BoxInWords()
{
    // This is an SQL expression to be evaluated on the row, not a finished text. Options and
    // columns count from 0 in the file and from 1 in the words, hence + 1; a digit is shown as
    // stored, because there the option is the digit itself. Question 5 with option 2 gives Frage
    // 5, Antwort 3.
    return QStringLiteral("CASE WHEN question = 0 THEN 'Schülernummer, Stelle ' || (id_column + 1) || ', Ziffer ' || "
                          "option ELSE 'Frage ' || question || ', Antwort ' || (option + 1) END");
}

const QString kQuestionInWords = QStringLiteral("'Frage ' || question");
const QString kCopyInWords = QStringLiteral("'Bogen ' || copy");
const QString kPageInWords = QStringLiteral("'Bogen ' || copy || ', Seite ' || page");

// The measured boxes of a stored page or of a second scan.
TableRules BoxTable(const QString& table, const QString& title, const QString& owner, const QString& ownerTable,
                    const RowLimits& limits)
{
    // The owner's id leads the key, because the same question, option and column can occur on
    // several scans. The rule on it requires the owning row to exist, so a page has to leave the
    // file together with its boxes. For page_boxes the condition reads page_id IN (SELECT id FROM
    // scanned_pages).
    TableRules rules{table,
                     title,
                     RowStage::Readings,
                     {owner, QStringLiteral("question"), QStringLiteral("option"), QStringLiteral("id_column")},
                     BoxInWords(),
                     BoxColumns(owner),
                     {{owner, QStringLiteral("%1 IN (SELECT id FROM %2)").arg(owner, ownerTable), RowFault::MissingRow,
                       QStringLiteral("die Nummer (id) einer Zeile der Tabelle „%1“").arg(ownerTable)}}};
    for (RowRule& rule : BoxRules(limits))
        rules.rules.push_back(std::move(rule));
    rules.rules.push_back({QStringLiteral("darkness"), QStringLiteral("darkness BETWEEN 0 AND 1"), RowFault::OutOfRange,
                           QStringLiteral("eine Zahl von 0 bis 1")});
    rules.rules.push_back(OneOf(QStringLiteral("decision"), DecisionNames()));
    return rules;
}

// What a stored page or second scan holds besides its copy and page.
std::vector<RowRule> ScanSourceRules(const RowLimits& limits)
{
    // The stored test_id is compared with the row of the test itself and has a fault of its own,
    // so a scan of a different test can be told from a bad number. A student number may be shorter
    // than the grid or empty, and ? is allowed beside digits: with 4 digits 12?4 passes and 12345
    // does not. With 0 digits only the empty text passes.
    return {
        {QStringLiteral("source_page"), QStringLiteral("source_page >= 1"), RowFault::OutOfRange,
         QStringLiteral("eine Seite der Scan-Datei, ab 1")},
        {QStringLiteral("test_id"), QStringLiteral("test_id = (SELECT test_id FROM test WHERE id = 1)"),
         RowFault::OtherTest, QStringLiteral("die Kennung dieses Tests")},
        {QStringLiteral("student_number"),
         QStringLiteral("length(student_number) <= %1 AND student_number NOT GLOB '*[^0-9?]*'").arg(limits.idDigits),
         RowFault::OutOfRange, QStringLiteral("höchstens %1 Ziffern oder „?“").arg(limits.idDigits)}};
}

std::vector<ColumnType> ScanSourceColumns()
{
    // Shared by scanned_pages, page_conflicts and history_pages, so a column added here is
    // expected in all three tables. The columns copy and page are left out, since history_pages
    // has none.
    return {{QStringLiteral("source_file"), QStringLiteral("text")},
            {QStringLiteral("source_page"), QStringLiteral("integer")},
            {QStringLiteral("test_id"), QStringLiteral("text")},
            {QStringLiteral("student_number"), QStringLiteral("text")},
            {QStringLiteral("page_image"), QStringLiteral("blob")},
            {QStringLiteral("name_image"), QStringLiteral("blob")}};
}

// A scanned page as stored (scanned_pages) or kept as a second scan (page_conflicts).
TableRules ScanTable(const QString& table, const QString& title, const RowLimits& limits)
{
    TableRules rules{table,
                     title,
                     RowStage::Readings,
                     {QStringLiteral("id")},
                     kPageInWords,
                     {{QStringLiteral("id"), QStringLiteral("integer")},
                      {QStringLiteral("copy"), QStringLiteral("integer")},
                      {QStringLiteral("page"), QStringLiteral("integer")}},
                     CopyRules(limits)};
    for (ColumnType& column : ScanSourceColumns())
        rules.columns.push_back(std::move(column));
    rules.rules.push_back(PageRule(limits));
    for (RowRule& rule : ScanSourceRules(limits))
        rules.rules.push_back(std::move(rule));
    return rules;
}

// Rows first … last of the grade table.
TableRules GradeRows(const QString& table, const QString& title, int first, int last)
{
    // One grade table is spread over two stored tables, and the positions run on from the first to
    // the second without gap or overlap. The title passed for the second spells out row 7, which
    // agrees with the computed start only while kGradesTableRows is 6. Only the position has a
    // rule here; for grade and points just the types are given.
    return {table,
            title,
            RowStage::Definition,
            {QStringLiteral("position")},
            QStringLiteral("'Zeile ' || position"),
            {{QStringLiteral("position"), QStringLiteral("integer")},
             {QStringLiteral("grade"), QStringLiteral("text")},
             {QStringLiteral("minimum_points"), QStringLiteral("real")}},
            {{QStringLiteral("position"), Between(QStringLiteral("position"), first, last), RowFault::OutOfRange,
              WholeNumbers(first, last)}}};
}

// The page history: each step (a replaced page, a removed sheet, a choice on
// a second scan) and what it keeps out of the file. Copies of removed pupils
// stay in it, so their copy numbers need not be listed in extra_pupils.
std::vector<TableRules> HistoryTables(const RowLimits& limits)
{
    // The tables hang together by lookups: boxes point to a page of the history, pages, pupils and
    // decisions to a part, parts to a step. A rule checks one link only, so a missing step shows
    // at history_parts and not at the tables that point to the part.
    const QString integer = QStringLiteral("integer");
    const QString text = QStringLiteral("text");
    const QString stepInWords = QStringLiteral("'Schritt ' || step_id || ', Teil ' || position");
    // The names of kind are written out here, so a new kind of step has to be added to this list
    // before its rows are accepted.
    TableRules steps{QStringLiteral("page_history"),
                     QStringLiteral("Verlauf der Seiten"),
                     RowStage::Readings,
                     {QStringLiteral("id")},
                     QStringLiteral("'Schritt ' || id"),
                     {{QStringLiteral("id"), integer},
                      {QStringLiteral("kind"), text},
                      {QStringLiteral("description"), text},
                      {QStringLiteral("made_at"), text},
                      {QStringLiteral("undone"), integer}},
                     {OneOf(QStringLiteral("kind"),
                            {QStringLiteral("ersetzt"), QStringLiteral("entfernt"), QStringLiteral("verworfen"),
                             QStringLiteral("genommen"), QStringLiteral("eigene_person")}),
                      {QStringLiteral("undone"), QStringLiteral("undone IN (0, 1)"), RowFault::OutOfRange,
                       QStringLiteral("0 oder 1")}}};
    // The kind of part decides which columns count. For seite and zweiter_scan the page has to be
    // a page of the sheet; for person and entscheidungen it has to be 0, not NULL. file_row may
    // hold a value only for the first two. A part person with page 1 is refused, and so is a part
    // seite with page 0.
    TableRules parts{
        QStringLiteral("history_parts"),
        QStringLiteral("Teile der Schritte im Verlauf"),
        RowStage::Readings,
        {QStringLiteral("step_id"), QStringLiteral("position")},
        stepInWords,
        {{QStringLiteral("step_id"), integer},
         {QStringLiteral("position"), integer},
         {QStringLiteral("part"), text},
         {QStringLiteral("copy"), integer},
         {QStringLiteral("page"), integer},
         {QStringLiteral("file_row"), integer, true}},
        {{QStringLiteral("step_id"), QStringLiteral("step_id IN (SELECT id FROM page_history)"), RowFault::MissingRow,
          QStringLiteral("ein Schritt, der in der Tabelle „page_history“ steht")},
         {QStringLiteral("position"), QStringLiteral("position >= 1"), RowFault::OutOfRange,
          QStringLiteral("eine Stelle ab 1")},
         OneOf(QStringLiteral("part"),
               {QStringLiteral("seite"), QStringLiteral("zweiter_scan"), QStringLiteral("person"),
                QStringLiteral("entscheidungen")}),
         CopyRangeRule(limits, QStringLiteral("copy")),
         {QStringLiteral("page"),
          QStringLiteral("CASE WHEN part IN ('person', 'entscheidungen') THEN page = 0 ELSE %1 END")
              .arg(Between(QStringLiteral("page"), 1, limits.pages)),
          RowFault::OutOfRange,
          QStringLiteral("bei einer Seite oder einem zweiten Scan %1, sonst 0").arg(WholeNumbers(1, limits.pages))},
         {QStringLiteral("file_row"), QStringLiteral("file_row IS NULL OR part IN ('seite', 'zweiter_scan')"),
          RowFault::OutOfRange, QStringLiteral("kein Wert, außer bei einer Seite oder einem zweiten Scan")}}};
    std::vector<ColumnType> pageColumns{
        {QStringLiteral("id"), integer}, {QStringLiteral("step_id"), integer}, {QStringLiteral("position"), integer}};
    for (ColumnType& column : ScanSourceColumns())
        pageColumns.push_back(std::move(column));
    TableRules pages{QStringLiteral("history_pages"),
                     QStringLiteral("Seiten im Verlauf"),
                     RowStage::Readings,
                     {QStringLiteral("id")},
                     stepInWords,
                     pageColumns,
                     {HistoryPartRule()}};
    // Scans in the history obey the same rules as current ones, including the test_id of this
    // test. Their copy and page stand in the row of history_parts that HistoryPartRule requires.
    for (RowRule& rule : ScanSourceRules(limits))
        pages.rules.push_back(std::move(rule));
    // Columns marked true may be NULL, and their rules say so again, since a condition without IS
    // NULL would not be true for them. The name is trimmed before it is measured, so three spaces
    // have length 0 and are refused, while NULL passes.
    TableRules pupils{
        QStringLiteral("history_pupils"),
        QStringLiteral("Personen im Verlauf"),
        RowStage::Readings,
        {QStringLiteral("step_id"), QStringLiteral("position")},
        stepInWords,
        {{QStringLiteral("step_id"), integer},
         {QStringLiteral("position"), integer},
         {QStringLiteral("name"), text, true},
         {QStringLiteral("origin"), text, true},
         {QStringLiteral("join_note"), text},
         {QStringLiteral("from_copy"), integer, true},
         {QStringLiteral("from_page"), integer, true}},
        {HistoryPartRule(),
         {QStringLiteral("name"),
          QStringLiteral("name IS NULL OR length(trim(name)) BETWEEN 1 AND %1").arg(model::kMaxNameLength),
          RowFault::OutOfRange,
          QStringLiteral("kein Wert oder ein Name mit 1 bis %1 Zeichen").arg(model::kMaxNameLength)},
         {QStringLiteral("origin"), QStringLiteral("origin IS NULL OR origin IN (%1)").arg(NameList(kOrigins)),
          RowFault::UnknownName, QStringLiteral("kein Wert oder eines von %1").arg(NamesInWords(kOrigins))},
         CopyRangeRule(limits, QStringLiteral("from_copy"), true),
         PageRule(limits, QStringLiteral("from_page"), true)}};
    TableRules decisions{QStringLiteral("history_decisions"),
                         QStringLiteral("Entscheidungen im Verlauf"),
                         RowStage::Readings,
                         {QStringLiteral("step_id"), QStringLiteral("position"), QStringLiteral("page"),
                          QStringLiteral("question"), QStringLiteral("option"), QStringLiteral("id_column")},
                         stepInWords + QStringLiteral(" || ', Seite ' || page || ', ' || ") + BoxInWords(),
                         {{QStringLiteral("step_id"), integer},
                          {QStringLiteral("position"), integer},
                          {QStringLiteral("page"), integer},
                          {QStringLiteral("question"), integer},
                          {QStringLiteral("option"), integer},
                          {QStringLiteral("id_column"), integer},
                          {QStringLiteral("decision"), text}},
                         {HistoryPartRule(), PageRule(limits)}};
    for (RowRule& rule : BoxRules(limits))
        decisions.rules.push_back(std::move(rule));
    decisions.rules.push_back(OneOf(QStringLiteral("decision"), DecisionNames()));
    // The copy here has to be a further pupil's number, while from_copy can be a copy of the test
    // as well. Both from columns have to hold a value, unlike in history_pupils. For copy the
    // range alone is tested, without a lookup in extra_pupils.
    TableRules cameFrom{QStringLiteral("second_scan_pupils"),
                        QStringLiteral("Herkunft der Personen aus zweiten Scans"),
                        RowStage::Readings,
                        {QStringLiteral("copy")},
                        kCopyInWords,
                        {{QStringLiteral("copy"), integer},
                         {QStringLiteral("from_copy"), integer},
                         {QStringLiteral("from_page"), integer}},
                        {{QStringLiteral("copy"), Between(QStringLiteral("copy"), kFirstExtraCopy, kMaxExtraCopy),
                          RowFault::OutOfRange, WholeNumbers(kFirstExtraCopy, kMaxExtraCopy)},
                         CopyRangeRule(limits, QStringLiteral("from_copy")),
                         PageRule(limits, QStringLiteral("from_page"))}};
    return {steps,
            parts,
            pages,
            BoxTable(QStringLiteral("history_boxes"), QStringLiteral("Kästchen der Seiten im Verlauf"),
                     QStringLiteral("history_page_id"), QStringLiteral("history_pages"), limits),
            pupils,
            decisions,
            cameFrom};
}

// The teacher's decision about one box of a copy's page, kept over new readings.
TableRules DecisionTable(const RowLimits& limits)
{
    const QString integer = QStringLiteral("integer");
    // The key is copy, page and box, not the id of a stored page, so a decision does not depend on
    // a row in scanned_pages and can outlast it. It does depend on the copy: CopyRules wants a
    // further pupil to be listed in extra_pupils.
    TableRules rules{QStringLiteral("teacher_decisions"),
                     QStringLiteral("Entscheidungen der Lehrkraft"),
                     RowStage::Readings,
                     {QStringLiteral("copy"), QStringLiteral("page"), QStringLiteral("question"),
                      QStringLiteral("option"), QStringLiteral("id_column")},
                     kPageInWords + QStringLiteral(" || ', ' || ") + BoxInWords(),
                     {{QStringLiteral("copy"), integer},
                      {QStringLiteral("page"), integer},
                      {QStringLiteral("question"), integer},
                      {QStringLiteral("option"), integer},
                      {QStringLiteral("id_column"), integer},
                      {QStringLiteral("decision"), QStringLiteral("text")}},
                     CopyRules(limits)};
    rules.rules.push_back(PageRule(limits));
    for (RowRule& rule : BoxRules(limits))
        rules.rules.push_back(std::move(rule));
    rules.rules.push_back(OneOf(QStringLiteral("decision"), DecisionNames()));
    return rules;
}

// The name the teacher picked for a copy.
TableRules NameTable(const RowLimits& limits)
{
    TableRules rules{
        QStringLiteral("student_names"),
        QStringLiteral("gewählte Namen"),
        RowStage::Readings,
        {QStringLiteral("copy")},
        kCopyInWords,
        {{QStringLiteral("copy"), QStringLiteral("integer")}, {QStringLiteral("name"), QStringLiteral("text")}},
        CopyRules(limits)};
    // Trimming before measuring refuses a name made of spaces only. There is no lookup in
    // class_list, so a name need not stand there to be accepted.
    rules.rules.push_back(
        {QStringLiteral("name"), QStringLiteral("length(trim(name)) BETWEEN 1 AND %1").arg(model::kMaxNameLength),
         RowFault::OutOfRange, QStringLiteral("ein Name mit 1 bis %1 Zeichen").arg(model::kMaxNameLength)});
    return rules;
}

// The pupils beyond the numbered copies: of a master, or made of a second
// scan. The number of a master's pupil says the group whose order the
// sheet shows (model::GroupOfMasterPupil): in a test in groups it lies in
// the range of one of them, group g from 1000·g + 1 to 1000·g + 999.
TableRules ExtraPupilTable(const RowLimits& limits)
{
    const QString integer = QStringLiteral("integer");
    const QString text = QStringLiteral("text");
    TableRules rules{
        QStringLiteral("extra_pupils"),
        QStringLiteral("weitere Personen"),
        RowStage::Readings,
        {QStringLiteral("copy")},
        kCopyInWords,
        {{QStringLiteral("copy"), integer}, {QStringLiteral("origin"), text}, {QStringLiteral("join_note"), text}},
        {{QStringLiteral("copy"), Between(QStringLiteral("copy"), kFirstExtraCopy, kMaxExtraCopy), RowFault::OutOfRange,
          WholeNumbers(kFirstExtraCopy, kMaxExtraCopy)},
         OneOf(QStringLiteral("origin"), kOrigins)}};
    if (limits.groups > 0) {
        // For the message: with two groups it lists A from 1001 to 1999 and B from 2001 to 2999.
        QStringList ranges;
        for (int group = 1; group <= limits.groups; ++group)
            ranges << QStringLiteral("%1 von %2 bis %3")
                          .arg(model::GroupLetter(group))
                          .arg(model::FirstCopyOfGroup(group))
                          .arg(model::LastCopyOfGroup(group));
        // Pupils made of a second scan pass by the first half, as only a master's number tells a
        // group. For the others the whole-number division gives the group, and the remainder must
        // not be 0. With a span of 1000 and groups A and B, 2017 gives group 2 and remainder 17
        // and passes; 3001 gives group 3 and fails; 2000 gives group 2 but remainder 0 and fails.
        rules.rules.push_back(
            {QStringLiteral("copy"),
             QStringLiteral("origin <> 'kopiervorlage' OR (copy % %1 <> 0 AND copy / %1 BETWEEN 1 AND %2)")
                 .arg(model::kGroupCopySpan)
                 .arg(limits.groups),
             RowFault::OutsideGroup,
             QStringLiteral("bei einer Person aus einer Kopiervorlage eine Nummer ihrer Gruppe (%1)")
                 .arg(ranges.join(QStringLiteral(", ")))});
    }
    return rules;
}

} // namespace

// The limits are written into the conditions as numbers, so the list has to be built anew when
// they change. The rules of the table test use constants only and read the same whatever limits
// are passed; other tables lean on its row, for instance for the test_id of a scan.
std::vector<TableRules> StoredTableRules(const RowLimits& limits)
{
    const QString integer = QStringLiteral("integer");
    const QString real = QStringLiteral("real");
    const QString text = QStringLiteral("text");
    // The stored spelling comes from grading::SeveralRightName. A new way of scoring has to join
    // this loop, or rows that hold it count as UnknownName.
    QStringList scorings;
    for (const auto scoring : {grading::SeveralRightScoring::AllOrNothing, grading::SeveralRightScoring::WeighedTicks})
        scorings << grading::SeveralRightName(scoring);

    // Some conditions leave the rest to checks in the model. right_options is a bit mask for up to
    // ten options, 0 to 1023: options 0 and 2 right make 1 + 4 = 5. The pattern for question_order
    // looks at the start only: a digit from 1 to 9, later a colon and two letters from A to J, so
    // 3:BADC passes and 0:AB does not. The penalty's numerator is compared with the denominator of
    // the same row: 1 of 4 passes, 5 of 4 does not.
    std::vector<TableRules> tables = {
        {QStringLiteral("test"),
         QStringLiteral("Angaben zum Test"),
         RowStage::TestRow,
         {QStringLiteral("id")},
         {},
         {{QStringLiteral("id"), integer},
          {QStringLiteral("test_id"), text},
          {QStringLiteral("title"), text},
          {QStringLiteral("question_count"), integer},
          {QStringLiteral("option_count"), integer},
          {QStringLiteral("answer_mode"), text},
          {QStringLiteral("copies"), integer},
          {QStringLiteral("id_digits"), integer}},
         {SingleRow(),
          {QStringLiteral("test_id"), LowerHex(QStringLiteral("test_id"), 16), RowFault::OutOfRange,
           QStringLiteral("16 Hexadezimalziffern (0 bis 9, a bis f)")},
          {QStringLiteral("question_count"),
           Between(QStringLiteral("question_count"), model::kMinQuestions, model::kMaxQuestions), RowFault::OutOfRange,
           WholeNumbers(model::kMinQuestions, model::kMaxQuestions)},
          {QStringLiteral("option_count"),
           Between(QStringLiteral("option_count"), model::kMinOptions, model::kMaxOptions), RowFault::OutOfRange,
           WholeNumbers(model::kMinOptions, model::kMaxOptions)},
          OneOf(QStringLiteral("answer_mode"), kAnswerModes),
          {QStringLiteral("copies"), Between(QStringLiteral("copies"), model::kMinCopies, model::kMaxCopies),
           RowFault::OutOfRange, WholeNumbers(model::kMinCopies, model::kMaxCopies)},
          {QStringLiteral("id_digits"), Between(QStringLiteral("id_digits"), 0, model::kMaxIdDigits),
           RowFault::OutOfRange, WholeNumbers(0, model::kMaxIdDigits)}}},

        {QStringLiteral("answer_key"),
         QStringLiteral("Lösung"),
         RowStage::Definition,
         {QStringLiteral("question")},
         kQuestionInWords,
         {{QStringLiteral("question"), integer}, {QStringLiteral("right_options"), integer}},
         {QuestionRule(limits),
          // The bits beyond a question's options: CheckDefinition names the question.
          {QStringLiteral("right_options"), Between(QStringLiteral("right_options"), 0, 1023), RowFault::OutOfRange,
           QStringLiteral("%1 (Bit i: Antwort i richtig)").arg(WholeNumbers(0, 1023))}}},

        {QStringLiteral("question_shapes"),
         QStringLiteral("Antwortmöglichkeiten je Frage"),
         RowStage::Definition,
         {QStringLiteral("question")},
         kQuestionInWords,
         {{QStringLiteral("question"), integer},
          {QStringLiteral("option_count"), integer},
          {QStringLiteral("answer_mode"), text}},
         {QuestionRule(limits),
          {QStringLiteral("option_count"),
           Between(QStringLiteral("option_count"), model::kMinOptions, model::kMaxOptions), RowFault::OutOfRange,
           WholeNumbers(model::kMinOptions, model::kMaxOptions)},
          OneOf(QStringLiteral("answer_mode"), kAnswerModes)}},

        {QStringLiteral("class_list"),
         QStringLiteral("Klassenliste"),
         RowStage::Definition,
         {QStringLiteral("position")},
         QStringLiteral("'Zeile ' || position"),
         {{QStringLiteral("position"), integer},
          {QStringLiteral("name"), text},
          {QStringLiteral("student_number"), text}},
         {{QStringLiteral("position"), QStringLiteral("position >= 1"), RowFault::OutOfRange,
           QStringLiteral("eine Zeilennummer ab 1")}}},

        GradeRows(QStringLiteral("grades"), QStringLiteral("Notentabelle"), 1, kGradesTableRows),
        GradeRows(QStringLiteral("further_grades"), QStringLiteral("Notentabelle, Zeilen ab 7"), kGradesTableRows + 1,
                  model::kMaxGrades),

        ExtraPupilTable(limits),

        // The questions' texts: their contents are the question's own check
        // (model::CheckQuestion) when the file opens.
        {QStringLiteral("question_texts"),
         QStringLiteral("Fragetexte"),
         RowStage::Readings,
         {QStringLiteral("question")},
         kQuestionInWords,
         {{QStringLiteral("question"), integer},
          {QStringLiteral("title"), text},
          {QStringLiteral("text"), text},
          {QStringLiteral("keep_option_order"), integer},
          {QStringLiteral("note"), text}},
         {QuestionRule(limits),
          {QStringLiteral("keep_option_order"), QStringLiteral("keep_option_order IN (0, 1)"), RowFault::OutOfRange,
           QStringLiteral("0 oder 1")}}},

        {QStringLiteral("option_texts"),
         QStringLiteral("Antworttexte"),
         RowStage::Readings,
         {QStringLiteral("question"), QStringLiteral("option")},
         kQuestionInWords + QStringLiteral(" || ', Antwort ' || (option + 1)"),
         {{QStringLiteral("question"), integer},
          {QStringLiteral("option"), integer},
          {QStringLiteral("text"), text},
          {QStringLiteral("moodle_fraction"), real, true}},
         {QuestionRule(limits),
          OptionOfQuestionRule(limits),
          {QStringLiteral("moodle_fraction"),
           QStringLiteral("moodle_fraction IS NULL OR moodle_fraction BETWEEN -100 AND 100"), RowFault::OutOfRange,
           QStringLiteral("kein Wert oder eine Zahl von -100 bis 100 (Prozent)")}}},

        {QStringLiteral("question_images"),
         QStringLiteral("Bilder der Fragen"),
         RowStage::Readings,
         {QStringLiteral("question"), QStringLiteral("position")},
         kQuestionInWords + QStringLiteral(" || ', Bild ' || position"),
         {{QStringLiteral("question"), integer},
          {QStringLiteral("position"), integer},
          {QStringLiteral("name"), text},
          {QStringLiteral("data"), QStringLiteral("blob")}},
         {QuestionRule(limits),
          {QStringLiteral("position"), Between(QStringLiteral("position"), 1, model::kMaxImagesPerQuestion),
           RowFault::OutOfRange, WholeNumbers(1, model::kMaxImagesPerQuestion)}}},

        ScanTable(QStringLiteral("scanned_pages"), QStringLiteral("eingelesene Seiten"), limits),
        BoxTable(QStringLiteral("page_boxes"), QStringLiteral("Kästchen der eingelesenen Seiten"),
                 QStringLiteral("page_id"), QStringLiteral("scanned_pages"), limits),

        DecisionTable(limits),
        NameTable(limits),

        {QStringLiteral("sheet_outputs"),
         QStringLiteral("geschriebene Bögen"),
         RowStage::Readings,
         {QStringLiteral("id")},
         {},
         {{QStringLiteral("id"), integer},
          {QStringLiteral("kind"), text},
          {QStringLiteral("fingerprint"), text},
          {QStringLiteral("written_at"), text}},
         {OneOf(QStringLiteral("kind"), kSheetKinds),
          {QStringLiteral("fingerprint"), LowerHex(QStringLiteral("fingerprint"), model::kFingerprintLength),
           RowFault::OutOfRange, QStringLiteral("%1 Hexadezimalziffern").arg(model::kFingerprintLength)}}},

        ScanTable(QStringLiteral("page_conflicts"), QStringLiteral("zweite Scans"), limits),
        BoxTable(QStringLiteral("conflict_boxes"), QStringLiteral("Kästchen der zweiten Scans"),
                 QStringLiteral("conflict_id"), QStringLiteral("page_conflicts"), limits),

        {QStringLiteral("sheet_kind"),
         QStringLiteral("Art der Bögen"),
         RowStage::Readings,
         {QStringLiteral("id")},
         {},
         {{QStringLiteral("id"), integer}, {QStringLiteral("kind"), text}},
         {SingleRow(), OneOf(QStringLiteral("kind"), kSheetKinds)}},

        {QStringLiteral("scoring"),
         QStringLiteral("Bewertung"),
         RowStage::Readings,
         {QStringLiteral("id")},
         {},
         {{QStringLiteral("id"), integer},
          {QStringLiteral("several_right"), text},
          {QStringLiteral("penalty_numerator"), integer},
          {QStringLiteral("penalty_denominator"), integer}},
         {SingleRow(),
          OneOf(QStringLiteral("several_right"), scorings),
          {QStringLiteral("penalty_denominator"),
           Between(QStringLiteral("penalty_denominator"), 1, grading::kMaxPenaltyDenominator), RowFault::OutOfRange,
           WholeNumbers(1, grading::kMaxPenaltyDenominator)},
          {QStringLiteral("penalty_numerator"), QStringLiteral("penalty_numerator BETWEEN 0 AND penalty_denominator"),
           RowFault::OutOfRange, QStringLiteral("0 bis zum Nenner (eine falsche Antwort kostet 0 bis 1 Punkt)")}}},

        {QStringLiteral("name_printing"),
         QStringLiteral("Namen aufdrucken"),
         RowStage::Readings,
         {QStringLiteral("id")},
         {},
         {{QStringLiteral("id"), integer}, {QStringLiteral("print"), integer}},
         {SingleRow(),
          {QStringLiteral("print"), QStringLiteral("print IN (0, 1)"), RowFault::OutOfRange,
           QStringLiteral("0 oder 1 (nein oder ja)")}}},

        {QStringLiteral("shuffling"),
         QStringLiteral("Mischen"),
         RowStage::Definition,
         {QStringLiteral("id")},
         {},
         {{QStringLiteral("id"), integer},
          {QStringLiteral("mode"), text},
          {QStringLiteral("groups"), integer},
          {QStringLiteral("seed"), text}},
         {SingleRow(),
          OneOf(QStringLiteral("mode"), kShuffleModes),
          {QStringLiteral("groups"),
           QStringLiteral("groups = 0 OR %1")
               .arg(Between(QStringLiteral("groups"), model::kMinGroups, model::kMaxGroups)),
           RowFault::OutOfRange,
           QStringLiteral("0 (keine Gruppen) oder %1").arg(WholeNumbers(model::kMinGroups, model::kMaxGroups))},
          {QStringLiteral("seed"), LowerHex(QStringLiteral("seed"), 16), RowFault::OutOfRange,
           QStringLiteral("16 Hexadezimalziffern (0 bis 9, a bis f)")}}},

        // Each order's contents are the definition's check (model::CheckShuffling).
        // Copies may have been fewer since: any copy a test can have.
        {QStringLiteral("sheet_orders"),
         QStringLiteral("Reihenfolgen der gemischten Bögen"),
         RowStage::Definition,
         {QStringLiteral("version")},
         QStringLiteral("'Exemplar oder Gruppe ' || version"),
         {{QStringLiteral("version"), integer}, {QStringLiteral("question_order"), text}},
         {{QStringLiteral("version"), Between(QStringLiteral("version"), 1, model::kMaxCopies), RowFault::OutOfRange,
           WholeNumbers(1, model::kMaxCopies)},
          {QStringLiteral("version"), QStringLiteral("EXISTS (SELECT 1 FROM shuffling)"), RowFault::MissingRow,
           QStringLiteral("eine Reihenfolge eines gemischten Tests (die Tabelle „shuffling“ hat eine Zeile)")},
          {QStringLiteral("question_order"), QStringLiteral("question_order GLOB '[1-9]*:[A-J][A-J]*'"),
           RowFault::OutOfRange, QStringLiteral("Stellen wie „3:BADC 1:ACBD“ (Frage und ihre Antworten)")}}},

        // Copies may have been fewer since: any copy a test can have.
        {QStringLiteral("printed_names"),
         QStringLiteral("aufgedruckte Namen"),
         RowStage::Readings,
         {QStringLiteral("copy")},
         kCopyInWords,
         {{QStringLiteral("copy"), integer}, {QStringLiteral("name"), text}, {QStringLiteral("number"), text}},
         {{QStringLiteral("copy"), Between(QStringLiteral("copy"), 1, model::kMaxCopies), RowFault::OutOfRange,
           WholeNumbers(1, model::kMaxCopies)},
          {QStringLiteral("number"), QStringLiteral("number NOT GLOB '*[^0-9]*'"), RowFault::OutOfRange,
           QStringLiteral("nur Ziffern oder nichts")}}},
    };
    // The history is built apart, because its tables share columns and rules with one another, and
    // is moved to the end of the list. A new table has to enter the list, here or above, to have
    // any rules at all.
    for (TableRules& table : HistoryTables(limits))
        tables.push_back(std::move(table));
    return tables;
}

} // namespace boegen::store
