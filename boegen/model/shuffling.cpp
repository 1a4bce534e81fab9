/*
 * Draws, checks, writes as text and applies the orders in which a test's questions and options are
 * printed. A change to a test goes through FitShuffling, which keeps, renumbers or discards the
 * stored orders and has DrawOrder supply the missing ones; CheckShuffling judges the result.
 * OrderOfCopy, OrderOfGroup and OrderOfPupil return pointers into the definition's own list, valid
 * only while that list is unchanged. BaseOptions, SheetOptions, SheetKey and QuestionsInOrder
 * apply such an order to translate between a sheet and the test as written. Versions, copies and
 * groups count from 1, vector indexes from 0.
 */
#include "shuffling.h"

#include "count_text.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>

namespace boegen::model {

bool ShufflesOptions(ShuffleMode mode)
{
    return mode == ShuffleMode::Options || mode == ShuffleMode::Both;
}

namespace {

// Stream 0 draws the question order; DrawnOptions takes 1 + question, so even question 0 has a
// stream apart from this one.
constexpr int kOrderStreamOfQuestions = 0;
constexpr int kSeedDigits = 16;

bool ShufflesQuestions(ShuffleMode mode)
{
    return mode == ShuffleMode::Questions || mode == ShuffleMode::Both;
}

// SplitMix64: small, fast and well mixed; the orders it draws are stored,
// so its stream never has to stay the same between program versions.
std::uint64_t Mixed(std::uint64_t value)
{
    // Unsigned arithmetic wraps modulo 2^64, which the mixing relies on. Each xor-shift and each
    // multiplication by an odd constant can be undone, so different inputs give different outputs.
    value += 0x9e3779b97f4a7c15ULL;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
}

// The same seed, version and stream give the same sequence. The version is shifted up 20 bits
// before the stream is xored in: version 2, stream 3 becomes 2 · 2^20 + 3, so no two pairs meet
// while streams stay below 2^20.
class OrderRandom {
public:
    // One stream per version and per part of its order, so that the part
    // one question's options take does not depend on any other question.
    OrderRandom(const QString& seed, int version, int stream)
        : state_(Mixed(seed.toULongLong(nullptr, 16)
                       ^ Mixed(static_cast<std::uint64_t>(version) << 20 ^ static_cast<std::uint64_t>(stream))))
    {
    }

    // Uniform in 0 … n − 1 (n ≥ 1), without the bias of a plain modulo.
    int Below(int n)
    {
        const auto range = static_cast<std::uint64_t>(n);
        // The limit is a multiple of n, so each remainder is equally frequent below it. For n = 10
        // the maximum leaves remainder 5, and the six topmost values are drawn again.
        const std::uint64_t limit =
            std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % range;
        std::uint64_t value = Next();
        while (value >= limit)
            value = Next();
        return static_cast<int>(value % range);
    }

    // Fisher-Yates from the back: place i − 1 swaps with one of the places 0 … i − 1, itself
    // included, so uniform draws make each order equally likely. With fewer than two items nothing
    // is drawn, and Below is not asked for a range of 0.
    template <typename T>
    void Shuffle(std::vector<T>& items)
    {
        for (std::size_t i = items.size(); i > 1; --i)
            std::swap(items[i - 1], items[static_cast<std::size_t>(Below(static_cast<int>(i)))]);
    }

private:
    std::uint64_t Next()
    {
        // The increment is odd, so the state passes through all 2^64 values before it repeats.
        state_ += 0x9e3779b97f4a7c15ULL;
        return Mixed(state_);
    }

