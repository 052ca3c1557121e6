#pragma once
// The texts of "Evaluation details": the general text and one piece list per colour, with
// CR LF line ends. They show the values the evaluation terms return.
#include <string>

// Evaluates the position without the cache and describes the score and the weighted totals.
std::string GeneralReport();
// "WHITE:" or "BLACK:" and one line per piece of that colour with its value and parts.
std::string PieceReport(int colour);

struct EvaluationTexts {
  std::string General, White, Black;
};
// The whole command: AssignStyleWeights for the side to move, then the general text, White's
// list and Black's list, in this order.
EvaluationTexts RunEvaluationDetails();
