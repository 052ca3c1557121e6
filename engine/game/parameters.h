#pragma once
// The parameter tables as the editors show them, and the live values of their rows. A row
// (engine/core/params.h) names its configuration key, kind and editor range; its value lives in the
// current engine object and is read and written only through these functions.
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/core/params.h"

// The evaluation's weights and switches, the six style settings, the search's switches and
// margins, each in its table's own order (the editors' and UCI's; the configuration file
// orders its lines by each row's place).
std::span<const Param> EvaluationParameters();
std::span<const Param> StyleParameters();
std::span<const Param> SearchParameters();
// True when the row belongs to the engine of the running program.
bool IsParameterOfThisProgram(const Param& row);
// The first row of the table with this configuration key and kind (FUT_1, FUT_2 and RAZOR have
// a switch row and a margin row under one key), or nullptr.
const Param* FindParameter(std::span<const Param> table, std::string_view key, ParamKind kind);
// The row's value in the current object, and a new one (a switch holds 0 or 1).
int32_t ParameterValue(const Param& row);
void SetParameterValue(const Param& row, int32_t value);
