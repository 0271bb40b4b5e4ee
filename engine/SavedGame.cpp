/*
 * Turns a board into a fixed sequence of bytes and back, and keeps that sequence in a file between
 * runs. Saving first decides whether the game is worth keeping and otherwise removes the old file.
 * Loading reads a bounded number of bytes, decodes them into a copy, checks the values against the
 * rules, and only then replaces the caller's board and gems. The writer goes by order alone and
 * the reader by offsets, so a change to one needs the same change to the other.
 */
#include "SavedGame.h"

#include "DurableFile.h"

namespace orvi {

namespace {

// Each offset is the one before plus the size of that field: the cells fill 900 bytes from 8 to
// 908, the palette 64 bytes from 928 to 992. The hard flag is a single byte, so the queue starts
// at the odd offset 997.
constexpr size_t kScoreOffset = 0;
constexpr size_t kJokersOffset = 4;
constexpr size_t kCellsOffset = 8;
constexpr size_t kBoardSizeOffset = 908;
constexpr size_t kAddCountOffset = 912;
constexpr size_t kGemTypesOffset = 916;
constexpr size_t kLineSizeOffset = 920;
constexpr size_t kJokerStepOffset = 924;
constexpr size_t kPaletteOffset = 928;
constexpr size_t kQueueLengthOffset = 992;
constexpr size_t kHardOffset = 996;
constexpr size_t kQueueOffset = kSavedGameFixedSize;

// Lowest byte first whatever the machine's own order: 258 becomes 2, 1, 0, 0. The unsigned copy
// gives negative values a defined bit pattern to shift.
void Put32(std::vector<uint8_t>& out, int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<uint8_t>(v >> shift));
    }
}

// Reads byte by byte because queue entries are not aligned. The top byte is widened to unsigned
// before its shift, as 128 or more would not fit a signed int. The caller must make sure that four
// bytes are there.
int32_t Get32(const uint8_t* p) {
    const uint32_t v = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
    return static_cast<int32_t>(v);
}

// A gem's value is its look plus one, since 0 marks an empty cell: look 3 is stored as 4. Only the
// first `gemTypes` palette entries are in play.
bool IsPaletteValue(const GameBoard& b, int32_t value) {
    for (int i = 0; i < b.params.gemTypes; ++i) {
        if (value == b.palette[i] + 1) {
            return true;
        }
    }
    return false;
}

