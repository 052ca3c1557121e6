#pragma once
// The engine's reports as a program receives them, for the programs' own texts: the output
// interface a program implements and installs (EngineOutput, SetOutput, GameEnd), the search
// report with its line and move (TSearchReport, TLineText, CoordText), and the number and time
// texts the reports share (KiloNodesText, NpsText, ElapsedText). These are the engine core's
// own types and functions, passed on unchanged.
#include "engine/core/output.h"
#include "engine/core/search/linetext.h"
#include "engine/core/search/report.h"
#include "engine/core/search/stats.h"
