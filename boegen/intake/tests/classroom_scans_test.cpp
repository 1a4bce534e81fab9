// Scans as a classroom makes them: a master photocopied for every pupil,
// one copy scanned twice, a sheet of an older version of the test. Real
// scans from the project's scan maker, read into a real test file.

#include "reading_test_support.h"

#include "intake/scan_read_job.h"
#include "scanmaker/scan_files_writer.h"
#include "store/exam_file.h"

#include "model/sheet_kind.h"
#include "sheet/sheet_geometry.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

namespace boegen::intake {
namespace {

constexpr double kDpi = 150;

class ClassroomScans : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    QString Path(const QString& name) const { return QDir(folder_.path()).filePath(name); }

    void CreateTest(const model::ExamDefinition& definition,
                    model::SheetKind kind = model::SheetKind::NumberedCopies)
    {
        definition_ = definition;
        examFilePath_ = Path(QStringLiteral("test.bogen"));
        store::ExamFile::Create(examFilePath_, definition_, kind);
    }

    // A page as a pupil fills it; on a page with the number grid the number
    // given (none when empty: the grid left blank).
    scanmaker::ScanOrder Filled(const model::ExamDefinition& definition, int copy, int page, const QString& number = {})
    {
        return Filled(definition, model::PrintedLayoutOfCopy(copy), copy, page, number);
    }

    scanmaker::ScanOrder Filled(const model::ExamDefinition& definition, model::SheetLayout layout, int copy, int page,
                                const QString& number)
    {
        scanmaker::ScanOrder order;
        order.filled = scanmaker::RandomFilledPage(definition, layout, copy, page, random_, 0.0);
        std::erase_if(order.filled.marks, [](const scanmaker::BoxMark& mark) { return mark.question == 0; });
        if (!number.isEmpty()) {
            const auto digits = scanmaker::StudentNumberMarks(number);
            order.filled.marks.insert(order.filled.marks.end(), digits.begin(), digits.end());
        }
        order.distortion = scanmaker::ScannerDistortion(random_, 3.0, false);
        return order;
    }

    QString WritePdf(const QString& name, const model::ExamDefinition& definition,
                     const std::vector<scanmaker::ScanOrder>& pages)
    {
        const QString path = Path(name);
        scanmaker::WriteImagePdf(path, static_cast<int>(pages.size()), kDpi, [&](int index) {
            return scanmaker::MakeScan(definition, pages[static_cast<std::size_t>(index)], kDpi, random_);
        });
        return path;
    }

    ScanReadSummary Read(const QStringList& files, bool replace = false)
    {
        ScanReadOptions options;
        options.replace = replace;
        return ScanReadJob(examFilePath_, files, options).Run();
    }

