// The main window's game files: Save PGN writes the game, Load PGN replays a game of a file.
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "engine/book/readfile.h"
#include "engine/game/clock.h"
#include "engine/game/frontend.h"
#include "engine/game/pgn.h"
#include "engine/game/record.h"
#include "programs/arvendel/bookunit.h"
#include "programs/arvendel/engineglue.h"
#include "programs/arvendel/mainform.h"
#include "programs/arvendel/pgnchooser.h"
#include "programs/arvendel/texts.h"
#include "programs/arvendel/windowoutput.h"

namespace {

// Larger files are refused unread: they hold far more games than a chooser can list.
constexpr int64_t MaxPgnFileBytes = 64 * 1024 * 1024;

// The winner a result names: 1 White, 0 Black, -1 a draw.
int WinnerOf(const std::string& result) {
  return result == "1-0" ? 1 : result == "0-1" ? 0 : -1;
}

}  // namespace

void TForm1::SavePGN1Click() {
  if (GameBusy()) return;
  QString file = PickPgnFile(true);
  if (file.isEmpty()) return;
  // A new name without an extension is given the one of game files.
  if (QFileInfo(file).suffix().isEmpty() && !QFileInfo::exists(file)) file += ".pgn";
  SavePgnFile(file);
}

void TForm1::LoadPGN1Click() {
  if (GameBusy()) return;
  const QString file = PickPgnFile(false);
  if (!file.isEmpty()) LoadPgnFile(file);
}

bool TForm1::SavePgnFile(const QString& file) {
  if (GameBusy()) return false;
  const TPgnTexts& t = PgnTextsOf(shownLanguage_);
  // The engine's name on the side it played last, the player's on the other.
  const std::string player = PlayerName.toStdString();
  const bool engineWhite = EnginePlaysWhite();
  TPgnHeader header{"?",
                    "?",
                    QDate::currentDate().toString("yyyy.MM.dd").toStdString(),
                    "-",
                    engineWhite ? ProgramVersion : player,
                    engineWhite ? player : ProgramVersion,
                    GameResult()};
  // A game loaded from a file keeps its own tags.
  if (loadedGame_) {
    const TPgnGame& g = *loadedGame_;
    header = {g.Tag("Event"), g.Tag("Site"),  g.Tag("Date"), g.Tag("Round"),
              g.Tag("White"), g.Tag("Black"), GameResult()};
  }
  const std::string text =
      WritePgn(header, loadedGame_ ? loadedGame_->Tags : std::vector<TPgnTag>{});
  const std::string name = QFileInfo(file).fileName().toStdString();
  // Written aside and put in place whole, so that a failed write leaves an existing file.
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly) ||
      out.write(text.data(), qint64(text.size())) != qint64(text.size()) || !out.commit()) {
    SetInfoText(PaneText(t.NotWritten + name));
    return false;
  }
  SetInfoText(PaneText(t.Saved + name));
  MarkGameSaved();
  return true;
}

bool TForm1::LoadPgnFile(const QString& file) {
  if (GameBusy()) return false;
  const TPgnTexts& t = PgnTextsOf(shownLanguage_);
  const std::string name = QFileInfo(file).fileName().toStdString();
  // A plain file only, its size checked while it is read: a FIFO or a device is never waited
  // for or read without end.
  std::string bytes, why;
  if (ReadRegularFile(QFile::encodeName(file).toStdString(), MaxPgnFileBytes, &bytes, &why) !=
      FileRead::Read) {
    SetInfoText(PaneText(t.NotRead + name));
    return false;
  }
  const std::vector<TPgnGame> games = ReadPgnGames(bytes);
  if (games.empty()) {
    SetInfoText(PaneText(t.NoGame + name));
    return false;
  }
  int chosen = 0;
  if (games.size() > 1) {
    TPgnChooser chooser(this, games, t);
    chosen = RunPgnChooser(chooser);
    if (chosen < 0 || chosen >= int(games.size())) return false;
  }
  const TPgnGame& game = games[size_t(chosen)];
  int line = 0;
  std::string reason;
  // Tried first on its own, so that a refused game leaves the game as it was.
  if (!LoadPgnGame(game, &line, &reason)) {
    SetInfoText(
        PaneText(QString::fromUtf8(t.Refused).arg(chosen + 1).arg(line).toStdString() + reason));
    return false;
  }
  // A new game as New starts it, then the loaded game, shown at its end with the clock of its
  // side to move.
  SendCommand("new");
  LoadPgnGame(game, nullptr, nullptr);
  loadedGame_ = game;
  result_.Clear();
  RunClockOfSideToMove();
  AwaitSecondClick = false;
  MarkSelection();
  SetInfoText(PaneText(t.Loaded + game.Tag("White") + " - " + game.Tag("Black")));
  // The verdict of a game that ended on the board, as after its last move; a result the board
  // does not show (a resignation, an agreed draw) is the file's.
  GameEndCheck();
  if (!GameOver() && game.Result != "*")
    DecideResult(WinnerOf(game.Result), WinnerOf(game.Result) >= 0);
  RebuildGamePane();
  RefreshView();
  MarkGameSaved();
  if (BookEditor1->isChecked()) {
    SetEngineStopped(true);
    BookEditor->Refresh();
  }
  return true;
}
