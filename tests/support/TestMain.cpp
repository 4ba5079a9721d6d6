#include <gtest/gtest.h>

#include <cstdlib>

// Shared entry point of every test program: tests never need a sound card.
int main(int argc, char** argv) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
