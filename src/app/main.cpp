#include <cstdio>

int main(int argc, char** argv) {
  std::puts("Dusk Ridge");
  return 0;
}
