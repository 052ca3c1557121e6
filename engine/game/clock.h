#pragma once
// The window program's four clocks: seconds on the current move and in the game, per side.
#include <cstdint>
#include <string>

extern uint8_t ClockSide;  // 1 while White's clocks run
extern int32_t WhiteMoveSeconds, BlackMoveSeconds, WhiteGameSeconds, BlackGameSeconds;

void ResetClocks();
void SwitchClock();
// The clocks of the side to move run (a new game from a position, a jump in the record).
void RunClockOfSideToMove();
// White's clocks run.
bool WhiteClocksRun();
// A side's seconds on the current move and in the game (1 White, 0 Black).
int32_t MoveSeconds(int side);
int32_t GameSeconds(int side);
// One second passes for the side whose clocks run.
void ClockTick();
// "mm:ss", both parts at least two digits.
std::string FormatClock(int32_t seconds);
