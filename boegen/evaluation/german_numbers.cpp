#include "german_numbers.h"

#include <QLocale>

namespace boegen::evaluation {

namespace {

QString WithoutTrailingZeros(QString text)
{
    if (text.contains(QLatin1Char(','))) {
        while (text.endsWith(QLatin1Char('0'))) {
            text.chop(1);
        }
        if (text.endsWith(QLatin1Char(','))) {
            text.chop(1);
        }
    }
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QLocale German()
{
    QLocale locale(QLocale::German, QLocale::Germany);
    // No thousands dots: numbers stay readable by other programs.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

} // namespace

QString GermanNumber(double value, int decimals)
{
    return WithoutTrailingZeros(German().toString(value, 'f', decimals));
}

QString GermanPercent(double share, int decimals)
{
    return German().toString(share * 100.0, 'f', decimals) + QStringLiteral(" %");
}

} // namespace boegen::evaluation