    QTemporaryDir folder_;
    model::ExamDefinition definition_;
    QString examFilePath_;
    std::mt19937 random_{23};
};

// Boxes read otherwise than drawn, leaving out those sent to the teacher.
int ClearErrors(const scanmaker::FilledPage& filled, const model::ReadPage& read)
{
    int errors = 0;
    for (const QString& line : QString::fromStdString(reading::testing::WrongBoxes(filled, read)).split(u'\n', Qt::SkipEmptyParts))
        errors += line.contains(QStringLiteral("read unsicher")) ? 0 : 1;
    return errors;
}

// Every drawn page is stored, without a clear error, as a page of some pupil.
void ExpectPupilsAsDrawn(const std::vector<store::StoredPage>& stored, const std::vector<scanmaker::ScanOrder>& drawn)
{
    for (const scanmaker::ScanOrder& order : drawn) {
        const bool found = std::any_of(stored.begin(), stored.end(), [&](const store::StoredPage& page) {
            return page.page.page == order.filled.page && ClearErrors(order.filled, page.page) == 0;
        });
        EXPECT_TRUE(found) << "page " << order.filled.page << " of a pupil is not stored as drawn";
    }
}

// The number pupil k writes into a grid of that many digits: 7…7k.
QString NumberOf(int pupil, int digits)
{
    return QString::number(pupil).rightJustified(digits, u'7');
}

// How the filled sheets lie on the scanner's feeder.
enum class FeederOrder {
    PupilByPupil,        // each pupil's pages in turn
    PupilsShuffled,      // each pupil's pages in turn, the pupils in no order
    FirstPagesThenOthers // every pupil's page 1, then every page 2
};

struct MasterCase {
    const char* name;
    int questions;
    int idDigits;
    int pages; // of the master
    model::SheetLayout layout;
    FeederOrder order;
    int blankOnPageTwo; // the pupil (1…6) who leaves the number blank on page 2; 0: none
    bool readsAgain;    // the same scans a second time (once is enough: it costs a reading)
};

class FilledMaster : public ClassroomScans, public ::testing::WithParamInterface<MasterCase> {};

TEST_P(FilledMaster, SixPupilsAreSixPupils)
{
    const MasterCase& c = GetParam();
    constexpr int kPupils = 6;
    model::ExamDefinition definition =
        model::NewExamDefinition(QStringLiteral("Kopiervorlage"), c.questions, 4, model::AnswerMode::OneRight);
    definition.idDigits = c.idDigits;
    ASSERT_EQ(sheet::SheetGeometry(definition, c.layout).PageCount(), c.pages);
    CreateTest(definition, model::SheetKind::Master);

    // drawn[pupil - 1][page - 1]; the number on every page with the grid.
    std::vector<std::vector<scanmaker::ScanOrder>> drawn(kPupils);
    for (int pupil = 1; pupil <= kPupils; ++pupil) {
        for (int page = 1; page <= c.pages; ++page) {
            const bool grid = c.idDigits > 0 && (page == 1 || model::GridOnEveryPage(c.layout));
            const bool blank = pupil == c.blankOnPageTwo && page == 2;
            drawn[pupil - 1].push_back(Filled(definition, c.layout, model::kMasterCopy, page,
                                              grid && !blank ? NumberOf(pupil, c.idDigits) : QString()));
        }
    }
    std::vector<int> pupilOrder = {1, 2, 3, 4, 5, 6};
    if (c.order == FeederOrder::PupilsShuffled)
        pupilOrder = {4, 1, 6, 2, 5, 3};
    std::vector<scanmaker::ScanOrder> scans;
    if (c.order == FeederOrder::FirstPagesThenOthers) {
        for (int page = 1; page <= c.pages; ++page)
            for (const int pupil : pupilOrder)
                scans.push_back(drawn[pupil - 1][page - 1]);
    } else {
        for (const int pupil : pupilOrder)
            for (int page = 1; page <= c.pages; ++page)
                scans.push_back(drawn[pupil - 1][page - 1]);
    }
    const QString pdf = WritePdf(QStringLiteral("klasse.pdf"), definition, scans);
    const ScanReadSummary summary = Read({pdf});
    ASSERT_EQ(summary.pages.size(), scans.size());
    EXPECT_EQ(summary.Count(store::PageOutcome::Stored), static_cast<int>(scans.size()));
    for (const PageResult& page : summary.pages)
        EXPECT_TRUE(page.master) << PageResultText(page).toStdString();

    store::ExamFile file = store::ExamFile::Open(examFilePath_);
    const std::vector<store::StoredPage> stored = file.Pages(store::ExamFile::PageImages::Left);
    std::map<int, std::vector<const model::ReadPage*>> pagesOfCopy;
    for (const store::StoredPage& page : stored)
        pagesOfCopy[page.page.copy].push_back(&page.page);
    EXPECT_EQ(pagesOfCopy.size(), static_cast<std::size_t>(kPupils));
    EXPECT_EQ(pagesOfCopy.begin()->first, store::kFirstExtraCopy);
    EXPECT_EQ(stored.size(), scans.size());
    ExpectPupilsAsDrawn(stored, scans);
    // Every pupil's pages joined: the pupil named by the number on page 1,
    // each page of the copy read as that pupil drew it.
    const std::map<int, QString> notes = file.ExtraPupils();
    EXPECT_EQ(notes.size(), static_cast<std::size_t>(kPupils));
    for (const auto& [copy, pages] : pagesOfCopy) {
        ASSERT_EQ(pages.size(), static_cast<std::size_t>(c.pages)) << "copy " << copy;
        int pupil = copy - store::kFirstExtraCopy + 1; // without a grid: in the order scanned
        if (c.idDigits > 0) {
            const auto first = std::find_if(pages.begin(), pages.end(), [](const model::ReadPage* page) {
                return page->page == 1;
            });
            ASSERT_NE(first, pages.end()) << "copy " << copy << " has no page 1";
            const QString number = (*first)->studentNumber;
            ASSERT_EQ(number, NumberOf(number.right(1).toInt(), c.idDigits)) << "copy " << copy;
            pupil = number.right(1).toInt();
        } else {
            pupil = pupilOrder[static_cast<std::size_t>(pupil - 1)];
        }
        for (const model::ReadPage* page : pages)
            EXPECT_EQ(ClearErrors(drawn[pupil - 1][page->page - 1].filled, *page), 0)
                << "copy " << copy << ", page " << page->page << " is not pupil " << pupil << "'s";
        // Doubtful only where a page's number was missing: a blank grid, or a
        // master printed before with the grid on page 1 only.
        const bool orderJoined = c.pages > 1 && (!model::GridOnEveryPage(c.layout) || pupil == c.blankOnPageTwo);
        EXPECT_EQ(notes.at(copy).contains(QStringLiteral("Reihenfolge")), orderJoined)
            << "copy " << copy << ": " << notes.at(copy).toStdString();
    }

    // The same scans again make no new pupils.
    if (!c.readsAgain)
        return;
    const ScanReadSummary again = Read({pdf});
    EXPECT_EQ(again.Count(store::PageOutcome::Unchanged), static_cast<int>(scans.size()));
    EXPECT_EQ(store::ExamFile::Open(examFilePath_).Pages(store::ExamFile::PageImages::Left).size(), scans.size());
}

constexpr model::SheetLayout kMasterNow = model::SheetLayout::MasterGridOnEveryPage;
constexpr model::SheetLayout kMasterBefore = model::SheetLayout::MasterGridOnFirstPage;

INSTANTIATE_TEST_SUITE_P(
    Table, FilledMaster,
    ::testing::Values(
        MasterCase{"one_page_with_number_grid", 20, 4, 1, kMasterNow, FeederOrder::PupilByPupil, 0, true},
        MasterCase{"one_page_without_number_grid", 20, 0, 1, kMasterNow, FeederOrder::PupilByPupil, 0, false},
        MasterCase{"two_pages_pupils_shuffled", 70, 3, 2, kMasterNow, FeederOrder::PupilsShuffled, 0, false},
        MasterCase{"two_pages_first_pages_then_second", 70, 3, 2, kMasterNow, FeederOrder::FirstPagesThenOthers, 0,
                   false},
        MasterCase{"two_pages_number_left_blank_on_page_two", 70, 3, 2, kMasterNow, FeederOrder::PupilByPupil, 4,
                   false},
        MasterCase{"two_pages_printed_before_grid_on_page_one", 70, 3, 2, kMasterBefore, FeederOrder::PupilByPupil, 0,
                   false}),
                         [](const ::testing::TestParamInfo<MasterCase>& master) {
                             return std::string(master.param.name);
                         });

TEST_F(ClassroomScans, TwoScansOfOneCopyWithOtherMarksAreBothKeptAndTheOrderGivenDecides)
{
    CreateTest(reading::testing::OnePageDefinition());
    // A photocopied numbered copy: two pupils, one copy number.
    const scanmaker::ScanOrder ada = Filled(definition_, 2, 1, QStringLiteral("1111"));
    const scanmaker::ScanOrder bo = Filled(definition_, 2, 1, QStringLiteral("2222"));
    const QString first = WritePdf(QStringLiteral("erster.pdf"), definition_, {ada});
    const QString second = WritePdf(QStringLiteral("zweiter.pdf"), definition_, {bo});

    const ScanReadSummary summary = Read({second, first});
    ASSERT_EQ(summary.pages.size(), 2u);
    EXPECT_EQ(summary.pages[0].outcome, store::PageOutcome::Stored);
    EXPECT_EQ(summary.pages[1].outcome, store::PageOutcome::Conflict);
    const QString text = PageResultText(summary.pages[1]);
    EXPECT_TRUE(text.contains(QStringLiteral("„zweiter.pdf“, Seite 1 gespeichert"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("zweiter Scan aufbewahrt"))) << text.toStdString();

    store::ExamFile file = store::ExamFile::Open(examFilePath_);
    EXPECT_EQ(file.PageOf(2, 1)->page.studentNumber, QStringLiteral("2222"));
    ASSERT_EQ(file.Conflicts().size(), 1u);
    EXPECT_EQ(file.Conflicts()[0].second.studentNumber, QStringLiteral("1111"));
    EXPECT_EQ(ClearErrors(ada.filled, file.Conflicts()[0].second), 0);

    // Read again: nothing new, nothing lost.
    const ScanReadSummary again = Read({first, second});
    EXPECT_EQ(again.Count(store::PageOutcome::Unchanged), 2);
    EXPECT_EQ(store::ExamFile::Open(examFilePath_).Conflicts().size(), 1u);

    // The second scan as a pupil of its own.
    const int copy = file.ResolveConflict(file.Conflicts()[0].id, store::ConflictChoice::NewPupil).copy;
    EXPECT_EQ(file.PageOf(copy, 1)->page.studentNumber, QStringLiteral("1111"));
    EXPECT_EQ(file.Pages().size(), 2u);
}

TEST_F(ClassroomScans, ASheetOfAnOlderLayoutIsRefused)
{
    model::ExamDefinition older = reading::testing::OnePageDefinition();
    older.questionCount = 25;
    older.key.resize(25);
    CreateTest(reading::testing::OnePageDefinition()); // 20 questions now
    older.testId = definition_.testId;
    const QString pdf = WritePdf(QStringLiteral("alt.pdf"), older, {Filled(older, 1, 1)});
    const ScanReadSummary summary = Read({pdf});
    ASSERT_EQ(summary.pages.size(), 1u);
    EXPECT_EQ(summary.pages[0].outcome, store::PageOutcome::Rejected);
    EXPECT_EQ(summary.pages[0].refusal, reading::RefusalKind::OtherVersion) << summary.pages[0].reason.toStdString();
    EXPECT_TRUE(store::ExamFile::Open(examFilePath_).Pages().empty());
}

} // namespace
} // namespace boegen::intake
