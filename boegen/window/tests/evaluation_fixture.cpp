#include "evaluation_fixture.h"

#include "exam_document.h"

#include "review/review_view.h"
#include "store/exam_file.h"

#include <QTabWidget>
#include <QTableWidget>

namespace boegen::window::testing {

model::ReadPage ReadPageOf(const model::ExamDefinition& definition, int copy, const std::vector<QString>& answers)
{
    model::ReadPage page;
    page.sourceFile = QStringLiteral("/scans/klasse.pdf");
    page.sourcePage = copy;
    page.testId = definition.testId;
    page.copy = copy;
    page.page = 1;
    for (int question = 1; question <= static_cast<int>(answers.size()); ++question) {
        const QString& letters = answers[static_cast<std::size_t>(question - 1)];
        for (int option = 0; option < static_cast<int>(letters.size()); ++option) {
            model::ReadBox box;
            box.question = question;
            box.option = option;
            box.decision = letters[option] == u'x' ? model::BoxDecision::Marked
                : letters[option] == u'?'          ? model::BoxDecision::Doubtful
                                                   : model::BoxDecision::Empty;
            box.darkness = box.decision == model::BoxDecision::Empty ? 0.02 : 0.3;
            page.boxes.push_back(box);
        }
    }
    return page;
}

QString EvaluationTest::OpenClass(bool withKey)
{
    const QString path = CreateTest("klasse.bogen");
    ExamDocument* document = window->Document();
    EXPECT_TRUE(document->Change(window.get(), [&](store::ExamFile& file) {
        file.SetQuestionCount(4);
        file.SetOptionCount(3);
        file.SetCopies(3);
        if (withKey)
            file.SetKey({0b001, 0b010, 0b100, 0b001});
    }));
    const model::ExamDefinition definition = document->Definition();
    store::ExamFile& file = document->File();
    file.StorePage(ReadPageOf(definition, 1, {"x..", ".x.", "..x", "x.."}), false);
    file.StorePage(ReadPageOf(definition, 2, {"x..", ".x.", "x..", ".x."}), false);
    file.StorePage(ReadPageOf(definition, 3, {"?..", "...", "...", "..."}), false);
    document->NotifyPagesRead();
    return path;
}

QString EvaluationTest::Cell(review::ReviewView* view, int copy, int column)
{
    QTableWidget* table = view->StudentTable();
    for (int row = 0; row < table->rowCount(); ++row)
        if (table->item(row, review::ReviewView::CopyColumn)->text() == QString::number(copy))
            return table->item(row, column)->text();
    ADD_FAILURE() << "no row for copy " << copy;
    return {};
}

QString EvaluationTest::CurrentPage() const
{
    return window->Pages()->tabText(window->Pages()->currentIndex());
}

} // namespace boegen::window::testing
