// Where the board's status line lands, through the real view: for every language module, board
// size and a spread of window sizes, with the longest numbers the game can show.
#include "BoardText.h"
#include "CChildView.h"
#include "GemGeometry.h"
#include "LanguageModule.h"
#include "ModuleFolder.h"
#include "ModuleIds.h"
#include "RecordingSoundOutput.h"
#include "ShownTheme.h"
#include "TestRun.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

using namespace orvi;
using namespace orvi::lang;
using namespace orvi::test;

namespace {

constexpr int kMostScore = std::numeric_limits<int32_t>::max();
constexpr int kMostJokers = 99999;

// Best, score, the last move's points and jokers: a first move, a long game and the most the
// counters hold.
constexpr int kValueSets[][4] = {
    {0, 0, 0, 0}, {99999, 99999, 99, 12}, {kMostScore, kMostScore, kMostScore, kMostJokers}};

// From the smallest view the window allows up, every status is shown.
constexpr int kLeastRoomyHeight = kSmallestViewHeight;

struct WindowCase {
    int width;
    int height;
    std::vector<int> boardSizes;
};

std::vector<int> EveryBoardSize() {
    std::vector<int> sizes;
    for (int n = 5; n <= 15; ++n) {
        sizes.push_back(n);
    }
    return sizes;
}

// A view smaller than the window allows, the smallest it allows, the largest screen and the common
// ones with every board size; sizes in between and odd shapes with the smallest, a middle and the
// largest board.
const std::vector<WindowCase>& WindowCases() {
    static const std::vector<WindowCase> cases = {
        {110, 92, EveryBoardSize()},    {kSmallestViewWidth, kSmallestViewHeight, EveryBoardSize()},
        {1920, 1080, EveryBoardSize()}, {3840, 2160, EveryBoardSize()},
        {640, 480, {5, 9, 15}},         {1366, 768, {5, 9, 15}},
        {2560, 1440, {5, 9, 15}},       {3840, 600, {5, 9, 15}},
        {500, 2000, {5, 9, 15}},        {1001, 997, {5, 9, 15}},
    };
    return cases;
}

ViewStrings StringsOf(const LanguageModule& module) {
    ViewStrings s;
    s.status = module.String(kStatus);
    s.statusHard = module.String(kStatusHard);
    s.gameOver = module.String(kGameOverText);
    s.jokerHint = module.String(kJokerHint);
    return s;
}

// The picture rectangles of every marble the board can hold and of the preview row.
std::vector<QRect> MarbleRects(const GameSession& s, const SpriteCache& c) {
    std::vector<QRect> rects;
    const int n = s.board.params.boardSize;
    for (int row = 0; row < n; ++row) {
        for (int column = 0; column < n; ++column) {
            CGem gem = CGem::AtCell(1, {column, row}, AnimState::Resting);
            PlaceGem(gem, n, s.layout.viewScale);
            const int side = RowGemSize(n, row, s.layout.viewScale);
            rects.emplace_back(gem.left, gem.top, side, side);
        }
    }
    const int count = static_cast<int>(s.turn.preview.size());
    const int side = c.previewPictures[0].width();
    const int left = (s.layout.pictureWidth - count * side) / 2;
    for (int i = 0; i < count; ++i) {
        rects.emplace_back(left + i * side, 0, side, side);
    }
    return rects;
}

// The frame as the view's painter would compose it whole with other texts.
QImage ComposedWith(CChildView& view, const ViewStrings& strings) {
    FramePainter whole = view.Painter();
    whole.Invalidate();
    SpriteCache fresh = view.Cache();
    fresh.frameBuffer = QImage(fresh.frameBuffer.size(), QImage::Format_RGB32);
    if (!whole.PaintBoard(view.Session(), fresh, view.BestScore(), strings)) {
        return {};
    }
    return fresh.frameBuffer;
}

class StatusPlacement : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        qputenv("HOME", home_.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (home_.path() + "/.config").toUtf8());
        ASSERT_TRUE(module_.Load(QString::fromLatin1(kModuleNames[GetParam()]), ModuleFolders()));
        InstallFontSubstitutes();
        strings_ = StringsOf(module_);
        view_ = std::make_unique<CChildView>(sound_, strings_,
                                             StatusFontFace(LanguageFromStored(GetParam())));
        view_->SetClock([this] { return clockMs_; });
        view_->resize(800, 600);
        view_->OnViewSize(800, 600);
        for (int i = 0; i < 4000 && view_->Session().turn.phase != TurnPhase::Idle; ++i) {
            clockMs_ += 16;
            view_->Session().Tick();
        }
        ASSERT_EQ(view_->Session().turn.phase, TurnPhase::Idle);
    }

    // A board of side n in a view of w x h, every cell empty and three marbles to come.
    void Arrange(int w, int h, int n) {
        GameSession& s = view_->Session();
        s.board.params.boardSize = n;
        view_->resize(w, h);
        view_->Host().RebuildViewAssets(w, h, true);
        LayOutSession(s, std::vector<std::string>(static_cast<size_t>(n), std::string(n, '.')),
                      std::vector<int32_t>{1, 2, 3});
    }

    QTemporaryDir home_;
    LanguageModule module_;
    ViewStrings strings_;
    RecordingSoundOutput sound_;
    std::unique_ptr<CChildView> view_;
    int64_t clockMs_ = 0;
};

} // namespace

