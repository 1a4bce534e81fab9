#pragma once
// A test whose pages have been read keeps its layout: the boxes of those
// pages were measured at the places of that layout. It keeps the copies
// read, too.

#include "model/exam_definition.h"

#include <QSqlDatabase>
#include <QString>

namespace boegen::store {

// Stored pages and second scans kept beside them.
int CountReadPages(const QSqlDatabase& database, const QString& path);

// Throws LayoutLocked, naming the changed field, when changed puts the boxes
// elsewhere than before and a page has been read.
void RefuseLayoutChangeAfterReading(const QSqlDatabase& database, const QString& path,
                                    const model::ExamDefinition& before, const model::ExamDefinition& changed);

// Throws InvalidInput when changed has fewer copies than a numbered copy
// that pages, second scans, decisions, a chosen name or the page history
// belong to: they would belong to no copy of the test.
void RefuseDroppingUsedCopies(const QSqlDatabase& database, const QString& path, const model::ExamDefinition& changed);

} // namespace boegen::store
