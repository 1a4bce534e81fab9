/*
 * Checks how the copies of a test are shuffled: orders are drawn from a seed, stored, validated,
 * refitted when the test changes, and tied to printed sheets by fingerprint and QR payload. Many
 * of the tests start from Shuffled or MixedShapes, which set up a definition and let FitShuffling
 * fill in its orders. In a SheetOrder, questions[p] is the test's question at sheet position p,
 * and options[p][s] is the test's option in slot s, both counted from 0. Copies and groups count
 * from 1, so copy 1 without groups uses orders[0].
 */
#include "model/layout_fingerprint.h"
#include "model/qr_payload.h"
#include "model/shuffling.h"

#include <gtest/gtest.h>

#include <set>

namespace boegen::model {
namespace {

// With groups at 0 each copy gets its own order; with groups set, the copies share one order per
// group.
ExamDefinition Shuffled(ShuffleMode mode, int questions = 20, int options = 4, int copies = 6, int groups = 0)
{
    ExamDefinition definition = NewExamDefinition(QStringLiteral("Bio"), questions, options, AnswerMode::OneRight);
    definition.copies = copies;
    // The right option moves on by one from question to question: with 4 options, q = 5 gives 1U
    // << 1, option B. Keys that differ make a wrongly mapped question or option visible.
    for (int q = 0; q < questions; ++q)
        definition.key[static_cast<std::size_t>(q)] = static_cast<OptionSet>(1U << (q % options));
    definition.shuffling.mode = mode;
    definition.shuffling.groups = groups;
    // The empty definition stands for the state before the change, so there is no earlier shuffle
    // to keep and seed and orders are drawn fresh.
    FitShuffling(ExamDefinition{}, {}, definition, {});
    return definition;
}

// A test of three shapes mixed: 3 options, 5 options, 4 options with several right.
ExamDefinition MixedShapes(ShuffleMode mode)
{
    // One question with two options is only a start; SetQuestionShapes brings the 18 real shapes.
    ExamDefinition definition = NewExamDefinition(QStringLiteral("Chemie"), 1, 2, AnswerMode::OneRight);
    std::vector<QuestionShape> shapes;
    // Six questions of each shape, interleaved: 0, 3, 6 … have three options. A shuffle that
    // ignored shapes would soon put a question where its boxes do not fit.
    for (int q = 0; q < 18; ++q)
        shapes.push_back(q % 3 == 0       ? QuestionShape{3, AnswerMode::OneRight}
                             : q % 3 == 1 ? QuestionShape{5, AnswerMode::OneRight}
                                          : QuestionShape{4, AnswerMode::SeveralRight});
    SetQuestionShapes(definition, shapes);
    // Key and grades must match the 18 questions or CheckDefinition would complain. Option A alone
    // is a valid key for every shape, also where several may be right.
    definition.key.assign(18, 0b1);
    definition.grades = DefaultGrades(18);
    definition.copies = 4;
    definition.shuffling.mode = mode;
    FitShuffling(ExamDefinition{}, {}, definition, {});
    return definition;
}

TEST(Shuffling, EveryModeDrawsValidOrdersThatMoveOnlyWhatItShuffles)
{
    // ShuffleMode::None is left out, since it has no orders to look at.
    for (const ShuffleMode mode : {ShuffleMode::Questions, ShuffleMode::Options, ShuffleMode::Both}) {
        SCOPED_TRACE(ShuffleModeName(mode).toStdString());
        for (const ExamDefinition& definition : {Shuffled(mode), MixedShapes(mode)}) {
            EXPECT_EQ(CheckDefinition(definition), QString());
            // No groups are set here, so there is one order per copy.
            ASSERT_EQ(static_cast<int>(definition.shuffling.orders.size()), definition.copies);
            // Gathered over all copies, because a single draw may well leave a question or an
            // option where it was.
            bool questionsMoved = false;
            bool optionsMoved = false;
            const std::vector<QuestionShape> shapes = QuestionShapes(definition);
            for (const SheetOrder& order : definition.shuffling.orders) {
                for (int p = 0; p < definition.questionCount; ++p) {
                    const int question = order.questions[static_cast<std::size_t>(p)];
                    // The sheet keeps its boxes: a question moves among its own shape.
                    EXPECT_EQ(shapes[static_cast<std::size_t>(question)], shapes[static_cast<std::size_t>(p)]);
                    questionsMoved = questionsMoved || question != p;
                    const std::vector<int>& options = order.options[static_cast<std::size_t>(p)];
                    for (std::size_t s = 0; s < options.size(); ++s)
                        optionsMoved = optionsMoved || options[s] != static_cast<int>(s);
                }
            }
            // Works in both directions: mode Options must not move a single question in any copy,
            // while the other two modes must move at least one somewhere.
            EXPECT_EQ(questionsMoved, mode != ShuffleMode::Options);
            // The same for options, which mode Questions must leave in place everywhere.
            EXPECT_EQ(optionsMoved, mode != ShuffleMode::Questions);
        }
    }
}

TEST(Shuffling, CopiesGetTheirOwnOrdersDrawnTheSameFromTheSameSeed)
{
    const ExamDefinition definition = Shuffled(ShuffleMode::Both);
    std::set<QString> texts;
    for (const SheetOrder& order : definition.shuffling.orders)
        texts.insert(OrderText(order));
    // The set drops duplicates, so equal sizes mean that no two copies share an order.
    EXPECT_EQ(texts.size(), definition.shuffling.orders.size());
    // Drawing again from the stored seed must give the stored orders; version 1 belongs to
    // orders[0]. The empty vector marks no question as keeping its options.
    for (int version = 1; version <= definition.copies; ++version)
        EXPECT_EQ(DrawOrder(definition, {}, version),
                  definition.shuffling.orders[static_cast<std::size_t>(version - 1)]);
    // Only the seed differs from here on, so a different order for copy 1 can come from nothing
    // else.
    ExamDefinition reseeded = definition;
    reseeded.shuffling.seed = QStringLiteral("0123456789abcdef");
    EXPECT_NE(DrawOrder(reseeded, {}, 1), definition.shuffling.orders[0]);
}

TEST(Shuffling, AQuestionMarkedKeepsItsOptionsInEveryCopy)
{
    ExamDefinition definition = Shuffled(ShuffleMode::Both);
    // Indexed by the question's place in the test, not by its position on a sheet.
    std::vector<bool> keeps(20, false);
    keeps[7] = true;
    for (int version = 1; version <= definition.copies; ++version) {
        const SheetOrder order = DrawOrder(definition, keeps, version);
        for (std::size_t p = 0; p < order.questions.size(); ++p) {
            // The questions are shuffled too, so question 7 has to be looked for in each copy; its
            // options must be in their original order wherever it landed.
            if (order.questions[p] == 7) {
                EXPECT_EQ(order.options[p], (std::vector<int>{0, 1, 2, 3}));
            }
        }
    }
}

TEST(Shuffling, OrderTextsReadBackAndMalformedOnesAreRefused)
{
    // Twelve questions and ten options bring two-digit question numbers and the letters up to J
    // into the texts.
    const ExamDefinition definition = Shuffled(ShuffleMode::Both, 12, 10);
    for (const SheetOrder& order : definition.shuffling.orders)
        EXPECT_EQ(ParseOrderText(OrderText(order)), order);
    // Numbers and letters count from 1 and A: question index 2 is written as 3, and its options 1,
    // 0, 3, 2 as BADC.
    EXPECT_EQ(OrderText({{2, 0}, {{1, 0, 3, 2}, {0, 1}}}), QStringLiteral("3:BADC 1:AB"));
    // Each text has one flaw, such as a doubled or leading space, question 0, a single option,
    // small letters or a wrong separator. Reading is strict: none of them is repaired.
    for (const char* text : {"", "3:BADC  1:AB", "0:AB", "3:A", "3:BADCK", "3:badc", "3;BADC", "1000:AB", " 1:AB"})
        EXPECT_EQ(ParseOrderText(QString::fromUtf8(text)), std::nullopt) << text;
}

TEST(Shuffling, CheckNamesWhatAStoredShuffleBreaks)
{
    // Two copies in mode Questions, so every option list is in its original order; the case that
    // swaps two options relies on that.
    const ExamDefinition good = Shuffled(ShuffleMode::Questions, 6, 3, 2);
    struct Case {
        const char* name;
        std::function<void(ExamDefinition&)> change;
        const char* named;
    };
    // Each change breaks one rule in a fresh copy of the good definition, and the message must
    // contain the words given. Removing one of two orders, for example, must report 1 order for 2
    // copies, and a fault in orders[1] must name copy 2.
    const Case cases[] = {
        {"orders_without_mode", [](ExamDefinition& d) { d.shuffling.mode = ShuffleMode::None; }, "ungemischter"},
        {"bad_seed", [](ExamDefinition& d) { d.shuffling.seed = QStringLiteral("xyz"); }, "Startwert"},
        {"five_groups", [](ExamDefinition& d) { d.shuffling.groups = 5; }, "Gruppen"},
        {"order_missing", [](ExamDefinition& d) { d.shuffling.orders.pop_back(); },
         "Mischen: 1 Reihenfolge für 2 Exemplare."},
        {"question_twice",
         [](ExamDefinition& d) { d.shuffling.orders[1].questions[0] = d.shuffling.orders[1].questions[1]; },
         "Exemplar 2"},
        {"options_moved_though_only_questions",
         [](ExamDefinition& d) { std::swap(d.shuffling.orders[0].options[2][0], d.shuffling.orders[0].options[2][1]); },
         "nur die Fragen"},
        {"option_missing", [](ExamDefinition& d) { d.shuffling.orders[0].options[1].pop_back(); }, "Antworten genau"},
    };
    EXPECT_EQ(CheckShuffling(good), QString());
    for (const Case& c : cases) {
        ExamDefinition broken = good;
        c.change(broken);
        // Asked through CheckDefinition, so a broken shuffle must show in the check of the whole
        // test and not just in CheckShuffling.
        const QString problem = CheckDefinition(broken);
        EXPECT_TRUE(problem.contains(QString::fromUtf8(c.named))) << c.name << ": " << problem.toStdString();
    }
    // A question of another shape in a slot of its own shape's place.
    ExamDefinition mixed = MixedShapes(ShuffleMode::Questions);
    // Positions 0 and 1 belong to shapes with 3 and 5 options. After the swap each question still
    // occurs once, so it is the shape rule that has to catch this.
    std::swap(mixed.shuffling.orders[0].questions[0], mixed.shuffling.orders[0].questions[1]);
    EXPECT_TRUE(CheckDefinition(mixed).contains(QStringLiteral("anderen Antwortmöglichkeiten")));
}

TEST(Shuffling, FittingKeepsWhatAChangeDidNotTouchAndShufflesAnewOtherwise)
{
    const ExamDefinition before = Shuffled(ShuffleMode::Both);
    const std::vector<bool> keeps(20, false);
    // Applies a change to a copy of before, fits the shuffle to it and returns the result. Every
    // result must pass CheckDefinition, so a change has to keep key and grades in step itself.
    const auto fitted = [&](const std::function<void(ExamDefinition&)>& change, const std::vector<bool>& keepsAfter) {
        ExamDefinition after = before;
        change(after);
        FitShuffling(before, keeps, after, keepsAfter);
        EXPECT_EQ(CheckDefinition(after), QString());
        return after;
    };
    // A title or key change keeps every order.
    EXPECT_EQ(fitted([](ExamDefinition& d) { d.title = QStringLiteral("Neu"); }, keeps).shuffling, before.shuffling);
    // More copies: the orders drawn stay, the new copies get theirs from the seed.
    const ExamDefinition more = fitted([](ExamDefinition& d) { d.copies = 9; }, keeps);
    // The seed must stay, or the copies added later would not belong to the same shuffle as those
    // already drawn.
    EXPECT_EQ(more.shuffling.seed, before.shuffling.seed);
    // Must hold before the comparison below, which reads as many orders from more as before has.
    ASSERT_EQ(more.shuffling.orders.size(), 9U);
    EXPECT_TRUE(
        std::equal(before.shuffling.orders.begin(), before.shuffling.orders.end(), more.shuffling.orders.begin()));
    // Fewer copies keep the orders of the others, for when they come back.
    EXPECT_EQ(fitted([](ExamDefinition& d) { d.copies = 2; }, keeps).shuffling, before.shuffling);
    // A different number of orders, 6 against 9, does not make it another shuffle.
    EXPECT_TRUE(SameShuffle(before, more));
    // Questions, mode, groups or "Antworten nicht mischen" changed: a new shuffle.
    std::vector<bool> oneKept = keeps;
    // Marks one question as keeping its options; the definition itself stays as it is, so this
    // flag alone must cause the new shuffle.
    oneKept[3] = true;
    const std::pair<const char*, ExamDefinition> anew[] = {
        {"questions",
         fitted(
             [](ExamDefinition& d) {
                 // The new question needs its key entry and fitting grades as well, or the check
                 // inside fitted would fail.
                 d.questionCount = 21;
                 d.key.push_back(1);
                 d.grades = DefaultGrades(21);
             },
             std::vector<bool>(21, false))},
        {"mode", fitted([](ExamDefinition& d) { d.shuffling.mode = ShuffleMode::Questions; }, keeps)},
        {"groups", fitted([](ExamDefinition& d) { d.shuffling.groups = 2; }, keeps)},
        {"kept_options", fitted([](ExamDefinition&) {}, oneKept)},
    };
    for (const auto& [name, after] : anew) {
        // Seed, SameShuffle and fingerprint must agree that this is a new shuffle. The fingerprint
        // matters for paper: by it, sheets printed with the old orders can be told from the new
        // ones.
        EXPECT_NE(after.shuffling.seed, before.shuffling.seed) << name;
        EXPECT_FALSE(SameShuffle(before, after)) << name;
        EXPECT_NE(LayoutFingerprint(after, SheetLayout::NumberedCopy),
                  LayoutFingerprint(before, SheetLayout::NumberedCopy))
            << name;
    }
    // No longer shuffled: nothing kept.
    EXPECT_EQ(fitted([](ExamDefinition& d) { d.shuffling.mode = ShuffleMode::None; }, keeps).shuffling, Shuffling{});
}

TEST(Shuffling, AMovedQuestionKeepsEveryCopyShowingTheSameQuestions)
{
    const ExamDefinition before = Shuffled(ShuffleMode::Both, 8, 4, 3);
    std::vector<Question> questions;
    for (int q = 0; q < 8; ++q) {
        Question question = BareQuestion(4, AnswerMode::OneRight, before.key[static_cast<std::size_t>(q)]);
        // A text of its own for each question, so that comparing the questions shown reveals a
        // wrong one even where shapes and keys are equal.
        question.text = QStringLiteral("Frage %1").arg(q + 1);
        questions.push_back(question);
    }
    // Question 2 (index 1) moved to the end.
    std::vector<int> movedFrom = {0, 2, 3, 4, 5, 6, 7, 1};
    std::vector<Question> moved;
    ExamDefinition after = before;
    // movedFrom maps new index to old: movedFrom[7] = 1 takes the old second question to the end,
    // and movedFrom[1] = 2 moves the third up. Texts and key follow the same map.
    for (std::size_t q = 0; q < movedFrom.size(); ++q) {
        moved.push_back(questions[static_cast<std::size_t>(movedFrom[q])]);
        after.key[q] = before.key[static_cast<std::size_t>(movedFrom[q])];
    }
    FitShuffling(before, {}, after, {}, movedFrom);
    // The orders are to be renumbered, not drawn anew, so the seed stays.
    EXPECT_EQ(after.shuffling.seed, before.shuffling.seed);
    for (int copy = 1; copy <= 3; ++copy) {
        // Compares what a copy shows, not the raw numbers, which do change: a position that held
        // question 1 must now hold 7 to show the same text.
        EXPECT_EQ(QuestionsInOrder(moved, OrderOfCopy(after, copy)),
                  QuestionsInOrder(questions, OrderOfCopy(before, copy)));
        // Paper already printed must still be graded by the same key, position by position.
        EXPECT_EQ(SheetKey(after, OrderOfCopy(after, copy)), SheetKey(before, OrderOfCopy(before, copy)));
    }
}

TEST(Shuffling, AMovedOptionKeepsEveryCopyShowingTheSameOptions)
{
    ExamDefinition definition = Shuffled(ShuffleMode::Both, 5, 5, 3);
    std::vector<Question> questions;
    for (int q = 0; q < 5; ++q) {
        Question question = BareQuestion(5, AnswerMode::OneRight, definition.key[static_cast<std::size_t>(q)]);
        // Question and option are both in the text, so each of the 25 options can be told apart.
        for (int o = 0; o < 5; ++o)
            question.options[static_cast<std::size_t>(o)].text = QStringLiteral("Antwort %1.%2").arg(q).arg(o);
        questions.push_back(question);
    }
    // Recorded before the first move. Both moves are compared with this same state, so an error
    // left by the first would still show after the second.
    std::vector<std::vector<Question>> shown;
    for (int copy = 1; copy <= 3; ++copy)
        shown.push_back(QuestionsInOrder(questions, OrderOfCopy(definition, copy)));
    // One move down and one up, the second on top of the first: 0 1 2 3 4 becomes 0 2 3 4 1 and
    // then 4 0 2 3 1.
    for (const auto& [from, to] : {std::pair{1, 4}, std::pair{3, 0}}) {
        std::vector<QuestionOption>& options = questions[2].options;
        // A copy, because erase destroys the element.
        const QuestionOption moved = options[static_cast<std::size_t>(from)];
        // Erasing comes first, so to is the index in the finished list; for 1 to 4 the insertion
        // is at the end of the four options left.
        options.erase(options.begin() + from);
        options.insert(options.begin() + to, moved);
        MoveOptionInOrders(definition.shuffling, 2, from, to);
        EXPECT_EQ(CheckShuffling(definition), QString());
        for (int copy = 1; copy <= 3; ++copy)
            EXPECT_EQ(QuestionsInOrder(questions, OrderOfCopy(definition, copy)),
                      shown[static_cast<std::size_t>(copy - 1)]);
    }
}

TEST(Shuffling, TheCopysKeyIsWhatItsPaperShowsAsRight)
{
    for (const ExamDefinition& definition : {Shuffled(ShuffleMode::Both), MixedShapes(ShuffleMode::Both)}) {
        std::vector<Question> questions;
        // OptionCountOf and ModeOf count questions from 1, the key from 0.
        for (int q = 1; q <= definition.questionCount; ++q)
            questions.push_back(BareQuestion(definition.OptionCountOf(q), definition.ModeOf(q),
                                             definition.key[static_cast<std::size_t>(q - 1)]));
        for (int copy = 1; copy <= definition.copies; ++copy) {
            const SheetOrder* order = OrderOfCopy(definition, copy);
            // Stops here on null, since the order is dereferenced further down.
            ASSERT_NE(order, nullptr);
            // The right options are reached in two ways, through the questions as shown and
            // through the key alone; both must agree at every position.
            const std::vector<Question> shown = QuestionsInOrder(questions, order);
            const std::vector<OptionSet> key = SheetKey(definition, order);
            for (int p = 0; p < definition.questionCount; ++p) {
                EXPECT_EQ(key[static_cast<std::size_t>(p)], shown[static_cast<std::size_t>(p)].RightOptions());
                // Every set of ticks maps back to what it means in the test.
                const int z = definition.OptionCountOf(p + 1);
                // Starts at 0, so a question left blank is covered too.
                for (OptionSet ticks = 0; ticks <= AllOptions(z); ++ticks) {
                    const OptionSet base = BaseOptions(*order, p, ticks);
                    // There and back must give the same ticks, so no tick is lost or doubled on
                    // the way.
                    EXPECT_EQ(SheetOptions(*order, p, base), ticks);
                    // Checks each slot by itself: with options 1, 0, 3, 2 a tick in slot 0
                    // (0b0001) must become option 1 of the test (0b0010). A round trip alone would
                    // also pass if nothing were mapped.
                    for (int s = 0; s < z; ++s)
                        EXPECT_EQ(
                            (ticks >> s & 1U) != 0,
                            (base >> order->options[static_cast<std::size_t>(p)][static_cast<std::size_t>(s)] & 1U)
                                != 0);
                }
            }
        }
    }
    const ExamDefinition plain = NewExamDefinition(QStringLiteral("Bio"), 3, 4, AnswerMode::OneRight);
    // A test without a shuffle has no order. SheetKey accepts that null and gives the key as it
    // stands.
    EXPECT_EQ(OrderOfCopy(plain, 1), nullptr);
    EXPECT_EQ(SheetKey(plain, nullptr), plain.key);
}

TEST(Shuffling, GroupsNameCopiesAndMasterPupils)
{
    const ExamDefinition definition = Shuffled(ShuffleMode::Both, 20, 4, 7, 3);
    // Three orders for seven copies: with groups, the orders are stored per group.
    ASSERT_EQ(definition.shuffling.orders.size(), 3U);
    // The groups take turns: copy 4 is (4 - 1) % 3 + 1 = 1, group A again.
    const int groupsOfCopies[] = {1, 2, 3, 1, 2, 3, 1};
    for (int copy = 1; copy <= 7; ++copy) {
        EXPECT_EQ(GroupOfCopy(definition, copy), groupsOfCopies[copy - 1]);
        EXPECT_EQ(OrderOfCopy(definition, copy), OrderOfGroup(definition, groupsOfCopies[copy - 1]));
    }
    EXPECT_EQ(GroupLetter(2), QStringLiteral("B"));
    // For pupils graded from a master, the thousands give the group: 2999 / 1000 = 2. Group 0
    // means that the test has no such group.
    EXPECT_EQ(GroupOfMasterPupil(definition, 1001), 1);
    EXPECT_EQ(GroupOfMasterPupil(definition, 2999), 2);
    EXPECT_EQ(GroupOfMasterPupil(definition, 3001), 3);
    EXPECT_EQ(GroupOfMasterPupil(definition, 4001), 0); // no group D
    // Each group's range runs from 001 to 999 within its thousand.
    EXPECT_EQ(FirstCopyOfGroup(2), 2001);
    EXPECT_EQ(LastCopyOfGroup(2), 2999);
    // A second scan made a pupil of its own shows the order of the sheet it came from.
    const std::map<int, int> cameFrom = {{2003, 5}, {2004, 3002}};
    // The map leads from a pupil to the sheet's origin, either a copy (5) or another master pupil
    // (3002). So 2004 gets the order of group 3 although its own number says 2; 2005 is not in the
    // map and goes by its number.
    EXPECT_EQ(OrderOfPupil(definition, 2003, cameFrom), OrderOfCopy(definition, 5));
    EXPECT_EQ(OrderOfPupil(definition, 2004, cameFrom), OrderOfGroup(definition, 3));
    EXPECT_EQ(OrderOfPupil(definition, 2005, cameFrom), OrderOfGroup(definition, 2));
    EXPECT_EQ(GroupOfPupil(definition, 2003, cameFrom), 2);
}

TEST(Shuffling, TheFingerprintNamesTheShuffleAndAGroupsMasterNeedsItsGroup)
{
    const ExamDefinition plain = NewExamDefinition(QStringLiteral("Bio"), 20, 4, AnswerMode::OneRight);
    // Copied from plain to keep the same test id, so the mismatches below come from the shuffle
    // and not from another test.
    ExamDefinition shuffled = plain;
    shuffled.copies = 6;
    shuffled.shuffling.mode = ShuffleMode::Both;
    shuffled.shuffling.groups = 2;
    FitShuffling(plain, {}, shuffled, {});
    // Numbered copies and masters are different layouts, each checked against its own fingerprint.
    const QString fingerprint = LayoutFingerprint(shuffled, SheetLayout::NumberedCopy);
    const QString master = LayoutFingerprint(shuffled, SheetLayout::MasterGridOnEveryPage);
    EXPECT_NE(fingerprint, LayoutFingerprint(plain, SheetLayout::NumberedCopy));
    const QString& id = shuffled.testId;
    struct Case {
        QrPayload payload;
        ForeignPage kind;
    };
    // The payload holds test id, copy number (0 on a master), a further number, the master flag,
    // the fingerprint and the group. With two groups the copies alternate, so copy 3 is in A and
    // copy 4 in B. A master has no copy number to derive a group from, so its group must be named
    // and exist: 0 and 3 are refused.
    const Case cases[] = {
        {{id, 3, 1, false, fingerprint, 1}, ForeignPage::None},
        {{id, 4, 1, false, fingerprint, 2}, ForeignPage::None},
        {{id, 4, 1, false, fingerprint, 1}, ForeignPage::OtherVersion}, // copy 4 is of group B
        {{id, 4, 1, false, fingerprint, 0}, ForeignPage::OtherVersion},
        {{id, 0, 1, true, master, 2}, ForeignPage::None},
        {{id, 0, 1, true, master, 0}, ForeignPage::GroupNotInTest},
        {{id, 0, 1, true, master, 3}, ForeignPage::GroupNotInTest},
        {{id, 0, 1, true, LayoutFingerprint(plain, SheetLayout::MasterGridOnEveryPage), 1}, ForeignPage::OtherVersion},
        {{id, 3, 1, false, {}, 0}, ForeignPage::OtherVersion},           // first format: printed before any shuffle
        {{id, 7, 1, false, fingerprint, 1}, ForeignPage::CopyNotInTest}, // a copy whose order the file lacks
        {{QStringLiteral("0000000000000001"), 3, 1, false, fingerprint, 1}, ForeignPage::OtherTest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QrPayloadText(c.payload).toStdString());
        // Kind and reason must agree: there is a reason to show exactly when the sheet is refused.
        EXPECT_EQ(ForeignPageKind(c.payload, shuffled), c.kind);
        EXPECT_EQ(ForeignPageReason(c.payload, shuffled).isEmpty(), c.kind == ForeignPage::None);
    }
    EXPECT_TRUE(ForeignPageReason({id, 0, 1, true, master, 0}, shuffled).contains(QStringLiteral("Gruppe A")));
    // The reverse case: the fingerprint fits, but a test without groups must refuse a master that
    // names one.
    EXPECT_EQ(ForeignPageKind(
                  {plain.testId, 0, 1, true, LayoutFingerprint(plain, SheetLayout::MasterGridOnEveryPage), 1}, plain),
              ForeignPage::GroupNotInTest);
}

TEST(GroupPayload, ReadsBackAndKeepsTheOlderFormats)
{
    const QrPayload master{QStringLiteral("3f9a2c71d4e8b605"), 0, 1, true, QStringLiteral("5c0d2e17"), 2};
    // A master writes V in place of its copy number 0, and group 2 becomes the letter B at the
    // end.
    EXPECT_EQ(QrPayloadText(master), QStringLiteral("BOGEN3;3f9a2c71d4e8b605;V;1;5c0d2e17;B"));
    EXPECT_EQ(ParseQrPayload(QrPayloadText(master)), master);
    const QrPayload copy{QStringLiteral("3f9a2c71d4e8b605"), 12, 2, false, QStringLiteral("5c0d2e17"), 4};
    EXPECT_EQ(QrPayloadText(copy), QStringLiteral("BOGEN3;3f9a2c71d4e8b605;12;2;5c0d2e17;D"));
    EXPECT_EQ(ParseQrPayload(QrPayloadText(copy)), copy);
    // The older format has no group field and reads as group 0.
    EXPECT_EQ(ParseQrPayload(QStringLiteral("BOGEN2;3f9a2c71d4e8b605;V;1;5c0d2e17"))->group, 0);
    // The group must be one capital letter up to D. The field belongs to BOGEN3 alone: BOGEN2 with
    // a group is refused, and so is BOGEN3 with a field too few.
    for (const char* text : {"BOGEN3;3f9a2c71d4e8b605;V;1;5c0d2e17;E", "BOGEN3;3f9a2c71d4e8b605;V;1;5c0d2e17;b",
                             "BOGEN3;3f9a2c71d4e8b605;V;1;5c0d2e17;", "BOGEN3;3f9a2c71d4e8b605;V;1;5c0d2e17;AB",
                             "BOGEN2;3f9a2c71d4e8b605;V;1;5c0d2e17;A", "BOGEN3;3f9a2c71d4e8b605;V;1;A"})
        EXPECT_EQ(ParseQrPayload(QString::fromUtf8(text)), std::nullopt) << text;
}

} // namespace
} // namespace boegen::model
