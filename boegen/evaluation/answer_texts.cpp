/*
 * Turns box decisions into short answer texts. The decisions of one question are split into a bit
 * set of the marked options and a string of the doubtful ones; without doubtful boxes the set goes
 * through OptionsText, which spells out a single option, otherwise letters are used throughout.
 */
#include "answer_texts.h"

#include "model/rich_text.h"

#include <bit>

namespace boegen::evaluation {

namespace {

const QString kNothing = QStringLiteral("–");

model::OptionSet MarkedSet(const std::vector<model::BoxDecision>& decisions)
{
    model::OptionSet set = 0;
    // Option n is bit n: A and C marked give 1 + 4 = 5. Options beyond the sixteenth are ignored.
    for (std::size_t option = 0; option < decisions.size() && option < 16; ++option) {
        if (decisions[option] == model::BoxDecision::Marked)
            set |= static_cast<model::OptionSet>(1u << option);
    }
    return set;
}

QString DoubtfulLetters(const std::vector<model::BoxDecision>& decisions)
{
    QString letters;
    for (std::size_t option = 0; option < decisions.size(); ++option) {
        if (decisions[option] == model::BoxDecision::Doubtful)
            letters += model::OptionLetter(static_cast<int>(option)) + QStringLiteral("?");
    }
    return letters;
}

} // namespace

QString OptionsText(const model::Question& question, model::OptionSet set, int maxCharacters)
{
    if (set == 0)
        return kNothing;
    // For B alone the set is 2 and countr_zero gives index 1. An index beyond the question's
    // options or an empty text falls through to the bare letter.
    if (std::popcount(set) == 1) {
        const int option = std::countr_zero(set);
        if (option < static_cast<int>(question.options.size())) {
            const QString text =
                model::ShortPlainText(question.options[static_cast<std::size_t>(option)].text, maxCharacters);
            if (!text.isEmpty())
                return QStringLiteral("%1: %2").arg(model::OptionLetter(option)).arg(text);
        }
    }
    return model::OptionSetText(set);
}

QString TickedOptionsText(const model::Question& question, const std::vector<model::BoxDecision>& decisions,
                          int maxCharacters)
{
    const QString doubtful = DoubtfulLetters(decisions);
    const model::OptionSet marked = MarkedSet(decisions);
    if (doubtful.isEmpty())
        return OptionsText(question, marked, maxCharacters);
    return marked == 0 ? doubtful : model::OptionSetText(marked) + doubtful;
}

} // namespace boegen::evaluation
