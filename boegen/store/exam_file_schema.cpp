#include "exam_file_schema.h"

#include "exam_file.h"
#include "sql_access.h"

#include <iterator>

namespace boegen::store {

namespace {

// The tables of version 1. STRICT makes SQLite refuse values of the wrong
// type instead of storing them.
const char* const kFirstTables[] = {
    // The single row of the test: id is always 1.
    R"(CREATE TABLE test (
        id INTEGER PRIMARY KEY CHECK (id = 1),
        test_id TEXT NOT NULL,
        title TEXT NOT NULL,
        question_count INTEGER NOT NULL CHECK (question_count BETWEEN 1 AND 200),
        option_count INTEGER NOT NULL CHECK (option_count BETWEEN 2 AND 10),
        answer_mode TEXT NOT NULL CHECK (answer_mode IN ('eine', 'mehrere')),
        copies INTEGER NOT NULL CHECK (copies BETWEEN 1 AND 500),
        id_digits INTEGER NOT NULL CHECK (id_digits BETWEEN 0 AND 10)
    ) STRICT)",
    // Bit i of right_options: option i (A = 0) is right; 0 = not given yet.
    R"(CREATE TABLE answer_key (
        question INTEGER PRIMARY KEY CHECK (question >= 1),
        right_options INTEGER NOT NULL CHECK (right_options BETWEEN 0 AND 1023)
    ) STRICT)",
    R"(CREATE TABLE class_list (
        position INTEGER PRIMARY KEY CHECK (position >= 1),
        name TEXT NOT NULL,
        student_number TEXT NOT NULL
    ) STRICT)",
    R"(CREATE TABLE grades (
        position INTEGER PRIMARY KEY CHECK (position BETWEEN 1 AND 6),
        grade TEXT NOT NULL,
        minimum_points REAL NOT NULL
    ) STRICT)",
    R"(CREATE TABLE scanned_pages (
        id INTEGER PRIMARY KEY,
        copy INTEGER NOT NULL,
        page INTEGER NOT NULL,
        source_file TEXT NOT NULL,
        source_page INTEGER NOT NULL,
        test_id TEXT NOT NULL,
        student_number TEXT NOT NULL,
        page_image BLOB NOT NULL,
        name_image BLOB NOT NULL,
        UNIQUE (copy, page)
    ) STRICT)",
    // question 0 with id_column >= 0: a box of the student number grid.
    R"(CREATE TABLE page_boxes (
        page_id INTEGER NOT NULL REFERENCES scanned_pages (id) ON DELETE CASCADE,
        question INTEGER NOT NULL,
        option INTEGER NOT NULL,
        id_column INTEGER NOT NULL,
        darkness REAL NOT NULL,
        decision TEXT NOT NULL,
        PRIMARY KEY (page_id, question, option, id_column)
    ) STRICT, WITHOUT ROWID)",
    // Kept by copy and page, not by scan, so a new reading keeps them.
    R"(CREATE TABLE teacher_decisions (
        copy INTEGER NOT NULL,
        page INTEGER NOT NULL,
        question INTEGER NOT NULL,
        option INTEGER NOT NULL,
        id_column INTEGER NOT NULL,
        decision TEXT NOT NULL,
        PRIMARY KEY (copy, page, question, option, id_column)
    ) STRICT, WITHOUT ROWID)",
    R"(CREATE TABLE student_names (
        copy INTEGER PRIMARY KEY,
        name TEXT NOT NULL
    ) STRICT)",
};

const char* const kFirstProbes[] = {
    "SELECT id, test_id, title, question_count, option_count, answer_mode, copies, id_digits FROM test LIMIT 0",
    "SELECT question, right_options FROM answer_key LIMIT 0",
    "SELECT position, name, student_number FROM class_list LIMIT 0",
    "SELECT position, grade, minimum_points FROM grades LIMIT 0",
    "SELECT id, copy, page, source_file, source_page, test_id, student_number, page_image, name_image "
    "FROM scanned_pages LIMIT 0",
    "SELECT page_id, question, option, id_column, darkness, decision FROM page_boxes LIMIT 0",
    "SELECT copy, page, question, option, id_column, decision FROM teacher_decisions LIMIT 0",
    "SELECT copy, name FROM student_names LIMIT 0",
};

