// Game files: the reader's handling of other programs' files, the round trip of the corpus
// through the writer, refused games that leave the game on the stacks as it was, and the
// result and tags the writer gives.
#include "engine/game/pgn.h"

#include <fstream>
#include <sstream>

#include "engine/game/fen.h"
#include "tests/core/board_fixture.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& w : words) text += (text.empty() ? "" : " ") + w;
  return text;
}

// What identifies the game on the stacks: its moves, the ply shown and the position there.
struct TGameSeen {
  std::vector<std::string> Moves;
  int32_t ShownPly, Last;
  std::string Fen;
  bool operator==(const TGameSeen&) const = default;
};

TGameSeen GameOnStacks() {
  TGameSeen g{{}, Worker.Ply, LastPly, PositionFen()};
  for (int i = 1; i <= LastPly; ++i) g.Moves.push_back(MoveToCoord(Worker.MoveHistory[i]));
  return g;
}

TPgnGame OnlyGame(const std::string& text) {
  const std::vector<TPgnGame> games = ReadPgnGames(text);
  EXPECT_EQ(games.size(), 1u) << text;
  return games.empty() ? TPgnGame() : games[0];
}

using PgnTest = BoardTest;

// Texts as other programs write them, and the main line the reader finds in each.
TEST_F(PgnTest, ReaderFindsTheMainLine) {
  struct Case {
    const char* text;
    const char* moves;
    const char* result;
  } const cases[] = {
      {"1. e4 e5 2. Nf3 *", "e4 e5 Nf3", "*"},
      {"1.e4 e5 2.Nf3 Nc6 1-0", "e4 e5 Nf3 Nc6", "1-0"},
      {"1. e4 {a comment} e5 {over\ntwo lines} 0-1", "e4 e5", "0-1"},
      {"1. e4 ; to the line end { not a comment start\ne5 *", "e4 e5", "*"},
      {"1. e4 $1 e5 $14 2. Nf3!? Nc6?? 3. Bb5!! a6!? *", "e4 e5 Nf3 Nc6 Bb5 a6", "*"},
      {"1. e4 (1. d4 d5 (1... Nf6 2. c4) 2. c4) 1... e5 (1... c5 {a ) in a comment}) *", "e4 e5",
       "*"},
      {"% an escape line\n1. e4 e5\n%1. d4 d5\n1/2-1/2", "e4 e5", "1/2-1/2"},
      {"1 e4 e5 2 Nf3 *", "e4 e5 Nf3", "*"},
      {"12... Nf6 13. O-O 0-0 *", "Nf6 O-O 0-0", "*"},
      {"\xEF\xBB\xBF[Event \"x\"]\r\n\r\n1. e4 e5\r\n*\r\n", "e4 e5", "*"},
      {"1. e4 (1. d4 1-0) e5 *", "e4 e5", "*"},
      {"*", "", "*"},
  };
  for (const Case& c : cases) {
    const TPgnGame g = OnlyGame(c.text);
    EXPECT_EQ(g.Error, "") << c.text;
    EXPECT_EQ(Joined(g.Moves), c.moves) << c.text;
    EXPECT_EQ(g.Result, c.result) << c.text;
  }
}

TEST_F(PgnTest, TagsKeepTheirOrderAndEscapes) {
  const TPgnGame g = OnlyGame(
      "[Event \"Club \\\"Open\\\"\"]\n[Annotator \"C:\\\\games\"]\n[Round \"\"]\n\n1. e4 *");
  ASSERT_EQ(g.Tags.size(), 3u);
  EXPECT_EQ(g.Tags[0].Name, "Event");
  EXPECT_EQ(g.Tag("Event"), "Club \"Open\"");
  EXPECT_EQ(g.Tag("Annotator"), "C:\\games");
  EXPECT_EQ(g.Tags[2].Line, 3);
  EXPECT_EQ(g.Tag("Round"), "");
  EXPECT_EQ(g.Tag("White"), "");

  // The writer escapes what the reader resolves.
  NewGame();
  const TPgnGame back = OnlyGame(WritePgn({"a \"b\" \\ c", "", "", "", "Player", "", ""}));
  EXPECT_EQ(back.Tag("Event"), "a \"b\" \\ c");
  EXPECT_EQ(back.Tag("Site"), "?");
}

