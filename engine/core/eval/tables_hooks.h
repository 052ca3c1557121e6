#pragma once
// The evaluation's part of a program start and "new" (see InitEngineTables).

// Fills the black copies of the evaluation's square tables from the white ones.
void BuildBlackTables();
// Zeroes the per-file pawn counters of the evaluation.
void ClearPawnsOnFile();
// Both of the above, in this order.
void InitEvalTables();