// Version 2: the layout's fingerprint guards the scans, a second scan of a
// page is kept until the teacher decides, and filled master sheets are
// pupils of their own. Only new tables (see the header).
const char* const kVersion2Tables[] = {
    // Each time sheets were printed or written, with the fingerprint of the
    // layout they show; a layout change asks first once there is one.
    R"(CREATE TABLE sheet_outputs (
        id INTEGER PRIMARY KEY,
        kind TEXT NOT NULL CHECK (kind IN ('exemplare', 'kopiervorlage')),
        fingerprint TEXT NOT NULL,
        written_at TEXT NOT NULL
    ) STRICT)",
    // A further scan of a stored copy and page whose marks differ: kept, not
    // dropped, until the teacher keeps one of them.
    R"(CREATE TABLE page_conflicts (
        id INTEGER PRIMARY KEY,
        copy INTEGER NOT NULL,
        page INTEGER NOT NULL,
        source_file TEXT NOT NULL,
        source_page INTEGER NOT NULL,
        test_id TEXT NOT NULL,
        student_number TEXT NOT NULL,
        page_image BLOB NOT NULL,
        name_image BLOB NOT NULL
    ) STRICT)",
    R"(CREATE TABLE conflict_boxes (
        conflict_id INTEGER NOT NULL REFERENCES page_conflicts (id) ON DELETE CASCADE,
        question INTEGER NOT NULL,
        option INTEGER NOT NULL,
        id_column INTEGER NOT NULL,
        darkness REAL NOT NULL,
        decision TEXT NOT NULL,
        PRIMARY KEY (conflict_id, question, option, id_column)
    ) STRICT, WITHOUT ROWID)",
    // Pupils beyond the numbered copies (a filled master sheet, a second scan
    // made a pupil of its own); their copy numbers start above every
    // numbered copy. join_note says why the join of its pages is doubtful.
    R"(CREATE TABLE extra_pupils (
        copy INTEGER PRIMARY KEY CHECK (copy > 1000),
        origin TEXT NOT NULL CHECK (origin IN ('kopiervorlage', 'zweiter_scan')),
        join_note TEXT NOT NULL
    ) STRICT)",
    // Which sheets the test is printed as; no row: numbered copies.
    R"(CREATE TABLE sheet_kind (
        id INTEGER PRIMARY KEY CHECK (id = 1),
        kind TEXT NOT NULL CHECK (kind IN ('exemplare', 'kopiervorlage'))
    ) STRICT)",
    // The scoring the teacher chose, so that window and command line grade
    // alike; no row: the defaults (all-or-nothing, no penalty).
    R"(CREATE TABLE scoring (
        id INTEGER PRIMARY KEY CHECK (id = 1),
        several_right TEXT NOT NULL CHECK (several_right IN ('alles-oder-nichts', 'kreuze')),
        penalty_numerator INTEGER NOT NULL CHECK (penalty_numerator BETWEEN 0 AND 100),
        penalty_denominator INTEGER NOT NULL CHECK (penalty_denominator BETWEEN 1 AND 100)
    ) STRICT)",
};

const char* const kVersion2Probes[] = {
    "SELECT id, kind, fingerprint, written_at FROM sheet_outputs LIMIT 0",
    "SELECT id, copy, page, source_file, source_page, test_id, student_number, page_image, name_image "
    "FROM page_conflicts LIMIT 0",
    "SELECT conflict_id, question, option, id_column, darkness, decision FROM conflict_boxes LIMIT 0",
    "SELECT copy, origin, join_note FROM extra_pupils LIMIT 0",
    "SELECT id, kind FROM sheet_kind LIMIT 0",
    "SELECT id, several_right, penalty_numerator, penalty_denominator FROM scoring LIMIT 0",
};

struct SchemaStep {
    int version; // the version a file has after this step
    const char* const* tables;
    std::size_t tableCount;
    const char* const* probes;
    std::size_t probeCount;
};

// Version 3: grade tables beyond six rows (the upper school's 0 to 15
// points). The first six rows stay in grades, whose rows are limited to six,
// so a file of six grades is the same as before.
const char* const kVersion3Tables[] = {
    R"(CREATE TABLE further_grades (
        position INTEGER PRIMARY KEY CHECK (position BETWEEN 7 AND 20),
        grade TEXT NOT NULL,
        minimum_points REAL NOT NULL
    ) STRICT)",
};

const char* const kVersion3Probes[] = {
    "SELECT position, grade, minimum_points FROM further_grades LIMIT 0",
};

