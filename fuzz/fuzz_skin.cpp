// The whole opening and saving on arbitrary skin text: the fuzzer's bytes are a
// skin file in a folder that holds small bitmaps (b.bmp, and the demo skin's
// when VELKAR_FUZZ_SKIN_BITMAPS names its folder). The skin is opened, put
// into the window's terms as an opening does, saved into a scratch file, and
// the saved file opened again: it must give the same places and sizes. A crash,
// undefined behaviour (coordinates at the ends of the int range), a failure
// without a message, or a saved skin that opens elsewhere is a finding.

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QImage>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "editor/files/LoadSkin.h"
#include "editor/files/SaveSkinFile.h"

namespace {

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) std::abort();
  for (size_t done = 0; done < size;) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n <= 0) std::abort();
    done += static_cast<size_t>(n);
  }
  ::close(fd);
}

void CopyBitmaps(const std::string& from, const std::string& to) {
  DIR* d = ::opendir(from.c_str());
  if (!d) return;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name.size() < 5 || name.substr(name.size() - 4) != ".bmp") continue;
    FILE* in = std::fopen((from + "/" + name).c_str(), "rb");
    if (!in) continue;
    std::string bytes;
    char buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) bytes.append(buffer, n);
    std::fclose(in);
    WriteFile(to + "/" + name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
  ::closedir(d);
}

// The scratch folder, made once, with its bitmaps; removed at exit. The name
// lives on the heap for good, so that it outlasts the static destructors that
// run before the removal.
const std::string& Folder() {
  static const std::string* folder = [] {
    std::string made;
    for (const char* base : {"/dev/shm", "/tmp"}) {
      std::string templ = std::string(base) + "/velkar-fuzz-skin-XXXXXX";
      if (::mkdtemp(templ.data())) {
        made = templ;
        break;
      }
    }
    if (made.empty()) std::abort();
    QImage tiny(2, 2, QImage::Format_RGB32);
    tiny.fill(0x336699);
    if (!tiny.save(QFile::decodeName((made + "/b.bmp").c_str()), "BMP")) std::abort();
    if (const char* demo = std::getenv("VELKAR_FUZZ_SKIN_BITMAPS")) CopyBitmaps(demo, made);
    const std::string* kept = new std::string(made);
    std::atexit([] { std::system(("rm -rf '" + Folder() + "'").c_str()); });
    return kept;
  }();
  return *folder;
}

// What the window holds after applying an opening, as the save reads it.
struct Applied {
  editor::SaveInput Input;
};

void Apply(const editor::LoadedSkin& skin, Applied& out) {
  for (int slot = 0; slot < skin::FixedSlotCount; ++slot)
    out.Input.Now.BitmapPath[static_cast<std::size_t>(slot)] = skin.FixedValues[static_cast<std::size_t>(slot)];
  for (const skin::SkinElement& element : skin::Elements) {
    const auto row = static_cast<std::size_t>(&element - skin::Elements.data());
    const editor::LoadedElement& loaded = skin.Elements[row];
    out.Input.Now.Lead[row] = loaded.Geometry;
    for (int s = 0; s < element.StateCount; ++s)
      out.Input.Now.BitmapPath[static_cast<std::size_t>(element.FirstSlot + s)] =
          loaded.Slots[static_cast<std::size_t>(s)];
  }
  out.Input.Now.ListSchedule = skin.Lists;
  out.Input.Now.ListPlayer = QRect(skin.Lists.topLeft(), QSize(skin.Lists.width(), skin.PlayerViewHeight));
  out.Input.Opened = skin.Ini.get();
}

[[noreturn]] void Finding(const char* what) {
  std::fprintf(stderr, "MISMATCH: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string skinPath = Folder() + "/skin.zrk";
  const std::string savedPath = Folder() + "/saved.zrk";
  WriteFile(skinPath, Data, Size);
  ::unlink(savedPath.c_str());

  QString error;
  const std::unique_ptr<editor::LoadedSkin> skin = editor::LoadSkin(QFile::decodeName(skinPath.c_str()), error);
  if (!skin) {
    if (!error.contains(QStringLiteral("skin.zrk"))) Finding("a failed opening without the skin's name");
    return 0;
  }
  Applied applied;
  Apply(*skin, applied);
  if (const std::optional<QString> problem =
          editor::SaveSkinFile(QFile::decodeName(savedPath.c_str()), applied.Input)) {
    if (!problem->contains(QStringLiteral("saved.zrk"))) Finding("a failed save without the file's name");
    return 0;
  }

  // The saved skin opens to what was saved (when its bitmaps are still found:
  // a save keeps only each bitmap's file name).
  const std::unique_ptr<editor::LoadedSkin> again = editor::LoadSkin(QFile::decodeName(savedPath.c_str()), error);
  if (!again) return 0;
  Applied reopened;
  Apply(*again, reopened);
  const skin::TSkinNow& was = applied.Input.Now;
  const skin::TSkinNow& now = reopened.Input.Now;
  if (now.ListPlayer != was.ListPlayer) Finding("the player list moved in the round trip");
  if (now.ListSchedule.topLeft() != was.ListSchedule.topLeft() || now.ListSchedule.width() != was.ListSchedule.width())
    Finding("the schedule lists moved in the round trip");
  if (now.Lead != was.Lead) Finding("an element moved in the round trip");
  return 0;
}
