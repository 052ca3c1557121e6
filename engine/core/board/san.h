#pragma once
// Standard algebraic move text as test-suite files write it (Nf3, exd5, O-O, e8=Q, Qxf7#),
// read and written against the legal moves of the current position.
#include <string>
#include <string_view>

#include "engine/core/board/position.h"

// The legal move the text names. Check and mate signs and the annotation marks ! and ? are
// ignored; the promotion piece may follow with or without "=", castling may be written with
// letters O or digits 0, and coordinate text (g1f3, e7e8q) is accepted too. From = NoSquare
// when no legal move or more than one matches, with a one-line reason in *reason.
MoveRec ParseSan(std::string_view text, std::string* reason);

// The text of a legal move of the current position: the piece letter, the file, rank or
// square of the origin when another legal move of the same piece type reaches the same
// square, "x" for a capture, the target, "=" and the promotion piece, then "+" or "#".
std::string StandardSan(const MoveRec& move);
