// Feeds arbitrary bytes to the saved-game reader, then plays the rules on whatever it accepts.
// Besides the raw input, the input is also laid over a real saved game, so that the fuzzer
// spends its time near files that almost load.
#include "GameBoard.h"
#include "SavedGame.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

void Exercise(const uint8_t* data, size_t size) {
    orvi::GameBoard board;
    orvi::GemList gems;
    if (orvi::DecodeSavedGame(data, size, board, gems)) {
        board.CanUseJoker();
        board.RemoveLines(gems);
        board.SpawnQueued(gems);
        board.IsGameOver();
    }
}

std::vector<uint8_t> RealGame() {
    orvi::GameBoard board;
    orvi::GemList gems;
    board.NewGame(orvi::GameParameters{}, gems);
    board.SpawnQueued(gems);
    board.SpawnQueued(gems);
    board.score = 12;
    return orvi::EncodeSavedGame(board);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Exercise(data, size);
    static const std::vector<uint8_t> base = RealGame();
    std::vector<uint8_t> overlaid = base;
    for (size_t i = 0; i < size; ++i) {
        overlaid[i % overlaid.size()] ^= data[i];
    }
    // The last input byte also decides how much of the file is cut off or added.
    if (size > 0) {
        overlaid.resize(overlaid.size() - 8 + data[size - 1] % 16, 0);
    }
    Exercise(overlaid.data(), overlaid.size());
    return 0;
}
