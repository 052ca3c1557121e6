#pragma once
// The one channel through which the engine reports. Each program implements it: Sablemir with
// standard output and its log, Arvendel with its widgets, the tests with a recorder.
#include <cstdint>
#include <string>

#include "engine/core/search/report.h"

enum class GameEnd { Repetition, FiftyMoves, InsufficientMaterial, Checkmate, Stalemate };

class EngineOutput {
 public:
  virtual ~EngineOutput() = default;
  // A game-end or draw verdict after a move played on the board.
  virtual void Announce(GameEnd) {}
  // A status text for the user (the window's status pane).
  virtual void Status(const std::string&) {}
  // Diagnostic text for the standard output channel (move list, speed test).
  virtual void Console(const std::string&) {}
  // The game pane of the window program: its text replaced, or text appended.
  virtual void SetGameText(const std::string&) {}
  virtual void AppendGameText(const std::string&) {}
  // Announcements use a large status font; a move played brings it back to normal size.
  virtual void ResetStatusFont() {}
  // The book or the comments table has no room for another row (an addition was refused);
  // the texts are BookFullText of engine/book/booktexts.h.
  virtual void BookFull() {}
  // A chance to handle pending window events during long work.
  virtual void ProcessEvents() {}

  // The search's reports, one per event (engine/core/search/report.h); each program writes its
  // own text of them. Every event but TreeNode comes with the root position on the board.
  virtual void SearchReport(const TSearchReport&) {}
  // The engine gives up the game; each program says so in its own words.
  virtual void Resign() {}
  // The engine's move has just been made on the board (coordinate text, no promotion letter);
  // Sablemir sends "move " and this text.
  virtual void EngineMoved(const std::string&) {}
  // The piece type an interactive user promotion becomes (window's chooser); 5 is a queen.
  virtual int ChoosePromotion() { return 5; }
  // Arvendel's tree dump: whether it is switched on (its lines are TreeNode reports).
  virtual bool TreeDumpOn() { return false; }
  // The "quit" command: the program ends once the current line has been processed.
  virtual void Quit() {}
};

// The output the engine reports to; a silent one until a program installs its own.
EngineOutput& Output();
void SetOutput(EngineOutput* output);
