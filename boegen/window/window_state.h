#pragma once
// The window's size and the split between the sheet list and the page, as
// the user left them; the first time a size that shows the evaluation
// whole on a screen of 1366 × 768.

#include <QSize>

class QMainWindow;
class QSplitter;

namespace boegen::window {

// The first size on a screen with that free area (without the desktop's panels).
QSize FirstWindowSize(QSize available);

void RestoreWindowState(QMainWindow* window, QSplitter* reviewSplit);
void SaveWindowState(const QMainWindow* window, const QSplitter* reviewSplit);

} // namespace boegen::window
