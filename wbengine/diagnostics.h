#pragma once
// Command-line diagnostics of the sablemir program. Each takes the arguments after its name,
// writes to stdout, reports a bad argument on stderr and returns the exit status (2 for a
// bad argument).

int PerftCommand(int argc, char** argv);
int BenchCommand(int argc, char** argv);
