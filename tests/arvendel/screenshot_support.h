#pragma once
// Saving a window's picture for the documentation, as the screenshot programs do.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QWidget>
#include <cstdio>

// Shows the window, lets it paint, and saves its picture as PNG; says which file was saved.
inline bool SaveWindowPicture(QWidget* w, const QString& file) {
  w->show();
  w->raise();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  const bool ok = w->grab().save(file, "PNG");
  std::printf("%s %s\n", ok ? "saved" : "FAILED", qPrintable(file));
  return ok;
}

// The folders of "PROGRAM OUTDIR [DATADIR]": the pictures' (made when missing) and the data's
// (empty when not given); false, with the usage on the error stream, without OUTDIR.
inline bool ShotFolders(int argc, char** argv, const char* program, QString* out, QString* data) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTDIR [DATADIR]\n", program);
    return false;
  }
  *out = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  *data = argc > 2 ? QDir(QString::fromLocal8Bit(argv[2])).absolutePath() : QString();
  QDir().mkpath(*out);
  return true;
}

// Into the working folder: the background picture of the data folder, when one is given.
inline void CopyBackground(const QString& data) {
  if (data.isEmpty()) return;
  QDir().mkdir("graf");
  QFile::copy(QDir(data).filePath("graf/marble3.bmp"), "graf/marble3.bmp");
}