// A game from a FEN record, as web sites export it, starts from the record's position.
TEST_F(PgnTest, AGameFromAFenRecordStartsThere) {
  const TPgnGame g = OnlyGame(
      "[Variant \"From Position\"]\n[SetUp \"1\"]\n"
      "[FEN \"4k3/8/8/8/8/8/4P3/4K3 w - - 0 12\"]\n\n12. e4 Kd7 { [%clk 0:01:00] } *");
  ASSERT_TRUE(LoadPgnGame(g, nullptr, nullptr));
  EXPECT_EQ(PositionFen(), "8/3k4/8/8/4P3/8/8/4K3 w - - 1 13");
}

TEST_F(PgnTest, SeveralGamesAndTheirLines) {
  const std::vector<TPgnGame> games = ReadPgnGames(
      "[Event \"one\"]\n\n1. e4 *\n\n[Event \"two\"]\n\n1. d4\nd5 1-0\n[Event \"three\"]\n*\n");
  ASSERT_EQ(games.size(), 3u);
  EXPECT_EQ(games[1].Tag("Event"), "two");
  EXPECT_EQ(games[1].FirstLine, 5);
  EXPECT_EQ(games[1].MoveLines, (std::vector<int>{7, 8}));
  EXPECT_EQ(games[2].Moves.size(), 0u);
}

// Each faulty text, the line of the fault and a word of its reason; a faulty game is refused
// by the loader with the same line, and the game on the stacks stays as it was.
TEST_F(PgnTest, FaultyGamesAreRefusedAndLeaveTheGame) {
  struct Case {
    const char* text;
    int line;
    const char* reason;
  } const cases[] = {
      {"1. e4 e5 2. Nf6 *", 1, "no legal move 'Nf6'"},
      {"1. e4 e5\n2. Ke2 Ke7 3. Ke3 Ke6 4. Kd5 *", 2, "move 4.: no legal move 'Kd5'"},
      {"1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# Ke7 1-0", 1, "move 4...: no legal move"},
      {"1. e4 Xe5 *", 1, "malformed move 'Xe5'"},
      {"1. e4 -- *", 1, "unexpected character '-'"},
      {"1. e4 e5 2. d4 Bb4+ 3. Nf3 *", 1, "move 3.: no legal move 'Nf3'"},
      {"[White \"x]\n1. e4 *", 1, "closing quote"},
      {"[White x]\n1. e4 *", 1, "White without a quoted value"},
      {"[White \"x\"\n1. e4 *", 1, "closing ']'"},
      {"[\"x\"]\n1. e4 *", 1, "without its name"},
      {"[Event \"x\"]\n\n1. e4 e5 2. Nf3", 3, "ends before the game's result"},
      {"[Event \"x\"]\n\n1. e4 (1. d4 d5 *", 3, "ends inside a variation"},
      {"1. e4 {never closed\n\n", 1, "without its closing '}'"},
      {"1. e4 e5) *", 1, "')' without its '('"},
      {"1. e4 \"text\" *", 1, "quoted string outside"},
      {"1. e4 e5 ]\n*", 1, "']' outside"},
      {"\x01\x02garbage@@ *", 1, "unexpected byte 0x01"},
      {"[FEN \"8/8/8/8/8/8/8/8 w - - 0 1\"]\n1. e4 *", 1, "FEN tag is refused"},
      {"[Variant \"Chess960\"]\n1. e4 *", 1, "variant 'Chess960'"},
      {"1. e4 $ e5 *", 1, "'$' without its number"},
  };
  for (const Case& c : cases) {
    PlayLine("d2d4 d7d5 c2c4");
    Worker.Ply = 2;  // a game being walked: one move taken back
    Worker.Position = Worker.PositionStack[Worker.Ply];
    const TGameSeen before = GameOnStacks();
    const TPgnGame g = OnlyGame(c.text);
    int line = -1;
    std::string reason;
    EXPECT_FALSE(LoadPgnGame(g, &line, &reason)) << c.text;
    EXPECT_EQ(line, c.line) << c.text << ": " << reason;
    EXPECT_NE(reason.find(c.reason), std::string::npos) << c.text << ": " << reason;
    EXPECT_EQ(GameOnStacks(), before) << c.text;
  }
}

