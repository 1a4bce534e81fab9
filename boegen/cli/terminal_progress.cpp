#include "terminal_progress.h"

namespace boegen::cli {

TerminalProgress::TerminalProgress(QTextStream& err, bool enabled, const QString& label)
    : err_(err), enabled_(enabled), label_(label)
{
}

TerminalProgress::~TerminalProgress()
{
    Finish();
}

void TerminalProgress::Show(int done, int total)
{
    if (!enabled_ || total <= 0) {
        return;
    }
    const int percent = static_cast<int>(100LL * done / total);
    // Redrawing only on a new percent keeps a slow terminal from holding up the work.
    if (percent == lastPercent_ && done != total) {
        return;
    }
    lastPercent_ = percent;
    err_ << '\r' << QStringLiteral("%1: %2 von %3 (%4 %)").arg(label_).arg(done).arg(total).arg(percent);
    err_.flush();
    lineOpen_ = true;
}

void TerminalProgress::Finish()
{
    if (lineOpen_) {
        err_ << '\n';
        err_.flush();
        lineOpen_ = false;
    }
}

} // namespace boegen::cli
