#pragma once
// What files dropped onto the window mean: one test file (*.bogen) to
// open, or scans to read into the open test.

#include <QString>
#include <QStringList>

class QMimeData;

namespace boegen::window {

struct DroppedFiles {
    QString examFile;  // a single test file
    QStringList scans; // scans only, when no test file is among them
};

// Local files only; a drop of anything else, or a test file together with
// other files, means nothing.
DroppedFiles ReadDrop(const QMimeData& data);

} // namespace boegen::window