// The status is found on the frame as every pixel that changes when it is left out: those
// pixels must lie clear of every marble's picture, of the preview's and of the picture's edges,
// so that nothing of it is cut off by the window.
TEST_P(StatusPlacement, TheStatusTouchesNoMarbleAndStaysInTheWindow) {
    ViewStrings bare = strings_;
    bare.status.reset();
    bare.statusHard.reset();
    for (const WindowCase& window : WindowCases()) {
        for (const int n : window.boardSizes) {
            Arrange(window.width, window.height, n);
            GameSession& s = view_->Session();
            const std::vector<QRect> marbles = MarbleRects(s, view_->Cache());
            const QImage without = ComposedWith(*view_, bare);
            ASSERT_FALSE(without.isNull());
            for (const bool hard : {false, true}) {
                s.board.params.hard = hard;
                for (const auto& values : kValueSets) {
                    view_->SetBestScore(values[0]);
                    s.board.score = values[1];
                    s.board.lastPoints = values[2];
                    s.board.jokers = values[3];
                    const QImage with = ComposedWith(*view_, strings_);
                    const std::string where =
                        std::string(kModuleNames[GetParam()]) + " " + std::to_string(window.width) +
                        "x" + std::to_string(window.height) + " N = " + std::to_string(n) +
                        (hard ? " hard" : "") + " values " + std::to_string(values[1]) + "/" +
                        std::to_string(values[3]);
                    QRect ink;
                    int touching = 0;
                    for (int y = 0; y < with.height(); ++y) {
                        const auto* a = reinterpret_cast<const QRgb*>(with.constScanLine(y));
                        const auto* b = reinterpret_cast<const QRgb*>(without.constScanLine(y));
                        for (int x = 0; x < with.width(); ++x) {
                            if (a[x] == b[x]) {
                                continue;
                            }
                            ink |= QRect(x, y, 1, 1);
                            for (const QRect& m : marbles) {
                                touching += m.contains(x, y);
                            }
                        }
                    }
                    // In the smallest windows the longest numbers fit at no size that can be
                    // read; the status then stays off rather than over the marbles.
                    const bool roomy = window.height >= kLeastRoomyHeight;
                    EXPECT_TRUE(!roomy || !ink.isEmpty()) << where << ": no status shown";
                    EXPECT_EQ(touching, 0) << where << ": the status touches a marble";
                    if (!ink.isEmpty()) {
                        EXPECT_GT(ink.left(), 0) << where;
                        EXPECT_GT(ink.top(), 0) << where;
                        EXPECT_LT(ink.right(), with.width() - 1) << where;
                        EXPECT_LT(ink.bottom(), with.height() - 1) << where;
                    }
                }
            }
            s.board.params.hard = false;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryModule, StatusPlacement, ::testing::Values(0, 1, 2));

namespace {

const TestRun kRun{TestRun::DefaultEnvironment("QT_QPA_PLATFORM", "offscreen"),
                   TestRun::Application<QApplication>(),
                   TestRun::Keeping<orvi::test::ShownTheme>()};

} // namespace
