#include "qr_payload.h"

#include <QRegularExpression>

namespace boegen::model {

namespace {

constexpr int kMaxPage = 99;
constexpr int kMaxCopy = 500;

} // namespace

QString QrPayloadText(const QrPayload& payload)
{
    return QStringLiteral("%1;%2;%3;%4")
        .arg(QLatin1String(kQrFormat), payload.testId)
        .arg(payload.copy)
        .arg(payload.page);
}

std::optional<QrPayload> ParseQrPayload(const QString& text)
{
    // Numbers without leading zeros, so every payload has exactly one text.
    static const QRegularExpression pattern(
        QStringLiteral("\\ABOGEN1;([0-9a-f]{16});([1-9][0-9]{0,2});([1-9][0-9]?)\\z"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    QrPayload payload;
    payload.testId = match.captured(1);
    payload.copy = match.captured(2).toInt();
    payload.page = match.captured(3).toInt();
    if (payload.copy > kMaxCopy || payload.page > kMaxPage)
        return std::nullopt;
    return payload;
}

} // namespace boegen::model
