// The saved game: its exact bytes, when it is written, and files that must not be trusted.
#include "SavedGame.h"

#include "GameBoard.h"
#include "TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>

using namespace orvi;

namespace {

// Saves small games through SaveGame, loads them back through LoadGame and compares the bytes or
// the board. The fixture builds a known game, holds the path of its save file and reads or writes
// that file raw, so a test can check the layout or damage it on purpose. The free helpers At and
// Set32 read and patch one 32-bit field by its byte offset. Most damage starts from a good file
// and changes one thing, so that a refusal points at that change. The last test skips the disk and
// feeds bytes straight to the decoder.
class SavedGameTest : public ::testing::Test {
protected:
    // The path is filled here and not in an initializer because folder_ is declared after path and
    // would not be constructed yet.
    void SetUp() override { path = folder_.File("Orvi.sav"); }

    // A game in progress with a few gems, points and jokers.
    static GameBoard InProgress(int queued = 3) {
        GameBoard b;
        GemList gems;
        GameParameters p;
        p.addCount = 3;
        b.NewGame(p, gems);
        // A cell holds a look plus one, as 0 stands for a free cell. Writing cells directly
        // bypasses the free list, so RebuildFreeCells has to follow.
        b.cells[CellIndex(0, 0)] = b.palette[0] + 1;
        b.cells[CellIndex(8, 8)] = b.palette[6] + 1;
        b.cells[CellIndex(3, 5)] = b.palette[2] + 1;
        b.RebuildFreeCells(false);
        b.queue.assign(queued, b.palette[1] + 1);
        b.score = 123;
        b.jokers = 2;
        b.params.hard = true;
        return b;
    }

