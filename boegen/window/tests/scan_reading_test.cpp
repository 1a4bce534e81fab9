// "Scans einlesen" on scans made from the test's own sheets: pages found and
// stored, a foreign page rejected with its reason, a second scan of a page
// replacing the first only after asking, the class read graded in "Auswertung".

#include "exam_document.h"
#include "hostile_pdfs.h"
#include "made_scans.h"
#include "reading_test_support.h"
#include "window_test_fixture.h"

#include "review/review_view.h"
#include "scanmaker/scan_files_writer.h"
#include "store/exam_file.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <random>

namespace boegen::window::testing {
namespace {

TEST_F(WindowTest, ScansAreReadAndASecondScanReplacesAPageOnlyWhenAsked)
{
    const QString path = CreateTest("einlesen.bogen");
    Type("EdFragen", "5");
    Type("EdExemplare", "2");
    ASSERT_TRUE(window->Document()->Change(window.get(), [](store::ExamFile& file) {
        file.SetKey({0b0010, 0b0001, 0b0001, 0b0001, 0b0001});
    }));
    const model::ExamDefinition definition = store::ExamFile::Open(path).Definition();

    QImage blank(1240, 1754, QImage::Format_Grayscale8);
    blank.fill(Qt::white);
    ASSERT_TRUE(blank.save(FilePath("leer.png")));
    scanPaths = {MakeScan(FilePath("bogen1.png"), definition, 1, {{1, 1}, {2, 0}}),
                 MakeScan(FilePath("bogen2.png"), definition, 2, {{1, 2}}), FilePath("leer.png")};
    Action("ActScans")->trigger();

    auto boxes = answerer.TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains("Neu gespeichert: 2")) << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.contains("Abgelehnt: 1"));
    EXPECT_TRUE(boxes[0].text.contains("„leer.png“")) << "the rejected page is named with its reason";
    {
        const auto pages = store::ExamFile::Open(path).Pages(store::ExamFile::PageImages::Left);
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_EQ(pages[0].page.copy, 1);
        EXPECT_EQ(pages[1].page.copy, 2);
    }
    // The class read is graded at once (the solid boxes count as withdrawn).
    QTabWidget* tabs = window->Pages();
    ASSERT_EQ(tabs->currentWidget(), window->Review());
    EXPECT_EQ(tabs->tabText(tabs->currentIndex()), "Auswertung");
    QTableWidget* students = window->Review()->StudentTable();
    ASSERT_EQ(students->rowCount(), 2);
    students->sortItems(review::ReviewView::CopyColumn);
    EXPECT_EQ(students->item(0, review::ReviewView::CopyColumn)->text(), "1");
    EXPECT_EQ(students->item(1, review::ReviewView::CopyColumn)->text(), "2");
    EXPECT_EQ(students->item(0, review::ReviewView::PointsColumn)->text(), "0");

    scanPaths = {MakeScan(FilePath("bogen1-neu.png"), definition, 1, {{1, 3}})};
    answerer.PressNext({QStringLiteral("Neue Scans übernehmen")});
    Action("ActScans")->trigger();
    boxes = answerer.TakeBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    // The buttons say what they do; none reads as undoing the reading.
    EXPECT_TRUE(boxes[0].buttons.contains("Beide behalten")) << boxes[0].buttons.join(", ").toStdString();
    EXPECT_FALSE(boxes[0].buttons.contains("Abbrechen"));
    // The question says that the marks differ and that both scans are kept.
    EXPECT_TRUE(boxes[0].text.startsWith("Schon eingelesen, mit anderen Kreuzen: Bogen 1 Seite 1. Beide Scans sind "
                                         "aufbewahrt"))
        << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[1].text.contains("Ersetzt: 1")) << boxes[1].text.toStdString();
    const auto copyOne = store::ExamFile::Open(path).PageOf(1, 1);
    ASSERT_TRUE(copyOne.has_value());
    EXPECT_TRUE(copyOne->page.sourceFile.endsWith("bogen1-neu.png"));

    // "Beide behalten" (also Esc) replaces nothing: both scans wait for the
    // teacher, whose dialog then opens (left for later here).
    scanPaths = {MakeScan(FilePath("bogen1-dritter.png"), definition, 1, {{1, 0}})};
    bool decisionOffered = false;
    QTimer later;
    QObject::connect(&later, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog != nullptr && dialog->objectName() == "ZweiteScans") {
            decisionOffered = true;
            static_cast<QDialog*>(dialog)->reject();
        }
    });
    later.start(20);
    answerer.PressNext({QStringLiteral("Beide behalten")});
    Action("ActScans")->trigger();
    later.stop();
    EXPECT_TRUE(decisionOffered);
    boxes = answerer.TakeBoxes();
    ASSERT_GE(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.startsWith("Schon eingelesen, mit anderen Kreuzen")) << boxes[0].text.toStdString();
    EXPECT_TRUE(store::ExamFile::Open(path).PageOf(1, 1)->page.sourceFile.endsWith("bogen1-neu.png"));
    EXPECT_EQ(store::ExamFile::Open(path).Conflicts(store::ExamFile::PageImages::Left).size(), 1u);
}

