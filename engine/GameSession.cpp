#include "GameSession.h"

#include "GemGeometry.h"

#include <algorithm>
#include <cmath>

namespace orvi {

namespace {

constexpr float kRemovingSeconds = 0.5f;
constexpr float kPreviewSeconds = 0.2f;
constexpr float kBoardSlideSeconds = 0.75f;
constexpr float kFlySeconds = 1.0f;
constexpr int kMovePauseMs = 100;      // lets the move's sound lead its travel
constexpr int kBounceSleepCapMs = 250; // the longest a bouncing selection lets the tick sleep

} // namespace

// Only a reference is kept, so `outside` must outlive the session.
GameSession::GameSession(GameOutside& outside) : outside_(outside) {}

// Built on demand from the current board size and layout, so an animator should not be kept across
// a new game or a resize.
GemAnimator GameSession::Animator() {
    return GemAnimator(gems, turn, board.params.boardSize, layout.viewScale, layout.pictureWidth);
}

void GameSession::Play(Sound sound) {
    if (turn.soundOn) {
        outside_.PlayEffect(sound, false);
    }
}

// Leaves `turn.duration` alone: a caller whose phase is timed sets it first, and PreviewIn after
// PreviewOut runs on with the value already there.
void GameSession::StartPhase(TurnPhase phase) {
    turn.phase = phase;
    turn.elapsed = 0;
}

void GameSession::StartGame() {
    const StartSettings settings = outside_.ReadStartSettings();
    turn.soundOn = settings.soundOn;
    turn.hintsOn = settings.hintsOn;
    savedGame_ = SavedGameSlot(outside_.SavedGamePath());
    if (savedGame_.Load(board, gems)) {
        RefreshPreview();
    } else if (!settings.parameters.Playable() || !board.NewGame(settings.parameters, gems)) {
        // Settings the rules cannot play fall back to the standard game.
        board.NewGame(GameParameters{}, gems);
    }
    board.ClassifyGameType(board.params);
    turn.elapsed = 0;
    turn.pending = board.params;
    turn.duration = kBoardSlideSeconds;
    turn.phase = TurnPhase::BoardIn;
    turn.slideOffset = -1;
}

// The first call only starts the clock and returns false. With the clock at 1000, a call at 1014
// does nothing and one at 1015 ticks. The clock then restarts from the actual call time, so a late
// call is not followed by extra ticks to catch up.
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

// `nowMs` must come from the same clock as NowMs. 6 ms after the last tick this gives 9; after 40
// ms the difference is -25 and is raised to 0.
int64_t GameSession::MsUntilTickAllowed(int64_t nowMs) const {
    if (!timerClockStarted_) {
        return 0;
    }
    return std::max<int64_t>(0, kTickFloorMs - (nowMs - timerClock_));
}

int64_t GameSession::MsUntilTickDue(int64_t nowMs) const {
    const int64_t allowed = MsUntilTickAllowed(nowMs);
    // A fading cue changes every frame.
    if (turn.refusal.Running()) {
        return allowed;
    }
    const std::optional<int64_t> redraw =
        turn.phase == TurnPhase::UndoLift ? LiftEndAt() : BounceRedrawAt();
    return redraw ? std::max(allowed, *redraw - nowMs) : allowed;
}

// While the player chooses a target, only the selected gem's bounce moves, and most ticks
// would draw the frame already on screen. The first tick of the phase steps 1 ms whatever its
// time, so it keeps the floor; so does the swaying joker hint, which moves every frame.
std::optional<int64_t> GameSession::BounceRedrawAt() const {
    if (turn.phase != TurnPhase::AwaitTarget || turn.elapsed == 0 || !tickClockStarted_) {
        return std::nullopt;
    }
    const CGem* gem = FirstInState(gems, AnimState::Selected);
    if (gem == nullptr || JokerHintShowing()) {
        return std::nullopt;
    }
    const int extent = RowGemSize(board.params.boardSize, gem->y, layout.viewScale);
    const Bounce bounce{gem->scale, turn.bounceUp != 0};
    // Counted from the last tick, not from the caller's time, because the gem's scale dates from
    // that tick.
    return tickClock_ + MsUntilBounceRedraw(bounce, extent, kBounceSleepCapMs);
}

// Lifted out of the picture, the gems an undo takes back rise on unseen until they clear it: the
// tick may sleep until the lift ends. The first tick of the phase keeps the floor.
std::optional<int64_t> GameSession::LiftEndAt() const {
    if (turn.elapsed == 0 || !tickClockStarted_ || JokerHintShowing()) {
        return std::nullopt;
    }
    const std::optional<int64_t> left =
        MsUntilHiddenLiftEnds(gems, turn.elapsed, board.params.boardSize, layout.viewScale);
    return left ? std::optional(tickClock_ + *left) : std::nullopt;
}

bool GameSession::JokerHintShowing() const {
    return turn.preview.empty() && board.CanUseJoker();
}

bool GameSession::SleepsUntilInput() const {
    return turn.phase == TurnPhase::Idle && !JokerHintShowing() && !turn.refusal.Running();
}

void GameSession::Refuse(CellPos cell, bool onGem) {
    Play(Sound::Refuse);
    turn.refusal = {cell, onGem, outside_.NowMs(), 0};
}

void GameSession::StepRefusalCue(int64_t nowMs) {
    RefusalCue& cue = turn.refusal;
    if (!cue.Running()) {
        return;
    }
    cue.elapsedMs =
        static_cast<int32_t>(std::clamp<int64_t>(nowMs - cue.startMs, 0, kRefusalCueMs));
    if (cue.elapsedMs >= kRefusalCueMs) {
        cue = {};
    }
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
    const float dt = StepSeconds(now - tickClock_);
    turn.elapsed += dt;
    StepRefusalCue(now);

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

// The nearer the row, the longer the fall, so the drop is heard when it lands rather than when
// it starts; the sound before it, such as the rolling of the gem that has just arrived, ends as
// the new gems appear.
void GameSession::SpawnAndDrop() {
    board.SpawnQueued(gems);
    Animator().SortGemList();
    StartPhase(TurnPhase::Dropping);
    if (turn.soundOn) {
        outside_.StopSounds();
    }
}

// The lines have already left the board; this phase only plays their vanishing. The preview is
// refreshed here because a removal after a drop skips PreviewOut, which would otherwise do it.
void GameSession::StartRemoving() {
    RefreshPreview();
    Animator().LayoutGemList();
    turn.duration = kRemovingSeconds;
    StartPhase(TurnPhase::Removing);
    Play(Sound::LinesVanish);
}

// A move that completes a line brings no new gems: it goes through Removing straight back to Idle,
// and the player moves again.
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
    // With no gem left there would be nothing to move, so an emptied board gets its next gems at
    // once.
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
    // Gems that land in a line are heard vanishing from the moment they land.
    if (board.RemoveLines(gems)) {
        StartRemoving();
    } else {
        Play(Sound::GemsDrop);
        turn.duration = kPreviewSeconds;
        StartPhase(TurnPhase::PreviewOut);
    }
}

// Alpha rises with time: 0.05 s into a 0.2 s fade gives 0.25. At the end it is set to exactly 1
// and the result turns false.
bool GameSession::FadePreviewIn() {
    const bool running = turn.duration > turn.elapsed;
    turn.previewAlpha = running ? turn.elapsed / turn.duration : 1.0f;
    return running;
}

// The mirror of FadePreviewIn: 0.05 s into 0.2 s gives 0.75. A preview that is already invisible
// has nothing to fade, so the time is moved to the end and the result is false at once.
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
        // The score is handed on before the finished game's file goes, so that whoever keeps it
        // can do so first; the file goes at the latest right after.
        outside_.GameOver(board.score);
        outside_.TurnSettled();
        turn.elapsed = 0;
    } else {
        StartPhase(TurnPhase::PreviewIn);
    }
}

