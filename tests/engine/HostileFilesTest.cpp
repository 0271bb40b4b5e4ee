// The saved game against what a player's disk may hold in its place: FIFOs, folders, links,
// files no one may read, modes and leftovers of a killed write; and values that would overflow.
#include "HangGuard.h"
#include "DurableFile.h"
#include "GameBoard.h"
#include "LineDetector.h"
#include "SavedGame.h"
#include "SavedGameSlot.h"
#include "TempFolder.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace orvi;
namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;

// A game in progress with one gem and some points: worth keeping.
GameBoard InProgress() {
    GameBoard b;
    GemList gems;
    b.NewGame(GameParameters{}, gems);
    b.cells[CellIndex(2, 2)] = b.palette[0] + 1;
    b.RebuildFreeCells(false);
    b.score = 40;
    return b;
}

GameBoard Pointless() {
    GameBoard b = InProgress();
    b.score = 0;
    return b;
}

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
        names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Runs `check` where a file of mode 0 cannot be read: as the user running the tests, or, for
// root (who reads anything), in a child process that has given up its privileges. The exit
// code of the check comes back: 0 when it held.
int WithoutPrivileges(const fs::path& folder, const std::function<int()>& check) {
    if (::geteuid() != 0) {
        return check();
    }
    fs::permissions(folder, fs::perms::all);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
            ::_exit(100);
        }
        ::_exit(check());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

using test::HangGuard;

class HostileFilesTest : public ::testing::Test {
protected:
    std::string File(const std::string& name) const { return folder.File(name); }

    orvi::test::TempFolder folder{"hostile"};
    std::string path = folder.File("Orvi.sav");
};

} // namespace

// Breaks if opening waits for a writer: a FIFO named Orvi.sav would hang the start for good.
TEST_F(HostileFilesTest, AFifoIsNotWaitedForAndCountsAsUnreadable) {
    const HangGuard guard;
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    GameBoard board;
    GemList gems;
    EXPECT_EQ(LoadSavedGame(path, board, gems), SavedGameLoad::Unreadable);
    EXPECT_FALSE(SaveGame(InProgress(), path)) << "no write onto a FIFO";
    EXPECT_FALSE(SaveGame(Pointless(), path)) << "nor its removal";
    EXPECT_TRUE(fs::is_fifo(path));
}

