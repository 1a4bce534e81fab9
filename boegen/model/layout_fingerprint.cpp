#include "layout_fingerprint.h"

#include <QCryptographicHash>

namespace boegen::model {

namespace {

int ModeNumber(AnswerMode mode)
{
    return mode == AnswerMode::OneRight ? 1 : 2;
}

} // namespace

QString LayoutFingerprint(const ExamDefinition& definition, SheetLayout layout)
{
    QString text = QStringLiteral("layout %1; questions %2; options %3; mode %4; id digits %5")
                       .arg(LayoutVersion(layout))
                       .arg(definition.questionCount)
                       .arg(definition.optionCount)
                       .arg(ModeNumber(definition.mode))
                       .arg(definition.idDigits);
    // A test of alike questions keeps the text it always had, so sheets
    // printed before still read.
    if (definition.MixedShapes()) {
        QStringList shapes;
        for (const QuestionShape& shape : definition.shapes)
            shapes << QStringLiteral("%1/%2").arg(shape.optionCount).arg(ModeNumber(shape.mode));
        text += QStringLiteral("; shapes ") + shapes.join(u',');
    }
    const QByteArray hash = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(hash.toHex().left(kFingerprintLength));
}

QStringList PrintedFingerprints(const ExamDefinition& definition)
{
    return {LayoutFingerprint(definition, PrintedLayout(SheetKind::NumberedCopies)),
            LayoutFingerprint(definition, PrintedLayout(SheetKind::Master))};
}

std::optional<SheetLayout> LayoutOfPage(const QrPayload& payload, const ExamDefinition& definition)
{
    // The first format had no masters and no fingerprint.
    if (payload.fingerprint.isEmpty())
        return payload.master ? SheetLayout::MasterGridOnFirstPage : SheetLayout::NumberedCopy;
    if (!payload.master) {
        if (payload.fingerprint == LayoutFingerprint(definition, SheetLayout::NumberedCopy))
            return SheetLayout::NumberedCopy;
        return std::nullopt;
    }
    for (const SheetLayout layout : {SheetLayout::MasterGridOnEveryPage, SheetLayout::MasterGridOnFirstPage}) {
        if (payload.fingerprint == LayoutFingerprint(definition, layout))
            return layout;
    }
    return std::nullopt;
}

bool SameLayout(const ExamDefinition& a, const ExamDefinition& b)
{
    return LayoutFingerprint(a, SheetLayout::NumberedCopy) == LayoutFingerprint(b, SheetLayout::NumberedCopy);
}

ForeignPage ForeignPageKind(const QrPayload& payload, const ExamDefinition& definition)
{
    if (payload.testId != definition.testId)
        return ForeignPage::OtherTest;
    if (!LayoutOfPage(payload, definition))
        return ForeignPage::OtherVersion;
    if (!payload.master && payload.copy > definition.copies)
        return ForeignPage::CopyNotInTest;
    return ForeignPage::None;
}

QString ForeignPageReason(const QrPayload& payload, const ExamDefinition& definition)
{
    switch (ForeignPageKind(payload, definition)) {
    case ForeignPage::None:
        break;
    case ForeignPage::OtherTest:
        return QStringLiteral("Die Seite gehört zu einem anderen Test, nicht zu „%1“. Bitte mit der Testdatei lesen, "
                              "zu der die Bögen gedruckt wurden.")
            .arg(definition.title);
    case ForeignPage::OtherVersion:
        return QStringLiteral("Die Seite gehört zu einer anderen Fassung dieses Tests: Fragen, Antworten, Antwortart "
                              "oder Schülernummer wurden nach dem Drucken geändert. Bitte mit der Testdatei lesen, zu "
                              "der die Bögen gedruckt wurden.");
    case ForeignPage::CopyNotInTest:
        return QStringLiteral("Bogen %1 gibt es in diesem Test nicht; er hat %2 Bögen.")
            .arg(payload.copy)
            .arg(definition.copies);
    }
    return {};
}

} // namespace boegen::model