// Version 4: questions of their own size and kind (a Moodle bank mixes
// them). No rows: every question has the options and the answer mode of
// the test row, as in every file before; otherwise one row per question,
// and the test row holds the most options and 'mehrere' when any question
// has several right options.
const char* const kVersion4Tables[] = {
    R"(CREATE TABLE question_shapes (
        question INTEGER PRIMARY KEY CHECK (question BETWEEN 1 AND 200),
        option_count INTEGER NOT NULL CHECK (option_count BETWEEN 2 AND 10),
        answer_mode TEXT NOT NULL CHECK (answer_mode IN ('eine', 'mehrere'))
    ) STRICT)",
};

const char* const kVersion4Probes[] = {
    "SELECT question, option_count, answer_mode FROM question_shapes LIMIT 0",
};

// Version 5: the questions' texts beside the answer key, which stays the
// one place of what is right. A question without texts has no rows.
const char* const kVersion5Tables[] = {
    R"(CREATE TABLE question_texts (
        question INTEGER PRIMARY KEY CHECK (question BETWEEN 1 AND 200),
        title TEXT NOT NULL,
        text TEXT NOT NULL,
        keep_option_order INTEGER NOT NULL CHECK (keep_option_order IN (0, 1)),
        note TEXT NOT NULL
    ) STRICT)",
    // moodle_fraction: the option's grade in Moodle in percent, NULL when
    // the program's own applies.
    R"(CREATE TABLE option_texts (
        question INTEGER NOT NULL CHECK (question BETWEEN 1 AND 200),
        option INTEGER NOT NULL CHECK (option BETWEEN 0 AND 9),
        text TEXT NOT NULL,
        moodle_fraction REAL CHECK (moodle_fraction BETWEEN -100 AND 100),
        PRIMARY KEY (question, option)
    ) STRICT, WITHOUT ROWID)",
    R"(CREATE TABLE question_images (
        question INTEGER NOT NULL CHECK (question BETWEEN 1 AND 200),
        position INTEGER NOT NULL CHECK (position BETWEEN 1 AND 20),
        name TEXT NOT NULL,
        data BLOB NOT NULL,
        PRIMARY KEY (question, position),
        UNIQUE (question, name)
    ) STRICT)",
};

const char* const kVersion5Probes[] = {
    "SELECT question, title, text, keep_option_order, note FROM question_texts LIMIT 0",
    "SELECT question, option, text, moodle_fraction FROM option_texts LIMIT 0",
    "SELECT question, position, name, data FROM question_images LIMIT 0",
};