    std::uint64_t state_;
};

std::vector<int> Identity(int count)
{
    // A negative count gives an empty list; cast directly to the unsigned size it would ask for a
    // huge one.
    std::vector<int> items(static_cast<std::size_t>(std::max(0, count)));
    std::iota(items.begin(), items.end(), 0);
    return items;
}

// Equal size, values in range and no repeat together prove that each of 0 … count − 1 occurs once:
// {2,0,1} passes for 3, {0,0,2} stops at the second 0. The size test comes first, so a negative
// count is refused before it can size the vector.
bool IsPermutation(const std::vector<int>& items, int count)
{
    if (static_cast<int>(items.size()) != count)
        return false;
    std::vector<bool> seen(static_cast<std::size_t>(count), false);
    for (const int item : items) {
        if (item < 0 || item >= count || seen[static_cast<std::size_t>(item)])
            return false;
        seen[static_cast<std::size_t>(item)] = true;
    }
    return true;
}

// A question past the end of the list counts as not kept, so an empty list lets every question's
// options be shuffled.
bool Kept(const std::vector<bool>& keepOptionOrder, int question)
{
    return question < static_cast<int>(keepOptionOrder.size()) && keepOptionOrder[static_cast<std::size_t>(question)];
}

// The stream follows the question's number in the test, not its place on the sheet, so the result
// does not depend on how the questions were shuffled.
std::vector<int> DrawnOptions(const QString& seed, int version, int question, int optionCount)
{
    std::vector<int> options = Identity(optionCount);
    OrderRandom(seed, version, 1 + question).Shuffle(options);
    return options;
}

QString VersionName(const ExamDefinition& definition, int version)
{
    return definition.shuffling.groups > 0 ? QStringLiteral("Gruppe %1").arg(GroupLetter(version))
                                           : QStringLiteral("Exemplar %1").arg(version);
}

// Whether anything the orders were drawn from changed, so that every order
// is drawn anew.
bool DrawnFromOtherTest(const ExamDefinition& before, const std::vector<bool>& keepsBefore, const ExamDefinition& after,
                        const std::vector<bool>& keepsAfter, const std::vector<int>& movedFrom)
{
    const Shuffling& was = before.shuffling;
    const Shuffling& is = after.shuffling;
    // Switching shuffling on counts as a change too, since there are then no earlier orders to
    // keep.
    if (!was.Active() || was.mode != is.mode || was.groups != is.groups || was.seed != is.seed)
        return true;
    // Shapes are compared place by place: moving a question among alike ones leaves the list
    // equal, while a move that alters the sequence of shapes forces a new draw.
    if (QuestionShapes(before) != QuestionShapes(after))
        return true;
    if (!ShufflesOptions(is.mode))
        return false;
    for (int q = 0; q < after.questionCount; ++q) {
        // Compares the flag of the same question, not of the same index: with movedFrom = {1, 0},
        // new question 0 is held against old flag 1. A non-empty movedFrom therefore needs an
        // entry for every question.
        const int old = movedFrom.empty() ? q : movedFrom[static_cast<std::size_t>(q)];
        if (Kept(keepsBefore, old) != Kept(keepsAfter, q))
            return true;
    }
    return false;
}

} // namespace

namespace {

// Each mode's name in the file and on the command line, and its words.
struct ModeNames {
    ShuffleMode mode;
    const char* name;
    const char* text;
};
constexpr ModeNames kModeNames[] = {
    {ShuffleMode::None, "nein", "nicht gemischt"},
    {ShuffleMode::Questions, "fragen", "Fragen gemischt"},
    {ShuffleMode::Options, "antworten", "Antworten gemischt"},
    {ShuffleMode::Both, "beides", "Fragen und Antworten gemischt"},
};

// The search result is dereferenced without a check for the end, so a new ShuffleMode value needs
// its row in kModeNames.
const ModeNames& NamesOf(ShuffleMode mode)
{
    return *std::find_if(std::begin(kModeNames), std::end(kModeNames),
                         [mode](const ModeNames& names) { return names.mode == mode; });
}

} // namespace

QString ShuffleModeName(ShuffleMode mode)
{
    return QString::fromUtf8(NamesOf(mode).name);
}

// The match is exact, including case: "fragen" is found, "Fragen" gives nothing.
std::optional<ShuffleMode> ShuffleModeNamed(const QString& name)
{
    for (const ModeNames& names : kModeNames)
        if (name == QLatin1String(names.name))
            return names.mode;
    return std::nullopt;
}

QString ShuffleModeText(ShuffleMode mode)
{
    return QString::fromUtf8(NamesOf(mode).text);
}

QString GroupLetter(int group)
{
    return group >= 1 && group <= kMaxGroups ? QString(QChar(u'A' + (group - 1))) : QString();
}

int VersionCount(const ExamDefinition& definition)
{
    if (!definition.shuffling.Active())
        return 0;
    return definition.shuffling.groups > 0 ? definition.shuffling.groups : definition.copies;
}

// Copies are dealt to the groups in turn: with 3 groups, copy 5 gives (5 − 1) mod 3 + 1 = 2, group
// B. Leaving early on 0 groups also keeps the modulo from dividing by zero.
int GroupOfCopy(const ExamDefinition& definition, int copy)
{
    const int groups = definition.shuffling.Active() ? definition.shuffling.groups : 0;
    if (groups == 0 || copy < 1)
        return 0;
    return (copy - 1) % groups + 1;
}

// With groups, several copies share one order: of 2 groups, copies 1 and 3 both get orders[0]. An
// order not yet drawn gives null, the same answer as for an unshuffled test.
const SheetOrder* OrderOfCopy(const ExamDefinition& definition, int copy)
{
    const Shuffling& shuffling = definition.shuffling;
    if (!shuffling.Active() || copy < 1 || copy > kMaxCopies)
        return nullptr;
    const int version = shuffling.groups > 0 ? GroupOfCopy(definition, copy) : copy;
    if (version > static_cast<int>(shuffling.orders.size()))
        return nullptr;
    return &shuffling.orders[static_cast<std::size_t>(version - 1)];
}

const SheetOrder* OrderOfGroup(const ExamDefinition& definition, int group)
{
    const Shuffling& shuffling = definition.shuffling;
    if (!shuffling.Active() || shuffling.groups == 0 || group < 1 || group > shuffling.groups
        || group > static_cast<int>(shuffling.orders.size()))
        return nullptr;
    return &shuffling.orders[static_cast<std::size_t>(group - 1)];
}

int FirstCopyOfGroup(int group)
{
    return group == 0 ? kGroupCopySpan + 1 : group * kGroupCopySpan + 1;
}

int LastCopyOfGroup(int group)
{
    return group == 0 ? 9999 : group * kGroupCopySpan + kGroupCopySpan - 1;
}

// Reads the group from the thousands: 2001 gives 2000 / 1000 = 2. A number whose group the test
// does not have gives 0, such as 3001 in a test of two groups.
int GroupOfMasterPupil(const ExamDefinition& definition, int copy)
{
    const int groups = definition.shuffling.Active() ? definition.shuffling.groups : 0;
    const int group = (copy - 1) / kGroupCopySpan;
    return groups > 0 && group >= 1 && group <= groups ? group : 0;
}

// Follows cameFrom until it reaches a numbered copy or a pupil without an entry. With 1002 → 1001
// → 7 the order is that of copy 7; had 1001 no entry, its group's order would be returned. If
// eight steps do not get below the numbered copies' limit, OrderOfCopy refuses the number and the
// result is null.
const SheetOrder* OrderOfPupil(const ExamDefinition& definition, int copy, const std::map<int, int>& cameFrom)
{
    // A second scan made a pupil may itself come from such a pupil; the
    // chain is short, and a loop in a damaged file ends here.
    for (int step = 0; step < 8 && copy > kMaxCopies; ++step) {
        const auto from = cameFrom.find(copy);
        if (from == cameFrom.end())
            return OrderOfGroup(definition, GroupOfMasterPupil(definition, copy));
        copy = from->second;
    }
    return OrderOfCopy(definition, copy);
}

// Walks the chain by the same steps as OrderOfPupil; the two must change together, or a pupil's
// group and order could disagree.
int GroupOfPupil(const ExamDefinition& definition, int copy, const std::map<int, int>& cameFrom)
{
    for (int step = 0; step < 8 && copy > kMaxCopies; ++step) {
        const auto from = cameFrom.find(copy);
        if (from == cameFrom.end())
            return GroupOfMasterPupil(definition, copy);
        copy = from->second;
    }
    return GroupOfCopy(definition, copy);
}

// Questions {2, 0} with options {{1, 0}, {0, 1, 2}} become "3:BA 1:ABC". A position without an
// options list gets no letters, and ParseOrderText does not read such text back.
QString OrderText(const SheetOrder& order)
{
    QStringList positions;
    for (std::size_t p = 0; p < order.questions.size(); ++p) {
        QString letters;
        if (p < order.options.size())
            for (const int option : order.options[p])
                letters += OptionLetter(option);
        positions << QStringLiteral("%1:%2").arg(order.questions[p] + 1).arg(letters);
    }
    return positions.join(u' ');
}

std::optional<SheetOrder> ParseOrderText(const QString& text)
{
    // \A and \z bind the whole part, so a trailing line break is refused as well. Two blanks in a
    // row fail too, because split then yields an empty part. Only the form is tested: "1:AA"
    // passes here and is caught by CheckOrder.
    static const QRegularExpression kPosition(QStringLiteral("\\A([1-9][0-9]{0,2}):([A-J]{2,10})\\z"));
    if (text.isEmpty())
        return std::nullopt;
    SheetOrder order;
    for (const QString& position : text.split(u' ')) {
        const QRegularExpressionMatch match = kPosition.match(position);
        if (!match.hasMatch())
            return std::nullopt;
        order.questions.push_back(match.captured(1).toInt() - 1);
        std::vector<int> options;
        for (const QChar letter : match.captured(2))
            options.push_back(letter.unicode() - u'A');
        order.options.push_back(std::move(options));
    }
    return order;
}

QString CheckOrder(const SheetOrder& order, const std::vector<QuestionShape>& shapes, ShuffleMode mode)
{
    const auto count = static_cast<int>(shapes.size());
    // Must come first: the loop indexes shapes by question and options by position, and both stay
    // in range only after this test.
    if (!IsPermutation(order.questions, count) || order.options.size() != shapes.size())
        return QStringLiteral("Die Reihenfolge nennt nicht jede der %1 Fragen genau einmal.").arg(count);
    for (int p = 0; p < count; ++p) {
        const int question = order.questions[static_cast<std::size_t>(p)];
        const QuestionShape& shape = shapes[static_cast<std::size_t>(question)];
        // Compares the question's shape with that of the place it stands at. With option counts 4,
        // 3, 4, questions 0 and 2 of the same mode may swap, but neither may go to place 1.
        if (shape != shapes[static_cast<std::size_t>(p)])
            return QStringLiteral("An Stelle %1 steht Frage %2 mit anderen Antwortmöglichkeiten als die Stelle hat.")
                .arg(p + 1)
                .arg(question + 1);
        if (!ShufflesQuestions(mode) && question != p)
            return QStringLiteral("Die Fragen sind umgestellt, obwohl nur die Antworten gemischt werden.");
        const std::vector<int>& options = order.options[static_cast<std::size_t>(p)];
        if (!IsPermutation(options, shape.optionCount))
            return QStringLiteral("Frage %1 hat nicht jede ihrer %2 Antworten genau einmal.")
                .arg(question + 1)
                .arg(shape.optionCount);
        if (!ShufflesOptions(mode) && options != Identity(shape.optionCount))
            return QStringLiteral("Die Antworten von Frage %1 sind umgestellt, obwohl nur die Fragen gemischt werden.")
                .arg(question + 1);
    }
    return {};
}

QString CheckShuffling(const ExamDefinition& definition)
{
    const Shuffling& shuffling = definition.shuffling;
    if (!shuffling.Active()) {
        if (shuffling.groups != 0 || !shuffling.seed.isEmpty() || !shuffling.orders.empty())
            return QStringLiteral("Mischen: Ein ungemischter Test hat keine Gruppen und keine Reihenfolgen.");
        return {};
    }
    static const QRegularExpression kSeed(QStringLiteral("\\A[0-9a-f]{16}\\z"));
    if (!kSeed.match(shuffling.seed).hasMatch())
        return QStringLiteral("Mischen: Der Startwert ist nicht aus %1 Hexadezimalziffern.").arg(kSeedDigits);
    if (shuffling.groups != 0 && (shuffling.groups < kMinGroups || shuffling.groups > kMaxGroups))
        return QStringLiteral("Gruppen: Bitte keine oder %1 bis %2 Gruppen.").arg(kMinGroups).arg(kMaxGroups);
    const auto orders = static_cast<int>(shuffling.orders.size());
    // Groups need exactly one order each. For numbered copies a surplus is allowed up to
    // kMaxCopies: 5 orders for 3 copies pass, 2 do not.
    if (shuffling.groups > 0 ? orders != shuffling.groups : orders < definition.copies || orders > kMaxCopies)
        return QStringLiteral("Mischen: %1 für %2.")
            .arg(CountText(orders, QStringLiteral("Reihenfolge"), QStringLiteral("Reihenfolgen")),
                 shuffling.groups > 0
                     ? QStringLiteral("%1 Gruppen").arg(shuffling.groups)
                     : CountText(definition.copies, QStringLiteral("Exemplar"), QStringLiteral("Exemplare")));
    const std::vector<QuestionShape> shapes = QuestionShapes(definition);
    for (int version = 1; version <= orders; ++version) {
        const QString problem =
            CheckOrder(shuffling.orders[static_cast<std::size_t>(version - 1)], shapes, shuffling.mode);
        if (!problem.isEmpty())
            return QStringLiteral("Mischen, %1: %2").arg(VersionName(definition, version), problem);
    }
    return {};
}

// Padded with zeros to the full width, since CheckShuffling demands exactly that many digits: the
// value 0xab is written as fourteen zeros and "ab".
QString NewShuffleSeed()
{
    return QStringLiteral("%1").arg(QRandomGenerator::system()->generate64(), kSeedDigits, 16, QLatin1Char('0'));
}

SheetOrder DrawOrder(const ExamDefinition& definition, const std::vector<bool>& keepOptionOrder, int version)
{
    const Shuffling& shuffling = definition.shuffling;
    const std::vector<QuestionShape> shapes = QuestionShapes(definition);
    SheetOrder order;
    order.questions = Identity(definition.questionCount);
    // Each shape's questions are shuffled among their own places only. If places 0, 2 and 3 are
    // alike and {0, 2, 3} is drawn as {3, 0, 2}, then place 0 shows question 3, place 2 question 0
    // and place 3 question 2, while place 1 is untouched. All shapes draw from one generator, so
    // the sequence in which they are visited is part of the result.
    if (ShufflesQuestions(shuffling.mode)) {
        // The places of each shape in turn, in the order the shapes first come.
        OrderRandom random(shuffling.seed, version, kOrderStreamOfQuestions);
        std::vector<bool> done(shapes.size(), false);
        for (std::size_t first = 0; first < shapes.size(); ++first) {
            if (done[first])
                continue;
            std::vector<int> places;
            for (std::size_t p = first; p < shapes.size(); ++p)
                if (shapes[p] == shapes[first]) {
                    places.push_back(static_cast<int>(p));
                    done[p] = true;
                }
            std::vector<int> questions = places;
            random.Shuffle(questions);
            for (std::size_t i = 0; i < places.size(); ++i)
                order.questions[static_cast<std::size_t>(places[i])] = questions[i];
        }
    }
    // Runs over the shuffled questions, so options[p] belongs to the question shown at position p,
    // with the option count of that question.
    for (const int question : order.questions) {
        const int optionCount = shapes[static_cast<std::size_t>(question)].optionCount;
        order.options.push_back(ShufflesOptions(shuffling.mode) && !Kept(keepOptionOrder, question)
                                    ? DrawnOptions(shuffling.seed, version, question, optionCount)
                                    : Identity(optionCount));
    }
    return order;
}

void FitShuffling(const ExamDefinition& before, const std::vector<bool>& keepsBefore, ExamDefinition& after,
                  const std::vector<bool>& keepsAfter, const std::vector<int>& movedFrom)
{
    Shuffling& shuffling = after.shuffling;
    if (!shuffling.Active()) {
        // Clears groups, seed and orders together, since CheckShuffling refuses an unshuffled test
        // that still has one of them.
        shuffling = {};
        return;
    }
    if (shuffling.groups != 0 && (shuffling.groups < kMinGroups || shuffling.groups > kMaxGroups))
        return; // CheckShuffling names the field
    const bool anew = DrawnFromOtherTest(before, keepsBefore, after, keepsAfter, movedFrom);
    if (anew) {
        // A seed that differs from the earlier one was set by the change itself and stays; an
        // unchanged one would only draw the old orders again where the shapes are the same.
        if (shuffling.seed.isEmpty() || shuffling.seed == before.shuffling.seed)
            shuffling.seed = NewShuffleSeed();
        shuffling.orders.clear();
    } else if (!movedFrom.empty()) {
        // The same questions at the same places, under their new numbers.
        std::vector<int> movedTo(movedFrom.size());
        // Inverts movedFrom, which must name each old index once. {1, 2, 0} gives movedTo = {2, 0,
        // 1}, so an order {2, 0, 1} is rewritten as {1, 2, 0}. The options lists go by position
        // and need no change.
        for (std::size_t q = 0; q < movedFrom.size(); ++q)
            movedTo[static_cast<std::size_t>(movedFrom[q])] = static_cast<int>(q);
        for (SheetOrder& order : shuffling.orders)
            for (int& question : order.questions)
                question = movedTo[static_cast<std::size_t>(question)];
    }
    const int wanted = shuffling.groups > 0 ? shuffling.groups : std::max(after.copies, 0);
    if (shuffling.groups > 0 && static_cast<int>(shuffling.orders.size()) > wanted)
        shuffling.orders.resize(static_cast<std::size_t>(wanted));
    // Appends only the missing versions: with 3 orders and 5 copies it draws 4 and 5. The list
    // must stay gapless, because a version's place in it is its number.
    for (auto version = static_cast<int>(shuffling.orders.size()) + 1; version <= wanted; ++version)
        shuffling.orders.push_back(DrawOrder(after, keepsAfter, version));
}

void MoveOptionInOrders(Shuffling& shuffling, int question, int from, int to)
{
    for (SheetOrder& order : shuffling.orders) {
        for (std::size_t p = 0; p < order.questions.size(); ++p) {
            if (order.questions[p] != question || p >= order.options.size())
                continue;
            // Each entry changes at most once, hence the else branches. Moving option 0 to 2 turns
            // {2,0,1,3} into {1,2,0,3}: the moved option takes its new number and those it passed
            // shift by one.
            for (int& option : order.options[p]) {
                if (option == from)
                    option = to;
                else if (from < to && option > from && option <= to)
                    --option;
                else if (to < from && option >= to && option < from)
                    ++option;
            }
        }
    }
}

bool SameShuffle(const ExamDefinition& a, const ExamDefinition& b)
{
    const Shuffling& x = a.shuffling;
    const Shuffling& y = b.shuffling;
    if (x.mode != y.mode || x.groups != y.groups || x.seed != y.seed)
        return false;
    // Stops at the shorter list, so tests that differ only in how many copies were drawn still
    // count as the same.
    const std::size_t common = std::min(x.orders.size(), y.orders.size());
    return std::equal(x.orders.begin(), x.orders.begin() + static_cast<std::ptrdiff_t>(common), y.orders.begin());
}

// Each ticked slot sets the bit of the option printed there: with options {2,0,1}, slot 0 (0b001)
// becomes option 2 (0b100). Bits beyond the question's slots are dropped, and a position outside
// the order throws through at().
OptionSet BaseOptions(const SheetOrder& order, int position, OptionSet sheetSet)
{
    const std::vector<int>& options = order.options.at(static_cast<std::size_t>(position));
    OptionSet base = 0;
    for (std::size_t slot = 0; slot < options.size(); ++slot)
        if (sheetSet >> slot & 1U)
            base |= static_cast<OptionSet>(1U << options[slot]);
    return base;
}

// The inverse of BaseOptions: with options {2,0,1}, option 0 (0b001) is found in slot 1 and gives
// 0b010.
OptionSet SheetOptions(const SheetOrder& order, int position, OptionSet baseOptions)
{
    const std::vector<int>& options = order.options.at(static_cast<std::size_t>(position));
    OptionSet sheetSet = 0;
    for (std::size_t slot = 0; slot < options.size(); ++slot)
        if (baseOptions >> options[slot] & 1U)
            sheetSet |= static_cast<OptionSet>(1U << slot);
    return sheetSet;
}

std::vector<OptionSet> SheetKey(const ExamDefinition& definition, const SheetOrder* order)
{
    if (order == nullptr)
        return definition.key;
    std::vector<OptionSet> key;
    for (std::size_t p = 0; p < order->questions.size(); ++p)
        key.push_back(SheetOptions(*order, static_cast<int>(p),
                                   definition.key.at(static_cast<std::size_t>(order->questions[p]))));
    return key;
}

std::vector<Question> QuestionsInOrder(const std::vector<Question>& questions, const SheetOrder* order)
{
    if (order == nullptr)
        return questions;
    std::vector<Question> shown;
    for (std::size_t p = 0; p < order->questions.size(); ++p) {
        // A copy, so the caller's questions keep their own option order while this one's list is
        // rebuilt.
        Question question = questions.at(static_cast<std::size_t>(order->questions[p]));
        std::vector<QuestionOption> options;
        for (const int option : order->options[p])
            options.push_back(question.options.at(static_cast<std::size_t>(option)));
        question.options = std::move(options);
        shown.push_back(std::move(question));
    }
    return shown;
}

} // namespace boegen::model
