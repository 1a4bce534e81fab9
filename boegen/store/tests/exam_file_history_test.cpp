// The page history: a replaced page, a removed sheet and every decision on
// a second scan are taken back and made again, also after the file was
// closed, and only in their order; what they keep counts for the layout
// lock until the teacher empties the history.

#include "store_test_support.h"

#include <functional>
#include <tuple>

namespace boegen::store::testing {
namespace {

// Everything the file holds about the read pages, without row ids (a page
// taken back is a new row).
struct PagesState {
    std::vector<model::ReadPage> pages;
    std::vector<model::ReadPage> secondScans;
    std::map<int, QString> names;
    std::vector<std::tuple<int, int, int, int, int, model::BoxDecision>> decisions;
    std::map<int, QString> extraPupils;

    // Compares every field, so a field added here must be filled in StateOf too, or it is empty on
    // both sides and proves nothing.
    bool operator==(const PagesState&) const = default;
};

// GoogleTest calls this for a failed comparison. It prints counts only: two states with the same
// counts look alike although they differ.
void PrintTo(const PagesState& state, std::ostream* os)
{
    *os << state.pages.size() << " pages, " << state.secondScans.size() << " second scans, " << state.names.size()
        << " names, " << state.decisions.size() << " decisions, " << state.extraPupils.size() << " extra pupils";
}

PagesState StateOf(const ExamFile& file)
{
    PagesState state;
    for (const StoredPage& stored : file.Pages())
        state.pages.push_back(stored.page);
    for (const PageConflict& conflict : file.Conflicts())
        state.secondScans.push_back(conflict.second);
    state.names = file.StudentNames();
    for (const TeacherDecision& d : file.TeacherDecisions())
        state.decisions.emplace_back(d.copy, d.page, d.question, d.option, d.idColumn, d.decision);
    state.extraPupils = file.ExtraPupils();
    return state;
}

class History : public StoreTest {
protected:
    void SetUp() override
    {
        file_.emplace(ExamFile::Create(Path(), TwoPageDefinition()));
        testId_ = file_->Definition().testId;
    }
    QString Path() const { return PathOf("verlauf.bogen"); }
    ExamFile& File() { return *file_; }
    void Reopen()
    {
        // Closes the old file first: emplace alone would call Open while the old object still
        // holds the file open.
        file_.reset();
        file_.emplace(ExamFile::Open(Path()));
    }
    long long NewestStep() { return File().PageHistory().back().id; }

    // Copy 2 with a name and a teacher's decision, copy 3 with a second scan beside it.
    void ReadClass()
    {
        // None of these calls adds a history step, so the tests start with an empty history. The
        // last argument of SamplePage tells two scans of one page apart. A failed ASSERT here ends
        // ReadClass only, not the test that called it.
        ASSERT_EQ(File().StorePage(SamplePage(testId_, 2, 1, 0), false), PageOutcome::Stored);
        ASSERT_EQ(File().StorePage(SamplePage(testId_, 2, 2, 0), false), PageOutcome::Stored);
        ASSERT_EQ(File().StorePage(SamplePage(testId_, 3, 1, 0), false), PageOutcome::Stored);
        ASSERT_EQ(File().StorePage(SamplePage(testId_, 3, 1, 1), false), PageOutcome::Conflict);
        File().SetStudentName(2, QStringLiteral("Jürgen Müller"));
        File().SetTeacherDecision({2, 1, 1, 0, -1, model::BoxDecision::Marked});
    }

    std::optional<ExamFile> file_;
    QString testId_;
};

TEST_F(History, AReplacedPageComesBackAfterReopeningAndGoesAgainOnRedo)
{
    ReadClass();
    // Holds the second scan of copy 3 too, so undoing has to bring back more than the page
    // replaced.
    const PagesState before = StateOf(File());
    const model::ReadPage newer = SamplePage(testId_, 3, 1, 2);
    const PageStoring replaced = File().StoreReadPage(newer, true);
    ASSERT_EQ(replaced.outcome, PageOutcome::Replaced);
    // The second scan beside it went with the old reading.
    EXPECT_TRUE(File().Conflicts().empty());
    const PagesState after = StateOf(File());

    // From here the step can come only from the file, not from memory kept since StoreReadPage.
    Reopen();
    const std::vector<PageStep> steps = File().PageHistory();
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].id, replaced.step);
    EXPECT_EQ(steps[0].kind, PageStepKind::Replaced);
    EXPECT_EQ(steps[0].description, "Bogen 3, Seite 1 durch einen neuen Scan ersetzt");
    EXPECT_FALSE(steps[0].undone);

    File().UndoPageStep(replaced.step);
    EXPECT_EQ(StateOf(File()), before);
    EXPECT_TRUE(File().PageHistory()[0].undone);
    // The step must also be stored as undone, or the redo after this opening would be refused.
    Reopen();
    File().RedoPageStep(replaced.step);
    EXPECT_EQ(StateOf(File()), after);
}