// A file is only as trustworthy as its values: anything the rules cannot play is refused.
bool Playable(const GameBoard& b) {
    // The parameters come first because the loops below use them as bounds.
    if (!b.params.Playable()) {
        return false;
    }
    for (int i = 0; i < b.params.gemTypes; ++i) {
        if (b.palette[i] < 0 || b.palette[i] >= kLookCount) {
            return false;
        }
    }
    if (static_cast<int>(b.queue.size()) > b.params.addCount) {
        return false;
    }
    for (const int32_t q : b.queue) {
        if (!IsPaletteValue(b, q)) {
            return false;
        }
    }
    // Scans the whole grid, not just the board: with a board size of 9, a gem at column 9 is
    // refused.
    for (int x = 0; x < kGridSide; ++x) {
        for (int y = 0; y < kGridSide; ++y) {
            const int32_t v = b.cells[CellIndex(x, y)];
            const bool onBoard = x < b.params.boardSize && y < b.params.boardSize;
            if (v != 0 && (!onBoard || !IsPaletteValue(b, v))) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

// The order of writing is the file format and must match the offsets above. Three queued gems make
// 997 + 12 = 1009 bytes.
std::vector<uint8_t> EncodeSavedGame(const GameBoard& board) {
    std::vector<uint8_t> out;
    out.reserve(kSavedGameFixedSize + 4 * board.queue.size());
    Put32(out, board.score);
    Put32(out, board.jokers);
    for (const int32_t v : board.cells) {
        Put32(out, v);
    }
    for (const int32_t v :
         {board.params.boardSize, board.params.addCount, board.params.gemTypes, board.params.lineSize,
          board.params.jokerStep}) {
        Put32(out, v);
    }
    for (const int32_t v : board.palette) {
        Put32(out, v);
    }
    Put32(out, static_cast<int32_t>(board.queue.size()));
    out.push_back(board.params.hard ? 1 : 0);
    for (const int32_t q : board.queue) {
        Put32(out, q);
    }
    return out;
}

bool DecodeSavedGame(const uint8_t* data, size_t size, GameBoard& board, GemList& gems) {
    if (data == nullptr || size < kSavedGameFixedSize) {
        return false;
    }
    // Starting from a copy keeps the fields that the file does not hold, and leaves the caller's
    // board untouched on each refusal below.
    GameBoard loaded = board;
    loaded.score = Get32(data + kScoreOffset);
    loaded.jokers = Get32(data + kJokersOffset);
    for (int i = 0; i < kCellCount; ++i) {
        loaded.cells[i] = Get32(data + kCellsOffset + 4 * i);
    }
    loaded.params.boardSize = Get32(data + kBoardSizeOffset);
    loaded.params.addCount = Get32(data + kAddCountOffset);
    loaded.params.gemTypes = Get32(data + kGemTypesOffset);
    loaded.params.lineSize = Get32(data + kLineSizeOffset);
    loaded.params.jokerStep = Get32(data + kJokerStepOffset);
    for (int i = 0; i < kLookCount; ++i) {
        loaded.palette[i] = Get32(data + kPaletteOffset + 4 * i);
    }
    // Checked before it serves as a loop count: 3 queued gems need at least 12 bytes after the
    // fixed part. Extra bytes at the end are ignored.
    const int32_t queued = Get32(data + kQueueLengthOffset);
    // The hard flag is one byte that only 0 and 1 may fill.
    if (data[kHardOffset] > 1) {
        return false;
    }
    loaded.params.hard = data[kHardOffset] == 1;
    // The queue never holds more gems than the board has cells.
    if (queued < 0 || queued > kCellCount ||
        (size - kQueueOffset) / 4 < static_cast<size_t>(queued)) {
        return false;
    }
    loaded.queue.clear();
    for (int32_t i = 0; i < queued; ++i) {
        loaded.queue.push_back(Get32(data + kQueueOffset + 4 * static_cast<size_t>(i)));
    }
    if (!Playable(loaded)) {
        return false;
    }

    GemList restored;
    for (int x = 0; x < loaded.params.boardSize; ++x) {
        for (int y = 0; y < loaded.params.boardSize; ++y) {
            const int32_t v = loaded.cells[CellIndex(x, y)];
            if (v != 0) {
                restored.push_back(CGem::AtCell(v, {x, y}, AnimState::Resting));
            }
        }
    }
    // The free cells are not in the file, so they are derived from the loaded cells before the
    // board is handed over.
    loaded.RebuildFreeCells(false);
    board = std::move(loaded);
    gems = std::move(restored);
    return true;
}

// A full board still counts as going on while a joker can be used. A score of 0 is not kept, so
// SaveGame then removes any earlier file.
bool WorthSaving(const GameBoard& board) {
    const bool notOver = !board.freeCells.empty() || board.CanUseJoker();
    return notOver && board.score > 0;
}

bool SaveGame(const GameBoard& board, const std::string& path) {
    if (WorthSaving(board)) {
        const std::vector<uint8_t> bytes = EncodeSavedGame(board);
        return ReplaceFile(
            path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    return RemoveRegularFile(path);
}

// An empty or cut-off file that could be read counts as Rejected, not Unreadable, because the
// length is judged by the decoder.
SavedGameLoad LoadSavedGame(const std::string& path, GameBoard& board, GemList& gems) {
    // Nothing past the longest possible game is read, however large the file.
    const FileContents file = ReadRegularFile(path, kSavedGameFixedSize + 4 * kCellCount);
    if (file.state == FileReadState::Missing) {
        return SavedGameLoad::Missing;
    }
    if (file.state != FileReadState::Read) {
        return SavedGameLoad::Unreadable;
    }
    const auto* data = reinterpret_cast<const uint8_t*>(file.bytes.data());
    return DecodeSavedGame(data, file.bytes.size(), board, gems) ? SavedGameLoad::Restored
                                                                 : SavedGameLoad::Rejected;
}

// Folds the three kinds of failure into false; callers that must tell a missing file from a bad
// one need LoadSavedGame.
bool LoadGame(const std::string& path, GameBoard& board, GemList& gems) {
    return LoadSavedGame(path, board, gems) == SavedGameLoad::Restored;
}

} // namespace orvi
