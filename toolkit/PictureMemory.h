#pragma once

namespace vk {

// Lets the memory of pictures that were let go stay with the program, so that
// the next opening decodes into it instead of asking the system for fresh
// pages. An opening keeps the open skin's pictures until the new one has
// loaded; without this the allocator hands the old pictures' memory back at
// once and every page of the next skin's pictures is faulted in anew, which
// on some machines costs more than decoding them. Once per process; later
// calls do nothing.
void KeepPictureMemory();

}  // namespace vk
