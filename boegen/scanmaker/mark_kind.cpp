#include "mark_kind.h"

namespace boegen::scanmaker {

model::BoxDecision ExpectedDecision(MarkKind kind)
{
    switch (kind) {
    case MarkKind::Cross:
    case MarkKind::Tick:
        return model::BoxDecision::Marked;
    case MarkKind::Filled:
        return model::BoxDecision::Withdrawn;
    case MarkKind::Faint:
    case MarkKind::Half:
    case MarkKind::StrayLine:
        break;
    }
    return model::BoxDecision::Doubtful;
}

QString MarkKindName(MarkKind kind)
{
    switch (kind) {
    case MarkKind::Cross:
        return QStringLiteral("Kreuz");
    case MarkKind::Tick:
        return QStringLiteral("Haken");
    case MarkKind::Filled:
        return QStringLiteral("gefüllt");
    case MarkKind::Faint:
        return QStringLiteral("schwach");
    case MarkKind::Half:
        return QStringLiteral("halb");
    case MarkKind::StrayLine:
        break;
    }
    return QStringLiteral("Strich");
}

} // namespace boegen::scanmaker
