/*
 * Formats numbers as the text German readers expect, mostly through one German locale without
 * thousands dots. Plain numbers lose their trailing zeros, percentages keep them. For a
 * comparison, OddsText adds the wording around OddsNumber, which rounds 1 / chance to two
 * significant digits and hands the count before a word such as "Millionen" to SignificantNumber.
 */
#include "german_numbers.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace boegen::evaluation {

namespace {

// Trims only behind a comma, so "100" keeps its zeros while "12,50" becomes "12,5" and "3,00"
// becomes "3". A small negative value rounded to "-0,00" ends up as "-0" and loses its sign.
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

QString SignificantNumber(long double value, int digits)
{
    // Zero has no logarithm to take a magnitude from, so it leaves here.
    if (value == 0.0L || !std::isfinite(value))
        return QStringLiteral("0");
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    // 65.1945 with 4 digits has magnitude 1 and gets 2 decimals; 0.00001234567 has magnitude -5
    // and gets 8. Digits before the comma are never cut.
    const int decimals = std::max(0, digits - 1 - magnitude);
    return WithoutTrailingZeros(German().toString(static_cast<double>(value), 'f', decimals));
}

QString OddsText(long double chance)
{
    const QString odds = OddsNumber(chance);
    return odds.isEmpty() ? QStringLiteral("weniger als 1 zu 1000 Quadrillionen") : QStringLiteral("etwa ") + odds;
}

QString OddsNumber(long double chance)
{
    struct Word {
        long double size;
        const char* one;
        const char* many;
    };
    // Long scale, as German counts.
    static const Word kWords[] = {
        {1e24L, "Quadrillion", "Quadrillionen"}, {1e21L, "Trilliarde", "Trilliarden"},
        {1e18L, "Trillion", "Trillionen"},       {1e15L, "Billiarde", "Billiarden"},
        {1e12L, "Billion", "Billionen"},         {1e9L, "Milliarde", "Milliarden"},
        {1e6L, "Million", "Millionen"},
    };
    // OddsText recognises the empty result and writes its fixed text instead.
    if (chance <= 0.0L || chance < 1e-27L)
        return {};
    const long double odds = 1.0L / chance;
    // Two significant digits are enough for a comparison.
    const int magnitude = static_cast<int>(std::floor(std::log10(odds)));
    // For 3e-7 the odds are 3333333, the unit is 100000 and the rounded value 3300000, "3,3
    // Millionen".
    const long double unit = std::pow(10.0L, static_cast<long double>(std::max(0, magnitude - 1)));
    const long double rounded = std::round(odds / unit) * unit;
    // Largest word first, so the first that fits is the right one. Comparing the rounded value
    // lets odds of 999999 read "1 Million".
    for (const Word& word : kWords) {
        if (rounded >= word.size) {
            const long double count = rounded / word.size;
            const QString number = SignificantNumber(count, 2);
            return QStringLiteral("1 zu %1 %2").arg(number, QString::fromUtf8(count == 1.0L ? word.one : word.many));
        }
    }
    // Below a million with thousands dots: "1 zu 140.000".
    return QStringLiteral("1 zu %1").arg(
        QLocale(QLocale::German, QLocale::Germany).toString(static_cast<qlonglong>(rounded)));
}

} // namespace boegen::evaluation
