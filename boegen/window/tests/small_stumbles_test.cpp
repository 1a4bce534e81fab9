// The smaller stumbles of a teacher's day with the window: letters in a key
// field with commas between them, Ctrl+E from a key field, the preview of a
// master, and the other points of the list each test names.

#include "exam_document.h"
#include "sheet_preview.h"
#include "window_state.h"
#include "window_test_fixture.h"

#include "review/review_view.h"
#include "testing/read_pages.h"

#include "store/exam_file.h"
#include "testing/test_files.h"

#include "desktop/program_title.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>

namespace boegen::window::testing {
namespace {

TEST_F(WindowTest, KeyLettersWithCommasBetweenThemStayInTheirQuestion)
{
    const QString path = CreateTest("mehrere.bogen");
    Type("EdFragen", "3");
    Control<QRadioButton>("RbMehrere")->click();
    ShowPage("Lösung");
    Type("EdLoesung1", "b,d"); // and Enter
    EXPECT_EQ(store::ExamFile::Open(path).Definition().key[0], 0b1010u) << "B and D";
    EXPECT_EQ(QApplication::focusWidget(), Edit("EdLoesung2")) << "on to the next question";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(store::ExamFile::Open(path).Definition().key[1], 0b0100u);
    EXPECT_EQ(Edit("EdLoesung1")->text(), "BD");
}

TEST_F(WindowTest, ARefusedKeyEntryIsReplacedByWhatIsTypedNext)
{
    const QString path = CreateTest("eine.bogen");
    Type("EdFragen", "3");
    ShowPage("Lösung");
    Type("EdLoesung1", "b,d"); // and Enter
    const auto boxes = answerer.TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains("genau eine Antwort")) << boxes[0].text.toStdString();
    EXPECT_EQ(store::ExamFile::Open(path).Definition().key[0], 0u);
    // The teacher types on: the letter replaces the refused text.
    QTest::keyClick(Edit("EdLoesung1"), Qt::Key_A);
    EXPECT_EQ(Edit("EdLoesung1")->text(), "a");
    QTest::keyClick(Edit("EdLoesung1"), Qt::Key_Return);
    EXPECT_EQ(store::ExamFile::Open(path).Definition().key[0], 0b0001u);
}

TEST_F(WindowTest, CtrlEWritesTheSheetsFromAKeyField)
{
    CreateTest("strg-e.bogen");
    ShowPage("Lösung");
    QLineEdit* letters = Edit("EdLoesung1");
    letters->setFocus();
    pdfPath = FilePath("bögen.pdf");
    const qsizetype asked = suggestedPaths.size();
    QTest::keyClick(letters, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(suggestedPaths.size(), asked + 1) << "the sheets' file was asked for";
    EXPECT_TRUE(QFileInfo::exists(pdfPath));
}

// The preview of a test printed as a master shows the master, not copy 1
// with its "Exemplar 1 – Nicht kopieren".
TEST_F(WindowTest, ThePreviewOfAMasterShowsTheMaster)
{
    CreateTest("vorlage.bogen");
    auto* preview = Control<QLabel>("LVorschau");
    const QImage copies = preview->pixmap().toImage();
    Control<QRadioButton>("RbKopiervorlage")->click();
    const QImage master = preview->pixmap().toImage();
    const model::ExamDefinition& definition = window->Document()->Definition();
    const QSize size = preview->contentsRect().size();
    EXPECT_EQ(master, SheetPreview(definition, size, model::SheetKind::Master).convertToFormat(master.format()));
    EXPECT_NE(master, copies);
    EXPECT_EQ(copies, SheetPreview(definition, size).convertToFormat(copies.format()));
}

TEST_F(WindowTest, MessageWindowsAreTitledWithTheProgramsName)
{
    desktop::SetProgramTitle(QStringLiteral("boegen")); // what the file name gave
    auto again = NewWindow();
    CreateTest("titel.bogen");
    Type("EdFragen", "viele");
    const auto boxes = answerer.TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Bögen");
}

// A class longer than the list: with its scroll bar every column stays in view.
TEST_F(WindowTest, TheLastColumnOfTheSheetListStaysInViewWhenTheListScrolls)
{
    window->resize(FirstWindowSize(QSize(1366, 728)));
    CreateTest("lang.bogen");
    ExamDocument* document = window->Document();
    ASSERT_TRUE(document->Change(window.get(), [](store::ExamFile& file) {
        file.SetQuestionCount(4);
        file.SetOptionCount(3);
        file.SetCopies(40);
        file.SetIdDigits(4);
        file.SetKey({0b001, 0b010, 0b100, 0b001});
        std::vector<model::Student> pupils;
        for (int i = 1; i <= 40; ++i)
            pupils.push_back(
                {QStringLiteral("Annemarie-Friederike Hohenstein-Wartenberg %1").arg(i), QString::number(1000 + i)});
        file.SetClassList(pupils);
    }));
    for (int copy = 1; copy <= 40; ++copy)
        document->File().StorePage(testsupport::ReadPageOf(document->Definition(), copy, {"x..", ".x.", "..x", "x.."},
                                                           QString::number(1000 + copy)),
                                   false);
    document->NotifyPagesRead();
    ShowPage("Auswertung");
    QTest::qWait(20);
    QTableWidget* list = window->Review()->StudentTable();
    ASSERT_TRUE(list->verticalScrollBar()->isVisible()) << "the class is longer than the list";
    const int doubtfulRight = list->columnViewportPosition(review::ReviewView::DoubtfulColumn)
        + list->columnWidth(review::ReviewView::DoubtfulColumn);
    EXPECT_LE(doubtfulRight, list->viewport()->width())
        << "„Unsicher“ is cut off: " << doubtfulRight << " > " << list->viewport()->width() << ", name column "
        << list->columnWidth(review::ReviewView::NameColumn);
    EXPECT_GE(list->columnWidth(review::ReviewView::DoubtfulColumn),
              list->fontMetrics().horizontalAdvance(QStringLiteral("Unsicher")));
}

TEST_F(WindowTest, SavingACopyOntoTheOpenFileSaysSo)
{
    const QString path = CreateTest("offen.bogen");
    copyPath = path;
    Action("ActSpeichernUnter")->trigger();
    const auto boxes = answerer.TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains("schon gespeichert")) << boxes[0].text.toStdString();
    EXPECT_EQ(window->Document()->Path(), path);
}

// A fresh account without its documents folder: the first "Neu" starts
// there all the same (the folder is made), never in the program's folder.
TEST_F(WindowTest, TheFirstNewTestIsSuggestedInTheDocumentsFolder)
{
    // The desktop's user folders of this test only, the documents folder not made yet.
    const QString documents = FilePath("Zuhause/Dokumente");
    const QByteArray configBefore = qgetenv("XDG_CONFIG_HOME");
    ASSERT_TRUE(QDir().mkpath(FilePath("config")));
    testsupport::WriteBytes(FilePath("config/user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"" + documents.toUtf8() + "\"\n");
    qputenv("XDG_CONFIG_HOME", FilePath("config").toUtf8());
    ASSERT_EQ(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), documents);
    ASSERT_FALSE(QFileInfo::exists(documents));
    auto fresh = NewWindow();
    fresh->show();
    fresh->NewTest(); // the chooser answers newTestPath, empty: cancelled
    if (configBefore.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", configBefore);
    ASSERT_FALSE(suggestedPaths.isEmpty());
    EXPECT_EQ(QFileInfo(suggestedPaths.constLast()).absolutePath(), documents)
        << suggestedPaths.constLast().toStdString();
    EXPECT_TRUE(QFileInfo(documents).isDir());
}

// The sheets are written, but the test file takes no note of the names
// printed on them (here another program's rule in the file refuses it):
// said in a box and in the status line, not hidden behind "Gespeichert".
TEST_F(WindowTest, ANoteOfWrittenSheetsThatFailsIsSaid)
{
    const QString path = CreateTest("vermerk.bogen");
    Type("EdExemplare", "2");
    ASSERT_TRUE(window->Document()->Change(window.get(), [](store::ExamFile& file) {
        file.SetClassList({{QStringLiteral("Anna Berg"), {}}, {QStringLiteral("Ben Kaya"), {}}});
    }));
    Control<QCheckBox>("CbNamenAufdrucken")->click();
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("anderes"));
        other.setDatabaseName(path);
        ASSERT_TRUE(other.open());
        ASSERT_TRUE(QSqlQuery(other).exec(QStringLiteral("CREATE TRIGGER kein_vermerk BEFORE INSERT ON printed_names "
                                                         "BEGIN SELECT RAISE(ABORT, 'kein Platz'); END")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("anderes"));

    pdfPath = FilePath("vermerk.pdf");
    Action("ActPdf")->trigger();
    const auto boxes = answerer.TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(boxes[0].text.startsWith("Die Bögen sind geschrieben, doch die Testdatei kennt die aufgedruckten "
                                         "Namen nicht: Die Änderung konnte nicht in der Datei"))
        << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.contains("kein Platz")) << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.contains("Bitte die Bögen noch einmal schreiben")) << boxes[0].text.toStdString();
    EXPECT_TRUE(QFileInfo::exists(pdfPath));
    EXPECT_TRUE(window->statusBar()->toolTip().startsWith("Gespeichert: vermerk.pdf – nicht in der Testdatei vermerkt"))
        << window->statusBar()->toolTip().toStdString();
    EXPECT_TRUE(window->Document()->File().PrintedNames().empty());
}