// Version 6: changes of the read pages can be taken back, also after the
// file was closed: a page replaced by another scan, a sheet removed, a
// second scan dropped, taken or made a pupil of its own. Each step keeps
// what it took out of the file; undoing it exchanges that with what the
// file holds in its place, and redoing exchanges them again.
const char* const kVersion6Tables[] = {
    R"(CREATE TABLE page_history (
        id INTEGER PRIMARY KEY,
        kind TEXT NOT NULL CHECK (kind IN ('ersetzt', 'entfernt', 'verworfen', 'genommen', 'eigene_person')),
        description TEXT NOT NULL,
        made_at TEXT NOT NULL,
        undone INTEGER NOT NULL CHECK (undone IN (0, 1))
    ) STRICT)",
    // What a step exchanges, in order: the stored page of a copy and page, one
    // second scan, the name and pupil rows of a copy, or the teacher's
    // decisions on a copy (page 0 for the last two). file_row: the row of
    // the page or second scan the step left in the file (in scanned_pages or
    // page_conflicts), NULL when it left none; a part whose row has changed
    // since is not exchanged.
    R"(CREATE TABLE history_parts (
        step_id INTEGER NOT NULL REFERENCES page_history (id) ON DELETE CASCADE,
        position INTEGER NOT NULL CHECK (position >= 1),
        part TEXT NOT NULL CHECK (part IN ('seite', 'zweiter_scan', 'person', 'entscheidungen')),
        copy INTEGER NOT NULL CHECK (copy >= 1),
        page INTEGER NOT NULL CHECK (page >= 0),
        file_row INTEGER CHECK (file_row IS NULL OR part IN ('seite', 'zweiter_scan')),
        PRIMARY KEY (step_id, position)
    ) STRICT, WITHOUT ROWID)",
    // A page or second scan a step keeps out of the file, with its boxes.
    R"(CREATE TABLE history_pages (
        id INTEGER PRIMARY KEY,
        step_id INTEGER NOT NULL,
        position INTEGER NOT NULL,
        source_file TEXT NOT NULL,
        source_page INTEGER NOT NULL,
        test_id TEXT NOT NULL,
        student_number TEXT NOT NULL,
        page_image BLOB NOT NULL,
        name_image BLOB NOT NULL,
        UNIQUE (step_id, position),
        FOREIGN KEY (step_id, position) REFERENCES history_parts (step_id, position) ON DELETE CASCADE
    ) STRICT)",
    R"(CREATE TABLE history_boxes (
        history_page_id INTEGER NOT NULL REFERENCES history_pages (id) ON DELETE CASCADE,
        question INTEGER NOT NULL,
        option INTEGER NOT NULL,
        id_column INTEGER NOT NULL,
        darkness REAL NOT NULL,
        decision TEXT NOT NULL,
        PRIMARY KEY (history_page_id, question, option, id_column)
    ) STRICT, WITHOUT ROWID)",
    // The name and pupil rows of a copy a step keeps out of the file; NULL:
    // the copy had no such row.
    R"(CREATE TABLE history_pupils (
        step_id INTEGER NOT NULL,
        position INTEGER NOT NULL,
        name TEXT,
        origin TEXT CHECK (origin IS NULL OR origin IN ('kopiervorlage', 'zweiter_scan')),
        join_note TEXT NOT NULL,
        from_copy INTEGER,
        from_page INTEGER,
        PRIMARY KEY (step_id, position),
        FOREIGN KEY (step_id, position) REFERENCES history_parts (step_id, position) ON DELETE CASCADE
    ) STRICT, WITHOUT ROWID)",
    R"(CREATE TABLE history_decisions (
        step_id INTEGER NOT NULL,
        position INTEGER NOT NULL,
        page INTEGER NOT NULL,
        question INTEGER NOT NULL,
        option INTEGER NOT NULL,
        id_column INTEGER NOT NULL,
        decision TEXT NOT NULL,
        PRIMARY KEY (step_id, position, page, question, option, id_column),
        FOREIGN KEY (step_id, position) REFERENCES history_parts (step_id, position) ON DELETE CASCADE
    ) STRICT, WITHOUT ROWID)",
    // The copy and page a second scan made a pupil of its own came from, so
    // that the same scan read again is known as that pupil's.
    R"(CREATE TABLE second_scan_pupils (
        copy INTEGER PRIMARY KEY CHECK (copy > 1000),
        from_copy INTEGER NOT NULL CHECK (from_copy >= 1),
        from_page INTEGER NOT NULL CHECK (from_page >= 1)
    ) STRICT)",
};

const char* const kVersion6Probes[] = {
    "SELECT id, kind, description, made_at, undone FROM page_history LIMIT 0",
    "SELECT step_id, position, part, copy, page, file_row FROM history_parts LIMIT 0",
    "SELECT id, step_id, position, source_file, source_page, test_id, student_number, page_image, name_image "
    "FROM history_pages LIMIT 0",
    "SELECT history_page_id, question, option, id_column, darkness, decision FROM history_boxes LIMIT 0",
    "SELECT step_id, position, name, origin, join_note, from_copy, from_page FROM history_pupils LIMIT 0",
    "SELECT step_id, position, page, question, option, id_column, decision FROM history_decisions LIMIT 0",
    "SELECT copy, from_copy, from_page FROM second_scan_pupils LIMIT 0",
};

// Version 7: the class list's names printed on the numbered copies. The
// choice, and each copy's name as it was printed, so that a later change of
// the class list does not move a name to another sheet.
const char* const kVersion7Tables[] = {
    R"(CREATE TABLE name_printing (
        id INTEGER PRIMARY KEY CHECK (id = 1),
        print INTEGER NOT NULL CHECK (print IN (0, 1))
    ) STRICT)",
    R"(CREATE TABLE printed_names (
        copy INTEGER PRIMARY KEY CHECK (copy BETWEEN 1 AND 500),
        name TEXT NOT NULL,
        number TEXT NOT NULL
    ) STRICT)",
};

const char* const kVersion7Probes[] = {
    "SELECT id, print FROM name_printing LIMIT 0",
    "SELECT copy, name, number FROM printed_names LIMIT 0",
};

