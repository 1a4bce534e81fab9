// Reading forgives a teacher's slip: the sheets' own PDF (also printed into
// a file) and the pupils' PDFs or the report picked instead of the scans are
// refused, a scan without any mark never takes the place of a
// page with marks unnamed, and pages replaced by new scans come back with
// Rückgängig, also after the window was closed and the file opened again,
// until the teacher empties that history.

#include "exam_document.h"
#include "made_scans.h"
#include "window_test_fixture.h"

#include "review/review_view.h"
#include "store/exam_file.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace boegen::window::testing {
namespace {

class ForgivingReading : public WindowTest {
protected:
    // Three copies of five questions read from their scans.
    QString ReadClass()
    {
        const QString path = CreateTest("Biologie 8c.bogen");
        Type("EdTitel", "Biologie 8c");
        Type("EdFragen", "5");
        Type("EdExemplare", "3");
        EXPECT_TRUE(window->Document()->Change(window.get(), [](store::ExamFile& file) {
            file.SetKey({0b0001, 0b0010, 0b0100, 0b1000, 0b0001});
        }));
        definition_ = window->Document()->Definition();
        scanPaths = {MakeScan(FilePath("bogen1.png"), definition_, 1, {{1, 0}, {2, 1}}),
                     MakeScan(FilePath("bogen2.png"), definition_, 2, {{1, 0}, {3, 2}}),
                     MakeScan(FilePath("bogen3.png"), definition_, 3, {{4, 3}})};
        Action("ActScans")->trigger();
        const auto boxes = answerer.TakeBoxes();
        EXPECT_EQ(boxes.size(), 1u);
        EXPECT_EQ(store::ExamFile::Open(path).Pages(store::ExamFile::PageImages::Left).size(), 3u);
        return path;
    }
    static QString SourceOf(const QString& path, int copy)
    {
        const auto page = store::ExamFile::Open(path).PageOf(copy, 1);
        return page ? QFileInfo(page->page.sourceFile).fileName() : QString();
    }
    // Closes the second-scans dialog, which opens by itself, with "Später entscheiden".
    void LaterWhenAsked()
    {
        WhenDialogOpens("ZweiteScans", [this](QDialog* dialog) {
            seenDialog_ = true;
            dialog->findChild<QPushButton*>("BtSchliessen")->click();
        });
    }

    model::ExamDefinition definition_;
    bool seenDialog_ = false;
};

TEST_F(ForgivingReading, TheSheetsPdfPickedInsteadOfTheScansIsRefused)
{
    const QString path = ReadClass();
    // The sheets' PDF, written beside the scans under the test's title.
    pdfPath = FilePath("Biologie 8c.pdf");
    Action("ActPdf")->trigger();
    answerer.TakeBoxes();
    ASSERT_TRUE(QFileInfo::exists(pdfPath));

    scanPaths = {pdfPath};
    Action("ActScans")->trigger();
    const auto boxes = answerer.TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u) << "no question to replace anything, no dialog";
    EXPECT_TRUE(boxes[0].text.startsWith("Das sind die gedruckten Bögen, keine Scans: „Biologie 8c.pdf“ (3 Seiten) "
                                         "hat das Programm selbst als Bögen geschrieben, ohne ein einziges Kreuz."))
        << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.contains("Abgelehnt: 3"));
    for (int copy = 1; copy <= 3; ++copy)
        EXPECT_EQ(SourceOf(path, copy), QString("bogen%1.png").arg(copy));
    EXPECT_TRUE(store::ExamFile::Open(path).Conflicts().empty());
    EXPECT_FALSE(Action("ActRueckgaengig")->text().contains("ersetzt"));
}

// The pupils' PDFs to hand back and the report show the read sheets with
// their marks: picked as scans, they are no second scans, no new pupils.
TEST_F(ForgivingReading, TheResultsPdfsAndTheSheetsPrintedIntoAFileAreRefused)
{
    const QString path = ReadClass();
    printFile = FilePath("gedruckt.pdf");
    Action("ActDrucken")->trigger();
    pupilPdfFolder = FilePath("zurueckgeben");
    Action("ActSchuelerPdfs")->trigger();
    reportPdfPath = FilePath("bericht.pdf");
    Action("ActBerichtSchuelerPdf")->trigger();
    answerer.TakeBoxes();
    scanPaths = {printFile, reportPdfPath};
    for (const QString& pupil : QDir(pupilPdfFolder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name))
        scanPaths << QDir(pupilPdfFolder).filePath(pupil);
    ASSERT_EQ(scanPaths.size(), 5);

    LaterWhenAsked();
    Action("ActScans")->trigger();
    const auto boxes = answerer.TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u) << "no question to replace anything";
    EXPECT_EQ(boxes[0].text.split(u'\n').mid(0, 2),
              QStringList({QStringLiteral("Das sind die gedruckten Bögen, keine Scans: „gedruckt.pdf“ (3 Seiten) hat "
                                          "das Programm selbst als Bögen geschrieben, ohne ein einziges Kreuz. Diese "
                                          "Seiten sind nicht gespeichert; bitte die Scans der ausgefüllten Bögen "
                                          "wählen."),
                           QStringLiteral("Das sind Auswertungen, keine Scans: „bericht.pdf“, „Bogen 1.pdf“, „Bogen "
                                          "2.pdf“ und 1 weitere hat das Programm selbst aus schon gelesenen Bögen "
                                          "geschrieben (den Bericht oder die PDFs der Schüler zum Zurückgeben). "
                                          "Nichts davon ist gespeichert; bitte die Scans der ausgefüllten Bögen "
                                          "wählen.")}))
        << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.contains("Abgelehnt: 7")) << boxes[0].text.toStdString();
    EXPECT_FALSE(seenDialog_) << "no second scan to decide";
    const store::ExamFile file = store::ExamFile::Open(path);
    EXPECT_EQ(file.Pages(store::ExamFile::PageImages::Left).size(), 3u);
    EXPECT_TRUE(file.Conflicts().empty());
    for (int copy = 1; copy <= 3; ++copy)
        EXPECT_EQ(SourceOf(path, copy), QString("bogen%1.png").arg(copy));
}

