/*
 * Runs the resets that the "new" command needs before NewGame.
 */
#include "engine/game/init.h"

#include "engine/board/position.h"
#include "engine/eval/tables_hooks.h"
#include "engine/game/clock.h"

void InitEngineTables() {
  ResetClocks();
  InitBoardTables();
  InitEvalTables();
}
