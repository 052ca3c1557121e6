// A core object that reads a file itself instead of being handed what it holds, the fault the
// core's output interface and the game layer's readers keep out: the check of the core's calls
// must name fopen and fread.
#include <cstdio>

int FirstByteOf(const char* name) {
  std::FILE* f = std::fopen(name, "rb");
  if (!f) return -1;
  unsigned char byte = 0;
  const size_t n = std::fread(&byte, 1, 1, f);
  std::fclose(f);
  return n == 1 ? byte : -1;
}
