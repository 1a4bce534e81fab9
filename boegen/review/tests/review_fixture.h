#pragma once
// A real test file in a scratch folder with pages as the reader stores
// them (the page image drawn from the project's own sheet), and the
// review view on it.

#include "review_view.h"

#include "model/exam_definition.h"
#include "model/read_page.h"
#include "store/exam_file.h"
#include "testing/read_pages.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace boegen::review::testing {

using testsupport::ReadPageOf;

// Four questions of three options with the key A, B, C, A and the default grades.
model::ExamDefinition SmallTest();

class ReviewTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void CreateFile(const model::ExamDefinition& definition);
    void StorePage(const model::ReadPage& page, bool replace = false);
    // Shown and active, so that its keys reach it.
    void ShowView();

    // The row of the student table that holds copy, or -1.
    int RowOfCopy(int copy);
    QString Cell(int copy, int column);
    // The penalty typed into its field and Enter, as the teacher does.
    void TypePenalty(const QString& penalty);
    // The middle of a box in the page view, from the sheet's geometry.
    QPoint BoxCentre(int question, int option);

    QTemporaryDir folder_;
    std::optional<store::ExamFile> file_;
    std::unique_ptr<ReviewView> view_;
};

} // namespace boegen::review::testing
