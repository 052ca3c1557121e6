#include "engine/game/record.h"

#include <algorithm>

#include "engine/core/board/makemove.h"
#include "engine/core/board/movegen.h"
#include "engine/core/board/movetext.h"
#include "engine/core/board/zobrist.h"
#include "engine/core/output.h"
#include "engine/core/search/search.h"
#include "engine/core/variant.h"
#include "engine/game/clock.h"

uint8_t Notation = 1;
int32_t LastPly = 0;
int32_t FirstKeyPly = 0;
int32_t StartMoveNumber = 1;
int32_t ResignCount = 0;

namespace {

// The position occurs for the third time: the same key, and the same chance (or none) of an
// en-passant capture, at two earlier game plies.
bool ThreefoldRepetition() {
  const int32_t key = PositionKey();
  const uint8_t ep = EpCapturePossible() ? 1 : 0;
  int count = 0;
  for (int k = FirstKeyPly; k <= Worker.Ply - 1; ++k)
    if (Worker.KeyHistory[k] == key && Worker.EpHistory[k] == ep) ++count;
  return count >= 2;
}

// The full-move number of the game position at a ply: a game starts at move 1 with White to
// move, or where its FEN record says.
int32_t MoveNumberAt(int ply) {
  return StartMoveNumber + (ply + (Worker.PositionStack[0].SideToMove == 0 ? 1 : 0)) / 2;
}

}  // namespace

void NewGame() {
  LastPly = 0;
  ResignCount = 0;
  StartMoveNumber = 1;
  FirstKeyPly = 0;
  SetInitialPosition();
}

int32_t ThinkOnGame(const SearchLimits& limits) {
  const int32_t result = Worker.Think(limits, TGameStart{FirstKeyPly, LastPly});
  if (Worker.Resign == ResignVerdict::GivesUp) {
    ++ResignCount;
    // Once: the searches after the resignation, if the game goes on, say nothing more.
    if (ResignCount == Search.ResignDuration) Output().Resign();
  } else if (Worker.Resign == ResignVerdict::Holds) {
    ResignCount = 0;
  }
  return result;
}

void StoreGamePly() {
  Worker.KeyHistory[Worker.Ply] = PositionKey();
  Worker.EpHistory[Worker.Ply] = EpCapturePossible() ? 1 : 0;
}

void RecordMoveText(const MoveRec& move) {
  if (IsSablemir()) return;
  EngineOutput& out = Output();
  out.ResetStatusFont();
  if (Notation == 1) out.SetGameText(GameSanText());
  std::string text;
  if (Worker.Position.SideToMove == 1) text = std::to_string(MoveNumberAt(Worker.Ply)) + ".";
  // A game that starts with Black to move numbers its first move "N...".
  if (Worker.Position.SideToMove == 0 && Worker.Ply == 0)
    text = std::to_string(MoveNumberAt(Worker.Ply)) + "...";
  out.AppendGameText(text + MoveToSan(move));
}

void AfterMove(const MoveRec& move) {
  GameEndCheck();
  StoreGamePly();
  if (!IsSablemir() && Notation == 0)
    Output().AppendGameText(std::string(" ")
                                .append(MoveToCoord(move))
                                .append(Worker.Position.SideToMove == 1 ? "\r\n" : ""));
  SwitchClock();
  LastPly = Worker.Ply;
}

