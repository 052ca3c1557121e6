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

// A time for the whole game: each side's game clock counts down from it, and a side whose
// clock reaches zero has lost on time. 0 (the start): the game clocks count up.
void SetCountdown(int32_t seconds);
int32_t CountdownSeconds();
// What a side's game clock shows: the seconds left on a countdown, else the seconds used.
int32_t GameClockShown(int side);
// The side's countdown has run out.
bool TimeRanOut(int side);
// Before an engine move on a countdown: the engine's budget comes from the seconds its clock
// has left, as a GUI's clock gives them, instead of its own reckoning.
void PassCountdownToEngine();
