#pragma once
// The UCI engine: what Sablemir speaks for the whole run when the first line it reads is
// "uci". The input thread passes every later line on at once, raising the stop flag of the
// search for "stop" and "quit"; the main thread runs the other commands in order.
#include <string>

#include "programs/sablemir/uci/uciqueue.h"
#include "programs/sablemir/wbunit.h"

// Answers the "uci" line the main thread holds, then runs the commands that follow until
// "quit" or the end of input; returns the exit status.
int RunUciEngine(TWbThread& input);

// The steps of a session, for a harness that feeds a queue itself: from now on the search
// reports as "info" lines; then each command the queue hands over runs here, with *position
// the position line last set up ("position startpos" at the start of a session).
void UseUciOutput();
void ExecuteUciCommand(const TUciCommand& command, TUciQueue& queue, std::string* position);
