// Scans as a classroom makes them: a master photocopied for every pupil,
// one copy scanned twice, a sheet of an older version of the test. Real
// scans from the project's scan maker, read into a real test file.

#include "reading_test_support.h"

#include "reading/scan_read_job.h"
#include "scanmaker/scan_files_writer.h"
#include "store/exam_file.h"

#include "model/sheet_kind.h"
#include "sheet/sheet_geometry.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace boegen::reading {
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

    // A page as a pupil fills it; on a page with the number grid the number given.
    scanmaker::ScanOrder Filled(const model::ExamDefinition& definition, int copy, int page, const QString& number = {})
    {
        scanmaker::ScanOrder order;
        order.filled = scanmaker::RandomFilledPage(definition, copy, page, random_, 0.0);
        if (!number.isEmpty()) {
            std::erase_if(order.filled.marks, [](const scanmaker::BoxMark& mark) { return mark.question == 0; });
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
    for (const QString& line : QString::fromStdString(testing::WrongBoxes(filled, read)).split(u'\n', Qt::SkipEmptyParts))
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

struct MasterCase {
    const char* name;
    int questions;
    int idDigits;
    int pages;       // of the master
    bool readsAgain; // the same scans a second time (once is enough: it costs a reading)
};

class FilledMaster : public ClassroomScans, public ::testing::WithParamInterface<MasterCase> {};

TEST_P(FilledMaster, SixPupilsAreSixPupils)
{
    const MasterCase& c = GetParam();
    model::ExamDefinition definition =
        model::NewExamDefinition(QStringLiteral("Kopiervorlage"), c.questions, 4, model::AnswerMode::OneRight);
    definition.idDigits = c.idDigits;
    ASSERT_EQ(sheet::SheetGeometry(c.questions, 4, c.idDigits).PageCount(), c.pages);
    CreateTest(definition, model::SheetKind::Master);

    // Each pupil's pages in turn, as they come off the copier's feeder.
    std::vector<scanmaker::ScanOrder> drawn;
    for (int pupil = 1; pupil <= 6; ++pupil)
        for (int page = 1; page <= c.pages; ++page)
            drawn.push_back(Filled(definition, model::kMasterCopy, page,
                                   c.idDigits > 0 && page == 1 ? NumberOf(pupil, c.idDigits) : QString()));
    const QString pdf = WritePdf(QStringLiteral("klasse.pdf"), definition, drawn);
    const ScanReadSummary summary = Read({pdf});
    ASSERT_EQ(summary.pages.size(), drawn.size());
    EXPECT_EQ(summary.Count(PageOutcome::Stored), static_cast<int>(drawn.size()));
    for (const PageResult& page : summary.pages)
        EXPECT_TRUE(page.master) << PageResultText(page).toStdString();

    store::ExamFile file = store::ExamFile::Open(examFilePath_);
    const std::vector<store::StoredPage> stored = file.Pages(store::ExamFile::PageImages::Left);
    std::set<int> pupils;
    for (const store::StoredPage& page : stored)
        pupils.insert(page.page.copy);
    EXPECT_EQ(pupils.size(), 6u);
    EXPECT_EQ(*pupils.begin(), store::kFirstExtraCopy);
    EXPECT_EQ(stored.size(), drawn.size());
    ExpectPupilsAsDrawn(stored, drawn);
    // Pages after the first carry no number: joined by the scans' order, and named as doubtful.
    const std::map<int, QString> notes = file.ExtraPupils();
    EXPECT_EQ(notes.size(), 6u);
    for (const auto& [copy, note] : notes)
        EXPECT_EQ(note.contains(QStringLiteral("Reihenfolge")), c.pages > 1) << copy << ": " << note.toStdString();
    if (c.idDigits > 0) {
        for (const store::StoredPage& page : stored) {
            if (page.page.page == 1) {
                EXPECT_EQ(page.page.studentNumber, NumberOf(page.page.copy - store::kFirstExtraCopy + 1, c.idDigits));
            }
        }
    }

    // The same scans again make no new pupils.
    if (!c.readsAgain)
        return;
    const ScanReadSummary again = Read({pdf});
    EXPECT_EQ(again.Count(PageOutcome::Unchanged), static_cast<int>(drawn.size()));
    EXPECT_EQ(store::ExamFile::Open(examFilePath_).Pages(store::ExamFile::PageImages::Left).size(), drawn.size());
}

INSTANTIATE_TEST_SUITE_P(Table, FilledMaster,
                         ::testing::Values(MasterCase{"one_page_with_number_grid", 20, 4, 1, true},
                                           MasterCase{"one_page_without_number_grid", 20, 0, 1, false},
                                           MasterCase{"two_pages_with_number_grid", 70, 3, 2, false}),
                         [](const ::testing::TestParamInfo<MasterCase>& master) {
                             return std::string(master.param.name);
                         });

TEST_F(ClassroomScans, TwoScansOfOneCopyWithOtherMarksAreBothKeptAndTheOrderGivenDecides)
{
    CreateTest(testing::OnePageDefinition());
    // A photocopied numbered copy: two pupils, one copy number.
    const scanmaker::ScanOrder ada = Filled(definition_, 2, 1, QStringLiteral("1111"));
    const scanmaker::ScanOrder bo = Filled(definition_, 2, 1, QStringLiteral("2222"));
    const QString first = WritePdf(QStringLiteral("erster.pdf"), definition_, {ada});
    const QString second = WritePdf(QStringLiteral("zweiter.pdf"), definition_, {bo});

    const ScanReadSummary summary = Read({second, first});
    ASSERT_EQ(summary.pages.size(), 2u);
    EXPECT_EQ(summary.pages[0].outcome, PageOutcome::Stored);
    EXPECT_EQ(summary.pages[1].outcome, PageOutcome::Conflict);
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
    EXPECT_EQ(again.Count(PageOutcome::Unchanged), 2);
    EXPECT_EQ(store::ExamFile::Open(examFilePath_).Conflicts().size(), 1u);

    // The second scan as a pupil of its own.
    const int copy = file.ResolveConflict(file.Conflicts()[0].id, store::ConflictChoice::NewPupil);
    EXPECT_EQ(file.PageOf(copy, 1)->page.studentNumber, QStringLiteral("1111"));
    EXPECT_EQ(file.Pages().size(), 2u);
}

TEST_F(ClassroomScans, ASheetOfAnOlderLayoutIsRefused)
{
    model::ExamDefinition older = testing::OnePageDefinition();
    older.questionCount = 25;
    older.key.resize(25);
    CreateTest(testing::OnePageDefinition()); // 20 questions now
    older.testId = definition_.testId;
    const QString pdf = WritePdf(QStringLiteral("alt.pdf"), older, {Filled(older, 1, 1)});
    const ScanReadSummary summary = Read({pdf});
    ASSERT_EQ(summary.pages.size(), 1u);
    EXPECT_EQ(summary.pages[0].outcome, PageOutcome::Rejected);
    EXPECT_TRUE(summary.pages[0].reason.contains(QStringLiteral("gehört zu einer anderen Fassung dieses Tests")))
        << summary.pages[0].reason.toStdString();
    EXPECT_TRUE(store::ExamFile::Open(examFilePath_).Pages().empty());
}

} // namespace
} // namespace boegen::reading
