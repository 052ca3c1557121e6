#include "engine/game/clock.h"

#include <cstdio>

#include "engine/core/board/position.h"

uint8_t ClockSide = 1;
int32_t WhiteMoveSeconds = 0, BlackMoveSeconds = 0, WhiteGameSeconds = 0, BlackGameSeconds = 0;

void ResetClocks() {
  ClockSide = 1;
  WhiteMoveSeconds = BlackMoveSeconds = WhiteGameSeconds = BlackGameSeconds = 0;
}

void SwitchClock() {
  ClockSide ^= 1;
  if (ClockSide == 1)
    WhiteMoveSeconds = 0;
  else
    BlackMoveSeconds = 0;
}

void RunClockOfSideToMove() {
  ClockSide = Position.SideToMove;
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

std::string FormatClock(int32_t seconds) {
  if (seconds < 0) seconds = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
  return text;
}
