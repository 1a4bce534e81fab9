#include "scoring_arguments.h"

#include "usage_error.h"

namespace boegen::cli {

void AddScoringOptions(VerbParser& parser)
{
    parser.AddOption(QStringLiteral("negative"), QStringLiteral("ABZUG"),
                     QStringLiteral("Abzug für eine falsche Antwort in Punkten, z. B. 1/3, 0,25 oder 1 "
                                    "(nur bei genau einer richtigen Antwort je Frage; Vorgabe 0)"));
    parser.AddOption(QStringLiteral("per-option"), QString(),
                     QStringLiteral("bei mehreren richtigen Antworten jede Antwort einzeln werten "
                                    "(sonst zählt eine Frage nur ganz richtig)"));
}

grading::ScoringOptions ScoringFromArguments(const VerbParser& parser, model::AnswerMode mode)
{
    grading::ScoringOptions options;
    options.severalRight = parser.IsSet(QStringLiteral("per-option")) ? grading::SeveralRightScoring::PerOption
                                                                      : grading::SeveralRightScoring::AllOrNothing;
    if (parser.IsSet(QStringLiteral("negative"))) {
        const grading::PenaltyReading reading = grading::ReadPenalty(parser.Value(QStringLiteral("negative")));
        if (!reading.ok) {
            throw UsageError(QStringLiteral("boegen %1: --negative: %2").arg(parser.Verb(), reading.error));
        }
        options.wrongAnswerPenalty = reading.penalty;
    }
    if (const QString problem = grading::CheckScoringOptions(options, mode); !problem.isEmpty()) {
        throw UsageError(QStringLiteral("boegen %1: --negative/--per-option: %2").arg(parser.Verb(), problem));
    }
    return options;
}

QString ScoringText(const grading::ScoringOptions& options, model::AnswerMode mode)
{
    if (mode == model::AnswerMode::OneRight) {
        if (options.wrongAnswerPenalty.numerator == 0) {
            return QStringLiteral("1 Punkt je richtige Antwort, kein Abzug für falsche");
        }
        return QStringLiteral("1 Punkt je richtige Antwort, Abzug %1 je falsche")
            .arg(grading::PenaltyText(options.wrongAnswerPenalty));
    }
    return options.severalRight == grading::SeveralRightScoring::PerOption
        ? QStringLiteral("je Frage der Anteil der richtig beurteilten Antworten")
        : QStringLiteral("1 Punkt je Frage, wenn jede ihrer Antworten richtig angekreuzt ist");
}

} // namespace boegen::cli
