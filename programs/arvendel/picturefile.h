#pragma once
// The pictures the window shows from its data folder (the background), read only from a plain
// file of a bounded size, so that a FIFO or a device at the name never stops the window.
#include <QPixmap>
#include <string>

// The picture in the file; a null picture when the file is missing, refused or no picture.
QPixmap PictureFile(const std::string& name);
