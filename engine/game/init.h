#pragma once
// Program start and "new": the clocks, then each layer's tables in turn (the board's history
// table and piece list, the evaluation's black tables and pawn-file counters).

void InitEngineTables();
