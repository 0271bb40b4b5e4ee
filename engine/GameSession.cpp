#include "GameSession.h"

#include "GemGeometry.h"

#include <algorithm>
#include <cmath>

namespace orvi {

namespace {

constexpr int kTickFloorMs = 15;
constexpr float kRemovingSeconds = 0.5f;
constexpr float kPreviewSeconds = 0.2f;
constexpr float kBoardSlideSeconds = 0.75f;
constexpr float kFlySeconds = 1.0f;
constexpr int kMovePauseMs = 100; // lets the move's sound lead its travel

} // namespace

GameSession::GameSession(GameOutside& outside) : outside_(outside) {}

GemAnimator GameSession::Animator() {
    return GemAnimator(gems, turn, board.boardSize, layout.viewScale, layout.pictureWidth);
}

void GameSession::Play(Sound sound) {
    if (turn.soundOn != 0) {
        outside_.PlayEffect(sound, false);
    }
}

void GameSession::StartPhase(TurnPhase phase) {
    turn.phase = phase;
    turn.elapsed = 0;
}

void GameSession::StartGame() {
    const StartSettings settings = outside_.ReadStartSettings();
    turn.soundOn = settings.soundOn ? 1 : 0;
    turn.hintsOn = settings.hintsOn ? 1 : 0;
    savedGame_ = SavedGameSlot(outside_.SavedGamePath());
    if (savedGame_.Load(board, gems)) {
        RefreshPreview();
    } else if (!board.NewGame(settings.parameters, gems)) {
        // Settings the rules cannot play fall back to the standard game.
        board.NewGame(GameParameters{}, gems);
    }
    board.ClassifyGameType(board.boardSize, board.addCount, board.lineSize, board.gemTypes,
                           board.hard != 0);
    turn.elapsed = 0;
    turn.pendingBoardSize = board.boardSize;
    turn.pendingGemTypes = board.gemTypes;
    turn.pendingAddCount = board.addCount;
    turn.pendingLineSize = board.lineSize;
    turn.pendingJokerStep = board.jokerStep;
    turn.duration = kBoardSlideSeconds;
    turn.phase = TurnPhase::BoardIn;
    turn.slideOffset = -1;
}

bool GameSession::OnTimer() {
    const int64_t now = outside_.NowMs();
    if (!timerClockStarted_) {
        timerClockStarted_ = true;
        timerClock_ = now;
    }
    if (now - timerClock_ < kTickFloorMs) {
        return false;
    }
    timerClock_ = now;
    Tick();
    return true;
}

void GameSession::Tick() {
    const int64_t now = outside_.NowMs();
    if (!tickClockStarted_) {
        tickClockStarted_ = true;
        tickClock_ = now;
    }
    // The first tick of every phase advances by 1 ms only, however long the pause before it.
    if (turn.elapsed == 0) {
        tickClock_ = now - 1;
    }
    const float dt = static_cast<float>(now - tickClock_) / 1000.0f;
    turn.elapsed += dt;

    switch (turn.phase) {
    case TurnPhase::Idle:
    case TurnPhase::GameOver:
        break;
    case TurnPhase::AwaitTarget:
        Animator().StepBounce(dt);
        break;
    case TurnPhase::GemMoving:
        TickGemMoving(dt);
        break;
    case TurnPhase::Removing:
        TickRemoving();
        break;
    case TurnPhase::Dropping:
        TickDropping();
        break;
    case TurnPhase::PreviewIn:
        TickPreviewIn();
        break;
    case TurnPhase::PreviewOut:
        TickPreviewOut();
        break;
    case TurnPhase::BoardIn:
        TickBoardIn();
        break;
    case TurnPhase::BoardOut:
        TickBoardOut();
        break;
    case TurnPhase::FlyIn:
        TickFlyIn();
        break;
    case TurnPhase::FlyOut:
        TickFlyOut();
        break;
    case TurnPhase::UndoLift:
        TickUndoLift();
        break;
    case TurnPhase::UndoReturn:
        TickUndoReturn(dt);
        break;
    }
    tickClock_ = outside_.NowMs();
}

void GameSession::SpawnAndDrop() {
    board.SpawnQueued(gems);
    Animator().SortGemList();
    StartPhase(TurnPhase::Dropping);
    Play(Sound::GemsDrop);
}

void GameSession::StartRemoving() {
    RefreshPreview();
    Animator().LayoutGemList();
    turn.duration = kRemovingSeconds;
    StartPhase(TurnPhase::Removing);
    Play(Sound::LinesVanish);
}

void GameSession::RemoveOrSpawn() {
    if (board.RemoveLines(gems)) {
        StartRemoving();
    } else {
        SpawnAndDrop();
    }
}

void GameSession::TickGemMoving(float dt) {
    if (!Animator().StepMove(dt)) {
        RemoveOrSpawn();
    }
}

void GameSession::TickRemoving() {
    if (Animator().StepVanish()) {
        return;
    }
    if (board.IsBoardEmpty()) {
        SpawnAndDrop();
    } else {
        turn.phase = TurnPhase::Idle;
        outside_.TurnSettled();
    }
}

void GameSession::TickDropping() {
    if (Animator().StepDrop()) {
        return;
    }
    Animator().SortGemList();
    if (board.RemoveLines(gems)) {
        StartRemoving();
    } else {
        turn.duration = kPreviewSeconds;
        StartPhase(TurnPhase::PreviewOut);
    }
}

bool GameSession::FadePreviewIn() {
    const bool running = turn.duration > turn.elapsed;
    turn.previewAlpha = running ? turn.elapsed / turn.duration : 1.0f;
    return running;
}

bool GameSession::FadePreviewOut() {
    if (turn.previewAlpha > 0) {
        turn.previewAlpha =
            turn.duration > turn.elapsed ? 1.0f - turn.elapsed / turn.duration : 0.0f;
    } else {
        turn.elapsed = turn.duration;
    }
    return turn.duration > turn.elapsed;
}

void GameSession::TickPreviewIn() {
    if (!PreviewShown() || !FadePreviewIn()) {
        StartPhase(TurnPhase::Idle);
        outside_.TurnSettled();
    }
}

void GameSession::TickPreviewOut() {
    if (PreviewShown() && FadePreviewOut()) {
        return;
    }
    RefreshPreview();
    if (board.IsGameOver()) {
        turn.phase = TurnPhase::GameOver;
        outside_.TurnSettled();
        outside_.GameOver(board.score);
        turn.elapsed = 0;
    } else {
        StartPhase(TurnPhase::PreviewIn);
    }
}

void GameSession::TickBoardIn() {
    turn.slideOffset =
        static_cast<int32_t>((1.0f - turn.elapsed / turn.duration) * layout.pictureHeight);
    if (turn.elapsed < turn.duration) {
        return;
    }
    turn.slideOffset = 0;
    if (board.IsBoardEmpty()) {
        SpawnAndDrop();
        return;
    }
    // A restored game's gems start at their full outward offset and fly in from there.
    turn.phase = TurnPhase::FlyIn;
    turn.elapsed = 0;
    Animator().StepFly(true);
    turn.elapsed = 0;
    turn.duration = kFlySeconds;
    Play(Sound::FlyIn);
}

void GameSession::NewGameFromPending() {
    GameParameters p;
    p.boardSize = turn.pendingBoardSize;
    p.gemTypes = turn.pendingGemTypes;
    p.addCount = turn.pendingAddCount;
    p.lineSize = turn.pendingLineSize;
    p.jokerStep = turn.pendingJokerStep;
    p.hard = board.gameType == GameType::Hard;
    board.NewGame(p, gems);
}

void GameSession::TickBoardOut() {
    turn.slideOffset = static_cast<int32_t>(turn.elapsed * layout.pictureHeight / turn.duration);
    if (turn.elapsed < turn.duration) {
        return;
    }
    NewGameFromPending();
    outside_.RebuildViewAssets(layout.clientWidth, layout.clientHeight, true);
    turn.duration = kBoardSlideSeconds;
    StartPhase(TurnPhase::BoardIn);
    turn.slideOffset = layout.pictureHeight;
    Play(Sound::BoardIn);
}

void GameSession::TickFlyIn() {
    if (!Animator().StepFly(true)) {
        turn.duration = kPreviewSeconds;
        StartPhase(TurnPhase::PreviewIn);
    }
}

void GameSession::TickFlyOut() {
    if (Animator().StepFly(false)) {
        return;
    }
    if (turn.pendingBoardSize != board.boardSize) {
        turn.duration = kBoardSlideSeconds;
        StartPhase(TurnPhase::BoardOut);
        Play(Sound::BoardOut);
        return;
    }
    NewGameFromPending();
    SpawnAndDrop();
}

void GameSession::TickUndoLift() {
    if (Animator().StepLift()) {
        return;
    }
    std::erase_if(gems, [](const CGem& g) { return g.state == AnimState::Spawned; });
    board.UndoMove(gems);
    Animator().SortGemList();
    turn.screenRoute.assign(turn.savedRoute.rbegin(), turn.savedRoute.rend());
    turn.savedRoute.clear();
    StartPhase(TurnPhase::UndoReturn);
    Play(Sound::Move);
    outside_.Pause(kMovePauseMs);
}

void GameSession::TickUndoReturn(float dt) {
    if (Animator().StepMove(dt)) {
        return;
    }
    outside_.StopSounds();
    Animator().LayoutGemList();
    StartPhase(TurnPhase::PreviewOut);
}

void GameSession::RequestNewGame() {
    switch (turn.phase) {
    case TurnPhase::BoardIn:
    case TurnPhase::BoardOut:
    case TurnPhase::FlyIn:
    case TurnPhase::FlyOut:
        return;
    default:
        break;
    }
    turn.elapsed = 0;
    turn.phase = TurnPhase::FlyOut;
    turn.duration = kFlySeconds;
    Play(Sound::NewGame);
}

void GameSession::ApplyGameParameters(int32_t boardSize, int32_t lineSize, bool hard,
                                      int32_t gemTypes, int32_t addCount, int32_t jokerStep) {
    turn.pendingBoardSize = boardSize;
    turn.pendingGemTypes = gemTypes;
    turn.pendingAddCount = addCount;
    turn.pendingLineSize = lineSize;
    turn.pendingJokerStep = jokerStep;
    board.ClassifyGameType(boardSize, addCount, lineSize, gemTypes, hard);
    GameParameters stored;
    stored.boardSize = boardSize;
    stored.gemTypes = gemTypes;
    stored.addCount = addCount;
    stored.lineSize = lineSize;
    stored.jokerStep = jokerStep;
    stored.hard = hard;
    outside_.StoreGameParameters(stored);
    turn.elapsed = 0;
    turn.duration = kFlySeconds;
    turn.phase = TurnPhase::FlyOut;
    Play(Sound::NewGame);
}

bool GameSession::CanUndo() const {
    return board.gameType != GameType::Hard && turn.phase != TurnPhase::GameOver &&
           !(board.lastFrom == board.lastTo);
}

void GameSession::Undo() {
    if (turn.phase != TurnPhase::Idle || board.gameType == GameType::Hard ||
        board.lastFrom == board.lastTo) {
        return;
    }
    board.UndoSpawn(gems);
    turn.elapsed = 0;
    turn.phase = TurnPhase::UndoLift;
    Play(Sound::Undo);
}

void GameSession::RefreshPreview() {
    turn.preview.clear();
    for (const int32_t q : board.queue) {
        turn.preview.push_back(q - 1);
    }
}

bool GameSession::PreviewShown() const {
    return turn.hintsOn != 0 && board.gameType != GameType::Hard;
}

void GameSession::OnPointerMove(int32_t px, int32_t py) {
    layout.hoverCell = {-1, -1};
    const PixelPoint origin = layout.PictureOrigin();
    layout.hoverPoint = {px - origin.x, py - origin.y};
    if (CGem* hovered = FirstInState(gems, AnimState::Hovered)) {
        hovered->state = AnimState::Resting;
    }
    for (CGem& gem : gems) {
        if (gem.state != AnimState::Resting) {
            continue;
        }
        // The hover test treats the gem as a disc inscribed in its row's picture.
        const int r = RowGemSize(board.boardSize, gem.y, layout.viewScale) / 2;
        const double dx = layout.hoverPoint.x - (gem.left + r);
        const double dy = layout.hoverPoint.y - (gem.top + r);
        const auto d = static_cast<int>(std::sqrt(dx * dx + dy * dy));
        if (d <= r) {
            gem.state = AnimState::Hovered;
            return;
        }
    }
    if (const auto cell = outside_.PickCell(layout.hoverPoint)) {
        layout.hoverCell = *cell;
    }
}

void GameSession::OnLeftClick(int32_t px, int32_t py) {
    OnPointerMove(px, py);
    if (turn.phase != TurnPhase::Idle && turn.phase != TurnPhase::AwaitTarget) {
        return;
    }
    if (CGem* hovered = FirstInState(gems, AnimState::Hovered)) {
        if (CGem* selected = FirstInState(gems, AnimState::Selected)) {
            selected->state = AnimState::Resting;
            selected->scale = 1.0f;
        }
        hovered->state = AnimState::Selected;
        board.from = hovered->Cell();
        turn.elapsed = 0;
        turn.bounceUp = 0;
        turn.phase = TurnPhase::AwaitTarget;
        Play(Sound::Select);
        return;
    }
    if (turn.phase != TurnPhase::AwaitTarget || layout.hoverCell.x < 0 || layout.hoverCell.y < 0) {
        return;
    }
    board.to = layout.hoverCell;
    if (board.Inside(board.to) && board.Cell(board.to) == 0 && board.MoveGem(gems)) {
        Play(Sound::Move);
        outside_.Pause(kMovePauseMs);
        Animator().SortGemList();
        Animator().BuildScreenRoute(board.route);
        turn.elapsed = 0;
        turn.phase = TurnPhase::GemMoving;
        return;
    }
    Play(Sound::Refuse);
}

void GameSession::OnRightClick() {
    if (turn.phase != TurnPhase::Idle && turn.phase != TurnPhase::AwaitTarget) {
        return;
    }
    if (board.gameType == GameType::Hard) {
        return;
    }
    CGem* hovered = FirstInState(gems, AnimState::Hovered);
    if (hovered == nullptr) {
        return;
    }
    if (!board.UseJoker(hovered->Cell(), gems)) {
        Play(Sound::Refuse);
        return;
    }
    RefreshPreview();
    turn.previewAlpha = 1.0f;
    Animator().LayoutGemList();
    turn.duration = kRemovingSeconds;
    turn.phase = TurnPhase::Removing;
    turn.elapsed = 0;
    Play(Sound::Joker);
}

SaveResult GameSession::SaveProgress() {
    return savedGame_.Save(board);
}

bool GameSession::SaveOnExit() {
    return SaveProgress().done;
}

void GameSession::RelayoutGems() {
    GemAnimator animator = Animator();
    animator.LayoutGemList();
    // The copy kept for undo is placed again too, so an undo after a resize travels the
    // waypoints of the new size.
    for (ScreenRoute* steps : {&turn.screenRoute, &turn.savedRoute}) {
        for (CRoute& step : *steps) {
            if (step.index < 0 || step.index >= static_cast<int32_t>(board.route.size())) {
                continue;
            }
            CGem scratch = CGem::AtCell(0, board.route[step.index], AnimState::Resting);
            animator.PlaceGem(scratch);
            step.left = scratch.left;
            step.top = scratch.top;
            step.size = scratch.size;
        }
    }
}

} // namespace orvi
