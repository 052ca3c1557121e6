/*
 * Counts the seconds each side has used, for the current move and the whole game. ClockTick
 * charges one second to the side in ClockSide, and SwitchClock hands over. A countdown above zero
 * turns the game time shown into time left.
 */
#include "engine/game/clock.h"

#include <cstdio>

#include "engine/core/board/position.h"
#include "engine/core/search/timecontrol.h"
#include "engine/game/interpreter_state.h"

namespace {
int32_t countdown = 0;
}  // namespace

uint8_t ClockSide = 1;
int32_t WhiteMoveSeconds = 0, BlackMoveSeconds = 0, WhiteGameSeconds = 0, BlackGameSeconds = 0;

void ResetClocks() {
  ClockSide = 1;
  WhiteMoveSeconds = BlackMoveSeconds = WhiteGameSeconds = BlackGameSeconds = 0;
}

// Only the side about to think restarts its move time; the other's last move time stays readable.
void SwitchClock() {
  ClockSide ^= 1;
  if (ClockSide == 1)
    WhiteMoveSeconds = 0;
  else
    BlackMoveSeconds = 0;
}

void RunClockOfSideToMove() {
  ClockSide = Worker.Position.SideToMove;
}

bool WhiteClocksRun() {
  return ClockSide == 1;
}

int32_t MoveSeconds(int side) {
  return side == 1 ? WhiteMoveSeconds : BlackMoveSeconds;
}

int32_t GameSeconds(int side) {
  return side == 1 ? WhiteGameSeconds : BlackGameSeconds;
}

void ClockTick() {
  if (ClockSide == 1) {
    ++WhiteMoveSeconds;
    ++WhiteGameSeconds;
  } else {
    ++BlackMoveSeconds;
    ++BlackGameSeconds;
  }
}

// Minutes are not split into hours: 3725 seconds give "62:05".
std::string FormatClock(int32_t seconds) {
  if (seconds < 0) seconds = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
  return text;
}

void SetCountdown(int32_t seconds) {
  countdown = seconds > 0 ? seconds : 0;
}

int32_t CountdownSeconds() {
  return countdown;
}

// With a countdown of 300, 310 seconds used show 0, not -10.
int32_t GameClockShown(int side) {
  if (countdown == 0) return GameSeconds(side);
  const int32_t left = countdown - GameSeconds(side);
  return left > 0 ? left : 0;
}

bool TimeRanOut(int side) {
  return countdown > 0 && GameSeconds(side) >= countdown;
}

void PassCountdownToEngine() {
  if (countdown == 0) return;
  const int side = Worker.Position.SideToMove == White ? 1 : 0;
  // Widened first, so the product cannot overflow 32 bits.
  SetBaseFromGui(GameLimits.Mode, int64_t(GameClockShown(side)) * 100);
}
