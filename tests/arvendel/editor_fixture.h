#pragma once
// A fresh main window in a private working folder for the editor tests: the books are written
// as files first, so the window loads them at start-up as the program does.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/book/booktable.h"
#include "engine/core/search/search.h"
#include "programs/arvendel/mainform.h"
#include "programs/config/settings.h"

struct TBookRow {
  std::string Key, Move;
  int32_t Frequency;
  int32_t Mark;
};

// The position string of the start position, the key of its book rows.
inline const char* const StartKey = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -";

class TEditorFixture {
 public:
  TForm1* form = nullptr;
  QStringList messages;

  // Opens the window in an empty folder holding the given main book; `prepare` puts further
  // files there before the window starts.
  void Open(const std::vector<TBookRow>& mainBook = {},
            const std::function<void()>& prepare = nullptr) {
    dir_ = std::make_unique<QTemporaryDir>();
    oldDir_ = QDir::currentPath();
    QDir::setCurrent(dir_->path());
    QDir().mkdir("books");
    WriteBook("books/MainBook.obk", mainBook);
    if (prepare) prepare();
    // Rows of an earlier window's books must not show through an emptier file.
    ClearSlot(GuideSlot);
    ClearSlot(MainSlot);
    Settings = TWindowSettings{};
    Search.SetDefaults();  // an earlier test's switches must not carry over
    Language = 0;
    form = new TForm1;
    form->ShowMessage = [this](const QString& text) { messages << text; };
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
  }

  void Close() {
    delete form;
    form = nullptr;
    QDir::setCurrent(oldDir_);
    dir_.reset();
    messages.clear();
  }

  static void WriteBook(const char* name, const std::vector<TBookRow>& rows) {
    std::string bytes;
    for (const TBookRow& r : rows) {
      std::string rec(BookRecordSize, '\0');
      rec[0] = char(r.Key.size());
      rec.replace(1, r.Key.size(), r.Key);
      rec[79] = char(r.Move.size());
      rec.replace(80, r.Move.size(), r.Move);
      for (int i = 0; i < 4; ++i) {
        rec[84 + i] = char(uint32_t(r.Frequency) >> (8 * i));
        rec[88 + i] = char(uint32_t(r.Mark) >> (8 * i));
      }
      bytes += rec;
    }
    QFile f(name);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes.data(), qint64(bytes.size()));
  }

  static qint64 FileSize(const char* name) { return QFileInfo(name).size(); }

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  QString oldDir_;
};
