#pragma once
// The UCI engine: what Sablemir speaks for the whole run when the first line it reads is
// "uci". The input thread passes every later line on at once, raising the stop flag of the
// search for "stop" and "quit"; the main thread runs the other commands in order.
#include "wbengine/wbunit.h"

// Answers the "uci" line the main thread holds, then runs the commands that follow until
// "quit" or the end of input; returns the exit status.
int RunUciEngine(TWbThread& input);
