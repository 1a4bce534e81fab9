#include "scoring_options.h"

#include <QRegularExpression>

#include <numeric>

namespace boegen::grading {

namespace {

PenaltyFraction Reduced(PenaltyFraction penalty)
{
    const int divisor = std::gcd(penalty.numerator, penalty.denominator);
    if (divisor > 1) {
        penalty.numerator /= divisor;
        penalty.denominator /= divisor;
    }
    return penalty;
}

PenaltyReading Failed(const QString& error)
{
    PenaltyReading reading;
    reading.error = error;
    return reading;
}

} // namespace

QString CheckScoringOptions(const ScoringOptions& options, model::AnswerMode mode)
{
    const PenaltyFraction& penalty = options.wrongAnswerPenalty;
    if (penalty.denominator < 1 || penalty.denominator > kMaxPenaltyDenominator)
        return QStringLiteral("Minuspunkte: Der Nenner muss zwischen 1 und %1 liegen, nicht %2.")
            .arg(kMaxPenaltyDenominator)
            .arg(penalty.denominator);
    if (penalty.numerator < 0 || penalty.numerator > penalty.denominator)
        return QStringLiteral("Minuspunkte: Eine falsche Antwort darf 0 bis 1 Punkt kosten, nicht %1/%2.")
            .arg(penalty.numerator)
            .arg(penalty.denominator);
    if (penalty.numerator > 0 && mode == model::AnswerMode::SeveralRight)
        return QStringLiteral("Minuspunkte gibt es nur bei Tests mit genau einer richtigen Antwort je Frage.");
    return {};
}

PenaltyReading ReadPenalty(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return Failed(
            QStringLiteral("Minuspunkte: Bitte einen Bruchteil eines Punktes angeben, z. B. 0, 1/3 oder 0,25."));

    static const QRegularExpression fraction(QStringLiteral("^(\\d{1,3})\\s*/\\s*(\\d{1,3})$"));
    static const QRegularExpression decimal(QStringLiteral("^(\\d{1,3})(?:[.,](\\d{1,2}))?$"));

    PenaltyFraction penalty;
    if (const auto match = fraction.match(trimmed); match.hasMatch()) {
        penalty.numerator = match.captured(1).toInt();
        penalty.denominator = match.captured(2).toInt();
        if (penalty.denominator == 0)
            return Failed(QStringLiteral("Minuspunkte: „%1“ teilt durch 0.").arg(trimmed));
    } else if (const auto decimalMatch = decimal.match(trimmed); decimalMatch.hasMatch()) {
        const QString decimals = decimalMatch.captured(2);
        int scale = 1;
        for (int i = 0; i < decimals.size(); ++i)
            scale *= 10;
        penalty.numerator = decimalMatch.captured(1).toInt() * scale + (decimals.isEmpty() ? 0 : decimals.toInt());
        penalty.denominator = scale;
    } else {
        return Failed(
            QStringLiteral("Minuspunkte: „%1“ ist kein Bruchteil eines Punktes; erlaubt sind z. B. 0, 1/3 oder 0,25.")
                .arg(trimmed));
    }
    if (penalty.numerator > penalty.denominator)
        return Failed(QStringLiteral("Minuspunkte: „%1“ ist mehr als ein Punkt.").arg(trimmed));
    penalty = Reduced(penalty);
    if (penalty.denominator > kMaxPenaltyDenominator)
        return Failed(
            QStringLiteral("Minuspunkte: „%1“ hat einen Nenner über %2.").arg(trimmed).arg(kMaxPenaltyDenominator));

    PenaltyReading reading;
    reading.ok = true;
    reading.penalty = penalty;
    return reading;
}

QString PenaltyText(PenaltyFraction penalty)
{
    penalty = Reduced(penalty);
    if (penalty.numerator == 0)
        return QStringLiteral("0");
    if (penalty.denominator == 1)
        return QString::number(penalty.numerator);
    return QStringLiteral("%1/%2").arg(penalty.numerator).arg(penalty.denominator);
}

} // namespace boegen::grading
