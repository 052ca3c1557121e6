#pragma once
// Reading the files the programs load (books, comments, "rand.dat", the configuration, game
// and position files) only when each is a plain file of a bounded size: a FIFO, a device or a
// folder at the name, or a link to one, is refused at once instead of blocking the program or
// filling its memory.
#include <cstdint>
#include <cstdio>
#include <string>

// What became of a file asked for.
enum class FileRead : uint8_t { Read, Missing, Refused };

// Opens a file for reading when it is a regular file of at most maxBytes bytes: opened without
// blocking (a FIFO opens at once and is then refused), checked, and handed over as a stream
// that blocks no more. nullptr when the file is missing or refused; *why then says which
// ("not a regular file", "larger than N bytes"; empty when missing).
std::FILE* OpenRegularFile(const std::string& name, int64_t maxBytes, std::string* why);

// The whole of a regular file of at most maxBytes bytes, the limit checked again while
// reading (a file that grows past it is refused). *why as for OpenRegularFile.
FileRead ReadRegularFile(const std::string& name, int64_t maxBytes, std::string* bytes,
                         std::string* why);

// The status text of a refused file: "Ignored NAME: WHY.".
std::string RefusedFileText(const std::string& name, const std::string& why);