void GameEndCheck() {
  EngineOutput& out = Output();
  // A mate ends the game: no draw verdict is given for it.
  const bool mate = IsCheckmate();
  if (!mate) {
    if (ThreefoldRepetition()) out.Announce(GameEnd::Repetition);
    if (Worker.Position.FiftyCount >= 100) out.Announce(GameEnd::FiftyMoves);
    const int8_t* b = Worker.Position.Board;
    if (b[WhitePawnCount] == 0 && b[BlackPawnCount] == 0) {
      // Once, also where both sides have a bare king.
      bool insufficient = false;
      for (int side = 0; side < 2; ++side) {
        const int own = side == 0 ? WhitePieceUnits : BlackPieceUnits;
        const int other = side == 0 ? BlackPieceUnits : WhitePieceUnits;
        const int otherKnights = side == 0 ? BlackKnightCount : WhiteKnightCount;
        if (b[own] != -16) continue;
        if (b[other] < -14) insufficient = true;
        // Sablemir does not claim two knights against a bare king: WinBoard GUIs count them as
        // mating material and forfeit the game of an engine that claims the draw.
        if (b[other] == -14 && b[otherKnights] == 2 && !IsSablemir()) insufficient = true;
      }
      if (insufficient) out.Announce(GameEnd::InsufficientMaterial);
    }
  }
  if (mate) out.Announce(GameEnd::Checkmate);
  if (IsStalemate()) out.Announce(GameEnd::Stalemate);
}

void UndoMove() {
  if (Worker.Ply > 0) UnmakeMove();
}

void RedoMove() {
  if (Worker.Ply < LastPly) {
    ++Worker.Ply;
    Worker.Position = Worker.PositionStack[Worker.Ply];
  }
}

void GoToPly(int ply) {
  Worker.Ply = std::clamp(ply, 0, std::clamp(LastPly, 0, MaxPly));
  Worker.Position = Worker.PositionStack[Worker.Ply];
}

void EndRecordHere() {
  LastPly = Worker.Ply;
}

TReplaySlotGuard::TReplaySlotGuard()
    : slot_(std::clamp(Worker.Ply + 1, 0, MaxPly)),
      position_(Worker.PositionStack[slot_]),
      move_(Worker.MoveHistory[slot_]) {}

TReplaySlotGuard::~TReplaySlotGuard() {
  Worker.PositionStack[slot_] = position_;
  Worker.MoveHistory[slot_] = move_;
}

namespace {

TPosition keptPositions[MaxPly + 1];
MoveRec keptMoves[MaxPly + 1];
int32_t keptKeys[MaxPly + 1];
uint8_t keptEp[MaxPly + 1];

}  // namespace

TRecordAboveGuard::TRecordAboveGuard()
    : first_(std::clamp(Worker.Ply + 1, 0, MaxPly + 1)), last_(std::clamp(LastPly, -1, MaxPly)) {
  for (int ply = first_; ply <= last_; ++ply) {
    keptPositions[ply] = Worker.PositionStack[ply];
    keptMoves[ply] = Worker.MoveHistory[ply];
    keptKeys[ply] = Worker.KeyHistory[ply];
    keptEp[ply] = Worker.EpHistory[ply];
  }
}

TRecordAboveGuard::~TRecordAboveGuard() {
  for (int ply = first_; ply <= last_; ++ply) {
    Worker.PositionStack[ply] = keptPositions[ply];
    Worker.MoveHistory[ply] = keptMoves[ply];
    Worker.KeyHistory[ply] = keptKeys[ply];
    Worker.EpHistory[ply] = keptEp[ply];
  }
}

std::string GameSanText() {
  const int n = Worker.Ply;
  Worker.Ply = 1;
  UndoMove();
  std::string text;
  for (int i = 1; i <= n; ++i) {
    if (Worker.Position.SideToMove == 1) text += std::to_string(MoveNumberAt(i - 1)) + ".";
    if (Worker.Position.SideToMove == 0 && i == 1) text += std::to_string(MoveNumberAt(0)) + "...";
    text += MoveToSan(Worker.MoveHistory[i]) + " ";
    MakeMove(Worker.MoveHistory[i]);
  }
  return text;
}

std::string GameCoordText() {
  std::string text;
  for (int i = 1; i <= Worker.Ply; ++i) {
    text.append(" ").append(MoveToCoord(Worker.MoveHistory[i]));
    if (Worker.PositionStack[i].SideToMove == 1) text += "\r\n";  // after Black's move
  }
  return text;
}

std::string GamePaneText() {
  return Notation == 1 ? GameSanText() : GameCoordText();
}

bool GameHasRoom() {
  if (Worker.Ply < GamePlyLimit) return true;
  Output().Status("The game is too long: no more moves can be played.");
  return false;
}
