#pragma once
// A timer whose tick handler runs through the guard. A tick that fails shows
// its error box once: while that box is open, further ticks do nothing.

#include <QObject>

#include <functional>

class QTimer;
class QWidget;

namespace desktop {

class GuardedTick : public QObject {
    Q_OBJECT

public:
    GuardedTick(QTimer* timer, QWidget* owner, std::function<void()> handler);

    // Runs the handler once as a tick would.
    void Tick();

private:
    QWidget* owner_;
    std::function<void()> handler_;
    bool errorBoxOpen_ = false;
};

} // namespace desktop
