#pragma once
// A fresh folder per test and small helpers to write and read files byte for byte.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace storetest {

class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "velkar-store-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    Dir = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    // A test may leave a folder read-only; give it back before removing.
    for (auto& e : std::filesystem::recursive_directory_iterator(Dir, ec))
      if (e.is_directory(ec))
        std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ec);
    std::filesystem::remove_all(Dir, ec);
  }

  std::string Path(const std::string& Name) const { return (Dir / Name).string(); }

  std::string Write(const std::string& Name, const std::string& Bytes) const {
    const auto p = Path(Name);
    std::ofstream(p, std::ios::binary) << Bytes;
    return p;
  }

  static std::string Read(const std::string& P) {
    std::ifstream in(P, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::filesystem::path Dir;
};

}  // namespace storetest