TEST_F(History, TheReplacementsOfOneReadingAreOneStep)
{
    ReadClass();
    const PagesState before = StateOf(File());
    const long long step = File().StoreReadPage(SamplePage(testId_, 2, 1, 3), true).step;
    // Passing the step of the first replacement adds this one to it; the call above, given none,
    // began a new step.
    EXPECT_EQ(File().StoreReadPage(SamplePage(testId_, 2, 2, 3), true, step).step, step);
    EXPECT_EQ(File().StoreReadPage(SamplePage(testId_, 3, 1, 3), true, step).step, step);
    ASSERT_EQ(File().PageHistory().size(), 1u);
    EXPECT_EQ(File().PageHistory()[0].description, "3 Seiten durch neue Scans ersetzt");
    // The teacher's decision stays with the copy's page through both ways.
    EXPECT_EQ(File().TeacherDecisions().size(), 1u);
    File().UndoPageStep(step);
    // One undo returns all three pages and the second scan that went with copy 3.
    EXPECT_EQ(StateOf(File()), before);
}

TEST_F(History, AScanWithoutAnyMarkNeverReplacesAPageWithMarks)
{
    ReadClass();
    model::ReadPage blank = SamplePage(testId_, 2, 1, 4);
    // Nothing the reader could have found is left: no marked box, and no digit in the number.
    for (model::ReadBox& box : blank.boxes)
        box.decision = model::BoxDecision::Empty;
    blank.studentNumber = QStringLiteral("??????");
    const PageStoring storing = File().StoreReadPage(blank, true);
    // Although replacing was asked for, the blank scan waits beside the page as a second scan, and
    // blankNotReplacing tells the caller why. No page gave way, so no step is added.
    EXPECT_EQ(storing.outcome, PageOutcome::Conflict);
    EXPECT_TRUE(storing.blankNotReplacing);
    EXPECT_EQ(File().PageOf(2, 1)->page.sourceFile, SamplePage(testId_, 2, 1, 0).sourceFile);
    EXPECT_TRUE(File().PageHistory().empty());

    // Nor a page without marks of the reader's where the teacher marked a box.
    model::ReadPage emptyPage = blank;
    emptyPage.copy = 4;
    ASSERT_EQ(File().StorePage(emptyPage, false), PageOutcome::Stored);
    File().SetTeacherDecision({4, 1, 2, 1, -1, model::BoxDecision::Marked});
    model::ReadPage blankAgain = blank;
    blankAgain.copy = 4;
    // Otherwise equal to the page stored; another source page makes it a different scan.
    blankAgain.sourcePage = 99;
    EXPECT_TRUE(File().StoreReadPage(blankAgain, true).blankNotReplacing);
    // A page with marks replaces a blank one as asked.
    EXPECT_EQ(File().StorePage(SamplePage(testId_, 4, 1, 5), true), PageOutcome::Replaced);
}

TEST_F(History, ARemovedSheetComesBackWithNameDecisionsAndSecondScans)
{
    ReadClass();
    const PagesState before = StateOf(File());
    const long long step = File().RemoveSheet(2);
    const PagesState removed = StateOf(File());
    EXPECT_EQ(removed.pages.size(), 1u) << "only copy 3 is left";
    // Only copy 2 had a name and a decision, so both lists are empty with it gone.
    EXPECT_TRUE(removed.names.empty());
    EXPECT_TRUE(removed.decisions.empty());
    // The name must be kept with the step, as the sheet's own is gone by now.
    EXPECT_EQ(File().PageHistory().back().description, "Bogen 2 entfernt (Jürgen Müller)");

    const long long third = File().RemoveSheet(3);
    EXPECT_TRUE(File().Pages().empty());
    EXPECT_TRUE(File().Conflicts().empty());
    Reopen();
    // The newest step goes back first; undoing the other before it would be refused.
    File().UndoPageStep(third);
    EXPECT_EQ(StateOf(File()), removed);
    File().UndoPageStep(step);
    EXPECT_EQ(StateOf(File()), before);
    // Redo runs the other way, the older removal first, and copy 3 stays.
    File().RedoPageStep(step);
    EXPECT_EQ(StateOf(File()), removed);

    EXPECT_THROW(File().RemoveSheet(7), InvalidInput) << "nothing of copy 7 is read";
}

struct ChoiceCase {
    // Becomes part of the test's name, so letters, digits and underscores only.
    const char* name;
    ConflictChoice choice;
    PageStepKind kind;
    const char* description;
};

class EveryChoice : public History, public ::testing::WithParamInterface<ChoiceCase> {};

// The conflict is the second scan of copy 3, page 1. After undoing it is open again; redoing must
// reach the same state as the first time, the new pupil's copy number included.
TEST_P(EveryChoice, IsTakenBackAndMadeAgain)
{
    ReadClass();
    const PagesState before = StateOf(File());
    const ConflictResolution resolution = File().ResolveConflict(File().Conflicts()[0].id, GetParam().choice);
    const PagesState after = StateOf(File());
    ASSERT_EQ(File().PageHistory().size(), 1u);
    EXPECT_EQ(File().PageHistory()[0].id, resolution.step);
    EXPECT_EQ(File().PageHistory()[0].kind, GetParam().kind);
    EXPECT_EQ(File().PageHistory()[0].description, GetParam().description);
    Reopen();
    File().UndoPageStep(resolution.step);
    EXPECT_EQ(StateOf(File()), before);
    File().RedoPageStep(resolution.step);
    EXPECT_EQ(StateOf(File()), after);
}

