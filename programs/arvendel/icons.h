#pragma once
// The toolbar's images, drawn at run time: index 0..13 as the toolbar buttons use them.
#include <QIcon>

enum ToolImage {
  ImgNewGame = 0,
  ImgBackAll = 1,
  ImgForward = 2,
  ImgForwardAll = 3,
  ImgBack = 4,
  ImgBook = 5,
  ImgQuit = 6,
  ImgAnalysis = 7,
  ImgInfo = 8,
  ImgStop = 9,
  ImgThink = 10,
  ImgEval = 11,
  ImgStatistics = 12,
  ImgInvert = 13,
  ToolImageCount = 14
};

QIcon ToolIcon(int index);
// The program's window icon.
QIcon AppIcon();
