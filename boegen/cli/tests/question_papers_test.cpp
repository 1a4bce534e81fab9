// The question papers on the command line: alone (--questions-pdf), and
// --together with each copy's answer sheet after its question pages; a test
// without question texts has no papers to write.

#include "command_line_runner.h"

#include "cli/exit_codes.h"
#include "model/rich_text.h"
#include "store/exam_file.h"
#include "testing/pdf_text.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace boegen::cli {
namespace {

using testing::RunBoegen;

// Checks which PDFs the sheets verb writes for question papers, in what page order, and when it
// refuses. SetUp creates an exam without question texts, and AddTexts brings them in through the
// store, so a test picks the state it needs by when it calls AddTexts. The written PDFs are read
// back as text page by page, and the file is opened again to see whether answer sheets were noted
// as written.
class QuestionPapers : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(RunBoegen({QStringLiteral("create"), exam, QStringLiteral("--title"), QStringLiteral("Chemie 8a"),
                             QStringLiteral("--questions"), QStringLiteral("3"), QStringLiteral("--options"),
                             QStringLiteral("3"), QStringLiteral("--copies"), QStringLiteral("2")})
                      .exitCode,
                  kExitDone);
    }

    void AddTexts()
    {
        // Three questions with three options each, matching what SetUp created. The number in
        // brackets tells them apart in the PDF text.
        std::vector<model::Question> questions;
        for (int q = 1; q <= 3; ++q) {
            model::Question question;
            question.text = model::RichTextFromPlain(QStringLiteral("Welcher Stoff ist eine Säure? (%1)").arg(q));
            // options.empty() is evaluated before the push, so it is true for Essig and false for
            // the two after it: the first option alone carries the flag.
            for (const char* option : {"Essig", "Wasser", "Kochsalz"})
                question.options.push_back(
                    {model::RichTextFromPlain(QString::fromUtf8(option)), question.options.empty(), {}});
            questions.push_back(question);
        }
        // The temporary ExamFile is gone at the end of this statement, before a command opens the
        // same file.
        store::ExamFile::Open(exam).ImportQuestions(questions, store::ExamFile::QuestionPlacement::Replace);
    }

    QString Path(const QString& name) const { return dir.filePath(name); }

    // Must stay above exam: members are initialised in the order they are declared, and exam's
    // initial value calls dir.
    QTemporaryDir dir;
    QString exam = dir.filePath(QStringLiteral("chemie.bogen"));
};

TEST_F(QuestionPapers, AreWrittenAloneOrEachBeforeItsAnswerSheet)
{
    AddTexts();
    const QString papers = Path(QStringLiteral("aufgaben.pdf"));
    const auto alone = RunBoegen({QStringLiteral("sheets"), exam, QStringLiteral("--questions-pdf"), papers});
    ASSERT_EQ(alone.exitCode, kExitDone) << alone.err.toStdString();
    // Compared whole, path included: two copies at one page each give 2 pages.
    EXPECT_EQ(alone.out, QStringLiteral("„%1“ geschrieben: Aufgabenblätter, 2 Exemplare, 2 Seiten.\n").arg(papers));
    const QStringList paperPages = sheet_testing::PdfPageTexts(papers);
    ASSERT_EQ(paperPages.size(), 2);
    for (int copy = 1; copy <= 2; ++copy) {
        const QString& text = paperPages[copy - 1];
        EXPECT_TRUE(text.contains(QStringLiteral("Exemplar %1").arg(copy))) << text.toStdString();
        // The third question is the last, so finding it shows that the page holds the questions to
        // the end.
        EXPECT_TRUE(text.contains(QStringLiteral("Welcher Stoff ist eine Säure? (3)"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Kochsalz"))) << text.toStdString();
    }
    // No answer sheet was written: the file notes none.
    EXPECT_FALSE(store::ExamFile::Open(exam).SheetsWrittenForLayout());

    const QString stack = Path(QStringLiteral("stapel.pdf"));
    const auto together =
        RunBoegen({QStringLiteral("sheets"), exam, QStringLiteral("--pdf"), stack, QStringLiteral("--together")});
    ASSERT_EQ(together.exitCode, kExitDone) << together.err.toStdString();
    EXPECT_TRUE(together.out.contains(QStringLiteral("Aufgabenblätter mit Antwortbogen, 2 Exemplare, 4 Seiten")))
        << together.out.toStdString();
    const QStringList pages = sheet_testing::PdfPageTexts(stack);
    // Two copies, each with one question page and one answer sheet, make 4 pages; the check is
    // fatal because the indexes below rely on it.
    ASSERT_EQ(pages.size(), 4);
    // Expected order: questions of copy 1, its answer sheet, questions of copy 2, its answer
    // sheet. Page numbers start afresh for each copy, hence "Seite 1 von 1".
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Aufgaben – Seite 1 von 1")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Exemplar 1 – Nicht kopieren")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Exemplar 2")));
    EXPECT_TRUE(pages[3].contains(QStringLiteral("Exemplar 2 – Nicht kopieren")));
    // The same query was false after the question papers alone; writing the answer sheets turns it
    // true.
    EXPECT_TRUE(store::ExamFile::Open(exam).SheetsWrittenForLayout());
}

TEST_F(QuestionPapers, WhatCannotBeWrittenIsRefusedWithItsReason)
{
    // Has to run before AddTexts, while the exam still lacks texts. The refusal must also leave no
    // PDF behind.
    const auto withoutTexts =
        RunBoegen({QStringLiteral("sheets"), exam, QStringLiteral("--questions-pdf"), Path(QStringLiteral("a.pdf"))});
    EXPECT_EQ(withoutTexts.exitCode, kExitBadInput);
    EXPECT_TRUE(withoutTexts.err.contains(QStringLiteral("hat keine Fragentexte"))) << withoutTexts.err.toStdString();
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("a.pdf"))));

    // With the texts in place, the next refusal can only come from the combination of options.
    AddTexts();
    const auto both =
        RunBoegen({QStringLiteral("sheets"), exam, QStringLiteral("--pdf"), Path(QStringLiteral("b.pdf")),
                   QStringLiteral("--together"), QStringLiteral("--questions-pdf"), Path(QStringLiteral("c.pdf"))});
    EXPECT_EQ(both.exitCode, kExitBadInput);
    EXPECT_TRUE(both.err.contains(QStringLiteral("--together"))) << both.err.toStdString();
    // With no output named there is nothing to write, and the message must point to --pdf.
    const auto nothing = RunBoegen({QStringLiteral("sheets"), exam});
    EXPECT_EQ(nothing.exitCode, kExitBadInput);
    EXPECT_TRUE(nothing.err.contains(QStringLiteral("--pdf"))) << nothing.err.toStdString();
}

} // namespace
} // namespace boegen::cli
