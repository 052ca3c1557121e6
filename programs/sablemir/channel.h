#pragma once
// Sablemir's two output channels, standard output and the log "WBLog.log". One lock guards
// every whole line written to either, so the input thread's echo never splits a line of the
// main thread.
#include <string>

// Creates "WBLog.log" empty in the working directory; its lines are written through at once.
// When something other than a plain file stands at that name (a link, a pipe), it is left
// alone and the run keeps no log.
void OpenLog();
// One line of the log, as the input thread writes "RECEIVING " lines.
void WriteLog(const std::string& line);
// The send operation: lower-cases the text unless it starts with a capital O, logs it as a
// "SENDING " line when asked, writes it with a line feed and flushes standard output.
void SendLine(const std::string& text, bool log);
// The UCI engine's send operation: the text as it is (no lower-casing), logged as a
// "SENDING " line, with a line feed, flushed.
void SendLineAsIs(const std::string& text);
// Text written to standard output as it is, neither lower-cased nor logged.
void WriteConsole(const std::string& text);
// Flushes and closes the log and standard output before the program ends.
void CloseChannels();
