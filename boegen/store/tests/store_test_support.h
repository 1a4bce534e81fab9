#pragma once
// Shared by the test file tests: a scratch folder, a definition with every
// field set, sample scan pages and ways to look at a file from outside.

#include "exam_file.h"

#include "testing/model_printing.h"
#include "testing/test_files.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace boegen::store::testing {

// Every field differs from a new definition's: umlauts in the title, both
// kinds of class list entries, a grade table of the teacher's own.
model::ExamDefinition FullDefinition(model::AnswerMode mode = model::AnswerMode::SeveralRight);
// The same with 50 questions: its sheets have two pages, numbered copies
// and masters alike, so page 2 of a copy exists.
model::ExamDefinition TwoPageDefinition();

// A page as the reader would give it; variant changes the measurements,
// the decisions and the images.
model::ReadPage SamplePage(const QString& testId, int copy, int page, int variant);
// The same with only the boxes a sheet of definition has (its questions,
// each question's options, its number grid).
model::ReadPage SamplePage(const model::ExamDefinition& definition, int copy, int page, int variant);
// The page with its boxes in the order the file gives them back: by
// question, number grid column and option.
model::ReadPage InStoredOrder(model::ReadPage page);

QByteArray FileBytes(const QString& path);
using testsupport::WriteBytes;
// Names in a folder, hidden ones too (a journal left behind would show).
QStringList FolderEntries(const QString& folder);

// Runs SQL on a file through a connection of its own (to build odd files).
void RunOnFile(const QString& path, const QStringList& statements);
// Rows of a table, looked at from outside; -1 when there is no such table.
int CountRows(const QString& path, const QString& table);
// What turns a new file into one as schema version `version` wrote it: the
// tables added after it dropped and its user_version, for RunOnFile.
QStringList AsWrittenByVersion(int version);

class StoreTest : public ::testing::Test {
protected:
    QString PathOf(const QString& name) const { return folder_.filePath(name); }
    QTemporaryDir folder_;
};

} // namespace boegen::store::testing
