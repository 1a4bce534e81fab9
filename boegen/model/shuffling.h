#pragma once
// Shuffled tests: which order each printed version shows, how the orders
// are drawn, and how a copy's answers and key map to the test as written
// (the "base" test the teacher wrote, which the key grid shows and every
// result is graded by).
//
// A question moves only among questions of its own shape (number of options
// and answer mode), so the answer sheet of every copy has the same boxes at
// the same places: one layout for the reader, the review and the scan maker,
// and a test of alike questions (the common case) is shuffled freely.

#include "exam_definition.h"
#include "question.h"
#include "sheet_order.h"

#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace boegen::model {

// The file's and the command line's names: "nein", "fragen", "antworten", "beides".
QString ShuffleModeName(ShuffleMode mode);
std::optional<ShuffleMode> ShuffleModeNamed(const QString& name);
// As the window and the outputs say it: "Fragen und Antworten gemischt".
QString ShuffleModeText(ShuffleMode mode);

// Whether the mode mixes each question's options: only then does
// "Antworten nicht mischen" change what is printed.
bool ShufflesOptions(ShuffleMode mode);

// "A" for group 1; the empty text for 0.
QString GroupLetter(int group);

// Orders a test must have: its groups, or one per numbered copy; 0 while
// not shuffled.
int VersionCount(const ExamDefinition& definition);
// The group of numbered copy `copy` (from 1; 1 = A), 0 without groups.
int GroupOfCopy(const ExamDefinition& definition, int copy);
// The order numbered copy `copy` shows, or nothing: the test as written.
const SheetOrder* OrderOfCopy(const ExamDefinition& definition, int copy);
// The order the master of group `group` (from 1) shows, or nothing (no
// groups: a master shows the test as written).
const SheetOrder* OrderOfGroup(const ExamDefinition& definition, int group);

// Pupils beyond the numbered copies (copy numbers from 1001): the masters
// of group g count from 1000·g + 1 (group A from 1001, B from 2001, …), so
// a pupil's number says the group; without groups every master pupil is
// counted from 1001 as always.
inline constexpr int kGroupCopySpan = 1000;
int FirstCopyOfGroup(int group); // 1001 for A and for no group
int LastCopyOfGroup(int group);  // 1999 for A, 9999 for no group
int GroupOfMasterPupil(const ExamDefinition& definition, int copy);

// The order the sheets of pupil `copy` show: a numbered copy's, a master
// pupil's group's, or that of the sheet a second scan made a pupil of its
// own came from (cameFrom: pupil → the copy it came from). Nothing: the test
// as written.
const SheetOrder* OrderOfPupil(const ExamDefinition& definition, int copy, const std::map<int, int>& cameFrom);
// The group the pupil's sheets carry, 0 for none.
int GroupOfPupil(const ExamDefinition& definition, int copy, const std::map<int, int>& cameFrom);

// The order as the file keeps it, position by position "3:BADC": the
// question of the test (from 1) and its options in the order printed.
QString OrderText(const SheetOrder& order);
// Nothing for a text not of that form (the rules are CheckShuffling's).
std::optional<SheetOrder> ParseOrderText(const QString& text);

// Every rule of the shuffle of a definition whose counts are valid: mode,
// groups, seed, one order per version, each order moving questions only
// among questions of their shape and options within their question, and
// only what the mode shuffles. A German message naming the field, or empty.
QString CheckShuffling(const ExamDefinition& definition);
// The same for one order of these questions under this mode.
QString CheckOrder(const SheetOrder& order, const std::vector<QuestionShape>& shapes, ShuffleMode mode);

// A fresh random seed.
QString NewShuffleSeed();
// The order of version `version` (from 1: the copy, or the group) drawn
// from the definition's seed; keepOptionOrder[q]: question q ("Antworten
// nicht mischen") keeps its options in place. Deterministic.
SheetOrder DrawOrder(const ExamDefinition& definition, const std::vector<bool>& keepOptionOrder, int version);

// Keeps the orders of `after` fitting it once a change was made to
// `before`: what the change did not touch stays as drawn. When the test's
// questions, shapes, "Antworten nicht mischen", the mode or the groups
// changed (or the change set a new seed), every order is drawn anew from a
// new seed (a new shuffle; a seed the change itself set is kept); missing
// orders (more copies) are drawn from the seed; a test no longer shuffled
// keeps none. movedFrom[q]: the index question q had before the change
// (a question moved in the list); empty: none moved. A move keeps every
// version showing the same questions at the same places.
void FitShuffling(const ExamDefinition& before, const std::vector<bool>& keepsBefore, ExamDefinition& after,
                  const std::vector<bool>& keepsAfter, const std::vector<int>& movedFrom = {});

// Option `from` of question `question` (all from 0) moved to place `to`
// in the test: every order keeps showing the same options at the same
// places, under their new letters.
void MoveOptionInOrders(Shuffling& shuffling, int question, int from, int to);

// Whether the two definitions print their shuffled versions alike: the same
// mode, groups and seed, and the same order for every version both have.
bool SameShuffle(const ExamDefinition& a, const ExamDefinition& b);

// What a copy's sheet shows in slot terms and what the test means by it.
// position from 0; sheetSet: boxes of that position (bit s: slot s).
OptionSet BaseOptions(const SheetOrder& order, int position, OptionSet sheetSet);
// A set of the base question's options shown on the sheet at position.
OptionSet SheetOptions(const SheetOrder& order, int position, OptionSet baseOptions);
// The key of the copy's sheet, position by position (nothing: the key).
std::vector<OptionSet> SheetKey(const ExamDefinition& definition, const SheetOrder* order);
// The questions as the copy's paper shows them: in its order, each with its
// options in its order (nothing: as written).
std::vector<Question> QuestionsInOrder(const std::vector<Question>& questions, const SheetOrder* order);

} // namespace boegen::model
