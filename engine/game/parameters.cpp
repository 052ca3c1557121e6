/*
 * Hands out the core's parameter tables unchanged and reaches a row's value through what its
 * Field() points at, so a write acts on the live object directly.
 */
#include "engine/game/parameters.h"

#include "engine/core/eval/evalparams.h"
#include "engine/core/eval/styles.h"
#include "engine/core/search/searchparams.h"

std::span<const Param> EvaluationParameters() {
  return EvalParams();
}
std::span<const Param> StyleParameters() {
  return StyleParams();
}
std::span<const Param> SearchParameters() {
  return SearchParams();
}
bool IsParameterOfThisProgram(const Param& row) {
  return InCurrentVariant(row);
}
const Param* FindParameter(std::span<const Param> table, std::string_view key, ParamKind kind) {
  return FindParam(table, key, kind);
}
int32_t ParameterValue(const Param& row) {
  return *row.Field();
}
// Nothing is clamped here: the caller keeps to the row's range.
void SetParameterValue(const Param& row, int32_t value) {
  *row.Field() = value;
}
