/*
 * Keeps the main window's geometry and the position of the review splitter in the user's settings.
 * Saving and restoring share the two keys below, and a null splitter is skipped on both sides.
 * Without a usable stored geometry the window gets a first size derived from the primary screen.
 */
#include "window_state.h"

#include "user_settings.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QSplitter>

#include <algorithm>

namespace boegen::window {

namespace {

const QString kGeometryKey = QStringLiteral("fenster/geometrie");
const QString kReviewSplitKey = QStringLiteral("fenster/auswertungTeilung");
// Every column of the sheet list beside a readable page.
const QSize kFirstSize(1320, 700);

} // namespace

// A free area of 1366 × 728 leaves 1350 × 688 and gives 1320 × 688. The minimum is applied last,
// so it wins on a smaller screen.
QSize FirstWindowSize(QSize available)
{
    // Room for the window's frame.
    return kFirstSize.boundedTo(available - QSize(16, 40)).expandedTo(QSize(640, 480));
}

void RestoreWindowState(QMainWindow* window, QSplitter* reviewSplit)
{
    const QSettings settings = UserSettings();
    // An absent key yields an empty array, which restoreGeometry rejects, so the first start takes
    // this branch.
    if (!window->restoreGeometry(settings.value(kGeometryKey).toByteArray())) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        window->resize(screen != nullptr ? FirstWindowSize(screen->availableGeometry().size()) : kFirstSize);
    }
    if (reviewSplit != nullptr)
        reviewSplit->restoreState(settings.value(kReviewSplitKey).toByteArray());
}

void SaveWindowState(const QMainWindow* window, const QSplitter* reviewSplit)
{
    QSettings settings = UserSettings();
    settings.setValue(kGeometryKey, window->saveGeometry());
    if (reviewSplit != nullptr)
        settings.setValue(kReviewSplitKey, reviewSplit->saveState());
}

} // namespace boegen::window
