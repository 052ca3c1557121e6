// Saves a picture of each editor window in English and in Polish, for the documentation:
//   editor_screenshots OUTDIR [DATADIR]
// It runs in a fresh temporary folder with a small book of its own, so the pictures do not
// depend on the files of the machine; DATADIR gives the background picture (graf/marble3.bmp).
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <cstdio>

#include "engine/book/booktable.h"
#include "engine/game/interpreter_state.h"
#include "programs/arvendel/bookunit.h"
#include "programs/arvendel/debugwindow.h"
#include "programs/arvendel/dumpunit.h"
#include "programs/arvendel/engineglue.h"
#include "programs/arvendel/evaleditor.h"
#include "programs/arvendel/mainform.h"
#include "programs/arvendel/pgnchooser.h"
#include "programs/arvendel/searched.h"
#include "tests/arvendel/screenshot_support.h"

namespace {

// A small game file for the picture of the chooser of its games.
const char* const ChooserGames =
    "[Event \"Spring open\"]\n[Site \"?\"]\n[Date \"2026.04.11\"]\n[Round \"1\"]\n"
    "[White \"Player\"]\n[Black \"Arvendel 1.03\"]\n[Result \"1-0\"]\n\n"
    "1. e4 e5 2. Bc4 Nc6 3. Qh5 Nf6 4. Qxf7# 1-0\n\n"
    "[Event \"Spring open\"]\n[Site \"?\"]\n[Date \"2026.04.12\"]\n[Round \"2\"]\n"
    "[White \"Arvendel 1.03\"]\n[Black \"Player\"]\n[Result \"1/2-1/2\"]\n\n"
    "1. d4 d5 2. c4 e6 3. Nc3 Nf6 1/2-1/2\n\n"
    "[Event \"Club match\"]\n[Site \"?\"]\n[Date \"2026.05.02\"]\n[Round \"3\"]\n"
    "[White \"Kowalski, Jan\"]\n[Black \"Nowak, Anna\"]\n[Result \"0-1\"]\n\n"
    "1. f3 e5 2. g4 Qh4# 0-1\n\n"
    "[Event \"Analysis\"]\n[Site \"?\"]\n[Date \"2026.05.03\"]\n[Round \"-\"]\n"
    "[White \"Player\"]\n[Black \"Player\"]\n[Result \"*\"]\n\n"
    "1. c4 e5 2. Nc3 Nf6 *\n";

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QString out, data;
  if (!ShotFolders(argc, argv, "editor_screenshots", &out, &data)) return 2;
  QTemporaryDir work;
  QDir::setCurrent(work.path());
  QDir().mkdir("books");
  CopyBackground(data);

  TForm1 form;
  form.ShowMessage = [](const QString&) {};
  form.show();
  QApplication::processEvents();

  // A few book moves with marks and a comment on the start position.
  const std::string start = CurrentBookKey();
  for (int i = 0; i < 3; ++i) AddEntry(start, "e2e4");
  AddEntry(start, "d2d4");
  AddEntry(start, "c2c4");
  AddEntry(start, "g1f3");
  AddEntry(start, "b2b3");
  SetMark(start, "e2e4", Great);
  SetMark(start, "c2c4", Fine);
  SetMark(start, "b2b3", Dubious);
  StoreComment(start, "The start position.\nWhite moves first.");

  bool ok = true;
  for (int language : {1, 0}) {
    const QString suffix = language == 1 ? "en" : "pl";
    form.ApplyTexts(language);
    if (!form.BookEditor1->isChecked()) {
      form.BookEditor->BookMoveCount = EntryCount;
      form.BookEditor1->trigger();
      form.BookEditor->MoveEd->setText("b2b3");
      form.BookEditor->DeleteMoveButtClick();
    }
    ok &= SaveWindowPicture(form.BookEditor, out + "/book-editor-" + suffix + ".png");
    ok &= SaveWindowPicture(form.EvalForm, out + "/eval-editor-" + suffix + ".png");
    ok &= SaveWindowPicture(form.SearchEditor, out + "/search-editor-" + suffix + ".png");
  }

  // The chooser of a game file's games, as Load game (PGN) opens it, in both languages.
  QFile games("games.pgn");
  if (games.open(QIODevice::WriteOnly)) games.write(ChooserGames);
  games.close();
  for (int language : {1, 0}) {
    form.ApplyTexts(language);
    form.RunPgnChooser = [&](TPgnChooser& chooser) {
      chooser.Select(2);
      ok &= SaveWindowPicture(
          &chooser, out + (language == 1 ? "/pgn-chooser-en.png" : "/pgn-chooser-pl.png"));
      return -1;
    };
    form.LoadPgnFile("games.pgn");
  }

  // The evaluation details of the start position (the window has no translated texts).
  form.EvalButtClick();
  ok &= SaveWindowPicture(form.DebugForm, out + "/debug-window.png");
  form.DebugForm->hide();

  // The tree dump of a depth-7 search after 1.e4 e5 (its window has no translated texts).
  form.BookEditor1->trigger();
  form.SendCommand("new");
  form.SendCommand("stop");
  form.SendCommand("e2e4");
  form.SendCommand("e7e5");
  form.SendCommand("sd 7");
  form.Dumptree1Click();
  form.Think1Click();
  ok &= SaveWindowPicture(form.DumpForm, out + "/tree-dump.png");
  return ok ? 0 : 1;
}
