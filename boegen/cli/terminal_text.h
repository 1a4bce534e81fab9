#pragma once
// Text for a terminal. Titles, names, file names and the texts of QR codes
// come from files and scans; an ESC in them could rewrite the screen and a
// right-to-left override could disguise what is shown. Every control
// character but the line break is shown as an escape such as \x1B or \u202E.

#include <QIODevice>
#include <QString>
#include <QStringDecoder>
#include <QTextStream>

namespace boegen::cli {

// keepCarriageReturn: for the stream that also draws the progress line.
QString TerminalText(const QString& text, bool keepCarriageReturn = false);

// Everything written here reaches target as TerminalText (keeping carriage
// returns); UTF-8 split anywhere is put together first. Each write is
// passed on at once.
class TerminalSafeDevice : public QIODevice {
public:
    explicit TerminalSafeDevice(QTextStream& target);

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override;

private:
    QTextStream& target_;
    QStringDecoder decoder_{QStringDecoder::Utf8};
};

} // namespace boegen::cli
