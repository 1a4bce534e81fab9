#pragma once
// The sheet program's window with every chooser answered by the test, the
// user's settings in a temporary folder and the boxes answered and kept.

#include "main_window.h"

#include "testing/modal_box_answerer.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace boegen::window::testing {

class WindowTest : public ::testing::Test {
protected:
    WindowTest();
    ~WindowTest() override;
    void TearDown() override;

    // A window with the test's choosers; the fixture's own is `window`.
    std::unique_ptr<MainWindow> NewWindow();

    template <class T = QWidget>
    T* Control(const QString& name, MainWindow* in = nullptr)
    {
        T* control = (in ? in : window.get())->findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }
    QLineEdit* Edit(const QString& name) { return Control<QLineEdit>(name); }
    QAction* Action(const QString& name) { return Control<QAction>(name); }

    // Types text over the field's content and presses Enter, as a user
    // finishes an entry.
    void Type(const QString& field, const QString& text);
    // Brings a page of the window ("Lösung") to the front, as a click on its tab.
    void ShowPage(const QString& title);
    // Handles the window's events until every chance its workers compute is
    // in, as a user who waits for the table to fill.
    void WaitForChances(MainWindow* in = nullptr);
    // "Neu" with the chooser answering folder/name.
    QString CreateTest(const QString& name);
    // Does `act` on the modal dialog of that object name once it is open,
    // as a user waits for it: the boxes and progress before it pass by.
    void WhenDialogOpens(const QString& name, std::function<void(QDialog*)> act);
    QString FilePath(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
    QString newTestPath;
    QString openPath;
    QString copyPath;
    QString pdfPath;
    QString csvPath;
    QString questionsPath;
    QString questionsExportPath;
    QString imagePath;
    QString resultsCsvPath;
    QString resultsXlsxPath;
    QString reportPdfPath;
    QString pupilPdfFolder;
    QStringList scanPaths;
    QString printFile; // empty: the print dialog is cancelled
    QStringList suggestedPaths;
    int printDialogs = 0;
    std::unique_ptr<MainWindow> window;
    testing_support::ModalBoxAnswerer answerer;
    QTimer dialogWatch;
};

} // namespace boegen::window::testing
