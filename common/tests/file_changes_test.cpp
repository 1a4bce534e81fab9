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

// A file open in a model with its undo stack.
class FileChangesTest : public ::testing::Test {
protected:
    FileChangesTest() { changes.SetUndoStack(&stack); }

    NumberFile file;
    NumberFile* open = &file;
    Changes changes{[this] { return open; }};
    QUndoStack stack;
    CountingStore store;
};

TEST_F(FileChangesTest, AStepIsMadeAtOnceUndoneByItsCounterpartAndRedoneByItself)
{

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

TEST_F(FileChangesTest, ARefusedChangeIsNoStepAndARefusedUndoLeavesTheStack)
{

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

TEST_F(FileChangesTest, AStepBelongsToTheFileItWasMadeIn)
{
    ASSERT_TRUE(changes.ChangeUndoably("eins", Append(1), DropLast(), store.Store()));
    NumberFile second{{7}};
    open = &second;
    stack.undo();
    EXPECT_EQ(second.numbers, std::vector<int>{7}) << "never undone in another file";
    EXPECT_EQ(file.numbers, std::vector<int>{1});
    EXPECT_EQ(stack.count(), 0);

    open = nullptr;
    EXPECT_FALSE(changes.Change(Append(3), store.Store())) << "no file open";
}

TEST_F(FileChangesTest, AChangeTheFileMadeItselfIsPushedWithoutMakingItAgain)
{
    file.numbers = {4};
    // Without a stack the changes are only made.
    changes.SetUndoStack(nullptr);
    EXPECT_TRUE(changes.ChangeUndoably("ohne Stapel", Append(5), DropLast(), store.Store()));
    EXPECT_EQ(stack.count(), 0);
    changes.SetUndoStack(&stack);

    changes.PushMade("schon gemacht", Append(4), DropLast(), store.Store());
    EXPECT_EQ(file.numbers, (std::vector<int>{4, 5}));
    stack.undo();
    EXPECT_EQ(file.numbers, std::vector<int>{4});
    stack.redo();
    EXPECT_EQ(file.numbers, (std::vector<int>{4, 4}));
}

} // namespace