// Another program holds the test file locked (midway through a change of
// its own): the sheets are not written, and one box says so and why.
TEST_F(WindowTest, SheetsAskedForWhileAnotherProgramLocksTheFileAreRefusedInOneBox)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const QString path = CreateTest("gesperrt.bogen");
    Type("EdExemplare", "2");
    answerer.TakeBoxes();
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("sperre"));
        other.setDatabaseName(path);
        ASSERT_TRUE(other.open());
        ASSERT_TRUE(QSqlQuery(other).exec(QStringLiteral("BEGIN EXCLUSIVE")));
        pdfPath = FilePath("gesperrt.pdf");
        QTest::keyClick(window.get(), Qt::Key_E, Qt::ControlModifier);
        QTest::qWait(100); // a box that would follow after the first
        const auto boxes = answerer.TakeBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
        EXPECT_TRUE(boxes[0].text.startsWith(
            QStringLiteral("Die Bögen wurden nicht als PDF gespeichert: Die Datei „%1“ konnte nicht gelesen werden: "
                           "Ein anderes Programm schreibt gerade in die Datei")
                .arg(QDir::toNativeSeparators(path))))
            << boxes[0].text.toStdString();
        EXPECT_FALSE(QFileInfo::exists(pdfPath));
        QSqlQuery(other).exec(QStringLiteral("ROLLBACK"));
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("sperre"));

    // The lock gone, the same keys write them.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(answerer.TakeBoxes().empty());
    EXPECT_TRUE(QFileInfo::exists(pdfPath));
}

} // namespace
} // namespace boegen::window::testing
