// Figures for what runs on every painted frame and on every window resize.
#include "CChildView.h"
#include "FramePainter.h"
#include "GemGeometry.h"
#include "RecordingSoundOutput.h"
#include "Screen.h"
#include "ShownTheme.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <string>
#include <vector>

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

// Composing a whole frame, as after every resize or while all gems fly; 3840 x 2160 gives a
// picture of 2592 x 2160.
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

// A tick whose frame is the very one on screen: what each of the bounce's unchanged ticks
// costs beyond the timer's wake-up.
void BM_TickWithoutChange9x9(benchmark::State& state) {
    FullBoardView f(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    int64_t now = 1000000;
    f.view.SetClock([&now] { return now; });
    f.view.ComposeFrame();
    for (auto _ : state) {
        now += 16;
        benchmark::DoNotOptimize(f.view.OnTimer());
    }
}
BENCHMARK(BM_TickWithoutChange9x9)
    ->Args({1080, 900})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMicrosecond);

// The two frames a figure alternates between, composed by a painter of its own, and the part
// of the window they differ in.
struct AlternatingFrames {
    AlternatingFrames(FullBoardView& f, std::function<void(bool)> show)
        : view(f), pose(std::move(show)) {
        for (const bool second : {false, true, false}) {
            pose(second);
            changed = *painter.PaintBoard(f.view.Session(), cache, 0, ViewStrings::English());
        }
        const PixelPoint origin = f.view.Session().layout.PictureOrigin();
        window = changed.translated(origin.x, origin.y);
    }
    // Composes the next frame; the figure alternates with every call.
    void Compose() {
        pose(second = !second);
        benchmark::DoNotOptimize(
            painter.PaintBoard(view.view.Session(), cache, 0, ViewStrings::English()));
    }

    FullBoardView& view;
    std::function<void(bool)> pose;
    SpriteCache cache = view.view.Cache();
    FramePainter painter;
    QRegion changed;
    QRegion window;
    bool second = false;
};

// The selected marble at the two heights of one bounce step.
std::function<void(bool)> Bounce(FullBoardView& f) {
    CGem& gem = f.view.Session().gems[10];
    gem.state = AnimState::Selected;
    f.view.Session().turn.phase = TurnPhase::AwaitTarget;
    return [&gem](bool up) { gem.scale = up ? 1.1f : 1.0f; };
}

// A marble travelling one step along its route.
std::function<void(bool)> Move(FullBoardView& f) {
    CGem& gem = f.view.Session().gems[40];
    gem.state = AnimState::Moving;
    f.view.Session().turn.phase = TurnPhase::GemMoving;
    const int left = gem.left;
    return [&gem, left](bool on) { gem.left = left + (on ? 12 : 0); };
}

// Composing one changed frame of a figure in the frame buffer.
void ComposeFigure(benchmark::State& state, std::function<void(bool)> (*figure)(FullBoardView&)) {
    FullBoardView f(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    AlternatingFrames frames(f, figure(f));
    for (auto _ : state) {
        frames.Compose();
    }
    state.counters["changedPixels"] = [&] {
        double n = 0;
        for (const QRect& r : frames.changed) {
            n += static_cast<double>(r.width()) * r.height();
        }
        return n;
    }();
}

// Handing one changed frame of a figure to the window system as a tick does. On an X display
// the view sends the changed part itself; elsewhere the toolkit paints it into its backing
// store and flushes.
void PresentFigure(benchmark::State& state, std::function<void(bool)> (*figure)(FullBoardView&)) {
    FullBoardView f(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    f.view.resize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    f.view.show();
    QCoreApplication::processEvents();
    AlternatingFrames frames(f, figure(f));
    f.view.ComposeFrame();
    state.SetLabel(std::string(f.view.Output().Way()));
    for (auto _ : state) {
        f.view.ShowPicture(frames.changed);
    }
}

void BM_BounceFrameCompose9x9(benchmark::State& state) {
    ComposeFigure(state, Bounce);
}
void BM_BounceFramePresent9x9(benchmark::State& state) {
    PresentFigure(state, Bounce);
}
void BM_MoveFrameCompose9x9(benchmark::State& state) {
    ComposeFigure(state, Move);
}
void BM_MoveFramePresent9x9(benchmark::State& state) {
    PresentFigure(state, Move);
}
// A bounce frame composed as the running program meets it: between two frames of a bounce it
// sleeps, and by the next one the caches and address translations hold other programs' memory.
void BM_BounceFrameComposeCold9x9(benchmark::State& state) {
    constexpr size_t kElsewhereBytes = size_t(96) << 20;
    constexpr size_t kLine = 64;
    FullBoardView f(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    AlternatingFrames frames(f, Bounce(f));
    std::vector<char> elsewhere(kElsewhereBytes, 1);
    for (auto _ : state) {
        state.PauseTiming();
        for (size_t i = 0; i < elsewhere.size(); i += kLine) {
            ++elsewhere[i];
        }
        benchmark::ClobberMemory();
        state.ResumeTiming();
        frames.Compose();
    }
}
BENCHMARK(BM_BounceFrameCompose9x9)
    ->Args({1080, 900})
    ->Args({1920, 1600})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BounceFrameComposeCold9x9)
    ->Iterations(400)
    ->Args({1080, 900})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BounceFramePresent9x9)
    ->Args({1080, 900})
    ->Args({1920, 1600})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveFrameCompose9x9)
    ->Args({1080, 900})
    ->Args({1920, 1600})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveFramePresent9x9)
    ->Args({1080, 900})
    ->Args({1920, 1600})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMicrosecond);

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
    // On a display the frames' way to the screen is measured for real.
    if (!qEnvironmentVariableIsSet("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const orvi::test::ShownTheme theme;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
