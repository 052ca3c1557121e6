// A program of one layer's objects: linking it is the check (see CMakeLists.txt).
int main() {
  return 0;
}
