#pragma once
// "Scans einlesen": reads scan files into the open test file in the
// background with a progress dialog that can cancel (pages read so far stay
// stored), asks before another scan replaces a page already read, and lists
// at the end what was found on every page and why pages were rejected.

#include "intake/scan_read_job.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace boegen::window {

// The job's pages merged: a page read again with replacing takes the place
// of its first result.
intake::ScanReadSummary ReadScansWithProgress(QWidget* owner, const QString& examFilePath, const QStringList& files,
                                               bool replace);

// The box text: how many pages were stored, replaced, unchanged, kept and
// rejected, and every rejected page with its reason.
QString ScanSummaryText(const intake::ScanReadSummary& summary);
// One line per page, for the box's details.
QString ScanDetailsText(const intake::ScanReadSummary& summary);

// The whole menu entry on the test file at examFilePath; true when pages
// were read (stored or replaced).
bool ReadScans(QWidget* owner, const QString& examFilePath, const QStringList& files);

} // namespace boegen::window