// A sheet nobody filled in, scanned with the class, is stored (a pupil may
// leave everything blank) but named, with the way to remove it.
TEST_F(ForgivingReading, AnUnfilledSheetStoredIsNamed)
{
    const QString path = CreateTest("Biologie 8c.bogen");
    Type("EdFragen", "5");
    Type("EdExemplare", "3");
    const model::ExamDefinition definition = window->Document()->Definition();
    scanPaths = {MakeScan(FilePath("bogen1.png"), definition, 1, {{1, 0}}),
                 MakeScan(FilePath("bogen2.png"), definition, 2, {})};
    Action("ActScans")->trigger();
    const auto boxes = answerer.TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains("Neu gespeichert: 2")) << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.contains("Ohne ein einziges Kreuz gespeichert: Bogen 2 Seite 1. Hat ihn niemand "
                                       "ausgefüllt (etwa ein übriger Bogen im Stapel), lässt er sich wieder entfernen "
                                       "(Auswertung → Bogen entfernen …)."))
        << boxes[0].text.toStdString();
    EXPECT_EQ(store::ExamFile::Open(path).Pages(store::ExamFile::PageImages::Left).size(), 2u);
}

TEST_F(ForgivingReading, AReplacementIsUndoneAfterReopeningUntilTheHistoryIsEmptied)
{
    const QString path = ReadClass();
    // Copy 1 scanned again with other marks, copy 2 scanned unfilled.
    scanPaths = {MakeScan(FilePath("bogen1-neu.png"), definition_, 1, {{1, 2}, {2, 1}}),
                 MakeScan(FilePath("bogen2-leer.png"), definition_, 2, {})};
    LaterWhenAsked();
    answerer.PressNext({QStringLiteral("Neue Scans übernehmen")});
    Action("ActScans")->trigger(); // replacing, as the teacher answers
    auto boxes = answerer.TakeBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[0].text.contains("Ohne ein einziges Kreuz: Bogen 2 Seite 1; ein solcher Scan ersetzt keine "
                                       "Seite mit Kreuzen"))
        << boxes[0].text.toStdString();
    EXPECT_EQ(boxes[0].icon, QMessageBox::NoIcon) << "the program's one question box";
    EXPECT_EQ(boxes[0].buttons, QStringList({"Neue Scans übernehmen", "Beide behalten"}));
    EXPECT_TRUE(boxes[1].text.contains("Ersetzt: 1")) << boxes[1].text.toStdString();
    EXPECT_TRUE(seenDialog_) << "the unfilled scan waits as a second scan";
    EXPECT_EQ(SourceOf(path, 1), "bogen1-neu.png");
    EXPECT_EQ(SourceOf(path, 2), "bogen2.png");

    // Closed and opened again: Rückgängig still knows the replacement.
    window.reset();
    window = NewWindow();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    openPath = path;
    Action("ActOeffnen")->trigger();
    QAction* undo = Action("ActRueckgaengig");
    ASSERT_TRUE(undo->isEnabled());
    EXPECT_TRUE(undo->text().contains("Bogen 1, Seite 1 durch einen neuen Scan ersetzt")) << undo->text().toStdString();
    ShowPage("Auswertung");
    QTest::keySequence(window->Review()->StudentTable(), QKeySequence::Undo);
    EXPECT_EQ(SourceOf(path, 1), "bogen1.png");
    EXPECT_TRUE(Action("ActWiederholen")->isEnabled());

    // Emptied: the kept readings are gone, Rückgängig has nothing left.
    Action("ActVerlaufLeeren")->trigger();
    boxes = answerer.TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.startsWith("Den Verlauf der Seiten leeren? Die ersetzten, entfernten und verworfenen "
                                         "Seiten (1 Schritt) sind dann endgültig gelöscht"))
        << boxes[0].text.toStdString();
    EXPECT_TRUE(store::ExamFile::Open(path).PageHistory().empty());
    EXPECT_FALSE(Action("ActRueckgaengig")->isEnabled());
    EXPECT_EQ(SourceOf(path, 1), "bogen1.png");
}

} // namespace
} // namespace boegen::window::testing
