#pragma once
// A progress line on the terminal ("Seiten lesen: 12 von 40 (30 %)") that
// rewrites itself; silent when the messages do not go to a terminal.

#include <QString>
#include <QTextStream>

namespace boegen::cli {

class TerminalProgress {
public:
    TerminalProgress(QTextStream& err, bool enabled, const QString& label);
    ~TerminalProgress();
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    void Show(int done, int total);
    // Ends the line so that later messages start on their own.
    void Finish();

private:
    QTextStream& err_;
    bool enabled_;
    QString label_;
    int lastPercent_ = -1;
    bool lineOpen_ = false;
};

} // namespace boegen::cli