// Breaks if a saved game that could not be read for a reason other than its content is removed
// or replaced: it may be the player's game behind a passing fault.
TEST_F(HostileFilesTest, AnUnreadableSavedGameIsMovedAsideNeverDestroyed) {
    const HangGuard guard;
    struct Case {
        const char* what;
        std::function<void(const std::string&, const fs::path&)> make;
        std::function<bool(const fs::path&)> same; // the thing set aside is still what it was
    };
    const std::vector<Case> cases = {
        {"a FIFO", [](const std::string& p, const fs::path&) { ::mkfifo(p.c_str(), 0600); },
         [](const fs::path& p) { return fs::is_fifo(p); }},
        {"a folder",
         [](const std::string& p, const fs::path&) { fs::create_directories(p + "/kept"); },
         [](const fs::path& p) { return fs::exists(p / "kept"); }},
        {"a link to a folder",
         [](const std::string& p, const fs::path& root) {
             fs::create_directories(root / "elsewhere");
             fs::create_directory_symlink(root / "elsewhere", p);
         },
         [](const fs::path& p) { return fs::is_symlink(p) && fs::is_directory(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        orvi::test::TempFolder root("aside");
        const std::string file = root.File("Orvi.sav");
        c.make(file, root.Path());
        SavedGameSlot slot(file);
        GameBoard board;
        GemList gems;
        EXPECT_FALSE(slot.Load(board, gems));
        EXPECT_TRUE(slot.Save(Pointless()).done);
        ASSERT_TRUE(c.same(file)) << "a game without points leaves it alone";

        const SaveResult saved = slot.Save(InProgress());
        EXPECT_TRUE(saved.done);
        ASSERT_TRUE(saved.setAside.has_value());
        EXPECT_EQ(fs::path(*saved.setAside).parent_path(), root.Path());
        EXPECT_EQ(fs::path(*saved.setAside).filename().string().rfind("Orvi.sav.unreadable-", 0),
                  0u);
        EXPECT_TRUE(c.same(*saved.setAside));
        EXPECT_TRUE(LoadGame(file, board, gems)) << "the new game took the name";
        EXPECT_FALSE(slot.Save(InProgress()).setAside) << "moved aside once";
    }
}

// Breaks if a saved game the player may not read is taken for a missing one and removed at
// close, or overwritten by the new game.
TEST_F(HostileFilesTest, ASavedGameWithoutReadPermissionIsMovedAside) {
    ASSERT_TRUE(SaveGame(InProgress(), path));
    const std::string before = Bytes(path);
    fs::permissions(path, fs::perms::none);
    const int failed = WithoutPrivileges(folder.Path(), [this] {
        SavedGameSlot slot(path);
        GameBoard board;
        GemList gems;
        if (LoadSavedGame(path, board, gems) != SavedGameLoad::Unreadable) {
            return 1;
        }
        if (slot.Load(board, gems) || !slot.Save(Pointless()).done || !fs::exists(path)) {
            return 2;
        }
        const SaveResult saved = slot.Save(InProgress());
        if (!saved.done || !saved.setAside || !fs::exists(*saved.setAside)) {
            return 3;
        }
        return LoadGame(path, board, gems) ? 0 : 4;
    });
    EXPECT_EQ(failed, 0);
    fs::permissions(path, fs::perms::owner_read, fs::perm_options::add);
    int setAside = 0;
    for (const std::string& name : Names(folder.Path())) {
        if (name.rfind("Orvi.sav.unreadable-", 0) == 0) {
            ++setAside;
            fs::permissions(File(name), fs::perms::owner_read);
            EXPECT_EQ(Bytes(File(name)), before);
        }
    }
    EXPECT_EQ(setAside, 1);
}

// Breaks if a file refused for its content is treated as unreadable: it keeps the old rule and
// is replaced or removed by the next save.
TEST_F(HostileFilesTest, ATruncatedSavedGameKeepsTheOldRule) {
    Write(path, "short");
    SavedGameSlot slot(path);
    GameBoard board;
    GemList gems;
    EXPECT_EQ(LoadSavedGame(path, board, gems), SavedGameLoad::Rejected);
    EXPECT_FALSE(slot.Load(board, gems));
    const SaveResult saved = slot.Save(Pointless());
    EXPECT_TRUE(saved.done);
    EXPECT_FALSE(saved.setAside);
    EXPECT_FALSE(fs::exists(path));
}

// Breaks if a game is saved or removed before one was started: closing at once would cost the
// player the saved game.
TEST_F(HostileFilesTest, NothingIsSavedBeforeAGameStarted) {
    ASSERT_TRUE(SaveGame(InProgress(), path));
    SavedGameSlot none;
    EXPECT_FALSE(none.Save(Pointless()).done);
    EXPECT_TRUE(fs::exists(path));
}

// Breaks if a save resets the mode the player gave the file, or replaces a link by a file.
TEST_F(HostileFilesTest, SavingKeepsTheFileModeAndTheLink) {
    ASSERT_TRUE(SaveGame(InProgress(), path));
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    GameBoard next = InProgress();
    next.score = 41;
    ASSERT_TRUE(SaveGame(next, path));
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    fs::create_directories(folder.Path() / "sync");
    const std::string target = File("sync/game.sav");
    fs::rename(path, target);
    fs::create_symlink("sync/game.sav", path);
    next.score = 42;
    ASSERT_TRUE(SaveGame(next, path));
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(fs::read_symlink(path), "sync/game.sav");
    GameBoard loaded;
    GemList gems;
    ASSERT_TRUE(LoadGame(target, loaded, gems));
    EXPECT_EQ(loaded.score, 42);
    EXPECT_EQ(fs::status(target).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Names(folder.Path() / "sync"), std::vector<std::string>{"game.sav"});

    ASSERT_TRUE(SaveGame(Pointless(), path));
    EXPECT_TRUE(fs::is_symlink(path)) << "a finished game removes the target, not the link";
    EXPECT_FALSE(fs::exists(target));
    ASSERT_TRUE(SaveGame(next, path));
    EXPECT_TRUE(fs::is_regular_file(target)) << "and the next game goes through the link again";
}

// Breaks if the leftovers of a killed write stay for ever, or if one still being written, or
// a file that is none of ours, is removed.
TEST_F(HostileFilesTest, OnlyStaleTemporariesOfOurOwnAreRemoved) {
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(2);
    for (const char* name : {"Orvi.sav.tmp123", "Orvi.sav.tmp9876543210", "Orvi.sav.tmpx1",
                             "Orvi.sav.tmp", "Other.sav.tmp5"}) {
        Write(File(name), "partial");
        fs::last_write_time(File(name), old);
    }
    Write(File("Orvi.sav.tmp55"), "being written");
    RemoveStaleTemporaries(path, std::chrono::seconds(60));
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"Orvi.sav.tmp", "Orvi.sav.tmp55",
                                                              "Orvi.sav.tmpx1", "Other.sav.tmp5"}));
}

