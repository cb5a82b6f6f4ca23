// The store's tests need nothing of Qt: GoogleTest alone. Like every test
// program's, their run gets folders of its own for what is kept per user.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/RunFolders.h"

int main(int argc, char** argv) {
  const testing_support::TRunFolders folders;
  if (!folders.Made()) {
    std::fputs("The test run's own settings and state folders cannot be made; it does not fall back to yours.\n",
               stderr);
    return 1;
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
