#pragma once
// A class of three read sheets in the window, for tests of the evaluation.

#include "window_test_fixture.h"

#include "model/exam_definition.h"
#include "model/read_page.h"
#include "testing/read_pages.h"

#include <vector>

namespace boegen::window::testing {

using testsupport::ReadPageOf;

class EvaluationTest : public WindowTest {
protected:
    // Four questions A–C, key A, B, C, A; copy 1 all right, copy 2 two right
    // and two wrong, copy 3 one doubtful box and nothing else.
    QString OpenClass(bool withKey = true);
    // The text in that column of the copy's row of the sheet list.
    static QString Cell(review::ReviewView* view, int copy, int column);
    QString CurrentPage() const;
};

// The class open on the page "Auswertung" of an active window, so that the
// keys reach it as a teacher's do.
class ReviewInFrontTest : public EvaluationTest {
protected:
    void SetUp() override;

    review::ReviewView* view = nullptr;
};

} // namespace boegen::window::testing
