/*
 * Sets the starting paths of the book and comment files.
 */
#include "engine/book/booktable.h"

std::string MainBookName = "books/MainBook.obk";
std::string GuideBookName = "books/GuideBook.obk";
const char* const CommentsFileName = "books/Comments.eng";