// Moves as the import format lets other programs write them: a capture sign where nothing is
// taken, long algebraic text, the en-passant mark, check signs that do not hold. Only a text
// that names no legal move, or more than one, is refused.
TEST_F(PgnTest, MovesAreReadAsTheImportFormatAllows) {
  const std::string rooks = "8/1R5R/8/4k3/8/8/8/4K3 w - - 0 1";
  const std::string passant = "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1";
  struct Case {
    std::string fen;
    const char* text;
    const char* move;  // coordinate text, or the reason of the refusal
  } const cases[] = {
      {rooks, "Rbxf7", "b7f7"},
      {rooks, "Rb7-f7", "b7f7"},
      {rooks, "Rb7xf7", "b7f7"},
      {rooks, "Rhf7+", "h7f7"},
      {rooks, "Rxf7", "ambiguous move 'Rxf7'"},
      {rooks, "Rf7", "ambiguous move 'Rf7'"},
      {rooks, "Rbxc8", "no legal move 'Rbxc8'"},
      {rooks, "Kxe5", "no legal move 'Kxe5'"},
      {passant, "exd6e.p.", "e5d6"},
      {passant, "exd6 e.p.", "e5d6"},
      {passant, "ed6", "e5d6"},
      {passant, "e5xd6", "e5d6"},
      {"8/4P3/8/8/8/8/4k3/K7 w - - 0 1", "e8=Q+", "e7e8q"},
      {"8/4P3/8/8/8/8/4k3/K7 w - - 0 1", "ex8N", "malformed move 'ex8N'"},
      {"5n2/4P3/8/8/8/8/4k3/K7 w - - 0 1", "e8N", "e7e8n"},
  };
  for (const Case& c : cases) {
    const TPgnGame g = OnlyGame("[SetUp \"1\"]\n[FEN \"" + c.fen + "\"]\n\n1. " + c.text + " *");
    int line = 0;
    std::string reason;
    const bool loaded = LoadPgnGame(g, &line, &reason);
    std::string seen = reason;
    if (loaded && LastPly == 1) {
      const MoveRec& m = Worker.MoveHistory[1];
      seen = MoveToCoord(m);
      if (m.Kind == PromotionMove || m.Kind == CapturePromotion)
        seen += char(std::tolower(PieceLetters[m.Promotion]));
    }
    EXPECT_NE(seen.find(c.move), std::string::npos) << c.text << ": " << seen;
    EXPECT_EQ(loaded, std::string(c.move).find(' ') == std::string::npos) << c.text;
  }
}

// A fault spoils only its own game: the reader goes on with the next one.
TEST_F(PgnTest, AFaultyGameLeavesTheNextOnes) {
  const std::vector<TPgnGame> games = ReadPgnGames(
      "[White \"x]\n\n1. e4 *\n\n[Event \"b\"]\n1. d4 d5 2. c4\n\n[Event \"c\"]\n1. c4 0-1\n");
  ASSERT_EQ(games.size(), 3u);
  EXPECT_NE(games[0].Error, "");
  EXPECT_EQ(games[1].ErrorLine, 8);
  EXPECT_NE(games[1].Error.find("next game's tags"), std::string::npos);
  EXPECT_EQ(games[2].Error, "");
  EXPECT_EQ(games[2].Tag("Event"), "c");
  EXPECT_EQ(Joined(games[2].Moves), "c4");
}

// A game longer than the stacks hold is refused at its first move past the limit.
TEST_F(PgnTest, AGameTooLongForTheStacksIsRefused) {
  std::string text;
  for (int i = 0; i < GamePlyLimit / 4 + 1; ++i) text += "Nf3 Nf6 Ng1 Ng8 ";
  const TPgnGame g = OnlyGame(text + "*");
  NewGame();
  const TGameSeen before = GameOnStacks();
  int line = 0;
  std::string reason;
  EXPECT_FALSE(LoadPgnGame(g, &line, &reason));
  EXPECT_NE(reason.find("longer than the " + std::to_string(GamePlyLimit)), std::string::npos)
      << reason;
  EXPECT_EQ(GameOnStacks(), before);
}

// The reader gives the games one at a time; a game far longer than the stacks keeps only the
// move texts it could play and one more (which refuses it as before), and the game after it
// is read whole.
TEST_F(PgnTest, GamesComeOneAtATimeAndKeepOnlyThePliesTheyCanPlay) {
  std::string text = "[Event \"long\"]\n\n";
  for (int i = 0; i < GamePlyLimit; ++i) text += "Nf3 Nf6 Ng1 Ng8 ";
  text += "*\n\n[Event \"short\"]\n\n1. e4 e5 1-0\n";
  TPgnReader reader(text);
  TPgnGame game;
  ASSERT_TRUE(reader.Next(&game));
  EXPECT_EQ(game.Tag("Event"), "long");
  EXPECT_EQ(game.Moves.size(), size_t(GamePlyLimit) + 1);
  EXPECT_EQ(game.MoveLines.size(), game.Moves.size());
  std::string reason;
  EXPECT_FALSE(LoadPgnGame(game, nullptr, &reason));
  EXPECT_NE(reason.find("longer than the " + std::to_string(GamePlyLimit)), std::string::npos)
      << reason;
  ASSERT_TRUE(reader.Next(&game));
  EXPECT_EQ(game.Tag("Event"), "short");
  EXPECT_EQ(Joined(game.Moves), "e4 e5");
  EXPECT_EQ(game.Result, "1-0");
  EXPECT_FALSE(reader.Next(&game));
}

