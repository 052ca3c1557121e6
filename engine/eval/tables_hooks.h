#pragma once
// Evaluation steps that the position set-up runs (see InitEngineTables).

// Fills the black copies of the evaluation's square tables from the white ones.
void BuildBlackTables();
// Zeroes the per-file pawn counters of the evaluation.
void ClearPawnsOnFile();