INSTANTIATE_TEST_SUITE_P(Conflicts, EveryChoice,
                         ::testing::Values(ChoiceCase{"KeepFirst", ConflictChoice::KeepFirst, PageStepKind::Dropped,
                                                      "Zweiter Scan von Bogen 3, Seite 1 verworfen"},
                                           ChoiceCase{"KeepSecond", ConflictChoice::KeepSecond, PageStepKind::Taken,
                                                      "Zweiter Scan von Bogen 3, Seite 1 genommen"},
                                           ChoiceCase{
                                               "NewPupil", ConflictChoice::NewPupil, PageStepKind::OwnPupil,
                                               "Zweiter Scan von Bogen 3, Seite 1 als eigene Person (Bogen 1001)"}),
                         [](const ::testing::TestParamInfo<ChoiceCase>& row) { return std::string(row.param.name); });

TEST_F(History, StepsGoBackOnlyInTheirOrderAndNotOverANewReading)
{
    ReadClass();
    const long long removal = File().RemoveSheet(2);
    const long long dropped = File().ResolveConflict(File().Conflicts()[0].id, ConflictChoice::KeepFirst).step;
    // There are now two done steps, the removal below the dropped scan, and only the top one may
    // be undone.
    EXPECT_THROW(File().UndoPageStep(removal), InvalidInput) << "the newer step first";
    EXPECT_THROW(File().RedoPageStep(dropped), InvalidInput) << "it is done";
    File().UndoPageStep(dropped);
    EXPECT_THROW(File().UndoPageStep(dropped), InvalidInput);

    // Copy 2 read again after its removal: taking the removal back would hide the new reading.
    ASSERT_EQ(File().StorePage(SamplePage(testId_, 2, 1, 6), false), PageOutcome::Stored);
    const PagesState now = StateOf(File());
    // The removal is the newest done step now, yet it is refused because page 1 of copy 2 is
    // taken. Page 2 is free, but a step goes back whole or not at all.
    EXPECT_THROW(File().UndoPageStep(removal), InvalidInput);
    EXPECT_EQ(StateOf(File()), now) << "nothing of the step changed";
    // The undone step is dropped by a new one, as redo is on an undo stack.
    const long long again = File().RemoveSheet(2);
    EXPECT_THROW(File().RedoPageStep(dropped), InvalidInput);
    // Left are the first removal, still done, and the second; the undone step is gone.
    ASSERT_EQ(File().PageHistory().size(), 2u);
    File().UndoPageStep(again);
    EXPECT_EQ(StateOf(File()), now);
}

TEST_F(History, KeptPagesLockTheLayoutUntilTheHistoryIsEmptied)
{
    ASSERT_EQ(File().StorePage(SamplePage(testId_, 2, 1, 0), false), PageOutcome::Stored);
    File().RemoveSheet(2);
    // No page is left in use; the one counted is kept by the history for undoing.
    EXPECT_EQ(File().ReadPageCount(), 1);
    EXPECT_THROW(File().SetQuestionCount(20), LayoutLocked);
    File().ClearPageHistory();
    EXPECT_TRUE(File().PageHistory().empty());
    EXPECT_EQ(File().ReadPageCount(), 0);
    File().SetQuestionCount(20);
}

TEST_F(History, AScanAgainOfASecondScanMadeAPupilIsThatPupils)
{
    ReadClass();
    // Copied before the conflict is resolved, as it is no longer listed afterwards.
    const model::ReadPage second = File().Conflicts()[0].second;
    const int pupil = File().ResolveConflict(File().Conflicts()[0].id, ConflictChoice::NewPupil).copy;
    // Read again, from the same file or another scan of it.
    model::ReadPage again = second;
    again.sourceFile = QStringLiteral("/scans/noch einmal.pdf");
    // The darkness changes but each decision stays, so the scan has the same marks in another file
    // with other measurements.
    for (model::ReadBox& box : again.boxes)
        box.darkness = box.darkness / 2.0;
    const PageStoring storing = File().StoreReadPage(again, false);
    // The scan still names copy 3, whose page differs, yet it makes no new conflict: its marks are
    // found with the pupil, whose copy number is returned.
    EXPECT_EQ(storing.outcome, PageOutcome::Unchanged);
    EXPECT_EQ(storing.sameMarksCopy, pupil);
    EXPECT_TRUE(File().Conflicts().empty());

    // A pupil's number stays his while the history can bring him back.
    File().RemoveSheet(pupil);
    ASSERT_EQ(File().StorePage(SamplePage(testId_, 3, 1, 7), false), PageOutcome::Conflict);
    // If the number were given again, undoing the removal would meet another person's page under
    // it.
    EXPECT_EQ(File().ResolveConflict(File().Conflicts()[0].id, ConflictChoice::NewPupil).copy, pupil + 1);
}

} // namespace
} // namespace boegen::store::testing
