#pragma once
// The board's piece set: vector glyphs drawn for the six piece letters of the board cells,
// so that the pieces stay sharp at any cell size and take any configured colour.
#include <QChar>
#include <QColor>
#include <QPainter>
#include <QRectF>

// The glyph letters the board cells hold: "o" pawn, "m" knight, "v" bishop, "t" rook,
// "w" queen, "l" king. 0 for any other character.
int GlyphPieceType(QChar letter);
QChar PieceGlyph(int pieceType);

// Draws one piece centred in the box. White pieces get a dark outline so they read as solid
// shapes on any square; black pieces get their inner lines drawn in the light colour.
void DrawPiece(QPainter& painter, const QRectF& box, int pieceType, bool white,
               const QColor& whiteColour, const QColor& blackColour);
