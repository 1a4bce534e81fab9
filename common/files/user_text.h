#pragma once
// How the text of a user's file (a class list, a table of questions, a
// GIFT file) is decoded, one rule for every such file: UTF-8 with or
// without byte order mark, else Windows-1252, what spreadsheet programs on
// Windows write. A file with letters beyond ASCII in UTF-8 on one line and
// bytes that are no UTF-8 on another (put together from two programs) is
// neither: read whole as Windows-1252 its UTF-8 letters would come out as
// "JÃ¼rgen", so the reader refuses it, naming both lines.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

#include <algorithm>
#include <vector>

namespace common {

struct UserText {
    QString text; // empty when Mixed()
    // For a file that mixes the two: the first UTF-8 line beyond ASCII and
    // the first line that is no UTF-8 (lines from 1, split at \r\n, \r, \n).
    int utf8Line = 0;
    int otherLine = 0;

    bool Mixed() const { return utf8Line > 0; }
};

namespace user_text_detail {

inline bool IsUtf8(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    [[maybe_unused]] const QString text = utf8.decode(bytes);
    return !utf8.hasError();
}

inline bool IsAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

inline std::vector<QByteArrayView> ByteLines(const QByteArray& bytes)
{
    std::vector<QByteArrayView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\n' && bytes[i] != '\r')
            continue;
        lines.emplace_back(bytes.constData() + start, i - start);
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    lines.emplace_back(bytes.constData() + start, bytes.size() - start);
    return lines;
}

} // namespace user_text_detail

inline UserText DecodeUserText(const QByteArray& bytes)
{
    using namespace user_text_detail;
    static const QByteArray kByteOrderMark("\xef\xbb\xbf");
    UserText decoded;
    if (IsUtf8(bytes)) {
        decoded.text = QString::fromUtf8(bytes);
        if (decoded.text.startsWith(QChar(0xfeff)))
            decoded.text.remove(0, 1);
        return decoded;
    }
    const std::vector<QByteArrayView> lines = ByteLines(bytes);
    int utf8Line = bytes.startsWith(kByteOrderMark) ? 1 : 0;
    int otherLine = 0;
    for (std::size_t i = 0; i < lines.size() && (utf8Line == 0 || otherLine == 0); ++i) {
        if (IsAscii(lines[i]))
            continue;
        if (IsUtf8(lines[i]))
            utf8Line = utf8Line == 0 ? static_cast<int>(i) + 1 : utf8Line;
        else
            otherLine = otherLine == 0 ? static_cast<int>(i) + 1 : otherLine;
    }
    if (utf8Line > 0) {
        decoded.utf8Line = utf8Line;
        decoded.otherLine = otherLine;
        return decoded;
    }
    QStringDecoder windows1252("windows-1252");
    decoded.text = windows1252.isValid() ? windows1252.decode(bytes)
                                         : QString::fromLatin1(bytes); // without the few signs of 0x80…0x9f
    return decoded;
}

} // namespace common