// Version 8: shuffled versions. How the test is shuffled, and the order of
// every version as it was drawn once: each numbered copy's, or each group's
// (A = 1 …) when the test has groups. Kept, never drawn again, so that a
// printed copy is always graded by the order it shows. No rows: not shuffled.
const char* const kVersion8Tables[] = {
    R"(CREATE TABLE shuffling (
        id INTEGER PRIMARY KEY CHECK (id = 1),
        mode TEXT NOT NULL CHECK (mode IN ('fragen', 'antworten', 'beides')),
        groups INTEGER NOT NULL CHECK (groups = 0 OR groups BETWEEN 2 AND 4),
        seed TEXT NOT NULL
    ) STRICT)",
    // question_order: position by position the question of the test and its
    // options in the order printed, "3:BADC 1:ACBD …".
    R"(CREATE TABLE sheet_orders (
        version INTEGER PRIMARY KEY CHECK (version BETWEEN 1 AND 500),
        question_order TEXT NOT NULL
    ) STRICT)",
};

const char* const kVersion8Probes[] = {
    "SELECT id, mode, groups, seed FROM shuffling LIMIT 0",
    "SELECT version, question_order FROM sheet_orders LIMIT 0",
};

const SchemaStep kSteps[] = {
    {2, kVersion2Tables, std::size(kVersion2Tables), kVersion2Probes, std::size(kVersion2Probes)},
    {3, kVersion3Tables, std::size(kVersion3Tables), kVersion3Probes, std::size(kVersion3Probes)},
    {4, kVersion4Tables, std::size(kVersion4Tables), kVersion4Probes, std::size(kVersion4Probes)},
    {5, kVersion5Tables, std::size(kVersion5Tables), kVersion5Probes, std::size(kVersion5Probes)},
    {6, kVersion6Tables, std::size(kVersion6Tables), kVersion6Probes, std::size(kVersion6Probes)},
    {7, kVersion7Tables, std::size(kVersion7Tables), kVersion7Probes, std::size(kVersion7Probes)},
    {8, kVersion8Tables, std::size(kVersion8Tables), kVersion8Probes, std::size(kVersion8Probes)},
};

static_assert(std::size(kSteps) + 1 == kSchemaVersion, "one step per version after the first");

void SetUserVersion(const QSqlDatabase& database, const QString& path)
{
    // PRAGMAs take no bound values; the number is a constant of this program.
    RunSql(database, path, Access::Write, QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion));
}

} // namespace

void CreateSchema(const QSqlDatabase& database, const QString& path)
{
    for (const char* table : kFirstTables)
        RunSql(database, path, Access::Write, QString::fromUtf8(table));
    RunSql(database, path, Access::Write, QStringLiteral("PRAGMA application_id = %1").arg(kApplicationId));
    UpgradeSchema(database, path, 1);
}

int SchemaVersionOf(const QSqlDatabase& database, const QString& path)
{
    QSqlQuery row = RunSql(database, path, Access::Read, QStringLiteral("PRAGMA user_version"));
    return row.next() ? row.value(0).toInt() : 0;
}

void UpgradeSchema(const QSqlDatabase& database, const QString& path, int fromVersion)
{
    for (const SchemaStep& step : kSteps) {
        if (step.version <= fromVersion)
            continue;
        for (std::size_t i = 0; i < step.tableCount; ++i)
            RunSql(database, path, Access::Write, QString::fromUtf8(step.tables[i]));
    }
    SetUserVersion(database, path);
}

void AddMissingTablesForReading(const QSqlDatabase& database, const QString& path, int fromVersion)
{
    const QString create = QStringLiteral("CREATE TABLE ");
    for (const SchemaStep& step : kSteps) {
        if (step.version <= fromVersion)
            continue;
        for (std::size_t i = 0; i < step.tableCount; ++i) {
            QString table = QString::fromUtf8(step.tables[i]);
            table.replace(0, create.size(), QStringLiteral("CREATE TEMP TABLE "));
            RunSql(database, path, Access::Read, table);
        }
    }
}

QStringList SchemaProbes(int version)
{
    QStringList probes;
    for (const char* probe : kFirstProbes)
        probes.append(QString::fromUtf8(probe));
    for (const SchemaStep& step : kSteps) {
        if (step.version > version)
            continue;
        for (std::size_t i = 0; i < step.probeCount; ++i)
            probes.append(QString::fromUtf8(step.probes[i]));
    }
    return probes;
}

} // namespace boegen::store
