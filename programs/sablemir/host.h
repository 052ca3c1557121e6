#pragma once
// The WinBoard engine host: start-up, the engine's output to the GUI and the main loop that
// runs every line the input thread hands over.

// Runs the engine on standard input and output until "quit" or the end of input; returns the
// exit status.
int RunWinBoardEngine();
