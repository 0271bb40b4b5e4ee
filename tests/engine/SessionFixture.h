#pragma once

// The fixture of the whole turns played headless: a session on a scripted draw, with its phases
// and sounds recorded, and a second one that fills the board for the end of a game.
#include "BoardText.h"
#include "GameSession.h"
#include "GemGeometry.h"
#include "RecordingOutside.h"
#include "ScriptedRandom.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace orvi::test {

using P = TurnPhase;

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        outside.savePath = folder_.File("Orvi.sav");
        outside.session = &session;
        session.board.random = random;
        session.layout.clientWidth = 1920;
        session.layout.clientHeight = 1600;
        session.layout.viewScale = 1.0f;
        session.layout.pictureWidth = 1920;
        session.layout.pictureHeight = 1600;
    }

    void TickOnce(int ms = 16) {
        outside.now += ms;
        session.Tick();
        if (phases.empty() || phases.back() != session.turn.phase) {
            phases.push_back(session.turn.phase);
        }
    }

    void RunUntil(P phase, int maxTicks = 3000) {
        for (int i = 0; i < maxTicks && session.turn.phase != phase; ++i) {
            TickOnce();
        }
        ASSERT_EQ(session.turn.phase, phase);
    }

    // Starts a fresh game and plays its entry until the board waits for the player.
    void StartToIdle() {
        session.StartGame();
        RunUntil(P::Idle);
        phases.clear();
        outside.sounds.clear();
        outside.pauses.clear();
    }

    // Lays out a board from text ('a' is the first look in play), with the looks in order.
    void SetBoard(const std::vector<std::string>& rows, std::vector<int32_t> queue = {1, 2, 3}) {
        for (int i = 0; i < kLookCount; ++i) {
            session.board.palette[i] = i;
        }
        LayOutSession(session, rows, std::move(queue));
    }

    // The client point at the middle of the gem picture of a cell.
    PixelPoint Centre(CellPos c) const {
        CGem g = CGem::AtCell(0, c, AnimState::Resting);
        PlaceGem(g, session.board.params.boardSize, session.layout.viewScale);
        const PixelPoint o = session.layout.PictureOrigin();
        return {o.x + g.left + g.size / 2, o.y + g.top + g.size / 2};
    }

    void Click(CellPos c) {
        const PixelPoint p = Centre(c);
        session.OnLeftClick(p.x, p.y);
    }

    void Hover(CellPos c) {
        const PixelPoint p = Centre(c);
        session.OnPointerMove(p.x, p.y);
    }

    void Move(CellPos from, CellPos to) {
        Click(from);
        ASSERT_EQ(session.turn.phase, P::AwaitTarget);
        Click(to);
        ASSERT_EQ(session.turn.phase, P::GemMoving);
        phases = {P::GemMoving};
    }

    int GemsOnBoard() const {
        int n = 0;
        for (const int v : session.board.cells) {
            n += v != 0;
        }
        return n;
    }

    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
    RecordingOutside outside;
    GameSession session{outside};
    std::vector<P> phases;

private:
    TempFolder folder_{"session"};
};

using Sounds = std::vector<Sound>;

class GameOverTest : public SessionTest {
protected:
    void FillAndMove(int jokers, bool fourInARow) {
        StartToIdle();
        std::vector<std::string> rows = StripedRows();
        if (fourInARow) {
            rows[7].replace(0, 4, "gggg");
        }
        std::vector<std::string> text;
        for (const auto& r : rows) {
            text.push_back(r.c_str());
        }
        auto value = [&](int x, int y) { return 1 + (x + 2 * y) % 7; };
        SetBoard(text, {value(1, 0), value(4, 4), value(8, 8)});
        session.board.jokers = jokers;
        session.board.score = 77;
        random->Push({0, 0, 0});
        Move({1, 0}, {0, 0});
    }
};

} // namespace orvi::test
