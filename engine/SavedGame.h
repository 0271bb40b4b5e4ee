#pragma once

#include "GameBoard.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvi {

// The saved game: score, jokers, cells, parameters, looks and queue, little-endian, no header.
inline constexpr size_t kSavedGameFixedSize = 997;

// The file's bytes for a board.
std::vector<uint8_t> EncodeSavedGame(const GameBoard& board);
// Reads a whole game from bytes into `board` and rebuilds `gems` from its cells. Refuses short
// files and values the rules cannot play; on false neither `board` nor `gems` changes.
bool DecodeSavedGame(const uint8_t* data, size_t size, GameBoard& board, GemList& gems);

// How reading a saved game went.
enum class SavedGameLoad {
    Restored,   // a whole, playable game
    Missing,    // no file
    Rejected,   // a file, but short or with values the rules cannot play
    Unreadable, // something is there that could not be read: no permission, an I/O error, or
                // not a regular file
};

// Whether a game is worth keeping for the next run: not over, and some points.
bool WorthSaving(const GameBoard& board);

// Writes the game when it is worth keeping, else removes the old file. The old file is replaced
// only by a complete new one, durably, keeping its mode and links; anything but a regular file
// is neither replaced nor removed. False on a file error.
bool SaveGame(const GameBoard& board, const std::string& path);
// Restores a game saved by SaveGame, saying why when it could not.
SavedGameLoad LoadSavedGame(const std::string& path, GameBoard& board, GemList& gems);
// Restores a game saved by SaveGame; false when the file is missing, unreadable, short or
// unplayable.
bool LoadGame(const std::string& path, GameBoard& board, GemList& gems);

} // namespace orvi
