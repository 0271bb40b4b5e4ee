// A small companion of the whole-program test: writes a known saved game, reads one back, and
// tells where on screen a cell's marble is for a given client size.
//   save_tool write FILE              a 9 x 9 game with one marble at (1, 1)
//   save_tool write-full FILE         a 9 x 9 game one move from its end: every cell but three
//                                     holds a marble, in stripes where no two neighbours match
//   save_tool write-long FILE N S J   an N x N game late on: score S, J jokers, the three far
//                                     rows full but for a walled-in hole at (N / 2, 1), and one
//                                     marble at (0, N - 1)
//   save_tool write-looks FILE N      an N x N game of all sixteen looks, every look on the
//                                     board in stripes where no line forms, every third cell
//                                     free
//   save_tool centre W H N X Y        client point of the middle of cell (X, Y)
//   save_tool expect FILE X Y V       exit 0 when cell (X, Y) holds value V (0: empty)
#include "GameBoard.h"
#include "GemGeometry.h"
#include "SavedGame.h"
#include "ViewLayout.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace orvi;

namespace {

int Write(const char* path) {
    GameBoard board;
    GemList gems;
    board.NewGame(GameParameters{}, gems);
    board.cells[CellIndex(1, 1)] = board.palette[0] + 1;
    board.RebuildFreeCells(false);
    board.score = 10;
    if (!SaveGame(board, path)) {
        return 1;
    }
    std::printf("%d\n", board.palette[0] + 1);
    return 0;
}

// Marbles in stripes of seven looks with holes at (0, 0), (4, 4) and (8, 8): whichever marble
// goes into a hole and wherever the three next ones drop, no line forms and the board is full.
int WriteFull(const char* path) {
    GameBoard board;
    GemList gems;
    board.NewGame(GameParameters{}, gems);
    for (int x = 0; x < 9; ++x) {
        for (int y = 0; y < 9; ++y) {
            const bool hole = x == y && x % 4 == 0;
            board.cells[CellIndex(x, y)] = hole ? 0 : board.palette[(x + 2 * y) % 7] + 1;
        }
    }
    board.RebuildFreeCells(false);
    board.score = 77;
    return SaveGame(board, path) ? 0 : 1;
}

int WriteLong(const char* path, int n, int score, int jokers) {
    GameBoard board;
    GemList gems;
    GameParameters parameters;
    parameters.boardSize = n;
    board.NewGame(parameters, gems);
    board.cells.fill(0);
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < 3; ++y) {
            board.cells[CellIndex(x, y)] = board.palette[(x + 2 * y) % 7] + 1;
        }
    }
    board.cells[CellIndex(n / 2, 1)] = 0;
    board.cells[CellIndex(0, n - 1)] = board.palette[0] + 1;
    board.RebuildFreeCells(false);
    board.score = score;
    board.jokers = jokers;
    return SaveGame(board, path) ? 0 : 1;
}

int WriteLooks(const char* path, int n) {
    GameBoard board;
    GemList gems;
    GameParameters parameters;
    parameters.boardSize = n;
    parameters.gemTypes = kLookCount;
    board.NewGame(parameters, gems);
    board.cells.fill(0);
    int look = 0;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            if ((x + y) % 3 != 0) {
                board.cells[CellIndex(x, y)] = look % kLookCount + 1;
                look += 5;
            }
        }
    }
    board.RebuildFreeCells(false);
    board.score = 10; // a game without points is not kept
    return SaveGame(board, path) ? 0 : 1;
}

int Centre(int w, int h, int n, int x, int y) {
    ViewLayout layout;
    layout.SetClientSize(w, h);
    CGem g = CGem::AtCell(0, {x, y}, AnimState::Resting);
    PlaceGem(g, n, layout.viewScale);
    const PixelPoint o = layout.PictureOrigin();
    std::printf("%d %d\n", o.x + g.left + g.size / 2, o.y + g.top + g.size / 2);
    return 0;
}

int Expect(const char* path, int x, int y, int value) {
    GameBoard board;
    GemList gems;
    if (!LoadGame(path, board, gems)) {
        std::fprintf(stderr, "no saved game at %s\n", path);
        return 1;
    }
    const int found = board.cells[CellIndex(x, y)];
    if (found != value) {
        std::fprintf(stderr, "cell (%d, %d) holds %d, expected %d\n", x, y, found, value);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string verb = argc > 1 ? argv[1] : "";
    if (verb == "write" && argc == 3) {
        return Write(argv[2]);
    }
    if (verb == "write-full" && argc == 3) {
        return WriteFull(argv[2]);
    }
    if (verb == "write-long" && argc == 6) {
        return WriteLong(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
    }
    if (verb == "write-looks" && argc == 4) {
        return WriteLooks(argv[2], std::atoi(argv[3]));
    }
    if (verb == "centre" && argc == 7) {
        return Centre(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                      std::atoi(argv[5]), std::atoi(argv[6]));
    }
    if (verb == "expect" && argc == 6) {
        return Expect(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
    }
    std::fprintf(stderr, "usage: save_tool write FILE | write-full FILE | write-long FILE N S J | "
                         "write-looks FILE N | centre W H N X Y | expect FILE X Y V\n");
    return 2;
}