// Every game of the corpus: loaded, written, read and loaded again, it has the same moves,
// final position and result, and writing it again gives the same text.
TEST_F(PgnTest, CorpusGamesSurviveTheRoundTrip) {
  int count = 0;
  for (const char* file : {"corpus.pgn", "other.pgn"}) {
    for (const TPgnGame& game : ReadPgnGames(ReadFile(std::string(PGN_DIR "/") + file))) {
      int line = 0;
      std::string reason;
      ASSERT_TRUE(LoadPgnGame(game, &line, &reason)) << file << " " << line << ": " << reason;
      ++count;
      const TGameSeen loaded = GameOnStacks();
      EXPECT_EQ(loaded.ShownPly, loaded.Last);
      const std::string written = WritePgn({"e", "s", "2026.12.20", "1", "w", "b", game.Result});
      EXPECT_EQ(GameOnStacks(), loaded) << "writing changes nothing";
      NewGame();
      const TPgnGame back = OnlyGame(written);
      ASSERT_TRUE(LoadPgnGame(back, &line, &reason)) << written << line << ": " << reason;
      EXPECT_EQ(GameOnStacks(), loaded) << written;
      EXPECT_EQ(back.Result, game.Result);
      EXPECT_EQ(WritePgn({"e", "s", "2026.12.20", "1", "w", "b", back.Result}), written);
      std::istringstream lines(written);
      for (std::string l; std::getline(lines, l);) EXPECT_LE(l.size(), 79u) << l;
    }
  }
  EXPECT_EQ(count, 9);
}

// The written tags: the seven of the roster in order, then SetUp and FEN for a game that
// starts from a set-up position; the movetext holds the whole game whatever ply is shown, and
// a game that starts with Black to move numbers its first move "N...".
TEST_F(PgnTest, WriterTagsAndMovetext) {
  struct Case {
    const char* fen;  // empty: the initial position
    const char* moves;
    const char* result;
    const char* movetext;
  } const cases[] = {
      {"", "", "", "*"},
      {"", "f2f3 e7e5 g2g4 d8h4", "0-1", "1. f3 e5 2. g4 Qh4# 0-1"},
      {"8/8/8/8/2k5/8/8/K1N5 b - - 0 40", "c4b4 c1d3", "1/2-1/2", "40... Kb4 41. Nd3+ 1/2-1/2"},
      {"4k3/8/8/8/8/8/8/R3K2R w KQ - 3 9", "e1c1 e8f7", "*", "9. O-O-O Kf7 *"},
      {"8/1P1k4/8/8/8/8/8/4K3 w - - 0 1", "b7b8n d7d6", "*", "1. b8=N+ Kd6 *"},
  };
  for (const Case& c : cases) {
    std::string error;
    if (*c.fen) {
      ASSERT_TRUE(SetupPosition(c.fen, &error)) << error;
      ASSERT_TRUE(PlayMoves(SplitMoves(c.moves), &error)) << error;
    } else {
      PlayLine(c.moves);
    }
    Worker.Ply = 0;  // the start shown: the file still holds the whole game
    Worker.Position = Worker.PositionStack[0];
    const std::string text =
        WritePgn({"", "", "2026.12.20", "", "Player", "Arvendel 1.03", c.result});
    std::string expected = std::string("[Event \"?\"]\n[Site \"?\"]\n[Date \"2026.12.20\"]\n") +
                           "[Round \"?\"]\n[White \"Player\"]\n[Black \"Arvendel 1.03\"]\n" +
                           "[Result \"" + (*c.result ? c.result : "*") + "\"]\n";
    if (*c.fen) expected += std::string("[SetUp \"1\"]\n[FEN \"") + c.fen + "\"]\n";
    expected += std::string("\n") + c.movetext + "\n\n";
    EXPECT_EQ(text, expected) << c.moves;
    EXPECT_EQ(Worker.Ply, 0);
  }
}

}  // namespace
