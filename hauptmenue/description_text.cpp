#include "description_text.h"

#include <QStringDecoder>

namespace hauptmenue {

QString DecodeDescription(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;

    QStringDecoder windows1252("windows-1252");
    if (windows1252.isValid())
        return windows1252.decode(bytes);
    // Without a Windows-1252 codec Latin-1 still gives the same umlauts and ß.
    return QStringDecoder(QStringConverter::Latin1).decode(bytes);
}

QString WithUniformLineBreaks(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

} // namespace hauptmenue
