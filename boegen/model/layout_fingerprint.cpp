#include "layout_fingerprint.h"

#include <QCryptographicHash>

namespace boegen::model {

QString LayoutFingerprint(const ExamDefinition& definition)
{
    const QString layout = QStringLiteral("layout %1; questions %2; options %3; mode %4; id digits %5")
                               .arg(kSheetLayoutVersion)
                               .arg(definition.questionCount)
                               .arg(definition.optionCount)
                               .arg(definition.mode == AnswerMode::OneRight ? 1 : 2)
                               .arg(definition.idDigits);
    const QByteArray hash = QCryptographicHash::hash(layout.toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(hash.toHex().left(kFingerprintLength));
}

bool SameLayout(const ExamDefinition& a, const ExamDefinition& b)
{
    return LayoutFingerprint(a) == LayoutFingerprint(b);
}

QString ForeignPageReason(const QrPayload& payload, const ExamDefinition& definition)
{
    if (payload.testId != definition.testId)
        return QStringLiteral("Die Seite gehört zu einem anderen Test, nicht zu „%1“. Bitte mit der Testdatei lesen, "
                              "zu der die Bögen gedruckt wurden.")
            .arg(definition.title);
    if (!payload.fingerprint.isEmpty() && payload.fingerprint != LayoutFingerprint(definition))
        return QStringLiteral("Die Seite gehört zu einer anderen Fassung dieses Tests: Fragen, Antworten, Antwortart "
                              "oder Schülernummer wurden nach dem Drucken geändert. Bitte mit der Testdatei lesen, zu "
                              "der die Bögen gedruckt wurden.");
    if (!payload.master && payload.copy > definition.copies)
        return QStringLiteral("Bogen %1 gibt es in diesem Test nicht; er hat %2 Bögen.")
            .arg(payload.copy)
            .arg(definition.copies);
    return {};
}

} // namespace boegen::model
