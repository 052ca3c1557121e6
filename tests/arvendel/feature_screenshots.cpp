// Saves pictures of the player's helpers for the documentation:
//   feature_screenshots OUTDIR [DATADIR]
// The legal targets of a selected piece, the analysis mode during its search and the
// evaluation graph of a loaded game. It runs in a fresh temporary folder; DATADIR gives the
// background picture (graf/marble3.bmp).
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "programs/arvendel/boardgrid.h"
#include "programs/arvendel/engineglue.h"
#include "programs/arvendel/evalgraph.h"
#include "programs/arvendel/mainform.h"
#include "tests/arvendel/screenshot_support.h"

namespace {

// A short game to score: a trap of the Italian opening in which Black mates.
const char* const Game =
    "[Event \"Club match\"]\n[Site \"?\"]\n[Date \"2026.05.02\"]\n[Round \"3\"]\n"
    "[White \"Player\"]\n[Black \"Arvendel 1.03\"]\n[Result \"0-1\"]\n\n"
    "1. e4 e5 2. Nf3 Nc6 3. Bc4 Nd4 4. Nxe5 Qg5 5. Nxf7 Qxg2 6. Rf1 Qxe4+ 7. Be2 Nf3# 0-1\n";

void Play(TForm1& form, std::initializer_list<const char*> moves) {
  form.SendCommand("stop");
  for (const char* m : moves) form.SendCommand(m);
  form.RebuildGamePane();
  form.RefreshView();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QString out, data;
  if (!ShotFolders(argc, argv, "feature_screenshots", &out, &data)) return 2;
  QTemporaryDir work;
  QDir::setCurrent(work.path());
  CopyBackground(data);
  TForm1 form;
  form.ShowMessage = [](const QString&) {};
  form.ApplyTexts(1);
  form.show();
  QApplication::processEvents();
  bool ok = true;

  // The bishop of f1 selected after 1.e4 e5 2.Nf3 Nc6: its legal targets are dotted.
  Play(form, {"e2e4", "e7e5", "g1f3", "b8c6"});
  form.BoardGridMouseDown(5, 7);
  form.BoardGridMouseUp(5, 7);
  ok &= SaveWindowPicture(&form, out + "/arvendel-legal-targets.png");

  // The analysis of the position after 3.Bb5 (the bishop's move, clicked), pictured during its
  // search.
  form.BoardGridMouseDown(1, 3);
  form.BoardGridMouseUp(1, 3);
  QTimer::singleShot(4000, &form, [&] {
    ok &= SaveWindowPicture(&form, out + "/arvendel-analysis.png");
    form.Item("Analyse1")->trigger();
  });
  form.Item("Analyse1")->trigger();

  // The evaluation graph of a loaded game, each position scored for a third of a second,
  // shown at the move where the game turns.
  QFile games("game.pgn");
  if (games.open(QIODevice::WriteOnly)) games.write(Game);
  games.close();
  form.LoadPgnFile("game.pgn");
  form.AnalyseGameClick(300);
  form.JumpToPly(10);
  ok &= SaveWindowPicture(form.GraphForm, out + "/arvendel-evaluation-graph.png");
  return ok ? 0 : 1;
}
