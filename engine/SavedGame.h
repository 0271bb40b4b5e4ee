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

// Writes the game when it is worth keeping (not over, some points), else removes the old
// file. The old file is replaced only by a complete new one. False on a file error.
bool SaveGame(const GameBoard& board, const std::string& path);
// Restores a game saved by SaveGame; false when the file is missing, short or unplayable.
bool LoadGame(const std::string& path, GameBoard& board, GemList& gems);

} // namespace orvi
