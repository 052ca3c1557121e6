/*
 * Resets clocks and tables; NewGameCommand runs it before NewGame.
 */
#include "engine/game/init.h"

#include "engine/core/board/position.h"
#include "engine/core/eval/tables_hooks.h"
#include "engine/game/clock.h"

void InitEngineTables() {
  ResetClocks();
  InitBoardTables();
  InitEvalTables();
}
