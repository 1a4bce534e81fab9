// The one change pattern of the models: made at once, undone by the
// counterpart, redone by the change, refusals kept off the stack, and a
// step never made in another file than its own.

#include "desktop/file_changes.h"

#include <QUndoStack>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

// A user's file of numbers that refuses a negative one.
struct NumberFile {
    std::vector<int> numbers;
};

using Changes = desktop::FileChanges<NumberFile>;

Changes::Step Append(int number)
{
    return [number](NumberFile& file) {
        if (number < 0)
            throw std::invalid_argument("negative");
        file.numbers.push_back(number);
    };
}

Changes::Step DropLast()
{
    return [](NumberFile& file) { file.numbers.pop_back(); };
}

// A store as a model has one: it tells of each refusal.
struct CountingStore {
    int refused = 0;

    Changes::Store Store()
    {
        return [this](NumberFile& file, const Changes::Step& step) {
            try {
                step(file);
                return true;
            } catch (const std::exception&) {
                ++refused;
                return false;
            }
        };
    }
};

TEST(FileChanges, AStepIsMadeAtOnceUndoneByItsCounterpartAndRedoneByItself)
{
    NumberFile file;
    NumberFile* open = &file;
    Changes changes([&open] { return open; });
    QUndoStack stack;
    changes.SetUndoStack(&stack);
    CountingStore store;

    ASSERT_TRUE(changes.ChangeUndoably("erste", Append(1), DropLast(), store.Store()));
    ASSERT_TRUE(changes.ChangeUndoably("zweite", Append(2), DropLast(), store.Store()));
    EXPECT_EQ(file.numbers, (std::vector<int>{1, 2})) << "made once when pushed, not twice";
    EXPECT_EQ(stack.undoText(), "zweite");

    stack.undo();
    stack.undo();
    EXPECT_TRUE(file.numbers.empty());
    stack.redo();
    EXPECT_EQ(file.numbers, std::vector<int>{1});
    EXPECT_EQ(stack.redoText(), "zweite");
    EXPECT_EQ(store.refused, 0);
}

TEST(FileChanges, ARefusedChangeIsNoStepAndARefusedUndoLeavesTheStack)
{
    NumberFile file;
    NumberFile* open = &file;
    Changes changes([&open] { return open; });
    QUndoStack stack;
    changes.SetUndoStack(&stack);
    CountingStore store;

    EXPECT_FALSE(changes.ChangeUndoably("negativ", Append(-1), DropLast(), store.Store()));
    EXPECT_EQ(stack.count(), 0);
    EXPECT_EQ(store.refused, 1);

    // Undo makes a change the file refuses: the step is dropped, not kept as undone.
    ASSERT_TRUE(changes.ChangeUndoably("eins", Append(1), Append(-5), store.Store()));
    stack.undo();
    EXPECT_EQ(store.refused, 2);
    EXPECT_EQ(stack.count(), 0);
    EXPECT_EQ(file.numbers, std::vector<int>{1});
}

TEST(FileChanges, AStepBelongsToTheFileItWasMadeIn)
{
    NumberFile first;
    NumberFile second;
    NumberFile* open = &first;
    Changes changes([&open] { return open; });
    QUndoStack stack;
    changes.SetUndoStack(&stack);
    CountingStore store;

    ASSERT_TRUE(changes.ChangeUndoably("eins", Append(1), DropLast(), store.Store()));
    open = &second;
    second.numbers = {7};
    stack.undo();
    EXPECT_EQ(second.numbers, std::vector<int>{7}) << "never undone in another file";
    EXPECT_EQ(first.numbers, std::vector<int>{1});
    EXPECT_EQ(stack.count(), 0);

    open = nullptr;
    EXPECT_FALSE(changes.Change(Append(3), store.Store())) << "no file open";
}

TEST(FileChanges, AChangeTheFileMadeItselfIsPushedWithoutMakingItAgain)
{
    NumberFile file{{4}};
    NumberFile* open = &file;
    Changes changes([&open] { return open; });
    CountingStore store;
    // Without a stack the changes are only made.
    EXPECT_TRUE(changes.ChangeUndoably("ohne Stapel", Append(5), DropLast(), store.Store()));
    QUndoStack stack;
    changes.SetUndoStack(&stack);

    changes.PushMade("schon gemacht", Append(4), DropLast(), store.Store());
    EXPECT_EQ(file.numbers, (std::vector<int>{4, 5}));
    stack.undo();
    EXPECT_EQ(file.numbers, std::vector<int>{4});
    stack.redo();
    EXPECT_EQ(file.numbers, (std::vector<int>{4, 4}));
}

} // namespace
