#pragma once
// Games as portable game notation (PGN) text: the games of a file read and replayed as the
// game on the stacks, and that game written back. No file is opened here: the programs read
// and write the text.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct TPgnTag {
  std::string Name;
  std::string Value;  // with its escapes resolved
  int Line = 0;
};

// One game of a file as read, before its moves are tried on the board.
struct TPgnGame {
  std::vector<TPgnTag> Tags;       // in the file's order
  std::vector<std::string> Moves;  // the main line's move texts, variations left out
  std::vector<int> MoveLines;      // the line of each move text
  std::string Result;              // the game's last token: 1-0, 0-1, 1/2-1/2 or *
  int FirstLine = 0;               // the line of the game's first token
  // A game whose text is malformed has the line of the fault and the reason; it is refused.
  int ErrorLine = 0;
  std::string Error;

  // The value of a tag, empty when the game has none of that name.
  std::string Tag(std::string_view name) const;
};

// Reads the games of a file one at a time, so that only the text and the game at hand are in
// memory. Comments ({...} and ; to the line end), escape lines (% in the first column), move
// numbers, annotation glyphs (!, ?, $n) and variations (nested to any depth) are read and left
// out. A malformed game carries its fault and the reading goes on after its result. A game
// keeps the move texts of its main line up to one more than the plies a game may have (the
// rest could never be played).
class TPgnReader {
 public:
  explicit TPgnReader(std::string_view text);
  ~TPgnReader();
  // The next game; false at the end of the text.
  bool Next(TPgnGame* game);

 private:
  struct TState;
  std::unique_ptr<TState> state_;
};

// Every game of a file, as TPgnReader reads them.
std::vector<TPgnGame> ReadPgnGames(std::string_view text);

// Replays a game read without fault as the game on the stacks: from its FEN tag's position or
// the initial one, every move of its main line through the legality test, then Worker.Ply = LastPly
// at its last move. False with the line and the reason when a move is illegal, the FEN tag is
// refused or the game is longer than the stacks hold; the game on the stacks is then as it was.
bool LoadPgnGame(const TPgnGame& game, int* line, std::string* reason);

// The tags a written game takes from its caller; empty values are written "?", an empty
// result "*".
struct TPgnHeader {
  std::string Event, Site, Date, Round, White, Black, Result;
};

// The game on the stacks from its first position up to LastPly as one PGN game: the seven
// tags of the roster, then the further tags of `others` in their order (a loaded game's own:
// any of the roster's names, SetUp or FEN among them are left out), SetUp and FEN when it
// starts elsewhere than the initial position, the numbered moves in standard algebraic text in
// lines of at most 79 characters, and the result. Worker.Ply and the position are as before
// afterwards.
std::string WritePgn(const TPgnHeader& header, const std::vector<TPgnTag>& others = {});
