#pragma once
// Command-line diagnostics of the sablemir program. Each takes the arguments after its name,
// writes to stdout, reports a bad argument on stderr and returns the exit status (2 for a
// bad argument).

int PerftCommand(int argc, char** argv);
int BenchCommand(int argc, char** argv);
// eval [MOVE ...]: the Sablemir evaluation for the side to move after the moves.
int EvalCommand(int argc, char** argv);
// evalspeed: evaluations per second without the caches over a fixed set of positions.
int EvalSpeedCommand(int argc, char** argv);
// epd FILE [--movetime MS] [--depth N]: searches each position of a test-suite file and
// prints a line per position and "epd: SOLVED/TOTAL solved".
int EpdCommand(int argc, char** argv);
// tables: the byte sizes of the transposition table, the two evaluation caches, the two book
// slots and the comments table.
int TablesCommand(int argc, char** argv);
// pgn FILE [--write]: replays each game of a game file and prints its final FEN record, or
// with --write the game as the PGN writer writes it; a line "error: game N refused at line L:
// REASON" for a refused game, and the status 2 when any game is refused.
int PgnCommand(int argc, char** argv);
