// Placeholder until the evaluation lands: the tables do not exist yet.
#include "engine/eval/tables_hooks.h"

void BuildBlackTables() {}
void ClearPawnsOnFile() {}
