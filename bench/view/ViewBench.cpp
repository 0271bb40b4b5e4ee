// Figures for what runs on every painted frame and on every window resize.
#include "CChildView.h"
#include "FramePainter.h"
#include "GemGeometry.h"
#include "RecordingSoundOutput.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace orvi;
using namespace orvi::test;

namespace {

// A view at the given client size whose 9 x 9 board is full, with one gem hovered and the
// pointer over a cell, in the Idle phase.
struct FullBoardView {
    explicit FullBoardView(int cw, int ch) {
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
        view.OnViewSize(cw, ch);
        GameSession& s = view.Session();
        s.turn.phase = TurnPhase::Idle;
        s.turn.slideOffset = 0;
        s.gems.clear();
        for (int x = 0; x < 9; ++x) {
            for (int y = 0; y < 9; ++y) {
                const int v = s.board.palette[(x + 2 * y) % 7] + 1;
                s.board.cells[CellIndex(x, y)] = v;
                s.gems.push_back(CGem::AtCell(v, {x, y}, AnimState::Resting));
            }
        }
        s.board.cells[CellIndex(4, 4)] = 0;
        s.gems.erase(s.gems.begin() + 4 * 9 + 4);
        s.board.RebuildFreeCells(false);
        s.RelayoutGems();
        s.gems[10].state = AnimState::Hovered;
        CGem hole = CGem::AtCell(0, {4, 4}, AnimState::Resting);
        PlaceGem(hole, 9, s.layout.viewScale);
        s.layout.hoverPoint = {hole.left + hole.size / 2, hole.top + hole.size};
        s.layout.litCell = {4, 4};
        s.turn.preview = {0, 1, 2};
        s.turn.previewAlpha = 1.0f;
    }

    QTemporaryDir home;
    RecordingSoundOutput sound;
    CChildView view{sound, ViewStrings::English(), StatusFontFace(Language::English)};
};

// Composing a whole frame, as after every resize or while all gems fly.
void BM_PaintBoardWhole9x9(benchmark::State& state) {
    FullBoardView f(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    FramePainter painter;
    SpriteCache cache = f.view.Cache();
    for (auto _ : state) {
        painter.Invalidate();
        benchmark::DoNotOptimize(
            painter.PaintBoard(f.view.Session(), cache, 0, ViewStrings::English()));
    }
    state.counters["pictureWidth"] = f.view.Session().layout.pictureWidth;
}
BENCHMARK(BM_PaintBoardWhole9x9)
    ->Args({1920, 1600})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond);

// A frame of a move: one gem travels across the full board, everything else stays.
void BM_PaintBoardMovingGem9x9(benchmark::State& state) {
    FullBoardView f(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    GameSession& s = f.view.Session();
    CGem& moving = s.gems[40];
    moving.state = AnimState::Moving;
    int step = 0;
    for (auto _ : state) {
        moving.left = 100 + (step++ % 200) * 7;
        benchmark::DoNotOptimize(f.view.ComposeFrame());
    }
}
BENCHMARK(BM_PaintBoardMovingGem9x9)
    ->Args({1920, 1600})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond);

// One tick of a selected, bouncing marble: most ticks change nothing on screen, and those that
// do change one gem.
void BM_BounceTick9x9(benchmark::State& state) {
    FullBoardView f(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    GameSession& s = f.view.Session();
    int64_t now = 1000000;
    f.view.SetClock([&now] { return now; });
    s.gems[10].state = AnimState::Selected;
    s.turn.phase = TurnPhase::AwaitTarget;
    f.view.ComposeFrame();
    int changed = 0;
    for (auto _ : state) {
        now += 16;
        f.view.OnTimer();
        changed = f.view.FramesComposed();
    }
    state.counters["framesComposed"] = changed;
}
BENCHMARK(BM_BounceTick9x9)->Args({1080, 900})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);

void BM_RebuildViewAssetsN15(benchmark::State& state) {
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    RecordingSoundOutput sound;
    CChildView view(sound, ViewStrings::English(), StatusFontFace(Language::English));
    view.Session().board.params.boardSize = 15;
    for (auto _ : state) {
        view.Host().RebuildViewAssets(1920, 1600, true);
    }
}
BENCHMARK(BM_RebuildViewAssetsN15)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
