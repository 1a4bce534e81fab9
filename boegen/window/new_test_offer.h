#pragma once
// A change the file refused because pages of the test are read (the
// layout lock): the refusal is shown with the offer to make the change in
// a new test instead (a new file with a fresh test id, no pages).

#include <QString>

#include <functional>

class QWidget;

namespace boegen::store {
class ExamFile;
}

namespace boegen::window {

using FileChange = std::function<void(store::ExamFile&)>;
// Makes the change in a new test that the window then shows (set by the window).
using NewTestSaver = std::function<void(const FileChange& change)>;

// The question "FrageNeuerTest" with "Als neuen Test speichern …" and "Abbrechen".
void OfferNewTest(QWidget* owner, const QString& refusal, const NewTestSaver& saver, const FileChange& change);

} // namespace boegen::window
