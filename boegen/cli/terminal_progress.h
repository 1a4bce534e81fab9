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
    // Wipes the line, so that a message can take its place; the next Show draws it again.
    void Clear();

private:
    QTextStream& err_;
    bool enabled_;
    QString label_;
    int lastPercent_ = -1;
    qsizetype lastLength_ = 0;
    bool lineOpen_ = false;
};

} // namespace boegen::cli