    // A missing file comes back as an empty vector, not as an error, so check the size before
    // reading fields from the result.
    std::vector<uint8_t> ReadFile() const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    void WriteFile(const std::vector<uint8_t>& bytes) const {
        // Truncating matters when a short corruption follows a longer file: without it the old
        // tail would stay.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

    std::string path;

private:
    orvi::test::TempFolder folder_{"save"};
};

int32_t At(const std::vector<uint8_t>& b, size_t offset) {
    // The top byte is shifted as unsigned because a value of 128 or more would not fit a signed
    // int after a shift by 24. The offset is not checked against the size.
    return static_cast<int32_t>(b[offset] | (b[offset + 1] << 8) | (b[offset + 2] << 16) |
                                (static_cast<uint32_t>(b[offset + 3]) << 24));
}

void Set32(std::vector<uint8_t>& b, size_t offset, int32_t v) {
    // Lowest byte first, the inverse of At: 997 (0x3E5) is stored as E5 03 00 00.
    for (int i = 0; i < 4; ++i) {
        b[offset + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
    }
}

} // namespace

// Older and newer builds must read each other's files: the layout is fixed to the byte.
TEST_F(SavedGameTest, WritesTheFixedLittleEndianLayout) {
    GameBoard b = InProgress(2);
    b.params.boardSize = 9;
    ASSERT_TRUE(SaveGame(b, path));
    const std::vector<uint8_t> bytes = ReadFile();
    // The fixed part is 8 bytes of score and jokers, 900 of cells, 20 of parameters, 64 of
    // palette, 4 of queue length and 1 of hard flag: 997. Two queued gems add 8, so 1005. This
    // must be an ASSERT, as the reads below rely on the size.
    ASSERT_EQ(bytes.size(), 997u + 4u * 2u);
    EXPECT_EQ(At(bytes, 0), 123);
    EXPECT_EQ(At(bytes, 4), 2);
    EXPECT_EQ(At(bytes, 8 + 4 * CellIndex(8, 8)), b.palette[6] + 1);
    EXPECT_EQ(At(bytes, 908), 9);  // board size
    EXPECT_EQ(At(bytes, 912), 3);  // gems added
    EXPECT_EQ(At(bytes, 916), 7);  // looks
    EXPECT_EQ(At(bytes, 920), 5);  // line
    EXPECT_EQ(At(bytes, 924), 50); // joker step
    EXPECT_EQ(At(bytes, 928 + 4 * 15), b.palette[15]);
    EXPECT_EQ(At(bytes, 992), 2);
    EXPECT_EQ(bytes[996], 1);
    EXPECT_EQ(At(bytes, 997), b.palette[1] + 1);
}

TEST_F(SavedGameTest, RoundTripRestoresTheGameAndRebuildsRecordsAndFreeCells) {
    const GameBoard b = InProgress(3);
    ASSERT_TRUE(SaveGame(b, path));
    GameBoard loaded;
    // Two records are there beforehand, so the count of 3 below proves that loading replaces the
    // list instead of adding to it.
    GemList gems = {CGem{}, CGem{}};
    ASSERT_TRUE(LoadGame(path, loaded, gems));
    EXPECT_EQ(loaded.score, b.score);
    EXPECT_EQ(loaded.jokers, b.jokers);
    EXPECT_EQ(loaded.cells, b.cells);
    EXPECT_EQ(loaded.palette, b.palette);
    EXPECT_EQ(loaded.queue, b.queue);
    EXPECT_TRUE(loaded.params.hard);
    EXPECT_EQ(loaded.params.boardSize, 9);
    // 81 cells less the 3 gems. Free cells are not in the file, so this number can only come from
    // the rebuild.
    EXPECT_EQ(loaded.freeCells.size(), 78u);
    ASSERT_EQ(gems.size(), 3u);
    EXPECT_EQ(gems[0].Cell(), (CellPos{0, 0}));
    EXPECT_EQ(gems[1].Cell(), (CellPos{3, 5})) << "records follow the x-major cell order";
    EXPECT_EQ(gems[2].state, AnimState::Resting);
    EXPECT_EQ(gems[2].left, kUnplaced);
    EXPECT_EQ(loaded.lastFrom, loaded.lastTo) << "no undo right after a load";
}

TEST_F(SavedGameTest, GamesWithoutPointsOrThatAreOverLeaveNoFile) {
    GameBoard b = InProgress();
    ASSERT_TRUE(SaveGame(b, path));
    b.score = 0;
    // SaveGame returns true here although no file is left: removing the old one is the successful
    // outcome.
    ASSERT_TRUE(SaveGame(b, path));
    EXPECT_FALSE(std::filesystem::exists(path)) << "a pointless game removes the old file";

    b.score = 10;
    ASSERT_TRUE(SaveGame(b, path));
    for (int x = 0; x < 9; ++x) {
        for (int y = 0; y < 9; ++y) {
            // Neighbours differ by 1 along a row, by 2 down a column and by 3 or 1 on the
            // diagonals, modulo 7, so the full board contains no line.
            b.cells[CellIndex(x, y)] = b.palette[(x + 2 * y) % 7] + 1;
        }
    }
    b.RebuildFreeCells(false);
    b.jokers = 0;
    ASSERT_TRUE(SaveGame(b, path));
    EXPECT_FALSE(std::filesystem::exists(path)) << "a finished game is not kept";

    // Full, but a joker can still finish four in a row: worth keeping.
    for (int x = 0; x < 4; ++x) {
        b.cells[CellIndex(x, 0)] = b.palette[0] + 1;
    }
    // The cell at (4, 0) holds look 4, and recolouring it to look 0 completes five in row 0. The
    // board stays full, so the free list needs no rebuild.
    b.jokers = 1;
    ASSERT_TRUE(b.CanUseJoker());
    EXPECT_TRUE(SaveGame(b, path));
    EXPECT_TRUE(std::filesystem::exists(path));
}

// A failed save must never cost the player the game saved before it.
TEST_F(SavedGameTest, FailedWriteKeepsThePreviousFile) {
    const GameBoard b = InProgress();
    ASSERT_TRUE(SaveGame(b, path));
    const std::vector<uint8_t> before = ReadFile();
    // The path runs through a regular file as if it were a folder, which fails for root too,
    // unlike a test built on permissions.
    const std::string badPath = path + "/not-a-folder/Orvi.sav";
    EXPECT_FALSE(SaveGame(b, badPath));
    // The target itself is a folder now: the rename fails, the temporary goes.
    const std::string folderTarget = (std::filesystem::path(path).parent_path() / "sub").string();
    // The inner folder keeps the target from being empty, so a plain remove could not clear it out
    // of the way either.
    std::filesystem::create_directories(std::filesystem::path(folderTarget) / "x");
    EXPECT_FALSE(SaveGame(b, folderTarget));
    EXPECT_EQ(ReadFile(), before);
    for (const auto& e :
         std::filesystem::directory_iterator(std::filesystem::path(path).parent_path())) {
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    }
}

TEST_F(SavedGameTest, ShortFilesAreRejectedWhole) {
    ASSERT_TRUE(SaveGame(InProgress(3), path));
    std::vector<uint8_t> bytes = ReadFile();
    GameBoard untouched;
    const GameBoard reference = untouched;
    GemList gems = {CGem{}};
    // The cuts fall at nothing, after the score, just before the hard flag, after the fixed part
    // with its three queued gems missing, and one byte before the end at 1009.
    for (const size_t size : {size_t{0}, size_t{4}, size_t{996}, size_t{997}, bytes.size() - 1}) {
        WriteFile(std::vector<uint8_t>(bytes.begin(), bytes.begin() + size));
        EXPECT_FALSE(LoadGame(path, untouched, gems)) << size << " bytes";
    }
    // The same board and list went through each refused load, so a loader that fills its outputs
    // before it has checked everything would show here.
    EXPECT_EQ(untouched.cells, reference.cells);
    EXPECT_EQ(untouched.score, reference.score);
    EXPECT_EQ(gems.size(), 1u);
    EXPECT_FALSE(LoadGame(path + ".missing", untouched, gems));
}

// Values the rules cannot play would index outside the board or the pictures.
TEST_F(SavedGameTest, UnplayableValuesAreRejectedLikeATruncatedFile) {
    const GameBoard b = InProgress(3);
    ASSERT_TRUE(SaveGame(b, path));
    const std::vector<uint8_t> good = ReadFile();
    int unused = 0;
    // Finds the lowest look outside the ones in play. With 7 looks in play it is at most 7, so it
    // is a valid look number and can only be refused for not being in the palette's active part.
    while (std::find(b.palette.begin(), b.palette.begin() + b.params.gemTypes, unused) !=
           b.palette.begin() + b.params.gemTypes) {
        ++unused;
    }
    struct Corruption {
        const char* what;
        size_t offset;
        int32_t value;
    };
    const Corruption cases[] = {
        {"board size 4", 908, 4},
        {"board size 16", 908, 16},
        {"no gems added", 912, 0},
        {"more gems added than a row holds", 912, 10},
        {"gems added at the 32-bit limit", 912, INT32_MAX},
        {"17 looks", 916, 17},
        {"no looks", 916, 0},
        {"line of 0", 920, 0},
        {"joker step 0", 924, 0},
        {"look 16 in the palette", 928, 16},
        {"negative queue length", 992, -1},
        {"queue longer than a spawn", 992, 4},
        {"cell outside the board", 8 + 4 * CellIndex(12, 3), b.palette[0] + 1},
        {"cell value not in play", 8 + 4 * CellIndex(1, 1), 17},
        {"cell look outside the palette", 8 + 4 * CellIndex(1, 1), unused + 1},
        {"queued look outside the palette", 997, unused + 1},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = good;
        Set32(bytes, c.offset, c.value);
        // A count of 4 needs 997 + 16 = 1013 bytes. Without the extra four the file would be
        // refused for its length before the count mattered.
        if (c.offset == 992 && c.value == 4) {
            bytes.resize(bytes.size() + 4, 0);
        }
        WriteFile(bytes);
        GameBoard loaded;
        GemList gems;
        EXPECT_FALSE(LoadGame(path, loaded, gems)) << c.what;
    }
    std::vector<uint8_t> bytes = good;
    // The flag is a single byte, so Set32 would also overwrite the first three bytes of the queue.
    bytes[996] = 2;
    WriteFile(bytes);
    GameBoard loaded;
    GemList gems;
    EXPECT_FALSE(LoadGame(path, loaded, gems)) << "hard flag 2";
    EXPECT_TRUE(std::filesystem::exists(path)) << "a bad file stays until the next save";
}

// Random and mutated files must never crash the loader or read past the data.
TEST_F(SavedGameTest, RandomAndMutatedFilesNeverCrashTheLoader) {
    // The fixed seed repeats the same 4000 inputs on each run, so a failure can be reproduced.
    std::mt19937 rng(3);
    const std::vector<uint8_t> good = EncodeSavedGame(InProgress(3));
    int accepted = 0;
    for (int round = 0; round < 4000; ++round) {
        std::vector<uint8_t> bytes;
        if (round % 4 == 0) {
            // Lengths from 0 to 1199 fall on both sides of the 997 bytes of the fixed part.
            bytes.resize(rng() % 1200);
            for (auto& v : bytes) {
                v = static_cast<uint8_t>(rng());
            }
        } else {
            bytes = good;
            const int flips = 1 + static_cast<int>(rng() % 6);
            for (int i = 0; i < flips; ++i) {
                bytes[rng() % bytes.size()] = static_cast<uint8_t>(rng());
            }
            if (rng() % 5 == 0) {
                // From 1009 bytes the new length is 0 to 1048, so files are cut short as well as
                // padded with zeros.
                bytes.resize(rng() % (bytes.size() + 40));
            }
        }
        GameBoard board;
        GemList gems;
        if (DecodeSavedGame(bytes.data(), bytes.size(), board, gems)) {
            ++accepted;
            ASSERT_GE(board.params.boardSize, kMinBoardSize);
            ASSERT_LE(board.params.boardSize, kMaxBoardSize);
            for (const CGem& g : gems) {
                ASSERT_TRUE(g.value >= 1 && g.value <= kLookCount);
                ASSERT_TRUE(board.Inside(g.Cell()));
            }
            // Accepting a file is not enough: the rules are run on it so that a bad index which
            // slipped through is actually used.
            board.RemoveLines(gems);
            board.CanUseJoker();
        }
    }
    // Without a minimum, a loader that refused everything would pass this test.
    EXPECT_GT(accepted, 10) << "harmless mutations (score, jokers) still load";
}