// The offset shrinks from the full picture height to 0: halfway, at 0.375 of 0.75 s, a 600 pixel
// picture stands at 300. The last tick can overshoot the duration and give a negative offset,
// hence the explicit 0 below.
void GameSession::TickBoardIn() {
    turn.slideOffset =
        static_cast<int32_t>((1.0f - turn.elapsed / turn.duration) * layout.pictureHeight);
    if (turn.elapsed < turn.duration) {
        return;
    }
    turn.slideOffset = 0;
    // An empty board means a new game, which gets its first gems by a drop; gems already on the
    // board come from a saved game.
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

// ApplyGameParameters has classified the pending numbers already, so `board.gameType` describes
// the coming game here even though `board.params` still holds the old one.
void GameSession::NewGameFromPending() {
    GameParameters p = turn.pending;
    // Hard mode only exists for the standard numbers; the game type says whether it holds.
    p.hard = board.gameType == GameType::Hard;
    board.NewGame(p, gems);
    // The first drop falls while the preview is up: it shows the new game's queue, not the old.
    RefreshPreview();
}

void GameSession::TickBoardOut() {
    turn.slideOffset = static_cast<int32_t>(turn.elapsed * layout.pictureHeight / turn.duration);
    if (turn.elapsed < turn.duration) {
        return;
    }
    NewGameFromPending();
    // Must follow NewGameFromPending, so that the pictures are built for the new board size. The
    // slide-in offset below then uses the picture height as it stands after the rebuild.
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
    // Only a change of board size needs the board itself to slide out and back; otherwise the new
    // gems drop onto the board already in place.
    if (turn.pending.boardSize != board.params.boardSize) {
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
    // Undo took these gems off the board before the lift began; their records stayed only to be
    // animated and go now. Only then is the move itself taken back.
    std::erase_if(gems, [](const CGem& g) { return g.state == AnimState::Spawned; });
    board.UndoMove(gems);
    Animator().SortGemList();
    // Reversed, so the gem walks from its target back to its start. The waypoint indices therefore
    // fall along the way, which KeepMovingGemOnItsRoute relies on.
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
    // UndoSpawn put the gems back in the queue, so the preview has to fade out and be refreshed as
    // after a drop.
    StartPhase(TurnPhase::PreviewOut);
}

// Ignored while a start or change of game is already being animated; any other phase is cut short.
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

// `board.params` keeps the old values until the gems have flown off, since the picture still shows
// the old board. TickFlyOut compares the two sizes to choose the next phase.
void GameSession::ApplyGameParameters(const GameParameters& parameters) {
    turn.pending = parameters;
    board.ClassifyGameType(parameters);
    outside_.StoreGameParameters(parameters);
    turn.elapsed = 0;
    turn.duration = kFlySeconds;
    turn.phase = TurnPhase::FlyOut;
    Play(Sound::NewGame);
}

// Equal `lastFrom` and `lastTo` mean that there is no move to take back.
bool GameSession::CanUndo() const {
    return board.gameType != GameType::Hard && turn.phase != TurnPhase::GameOver &&
           !(board.lastFrom == board.lastTo);
}

// Works in two stages: the spawned gems leave the board here and lift off the screen, then
// TickUndoLift reverses the move. Starting only from Idle keeps it from cutting into a running
// animation.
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

void GameSession::SetSoundOn(bool on) {
    if (turn.soundOn && !on) {
        outside_.StopSounds();
    }
    turn.soundOn = on;
}

void GameSession::SetHintsOn(bool on) {
    turn.hintsOn = on;
    if (on) {
        turn.previewAlpha = 1.0f;
    }
}

// Queue values count from 1 and preview values from 0, so a queue of 3, 1, 7 is shown as 2, 0, 6.
void GameSession::RefreshPreview() {
    turn.preview.clear();
    for (const int32_t q : board.queue) {
        turn.preview.push_back(q - 1);
    }
}

bool GameSession::PreviewShown() const {
    return turn.hintsOn && board.gameType != GameType::Hard;
}

// The cell (-1, -1) stands for no cell. Resetting the first hovered record is enough because the
// hover methods stop after marking one gem.
void GameSession::ClearHover() {
    layout.hoverCell = {-1, -1};
    layout.litCell = {-1, -1};
    if (CGem* hovered = FirstInState(gems, AnimState::Hovered)) {
        hovered->state = AnimState::Resting;
    }
}

void GameSession::OnPointerMove(int32_t px, int32_t py) {
    ClearHover();
    const PixelPoint origin = layout.PictureOrigin();
    layout.hoverPoint = {px - origin.x, py - origin.y};
    const std::optional<CellPos> picked = outside_.PickCell(layout.hoverPoint);
    layout.litCell = picked.value_or(CellPos{-1, -1});
    for (CGem& gem : gems) {
        // Selected or animated gems are passed over, so hovering cannot overwrite their state.
        if (gem.state != AnimState::Resting) {
            continue;
        }
        // The hover test treats the gem as a disc inscribed in its row's picture.
        const int r = RowGemSize(board.params.boardSize, gem.y, layout.viewScale) / 2;
        const double dx = layout.hoverPoint.x - (gem.left + r);
        const double dy = layout.hoverPoint.y - (gem.top + r);
        // The distance is cut to a whole number: with a radius of 20, an offset of 12 and 16 gives
        // 20 and hits, and so does a distance of 20.9.
        const auto d = static_cast<int>(std::sqrt(dx * dx + dy * dy));
        if (d <= r) {
            gem.state = AnimState::Hovered;
            return;
        }
    }
    // Reached only when no resting gem was hit, so this can also be the corner of an occupied tile
    // or the selected gem's own cell. ActivateHovered refuses both as targets because the cell is
    // not empty.
    if (picked) {
        layout.hoverCell = *picked;
    }
}

bool GameSession::HoverGemAt(CellPos cell) {
    for (CGem& gem : gems) {
        if (gem.state == AnimState::Resting && gem.Cell() == cell) {
            gem.state = AnimState::Hovered;
            return true;
        }
    }
    return false;
}

void GameSession::HoverCell(CellPos cell) {
    ClearHover();
    if (!board.Inside(cell)) {
        layout.hoverPoint = {-1, -1};
        return;
    }
    // Without a picture there is no point to give, but the cell is hovered all the same.
    layout.hoverPoint = outside_.CellAnchor(cell).value_or(PixelPoint{-1, -1});
    layout.litCell = cell;
    if (!HoverGemAt(cell)) {
        layout.hoverCell = cell;
    }
}

// The hover is brought up to date first, since ActivateHovered acts on the hover and not on the
// click's coordinates.
void GameSession::OnLeftClick(int32_t px, int32_t py) {
    OnPointerMove(px, py);
    ActivateHovered();
}

void GameSession::ActivateCell(CellPos cell) {
    HoverCell(cell);
    ActivateHovered();
}

void GameSession::ActivateHovered() {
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
    Refuse(board.to, false);
}

// Takes no point of its own: it acts on the gem that the last pointer move or HoverCell marked.
void GameSession::OnRightClick() {
    JokerOnHovered();
}

void GameSession::JokerOnCell(CellPos cell) {
    HoverCell(cell);
    JokerOnHovered();
}

void GameSession::JokerOnHovered() {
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
        Refuse(hovered->Cell(), true);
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

bool GameSession::PutDownSelected() {
    if (turn.phase != TurnPhase::AwaitTarget) {
        return false;
    }
    if (CGem* selected = FirstInState(gems, AnimState::Selected)) {
        selected->state = AnimState::Resting;
        selected->scale = 1.0f;
    }
    StartPhase(TurnPhase::Idle);
    return true;
}

SaveResult GameSession::SaveProgress() {
    // Only the board is handed over; the phase, the selection and the gems' screen positions are
    // not.
    return savedGame_.Save(board);
}

bool GameSession::SaveOnExit() {
    return SaveProgress().done;
}

void GameSession::SetClientSize(int32_t cx, int32_t cy) {
    layout.SetClientSize(cx, cy);
}

void GameSession::PlaceUnshownBoard(int32_t pictureHeight) {
    if (turn.slideOffset == -1) {
        turn.slideOffset = pictureHeight;
    }
}

void GameSession::RelayoutGems() {
    GemAnimator animator = Animator();
    animator.LayoutGemList();
    // The copy kept for undo is placed again too, so an undo after a resize travels the
    // waypoints of the new size.
    for (ScreenRoute* steps : {&turn.screenRoute, &turn.savedRoute}) {
        for (CRoute& step : *steps) {
            if (step.index < 0 || step.index >= static_cast<int32_t>(turn.routeCells.size())) {
                continue;
            }
            // A throwaway gem lets PlaceGem work out the position and size for the cell; its look
            // of 0 is never drawn.
            CGem scratch = CGem::AtCell(0, turn.routeCells[step.index], AnimState::Resting);
            animator.PlaceGem(scratch);
            step.left = scratch.left;
            step.top = scratch.top;
            step.size = scratch.size;
        }
    }
    KeepMovingGemOnItsRoute();
}

// Placing every record at its cell would put a travelling gem at its target; it goes on from
// the waypoint it last passed instead, at the new size.
void GameSession::KeepMovingGemOnItsRoute() {
    CGem* moving = FirstInState(gems, AnimState::Moving);
    if (moving == nullptr || turn.screenRoute.empty()) {
        return;
    }
    const int32_t cells = static_cast<int32_t>(turn.routeCells.size());
    const int32_t next = turn.screenRoute.front().index;
    // An undo travels the route backwards, so the waypoint behind it has the next index.
    const int32_t passed = next + (turn.phase == TurnPhase::UndoReturn ? 1 : -1);
    // At the start of a route nothing has been passed yet: a forward move heading for 0 would give
    // -1. The gem is then put on the next waypoint itself.
    const int32_t at = passed >= 0 && passed < cells ? passed : next;
    if (at < 0 || at >= cells) {
        return;
    }
    CGem scratch = CGem::AtCell(0, turn.routeCells[at], AnimState::Resting);
    Animator().PlaceGem(scratch);
    moving->left = scratch.left;
    moving->top = scratch.top;
    moving->size = scratch.size;
    // The stored waypoint values change together with the gem, so that none of them keeps the old
    // size.
    turn.waypointTop = scratch.top;
    turn.waypointSize = scratch.size;
}

} // namespace orvi
