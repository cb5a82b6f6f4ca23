#pragma once
// A fresh folder per test, small helpers to write and read files byte for byte,
// and work run as an ordinary user.

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <type_traits>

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

  // Runs `body` in a child process and returns what it returned (plain bytes,
  // through a pipe). Run as root, the child first becomes the unprivileged user
  // 65534 without root's groups, for whom no permission is waived.
  template <class Body>
  static auto AsNobody(const Body& body) -> decltype(body()) {
    using Result = decltype(body());
    static_assert(std::is_trivially_copyable_v<Result>);
    Result result{};
    int fds[2];
    if (::pipe(fds) != 0) {
      ADD_FAILURE() << "no pipe to the child";
      return result;
    }
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(fds[0]);
      if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
        ::_exit(3);
      const Result returned = body();
      (void)!::write(fds[1], &returned, sizeof returned);
      ::_exit(0);
    }
    ::close(fds[1]);
    const bool read = ::read(fds[0], &result, sizeof result) == static_cast<ssize_t>(sizeof result);
    ::close(fds[0]);
    int wait = 0;
    ::waitpid(child, &wait, 0);
    EXPECT_TRUE(read && WIFEXITED(wait) && WEXITSTATUS(wait) == 0) << "the child could not work as user 65534";
    return result;
  }

  std::filesystem::path Dir;
};

}  // namespace storetest