// Breaks if a score or a joker count near the 32-bit limit wraps negative: the next close would
// then take the game for one without points and delete it.
TEST_F(HostileFilesTest, ScoresAndJokersStopAtTheLimit) {
    GameBoard b = InProgress();
    for (int x = 0; x < 5; ++x) {
        b.cells[CellIndex(x, 0)] = b.palette[1] + 1;
    }
    b.RebuildFreeCells(false);
    b.score = INT_MAX - 2;
    b.jokers = INT_MAX;
    std::vector<uint8_t> bytes = EncodeSavedGame(b);
    GameBoard loaded;
    GemList gems;
    ASSERT_TRUE(DecodeSavedGame(bytes.data(), bytes.size(), loaded, gems));
    ASSERT_TRUE(loaded.RemoveLines(gems));
    EXPECT_EQ(loaded.score, INT_MAX);
    EXPECT_EQ(loaded.jokers, INT_MAX);
    ASSERT_TRUE(SaveGame(loaded, path));
    ASSERT_TRUE(LoadGame(path, loaded, gems));
    EXPECT_EQ(loaded.score, INT_MAX);
}

// Breaks if any stored line size makes the line arithmetic overflow (the sanitized suite stops
// there) or find lines that cannot be.
TEST_F(HostileFilesTest, AnyStoredLineSizeIsSafe) {
    GameBoard b = InProgress();
    for (int x = 0; x < 9; ++x) {
        b.cells[CellIndex(x, 0)] = b.palette[1] + 1;
    }
    for (const int32_t lineSize : {INT_MAX, INT_MAX - 1, 10, 1 << 30}) {
        SCOPED_TRACE(lineSize);
        CellList marked;
        EXPECT_EQ(DetectLines(b.cells, b.params.boardSize, lineSize, marked), 0);
        EXPECT_FALSE(HasLineThrough(b.cells, b.params.boardSize, lineSize, {0, 0}));
    }
    for (const int32_t lineSize : {0, -1, INT_MIN}) {
        SCOPED_TRACE(lineSize);
        GameBoard odd = b;
        odd.params.lineSize = lineSize;
        odd.score = INT_MAX - 1;
        GemList gems;
        odd.RemoveLines(gems);
        odd.CanUseJoker();
        EXPECT_GE(odd.score, INT_MAX - 1);
    }
    GameParameters p;
    p.lineSize = INT_MAX;
    GameBoard huge;
    GemList gems;
    ASSERT_TRUE(huge.NewGame(p, gems));
    EXPECT_FALSE(huge.RemoveLines(gems));
    EXPECT_FALSE(huge.CanUseJoker());
}
