#include "toolkit/PictureMemory.h"

#include <cstdlib>  // tells whether the C library is glibc
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vk {

void KeepPictureMemory() {
#if defined(__GLIBC__)
  static const bool done = [] {
    // Pictures up to this size come from the heap rather than from mappings of
    // their own, which are unmapped when freed (32 MiB is the allocator's
    // largest threshold: a 2800 x 2800 picture at four bytes a pixel).
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    // Freed memory at the heap's top is kept up to the size of one opening's
    // pictures at most.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    return true;
  }();
  (void)done;
#endif
}

void GiveBackPictureMemory(long long freedBytes) {
#if defined(__GLIBC__)
  if (freedBytes > GiveBackAboveBytes) malloc_trim(0);
#else
  (void)freedBytes;
#endif
}

}  // namespace vk
