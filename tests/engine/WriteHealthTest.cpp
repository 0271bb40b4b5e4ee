// Whether the game's files could be written, and when the player is to be told.

#include "WriteHealth.h"

#include "GameBoard.h"
#include "SavedGameSlot.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace orvi {
namespace {

// One write, or one look whether the player is to be told now.
struct Step {
    const char* file; // none: a look
    bool written;
    bool told; // what a look answers
};

constexpr const char* kLook = nullptr;

// Breaks if the player is told at every failed write instead of once, is not told again after
// the writes have gone through and failed anew, or is told while one file still fails.
TEST(WriteHealthTest, TellsOncePerSpellOfFailures) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"nothing failed", {{"sav", true, false}, {kLook, false, false}}},
        {"one failure, told once",
         {{"sav", false, false},
          {kLook, false, true},
          {"sav", false, false},
          {kLook, false, false}}},
        {"told again after a write went through",
         {{"sav", false, false},
          {kLook, false, true},
          {"sav", true, false},
          {kLook, false, false},
          {"sav", false, false},
          {kLook, false, true}}},
        {"a failure before the look is told once",
         {{"sav", false, false},
          {"ini", false, false},
          {kLook, false, true},
          {kLook, false, false}}},
        {"one file written, the other still failing",
         {{"sav", false, false},
          {"ini", false, false},
          {kLook, false, true},
          {"ini", true, false},
          {"ini", false, false},
          {kLook, false, false}}},
        {"both written again, then one fails",
         {{"sav", false, false},
          {"ini", false, false},
          {kLook, false, true},
          {"ini", true, false},
          {"sav", true, false},
          {"ini", false, false},
          {kLook, false, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteHealth health;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            if (step.file == kLook) {
                EXPECT_EQ(health.TakeNewFailure(), step.told) << "step " << i;
            } else {
                health.Record(step.file, step.written);
            }
        }
    }
}

// Breaks if the saved game's writes are not kept in the program's record: a save that fails
// must show as failing until a save goes through.
TEST(WriteHealthTest, TheSavedGameKeepsTheProgramsRecord) {
    test::TempFolder folder("write-health");
    GameFilesHealth().Clear();
    GameBoard board;
    GemList gems;
    ASSERT_TRUE(board.NewGame(GameParameters{}, gems));
    board.cells[CellIndex(2, 2)] = board.palette[0] + 1;
    board.RebuildFreeCells(false);
    board.score = 10;

    SavedGameSlot nowhere(folder.File("missing/Orvi.sav"));
    EXPECT_FALSE(nowhere.Save(board).done);
    EXPECT_TRUE(GameFilesHealth().Failing());
    EXPECT_TRUE(GameFilesHealth().TakeNewFailure());

    SavedGameSlot slot(folder.File("Orvi.sav"));
    EXPECT_TRUE(slot.Save(board).done);
    EXPECT_TRUE(GameFilesHealth().Failing()) << "the other file still fails";
    std::filesystem::create_directories(folder.Path() / "missing");
    EXPECT_TRUE(nowhere.Save(board).done);
    EXPECT_FALSE(GameFilesHealth().Failing());
    GameFilesHealth().Clear();
}

} // namespace
} // namespace orvi
