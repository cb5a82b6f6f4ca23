#pragma once
// The folders of the desktop's base-directory rules, where a program keeps
// what it keeps per user (settings, state such as recovery copies, data,
// caches, runtime files), made fresh for one test program's run and named in
// the environment before anything reads them: no test reads or writes the
// folders of whoever runs it, and no run sees what an earlier one left. A run
// that cannot make them must not start, since the only place left would be
// the user's own. Plain C++, for the test mains with Qt and without.

#include <stdlib.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

namespace testing_support {

class TRunFolders {
 public:
  TRunFolders() {
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "velkar-run-XXXXXX").string();
    if (error || !::mkdtemp(pattern.data())) return;
    root_ = pattern;
    for (const auto& [variable, name] : Folders) {
      const std::filesystem::path folder = root_ / name;
      // 0700, as the rules ask of these folders (and of the runtime one in particular).
      if (::mkdir(folder.c_str(), 0700) != 0 || ::setenv(variable, folder.c_str(), 1) != 0) return;
    }
    made_ = true;
  }
  ~TRunFolders() {
    if (root_.empty()) return;
    std::error_code error;
    // A test may leave a folder it made read-only; its owner gets it back to remove it.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_, error))
      if (entry.is_directory(error))
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(root_, error);
  }
  TRunFolders(const TRunFolders&) = delete;
  TRunFolders& operator=(const TRunFolders&) = delete;

  // Whether every folder was made and named; nothing else may run if not.
  bool Made() const { return made_; }
  // The settings folder (XDG_CONFIG_HOME).
  std::string Config() const { return (root_ / Folders[0].second).string(); }

 private:
  static constexpr std::array<std::pair<const char*, const char*>, 5> Folders{{
      {"XDG_CONFIG_HOME", "config"},
      {"XDG_STATE_HOME", "state"},
      {"XDG_DATA_HOME", "data"},
      {"XDG_CACHE_HOME", "cache"},
      {"XDG_RUNTIME_DIR", "runtime"},
  }};
  std::filesystem::path root_;
  bool made_ = false;
};

}  // namespace testing_support
