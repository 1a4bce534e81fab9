#pragma once
// The dialogs that pick files and the printer. The window asks them through
// these functions, so tests put their own answers in.

#include <QString>
#include <QStringList>

#include <functional>

class QPrinter;
class QWidget;

namespace boegen::window {

struct FileChoosers {
    // A path to write to (new test file, copy, PDF); empty means cancelled.
    using SavePath = std::function<QString(QWidget* owner, const QString& suggestedPath)>;
    // An existing file to read; empty means cancelled.
    using OpenPath = std::function<QString(QWidget* owner, const QString& folder)>;

    SavePath newExamFile;
    OpenPath examFile;
    SavePath copyOfExamFile;
    SavePath sheetPdf;
    OpenPath classListCsv;
    // A file of questions to import (Moodle XML, GIFT, CSV).
    OpenPath questionFile;
    // Where the test's questions go for Moodle (Moodle XML or GIFT).
    SavePath questionExport;
    // An image for a question's text (PNG, JPEG, GIF).
    OpenPath questionImage;
    // Where the graded class goes: the results table and the report.
    SavePath resultsCsv;
    SavePath resultsXlsx;
    SavePath reportPdf;
    // The folder the pupils' own PDFs go into (made when missing); empty means cancelled.
    SavePath pupilPdfFolder;
    // Scanned pages (PDF, PNG, JPEG, TIFF); empty means cancelled.
    std::function<QStringList(QWidget* owner, const QString& folder)> scans;
    // Sets up the printer; false means cancelled.
    std::function<bool(QWidget* owner, QPrinter& printer)> printer;
};

// The system's file and print dialogs.
FileChoosers SystemChoosers();

} // namespace boegen::window
