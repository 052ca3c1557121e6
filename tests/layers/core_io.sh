#!/bin/sh
# The engine core opens, reads and writes no file and prints nothing: of the calls its objects
# make outside the library, none is a file, stream or terminal operation. Each one found is
# listed and fails.
# Usage: core_io.sh NM CORE_LIBRARY
nm=$1 core=$2
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
"$nm" -u "$core" 2>/dev/null | awk '{ print $NF }' | LC_ALL=C sort -u >"$work/undefined" ||
  { echo "cannot read the symbols of $core"; exit 2; }
"$nm" --defined-only "$core" 2>/dev/null | awk 'NF >= 3 { print $3 }' | LC_ALL=C sort -u \
  >"$work/defined"
[ -s "$work/defined" ] || { echo "no symbols read from $core"; exit 2; }
# C calls by name (with the fortified and large-file forms), C++ streams and files by their
# classes.
calls='^(__)?(open|open64|openat|openat64|creat|creat64|fopen|fopen64|freopen|fdopen|close|fclose'
calls="$calls|read|pread|pread64|readv|write|pwrite|pwrite64|writev|fread|fwrite|fflush|fsync"
calls="$calls|fgets|fgetc|getc|getchar|gets|ungetc|fputs|fputc|putc|putchar|puts|getline|getdelim"
calls="$calls|printf|fprintf|vprintf|vfprintf|dprintf|vdprintf|scanf|fscanf|vscanf|vfscanf|perror"
calls="$calls|stat|stat64|lstat|fstat|fstat64|access|unlink|remove|rename|mkdir|rmdir|opendir"
calls="$calls|readdir|ftruncate|ioctl|isatty|popen|system|tmpfile|mkstemp)(_chk|_2)?$"
streams='std::(basic_)?(i|o|io|if|of|f)stream|std::basic_filebuf|std::(cout|cerr|clog|cin)\b'
streams="$streams|std::filesystem::"
report=$(LC_ALL=C comm -23 "$work/undefined" "$work/defined" | c++filt | sed 's/(.*//' |
  grep -E "$calls|$streams")
if [ -n "$report" ]; then
  echo "the engine core calls file or stream operations:"
  echo "$report"
  exit 1
fi
echo "ok: the engine core calls no file or stream operation"