// A page crossed in coloured ink and scanned grey: its orange crosses wait
// for the teacher, and the reading's summary says why and to scan in colour.
TEST_F(WindowTest, ReadingSummaryTellsToScanManyPaleCrossesInColour)
{
    const QString path = CreateTest("farben.bogen");
    Type("EdFragen", "20");
    const model::ExamDefinition definition = store::ExamFile::Open(path).Definition();
    std::mt19937 random(2300);
    scanmaker::ScanOrder order;
    order.filled = reading::testing::ColouredCrossesPage(definition, 1, 60);
    order.distortion = scanmaker::ScannerDistortion(random, 4.0);
    scanPaths = {FilePath("grau.png")};
    scanmaker::WriteImage(scanPaths.front(), scanmaker::MakeScan(definition, order, 200, random));
    Action("ActScans")->trigger();

    const auto boxes = answerer.TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains("Neu gespeichert: 1")) << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.contains("Viele blasse Kreuze auf 1 Seite eines Graustufen-Scans")
                && boxes[0].text.contains("In Farbe gescannt wird sie so sicher gelesen wie ein Kugelschreiber."))
        << boxes[0].text.toStdString();
}

TEST_F(WindowTest, CancelledReadingKeepsThePagesReadSoFar)
{
    // More pages than the reader starts at once (two for each thread), so a
    // cancel leaves some unread on a machine of any size.
    const int copies = std::max(20, 2 * QThread::idealThreadCount() + 10);
    const QString path = CreateTest("abbruch-scans.bogen");
    Type("EdFragen", "5");
    Type("EdExemplare", QString::number(copies));
    const model::ExamDefinition definition = store::ExamFile::Open(path).Definition();
    scanPaths.clear();
    for (int copy = 1; copy <= copies; ++copy)
        scanPaths.append(MakeScan(FilePath(QString("bogen%1.png").arg(copy)), definition, copy, {{1, 1}}));
    // The user presses "Abbrechen" once the first page is read.
    bool cancelled = false;
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        auto* progress = window->findChild<QProgressDialog*>("Fortschritt");
        if (!cancelled && progress && progress->isVisible() && progress->value() >= 1) {
            cancelled = true;
            progress->cancel();
        }
    });
    cancel.start(10);
    Action("ActScans")->trigger();

    ASSERT_TRUE(cancelled);
    const auto boxes = answerer.TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.startsWith("Das Einlesen wurde abgebrochen; die gelesenen Seiten sind gespeichert."))
        << boxes[0].text.toStdString();
    const auto stored = store::ExamFile::Open(path).Pages(store::ExamFile::PageImages::Left).size();
    EXPECT_GE(stored, 1u);
    EXPECT_LT(stored, static_cast<std::size_t>(copies));
    EXPECT_TRUE(boxes[0].text.contains(QString("Neu gespeichert: %1").arg(stored))) << boxes[0].text.toStdString();
}

// A PDF whose one page would be drawn for hours: "Abbrechen", and closing
// the window, stop the reading within a second, and the window stays usable.
struct EndlessPageStop {
    const char* name;
    std::function<void(MainWindow& window, QProgressDialog& progress)> stop;
    // Closing the window asks first; the teacher then cancels and closes.
    bool closes = false;
};

class EndlessPageTest : public WindowTest, public ::testing::WithParamInterface<EndlessPageStop> {};

TEST_P(EndlessPageTest, ReadingStopsWithinASecond)
{
    CreateTest("endlos.bogen");
    scanPaths = {FilePath("verschachtelt.pdf")};
    reading::testing::WriteBytes(scanPaths.first(), reading::testing::NestedFormsPdf(9));
    QElapsedTimer sinceStop;
    QTimer stop;
    QObject::connect(&stop, &QTimer::timeout, [&] {
        auto* progress = window->findChild<QProgressDialog*>("Fortschritt");
        // Once the page has been drawn for a while.
        if (!sinceStop.isValid() && progress && progress->isVisible()) {
            QThread::msleep(300);
            sinceStop.start();
            GetParam().stop(*window, *progress);
        }
    });
    stop.start(10);
    if (GetParam().closes)
        answerer.PressNext({QStringLiteral("Abbrechen und schließen")});
    Action("ActScans")->trigger();
    const qint64 afterStop = sinceStop.elapsed();

    ASSERT_TRUE(sinceStop.isValid());
    EXPECT_LT(afterStop, 1000) << "ms from the stop to the reading's end";
    const auto boxes = answerer.TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    if (GetParam().closes) {
        EXPECT_TRUE(boxes[0].text.contains("Abbrechen und das Fenster schließen?")) << boxes[0].text.toStdString();
        EXPECT_FALSE(window->isVisible()) << "cancelled, then closed";
    } else {
        EXPECT_TRUE(boxes[0].text.startsWith("Das Einlesen wurde abgebrochen")) << boxes[0].text.toStdString();
        EXPECT_TRUE(window->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(Stops, EndlessPageTest,
                         ::testing::Values(EndlessPageStop{"cancel_button",
                                                           [](MainWindow&, QProgressDialog& progress) {
                                                               QPushButton* cancel = progress.findChild<QPushButton*>();
                                                               ASSERT_NE(cancel, nullptr);
                                                               cancel->click();
                                                           }},
                                           EndlessPageStop{"closing_the_window",
                                                           [](MainWindow& window, QProgressDialog&) {
                                                               QCloseEvent close;
                                                               QApplication::sendEvent(&window, &close);
                                                           },
                                                           true}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace
} // namespace boegen::window::testing
