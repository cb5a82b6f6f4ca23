// The picture loader on arbitrary bytes in a ".bmp" file: it either gives a
// picture whose every pixel byte can be read and is defined, or throws its own
// error. A crash, any other exception, a leak or a hang is a finding, and so is
// a picture that decodes differently when the heap holds other leftovers:
// AddressSanitizer does not see reads of memory that was never written, so each
// picture is decoded twice, each time on blocks of its size filled with another
// byte and just freed.

#include <fcntl.h>
#include <unistd.h>

#include <sanitizer/asan_interface.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "disk/PictureLoader.h"

namespace {

const std::string& PicturePath() {
  static const std::string path = [] {
    for (const char* base : {"/dev/shm", "/tmp"}) {
      std::string templ = std::string(base) + "/velkar-fuzz-picture-XXXXXX";
      if (::mkdtemp(templ.data())) return templ + "/fuzz.bmp";
    }
    std::abort();
  }();
  static const bool cleanup = [] {
    std::atexit([] {
      const std::string& p = PicturePath();
      ::unlink(p.c_str());
      ::rmdir(p.substr(0, p.rfind('/')).c_str());
    });
    return true;
  }();
  (void)cleanup;
  return path;
}

// Freed blocks are handed out again at once and keep their bytes, so that a
// decode meets the leftovers that DirtyHeap leaves.
extern "C" const char* __asan_default_options() {
  return "quarantine_size_mb=0:thread_local_quarantine_size_kb=0:max_malloc_fill_size=0";
}

// Fills and frees a few blocks of `bytes` each: the next allocations of that
// size get them back with `fill` in every byte. Large blocks come fresh from
// the system, cleared, whatever this does, so they are left alone.
void DirtyHeap(qsizetype bytes, unsigned char fill) {
  if (bytes <= 0 || bytes > (qsizetype(1) << 17)) return;
  void* blocks[8];
  for (void*& block : blocks) {
    block = std::malloc(static_cast<size_t>(bytes));
    if (block) std::memset(block, fill, static_cast<size_t>(bytes));
  }
  for (void* block : blocks) std::free(block);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string& path = PicturePath();
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) std::abort();
  for (size_t done = 0; done < Size;) {
    const ssize_t n = ::write(fd, Data + done, Size - done);
    if (n <= 0) std::abort();
    done += static_cast<size_t>(n);
  }
  ::close(fd);

  // What the loader decodes itself is exactly what Qt's reader makes of it.
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));
  if (const std::optional<QImage> own = vk::DecodeCommonBitmap(bytes)) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    reader.setDecideFormatFromContent(false);
    const QImage qt = reader.read();
    if (qt.isNull() || qt.format() != own->format() || qt != *own || qt.dotsPerMeterX() != own->dotsPerMeterX() ||
        qt.dotsPerMeterY() != own->dotsPerMeterY()) {
      std::fprintf(stderr, "MISMATCH: the loader's own decoding differs from Qt's reader\n");
      std::abort();
    }
  }

  try {
    const QString file = QFile::decodeName(path.c_str());
    const QImage image = vk::LoadPicture(file);
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
      std::fprintf(stderr, "LoadPicture returned an empty picture\n");
      std::abort();
    }
    if (std::getenv("VELKAR_FUZZ_VERBOSE"))
      std::fprintf(stderr, "picture %d x %d, format %d, %lld bytes\n", image.width(), image.height(),
                   static_cast<int>(image.format()), static_cast<long long>(image.sizeInBytes()));
    // The loader bounds what one picture may take (256 MB, 32 bits a pixel).
    if (image.sizeInBytes() > (qsizetype(256) << 20)) {
      std::fprintf(stderr, "picture of %lld bytes is beyond the loader's limit\n",
                   static_cast<long long>(image.sizeInBytes()));
      std::abort();
    }
    // Every byte that the picture claims must be there.
    if (const void* bad = __asan_region_is_poisoned(const_cast<uchar*>(image.constBits()),
                                                    static_cast<size_t>(image.sizeInBytes()))) {
      std::fprintf(stderr, "picture buffer too short: byte %p of %lld is not the picture's\n", bad,
                   static_cast<long long>(image.sizeInBytes()));
      std::abort();
    }
    // The same file on two differently filled heaps gives the same picture.
    DirtyHeap(image.sizeInBytes(), 0x55);
    const QImage first = vk::LoadPicture(file);
    DirtyHeap(image.sizeInBytes(), 0xAA);
    const QImage second = vk::LoadPicture(file);
    if (first != second || first.format() != second.format()) {
      std::fprintf(stderr, "MISMATCH: the picture depends on leftover memory\n");
      std::abort();
    }
  } catch (const vk::EPictureError& e) {
    if (e.Reason.isEmpty() || !e.Message().contains(QStringLiteral("fuzz.bmp"))) {
      std::fprintf(stderr, "EPictureError without a reason or the file's name\n");
      std::abort();
    }
  }
  return 0;
}
