#pragma once
// The number of legal moves of a position, counted from the square sets without writing a move
// list: perft's last ply.

// The number of legal moves of the side to move: CountLegalMoves' answer (which Debug builds
// compare at every call). An unpinned piece other than the king, out of check, adds its
// pseudo-legal targets; only the king's moves, castling and en passant are tested one by one.
// In check, without a king, or where the move list could overflow, it is CountLegalMoves. May
// overwrite Worker.MoveList and Worker.KingCaptureFlag.
int LegalMoveCount();
