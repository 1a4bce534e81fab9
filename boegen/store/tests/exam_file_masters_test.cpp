// Pages of filled masters become pupils: joined by the student number,
// else by the order of the scans, every doubtful join named.

#include "store_test_support.h"

namespace boegen::store::testing {
namespace {

class Masters : public StoreTest {
protected:
    void SetUp() override
    {
        file_.emplace(ExamFile::Create(PathOf("test.bogen"), TwoPageDefinition(), model::SheetKind::Master));
    }

    // A master page of a scan; number empty: none read.
    ExamFile::MasterPageStoring Store(int page, const QString& number, int scanPage)
    {
        model::ReadPage read = SamplePage(file_->Definition().testId, 1, page, scanPage);
        read.master = true;
        read.copy = model::kMasterCopy;
        read.sourceFile = QStringLiteral("/scans/klasse.pdf");
        read.sourcePage = scanPage;
        read.studentNumber = number;
        const ExamFile::MasterPageStoring storing = file_->StoreMasterPage(read, previous_);
        previous_ = storing.copy;
        return storing;
    }

    std::optional<ExamFile> file_;
    int previous_ = 0;
};

TEST_F(Masters, PagesJoinByNumberElseByScanOrderAndDoubtfulJoinsAreNamed)
{
    const auto ada = Store(1, QStringLiteral("004711"), 1);
    EXPECT_EQ(ada.outcome, PageOutcome::Stored);
    EXPECT_EQ(ada.copy, kFirstExtraCopy);
    EXPECT_TRUE(ada.joinNote.isEmpty());
    // Page 2 without a number right after: joined by order, named as doubtful.
    const auto adaTwo = Store(2, QString(), 2);
    EXPECT_EQ(adaTwo.copy, ada.copy);
    EXPECT_TRUE(adaTwo.joinNote.contains(QStringLiteral("Reihenfolge"))) << adaTwo.joinNote.toStdString();
    // Page 1 without a number: always a new pupil.
    const auto bo = Store(1, QStringLiteral("00?711"), 3);
    EXPECT_EQ(bo.copy, kFirstExtraCopy + 1);
    // Page 2 of someone whose page 1 is not there: a pupil of its own, named.
    previous_ = ada.copy; // ada has page 2 already
    const auto lonely = Store(2, QString(), 4);
    EXPECT_EQ(lonely.copy, kFirstExtraCopy + 2);
    EXPECT_TRUE(lonely.joinNote.contains(QStringLiteral("eigene Person"))) << lonely.joinNote.toStdString();
    // The same number again on a page 1: a second person with that number, named.
    const auto twin = Store(1, QStringLiteral("004711"), 5);
    EXPECT_EQ(twin.copy, kFirstExtraCopy + 3);
    EXPECT_TRUE(twin.joinNote.contains(QStringLiteral("004711"))) << twin.joinNote.toStdString();

    // The same scan page again changes nothing.
    previous_ = 0;
    const auto again = Store(1, QStringLiteral("004711"), 1);
    EXPECT_EQ(again.outcome, PageOutcome::Unchanged);
    EXPECT_EQ(again.copy, ada.copy);

    file_.reset();
    const ExamFile reopened = ExamFile::Open(PathOf("test.bogen"));
    EXPECT_EQ(reopened.Pages(ExamFile::PageImages::Left).size(), 5u);
    const std::map<int, QString> pupils = reopened.ExtraPupils();
    ASSERT_EQ(pupils.size(), 4u);
    EXPECT_TRUE(pupils.at(ada.copy).contains(QStringLiteral("Reihenfolge")));
    EXPECT_TRUE(pupils.at(bo.copy).isEmpty());
}

// One scanned master page: its page, the number read on it ("" none, "?"
// in a column unreadable), the pupil it must join (0 the first pupil made,
// 1 the second …) and whether the join is named as doubtful.
struct MasterJoinStep {
    int page;
    const char* number;
    int pupil;
    bool doubtful;
};

struct MasterJoinCase {
    const char* name;
    std::vector<MasterJoinStep> steps;
};

class MasterJoins : public Masters, public ::testing::WithParamInterface<MasterJoinCase> {};

TEST_P(MasterJoins, PagesWithNumbersJoinByNumberWhateverTheOrder)
{
    int scanPage = 0;
    for (const MasterJoinStep& step : GetParam().steps) {
        ++scanPage;
        const auto storing = Store(step.page, QString::fromLatin1(step.number), scanPage);
        EXPECT_EQ(storing.outcome, PageOutcome::Stored) << "scan page " << scanPage;
        EXPECT_EQ(storing.copy, kFirstExtraCopy + step.pupil) << "scan page " << scanPage;
        EXPECT_EQ(!storing.joinNote.isEmpty(), step.doubtful)
            << "scan page " << scanPage << ": " << storing.joinNote.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, MasterJoins,
    ::testing::Values(
        MasterJoinCase{"pupils_shuffled", {{1, "0001", 0, false}, {1, "0002", 1, false}, {2, "0002", 1, false},
                                           {2, "0001", 0, false}}},
        MasterJoinCase{"all_first_pages_then_all_second_pages",
                       {{1, "0001", 0, false}, {1, "0002", 1, false}, {1, "0003", 2, false}, {2, "0001", 0, false},
                        {2, "0002", 1, false}, {2, "0003", 2, false}}},
        MasterJoinCase{"second_page_before_its_first",
                       {{2, "0002", 0, false}, {1, "0001", 1, false}, {2, "0001", 1, false}, {1, "0002", 0, false}}},
        MasterJoinCase{"number_left_blank_on_page_two", {{1, "0001", 0, false}, {2, "", 0, true}}},
        MasterJoinCase{"number_unreadable_on_page_two", {{1, "0001", 0, false}, {2, "00?1", 0, true}}},
        MasterJoinCase{"number_only_on_page_two", {{1, "????", 0, false}, {2, "0001", 0, true}}},
        MasterJoinCase{"page_two_of_a_pupil_yet_to_come", {{1, "0001", 0, false}, {2, "0002", 1, false}}}),
    [](const ::testing::TestParamInfo<MasterJoinCase>& param) { return std::string(param.param.name); });

} // namespace
} // namespace boegen::store::testing
