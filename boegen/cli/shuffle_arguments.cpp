/*
 * Offers --shuffle and --groups to a verb's parser, turns what was given into the definition's
 * shuffling, and words that shuffling for a message. A verb has to add the options before it
 * parses, and read them afterwards. The reader works on local values until the checks are through,
 * so a UsageError leaves the definition as it was.
 */
#include "shuffle_arguments.h"

#include "usage_error.h"

#include "model/shuffling.h"
#include "sheet/sheet_output.h"

#include <QStringList>

namespace boegen::cli {

void AddShuffleOptions(VerbParser& parser)
{
    // The four names in this help text are also spelled out in the error message of
    // ReadShuffleOptions; a new mode needs both changed.
    parser.AddOption(QStringLiteral("shuffle"), QStringLiteral("ART"),
                     QStringLiteral("jedes Exemplar seine eigene Reihenfolge: nein (Vorgabe), fragen, antworten "
                                    "(außer bei Fragen mit „Antworten nicht mischen“) oder beides"));
    // With 3 groups, copy 5 gets ((5 − 1) mod 3) + A = B, and copy 4 starts again at A.
    parser.AddOption(QStringLiteral("groups"), QStringLiteral("ANZAHL"),
                     QStringLiteral("%1 bis %2 Gruppen (A, B, …) mit je eigener Reihenfolge: bei --master je Gruppe "
                                    "eine Kopiervorlage, sonst bekommt Exemplar n die Gruppe ((n − 1) mod ANZAHL) + A; "
                                    "ohne --shuffle wird beides gemischt")
                         .arg(model::kMinGroups)
                         .arg(model::kMaxGroups));
}

void ReadShuffleOptions(const VerbParser& parser, bool master, const QString& notCreated,
                        model::ExamDefinition& definition)
{
    const bool grouped = parser.IsSet(QStringLiteral("groups"));
    model::ShuffleMode mode = grouped ? model::ShuffleMode::Both : model::ShuffleMode::None;
    if (parser.IsSet(QStringLiteral("shuffle"))) {
        // " Fragen " is looked up as "fragen"; the error message below quotes the value as it was
        // typed.
        const QString name = parser.Value(QStringLiteral("shuffle")).trimmed().toLower();
        const std::optional<model::ShuffleMode> named = model::ShuffleModeNamed(name);
        if (!named)
            throw UsageError(notCreated
                             + QStringLiteral("--shuffle: „%1“ ist keine Art zu mischen; bitte nein, fragen, "
                                              "antworten oder beides.")
                                   .arg(parser.Value(QStringLiteral("shuffle"))));
        mode = *named;
    }
    // 0 stands for "no groups", and ShuffleSummary relies on it. A typed --groups 0 is still
    // refused, because the range check asks whether the option was set, not whether the number is
    // 0.
    const int groups = grouped ? parser.IntValue(QStringLiteral("groups"), 0) : 0;
    if (grouped && (groups < model::kMinGroups || groups > model::kMaxGroups))
        throw UsageError(
            notCreated
            + QStringLiteral("--groups: Bitte %1 bis %2 Gruppen.").arg(model::kMinGroups).arg(model::kMaxGroups));
    // Groups alone start with Both, so this is reached only when --shuffle itself named the mode
    // that shuffles nothing.
    if (grouped && mode == model::ShuffleMode::None)
        throw UsageError(notCreated
                         + QStringLiteral("--groups: Gruppen haben je ihre eigene Reihenfolge; mit --shuffle nein gäbe "
                                          "es nichts zu unterscheiden."));
    if (master && mode != model::ShuffleMode::None && !grouped)
        throw UsageError(notCreated
                         + QStringLiteral("--shuffle: %1 (--groups %2 bis %3).")
                               .arg(sheet::MasterShuffledInGroupsText())
                               .arg(model::kMinGroups)
                               .arg(model::kMaxGroups));
    // Starts from an empty shuffling, so that nothing of an earlier one survives beside the new
    // mode and groups.
    definition.shuffling = {};
    definition.shuffling.mode = mode;
    definition.shuffling.groups = groups;
}

QString ShuffleSummary(const model::ExamDefinition& definition)
{
    const model::Shuffling& shuffling = definition.shuffling;
    if (!shuffling.Active())
        return {};
    QString summary;
    if (shuffling.groups > 0) {
        QStringList letters;
        // Groups count from 1, so 3 groups ask for the letters of 1, 2 and 3.
        for (int group = 1; group <= shuffling.groups; ++group)
            letters << model::GroupLetter(group);
        summary = QStringLiteral(", in %1 Gruppen (%2)").arg(shuffling.groups).arg(letters.join(QStringLiteral(", ")));
    }
    return summary + QStringLiteral(", ") + model::ShuffleModeText(shuffling.mode);
}

} // namespace boegen::cli
