/*
 * Builds ways of guessing a test as tick groups and puts them into a German sentence. The builders
 * that start from a definition first merge its questions into kinds through KindCounts; Sorted
 * then drops empty groups and fixes their order. StrategyText goes the other way: it gathers the
 * groups into two maps by kind, one-right apart from the rest, and picks the function that words
 * them. The wording functions depend on each other's exact text, since BothKindsText recognises
 * and cuts up the sentences of SeveralRightText, so their literals must change together.
 */
#include "guess_strategy.h"

#include "model/count_text.h"

#include <QStringList>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <map>
#include <set>
#include <tuple>
#include <utility>

namespace boegen::grading {

namespace {

// The defaulted comparison goes by the members in the order they are declared, which is also how
// Sorted begins its order. Maps keyed by it run by mode, then options, then right options, and
// AnsweringSome fills the kinds in that order.
struct KindKey {
    model::AnswerMode mode;
    int optionCount;
    int rightCount;

    auto operator<=>(const KindKey&) const = default;
};

// Ticks and the questions that get them, for one kind.
using TickSplit = std::vector<std::pair<int, int>>;

std::map<KindKey, int> KindCounts(const model::ExamDefinition& definition)
{
    std::map<KindKey, int> counts;
    const std::vector<model::QuestionShape> shapes = model::QuestionShapes(definition);
    // The shapes and the key are read at the same index, so the key needs an entry for every
    // shape. The bits set in an entry are its right options: binary 0101 counts as 2.
    for (std::size_t q = 0; q < shapes.size(); ++q)
        ++counts[{shapes[q].mode, shapes[q].optionCount, std::popcount(static_cast<unsigned>(definition.key[q]))}];
    return counts;
}

GuessStrategy Sorted(std::vector<TickGroup> groups)
{
    std::erase_if(groups, [](const TickGroup& group) { return group.questions <= 0; });
    // Ticks come last in the order, so a kind's groups stand together with the fewest ticks first,
    // and the wording lists them that way. The fixed order also makes strategies with the same
    // groups compare equal however they were built, as long as no kind has one tick count twice.
    std::sort(groups.begin(), groups.end(), [](const TickGroup& a, const TickGroup& b) {
        return std::tie(a.mode, a.optionCount, a.rightCount, a.ticks)
            < std::tie(b.mode, b.optionCount, b.rightCount, b.ticks);
    });
    return {std::move(groups)};
}

QString QuestionsWord(int count)
{
    return model::CountText(count, QStringLiteral("Frage"), QStringLiteral("Fragen"));
}

// The rest of a kind's questions after those named: "den anderen", or "der anderen" when one is left.
QString OthersWord(int count)
{
    return count == 1 ? QStringLiteral("der anderen") : QStringLiteral("den anderen");
}

// The questions of these kinds, and those of them that get a tick.
std::pair<int, int> QuestionsAnswered(const std::map<KindKey, TickSplit>& kinds)
{
    int questions = 0;
    int answered = 0;
    for (const auto& [kind, split] : kinds)
        for (const auto& [ticks, count] : split) {
            questions += count;
            answered += ticks > 0 ? count : 0;
        }
    return {questions, answered};
}

// "a", "a und b", "a, b und c".
QString GermanList(QStringList parts)
{
    // takeLast needs at least one part, so callers must not pass an empty list.
    const QString last = parts.takeLast();
    return parts.isEmpty() ? last : parts.join(QStringLiteral(", ")) + QStringLiteral(" und ") + last;
}

// The answered one-right questions per size: "die Frage mit 3 Antworten und
// 5 der 10 Fragen mit 4 Antworten"; without the word "Frage" where the
// sentence has named them: "die mit 3 Antworten und 5 der 10 mit 4 Antworten".
QString AnsweredPerSize(const std::map<KindKey, TickSplit>& kinds, bool sayQuestions)
{
    QStringList parts;
    for (const auto& [kind, split] : kinds) {
        const auto [total, some] = QuestionsAnswered({{kind, split}});
        // A size without ticks is left out, because the sentence around it says that the rest
        // stays blank. At least one size must have a tick, or GermanList would get no parts; the
        // callers rule that out beforehand.
        if (some == 0)
            continue;
        const QString options = QStringLiteral("mit %1 Antworten").arg(kind.optionCount);
        // A size with 1 of 1 answered needs the singular. For larger sizes, 3 of 3 becomes "alle 3
        // Fragen mit …" and 5 of 10 becomes "5 der 10 Fragen mit …".
        if (some == total && total == 1)
            parts << (sayQuestions ? QStringLiteral("die Frage ") : QStringLiteral("die ")) + options;
        else if (some == total)
            parts << QStringLiteral("alle %1 %2")
                         .arg(sayQuestions ? QuestionsWord(total) : QString::number(total), options);
        else
            parts << QStringLiteral("%1 der %2 %3%4")
                         .arg(some)
                         .arg(total)
                         .arg(sayQuestions ? QStringLiteral("Fragen ") : QString(), options);
    }
    return GermanList(parts);
}

QString OneRightText(const std::map<KindKey, TickSplit>& kinds)
{
    const auto [questions, answered] = QuestionsAnswered(kinds);
    if (answered == questions)
        return QStringLiteral("wer jede Frage zufällig beantwortet");
    // With a single kind the number says enough; with several, the sentence must also say which
    // sizes are answered.
    const QString which = kinds.size() == 1 ? QuestionsWord(answered) : AnsweredPerSize(kinds, true);
    return QStringLiteral("wer %1 zufällig beantwortet und den Rest leer lässt").arg(which);
}

// Gives only the number word, because the callers put "Kästchen" once at the end of the whole
// sentence. An optionCount that ticks cannot reach, such as -1, rules out "alle".
QString TicksWord(int ticks, int optionCount)
{
    if (ticks == 0)
        return QStringLiteral("keins");
    if (ticks == optionCount)
        return QStringLiteral("alle");
    return QString::number(ticks);
}

QString KindLabel(const KindKey& kind, bool withOptions)
{
    QString label;
    if (kind.mode == model::AnswerMode::OneRight)
        label = QStringLiteral("mit genau einer richtigen");
    else if (kind.rightCount == 1)
        label = QStringLiteral("mit einer richtigen");
    else
        label = QStringLiteral("mit %1 richtigen").arg(kind.rightCount);
    // With two right of four options this gives "mit 2 richtigen von 4 Antworten", and without the
    // options "mit 2 richtigen Antworten".
    if (withOptions)
        return label + QStringLiteral(" von %1 Antworten").arg(kind.optionCount);
    return label + (kind.rightCount == 1 ? QStringLiteral(" Antwort") : QStringLiteral(" Antworten"));
}

// SeveralRightText calls this last, after the uniform cases are gone. A lone kind therefore has at
// least two tick counts here, and several kinds do not all share a single one.
QString MixedText(const std::map<KindKey, TickSplit>& kinds)
{
    if (kinds.size() == 1) {
        // One kind of question: "wer in 18 Fragen 2 und in den anderen 3 Kästchen zufällig ankreuzt".
        const auto& [kind, split] = *kinds.begin();
        QStringList pieces;
        // A split of 4 questions with 0 ticks, 10 with 1 and 6 with 2 becomes "in 4 Fragen keins,
        // in 10 weiteren 1 und in den anderen 2". Only the first piece names the questions, and
        // the last needs no number because it takes what is left.
        for (std::size_t i = 0; i < split.size(); ++i) {
            const QString word = TicksWord(split[i].first, kind.optionCount);
            if (i == 0)
                pieces << QStringLiteral("in %1 %2").arg(QuestionsWord(split[i].second), word);
            else if (i + 1 < split.size())
                pieces << QStringLiteral("in %1 weiteren %2").arg(split[i].second).arg(word);
            else
                pieces << QStringLiteral("in %1 %2")
                              .arg(OthersWord(split[i].second), split[i].first == 0 ? QStringLiteral("kein") : word);
        }
        return QStringLiteral("wer %1 Kästchen zufällig ankreuzt").arg(GermanList(pieces));
    }
    std::set<int> optionCounts;
    for (const auto& [kind, split] : kinds)
        optionCounts.insert(kind.optionCount);
    // Option counts are named only where they differ between kinds; otherwise they would lengthen
    // the sentence without telling the kinds apart.
    const bool withOptions = optionCounts.size() > 1;

    // The ticks most questions of single-choice kinds get, when two or more
    // kinds share it, is said once as "sonst".
    std::map<int, std::pair<int, int>> shared; // ticks → kinds, questions
    // Only kinds with one tick count can share a "sonst". A kind with all its boxes ticked stays
    // out, because it is worded "alle" and not by its number.
    for (const auto& [kind, split] : kinds)
        if (split.size() == 1 && split.front().first != kind.optionCount) {
            ++shared[split.front().first].first;
            shared[split.front().first].second += split.front().second;
        }
    int otherwise = -1;
    int most = 0;
    // The shared tick count covering the most questions wins. On a tie the strict comparison keeps
    // the smaller tick count, as the map runs upwards.
    for (const auto& [ticks, use] : shared)
        if (use.first >= 2 && use.second > most) {
            otherwise = ticks;
            most = use.second;
        }

    QStringList parts;
    bool firstSingle = true;
    for (const auto& [kind, split] : kinds) {
        // Skips exactly the kinds counted for "sonst" above, so both conditions must stay alike.
        // If nothing is shared, otherwise is -1 and matches no real tick count. Some part always
        // remains, since kinds that all had the same ticks would not have come here.
        if (split.size() == 1 && split.front().first == otherwise && kind.optionCount != otherwise)
            continue;
        const QString label = KindLabel(kind, withOptions);
        if (split.size() == 1) {
            // "bei Fragen" is said once for a run of unsplit kinds; the ones after it follow on
            // with just "mit …".
            parts << (firstSingle ? QStringLiteral("bei Fragen ") : QString()) + label + QLatin1Char(' ')
                    + TicksWord(split.front().first, kind.optionCount);
            firstSingle = false;
            continue;
        }
        int total = 0;
        for (const auto& [ticks, count] : split)
            total += count;
        QStringList pieces;
        // For 10 questions with two right answers, 4 with 1 tick and 6 with 2, the pieces join to
        // "bei 4 der 10 Fragen mit 2 richtigen Antworten 1, bei den anderen 2".
        for (std::size_t i = 0; i < split.size(); ++i) {
            const QString word = TicksWord(split[i].first, kind.optionCount);
            if (i == 0)
                pieces << QStringLiteral("bei %1 der %2 Fragen %3 %4").arg(split[i].second).arg(total).arg(label, word);
            else if (i + 1 < split.size())
                pieces << QStringLiteral("bei %1 weiteren %2").arg(split[i].second).arg(word);
            else
                pieces << QStringLiteral("bei %1 %2").arg(OthersWord(split[i].second), word);
        }
        parts << pieces.join(QStringLiteral(", "));
        // After a split kind a single one names its questions again.
        firstSingle = true;
    }
    QString list;
    if (otherwise >= 0) {
        // "keins" before the word "Kästchen" reads "kein".
        list = parts.join(QStringLiteral(", ")) + QStringLiteral(", sonst ")
            + (otherwise == 0 ? QStringLiteral("kein") : TicksWord(otherwise, -1));
    } else {
        // "keins" before the word "Kästchen" reads "kein".
        if (parts.last().endsWith(QStringLiteral(" keins")))
            parts.last().chop(1);
        // Only the last part stands directly before "Kästchen", so it alone loses its final s; an
        // earlier "keins" stays as it is.
        list = GermanList(parts);
    }
    return QStringLiteral("wer %1 Kästchen zufällig ankreuzt").arg(list);
}

// Ticks of kinds with several right answers only.
QString SeveralRightText(const std::map<KindKey, TickSplit>& kinds)
{
    // The flags start at what holds for no groups, and each group can only overturn them. single
    // means that no kind is split between tick counts.
    bool anyTick = false;
    bool single = true;
    bool everyBox = true;
    bool asManyAsRight = true;
    std::set<int> ticksUsed;
    for (const auto& [kind, split] : kinds) {
        single = single && split.size() == 1;
        for (const auto& [ticks, count] : split) {
            anyTick = anyTick || ticks > 0;
            everyBox = everyBox && ticks == kind.optionCount;
            asManyAsRight = asManyAsRight && ticks == kind.rightCount;
            ticksUsed.insert(ticks);
        }
    }
    if (!anyTick)
        return QStringLiteral("wer alles leer lässt");
    // Tested before the plain number, so that 4 ticks in questions with 4 options read as all
    // boxes and not as 4 random ones.
    if (everyBox)
        return QStringLiteral("wer alle Kästchen ankreuzt");
    // Comes before the test against the right answers: if all questions have 2 right options and
    // get 2 ticks, the number 2 is the simpler wording.
    if (single && ticksUsed.size() == 1)
        return QStringLiteral("wer in jeder Frage %1 Kästchen zufällig ankreuzt").arg(*ticksUsed.begin());
    if (asManyAsRight)
        return QStringLiteral("wer je Frage so viele Kästchen zufällig ankreuzt, wie sie richtige Antworten hat");
    return MixedText(kinds);
}

// The one-right questions of a test that also has questions with several
// right answers (marked „*“ on the sheet), and which of them are answered:
// "3 von 12 Fragen mit einer richtigen Antwort", or per size "von den Fragen
// mit einer richtigen Antwort die mit 3 Antworten und 5 der 10 mit 4 Antworten".
QString OneRightAnswered(const std::map<KindKey, TickSplit>& kinds)
{
    const auto [questions, answered] = QuestionsAnswered(kinds);
    if (kinds.size() == 1)
        return QStringLiteral("%1 von %2 Fragen mit einer richtigen Antwort").arg(answered).arg(questions);
    return QStringLiteral("von den Fragen mit einer richtigen Antwort ") + AnsweredPerSize(kinds, false);
}

// One right answer beside several: each part names its questions, the
// one-right ones by their answer and size, the others by their „*“, so that
// "die übrigen" never leaves open which questions are meant.
QString BothKindsText(const std::map<KindKey, TickSplit>& oneRight, const std::map<KindKey, TickSplit>& several)
{
    // The sentence for the several-right questions is made as if they stood alone and then fitted
    // in behind the one-right part. An empty second means that they stay blank.
    const QString rest = SeveralRightText(several);
    QString second;
    if (rest == QStringLiteral("wer alles leer lässt"))
        second.clear();
    else if (rest == QStringLiteral("wer alle Kästchen ankreuzt"))
        second = QStringLiteral("bei den Fragen mit „*“ alle Kästchen ankreuzt");
    else if (rest.startsWith(QStringLiteral("wer in jeder Frage ")))
        second = QStringLiteral("bei den Fragen mit „*“ je ") + rest.mid(19);
    else if (rest.startsWith(QStringLiteral("wer je Frage so viele")))
        second = QStringLiteral(
            "bei den Fragen mit „*“ so viele Kästchen zufällig ankreuzt, wie sie richtige Antworten haben");
    else
        // Inside "von den Fragen mit „*“" its kinds are "denen mit …": "Fragen
        // mit einer richtigen Antwort" would read as the one-right questions.
        second = QStringLiteral("von den Fragen mit „*“ ")
            + rest.mid(4).replace(QStringLiteral("bei Fragen mit "), QStringLiteral("bei denen mit "));

    const auto [questions, answered] = QuestionsAnswered(oneRight);
    // Some one-right question has a tick here, because StrategyText has already dealt with a
    // wholly blank test. OneRightAnswered relies on that.
    if (second.isEmpty()) {
        if (answered == questions)
            return QStringLiteral(
                "wer jede Frage mit einer richtigen Antwort zufällig beantwortet und die Fragen mit „*“ leer lässt");
        return QStringLiteral("wer %1 zufällig beantwortet und den Rest leer lässt").arg(OneRightAnswered(oneRight));
    }
    if (answered == questions)
        return QStringLiteral("wer jede Frage mit einer richtigen Antwort zufällig beantwortet und %1").arg(second);
    // Must come before the last return: without an answered question, AnsweredPerSize would have
    // no size to list.
    if (answered == 0)
        return QStringLiteral("wer die Fragen mit einer richtigen Antwort leer lässt und %1").arg(second);
    return QStringLiteral("wer %1 zufällig beantwortet, die anderen Fragen mit einer richtigen Antwort leer lässt "
                          "und %2")
        .arg(OneRightAnswered(oneRight), second);
}

} // namespace

// counts must run parallel to kinds and their choices: counts[k][c] is the number of questions of
// kind k that get the ticks of choice c. Choices with a count of 0 disappear in Sorted.
GuessStrategy StrategyOf(const std::vector<AlikeQuestions>& kinds, const TickCounts& counts)
{
    std::vector<TickGroup> groups;
    for (std::size_t k = 0; k < kinds.size(); ++k)
        for (std::size_t c = 0; c < kinds[k].choices.size(); ++c)
            groups.push_back(
                {kinds[k].mode, kinds[k].optionCount, kinds[k].rightCount, kinds[k].choices[c].ticks, counts[k][c]});
    return Sorted(std::move(groups));
}

// The groups may come in any order. Two groups with the same kind and ticks are not merged.
GuessStrategy StrategyOf(std::vector<TickGroup> groups)
{
    return Sorted(std::move(groups));
}

// Has no groups at all, whereas SameTicksEverywhere with 0 ticks keeps a group for each kind.
// StrategyText words both alike, but they do not compare equal.
GuessStrategy BlankStrategy()
{
    return {};
}

GuessStrategy AnsweringSome(const model::ExamDefinition& definition, int answered)
{
    std::vector<TickGroup> groups;
    for (const auto& [kind, count] : KindCounts(definition)) {
        // Uses up the answers kind by kind in key order. With 5 answers for 3 questions of the
        // first kind and 10 of the second, the first gets 3 and the second 2, leaving 8 blank.
        // Answers beyond the last question are dropped.
        const int some = std::min(answered, count);
        answered -= some;
        groups.push_back({kind.mode, kind.optionCount, kind.rightCount, 1, some});
        groups.push_back({kind.mode, kind.optionCount, kind.rightCount, 0, count - some});
    }
    return Sorted(std::move(groups));
}

GuessStrategy SameTicksEverywhere(const model::ExamDefinition& definition, int ticks)
{
    std::vector<TickGroup> groups;
    // The ticks are capped at the options of the kind, so asking for 4 ticks gives 3 in a question
    // with 3 options.
    for (const auto& [kind, count] : KindCounts(definition))
        groups.push_back({kind.mode, kind.optionCount, kind.rightCount, std::min(ticks, kind.optionCount), count});
    return Sorted(std::move(groups));
}

GuessStrategy TicksAsManyAsRight(const model::ExamDefinition& definition)
{
    std::vector<TickGroup> groups;
    for (const auto& [kind, count] : KindCounts(definition))
        groups.push_back({kind.mode, kind.optionCount, kind.rightCount, kind.rightCount, count});
    return Sorted(std::move(groups));
}

QString StrategyText(const GuessStrategy& strategy)
{
    std::map<KindKey, TickSplit> oneRight;
    std::map<KindKey, TickSplit> several;
    bool anyTick = false;
    // Groups are appended in the strategy's order, so each split keeps the ascending ticks from
    // Sorted. Any mode other than OneRight goes to several.
    for (const TickGroup& group : strategy.groups) {
        (group.mode == model::AnswerMode::OneRight ? oneRight
                                                   : several)[{group.mode, group.optionCount, group.rightCount}]
            .push_back({group.ticks, group.questions});
        anyTick = anyTick || group.ticks > 0;
    }
    // Also catches a strategy without groups, so the functions below get at least one kind and at
    // least one tick.
    if (!anyTick)
        return QStringLiteral("wer alles leer lässt");
    if (several.empty())
        return OneRightText(oneRight);
    if (oneRight.empty())
        return SeveralRightText(several);
    return BothKindsText(oneRight, several);
}

} // namespace boegen::grading
