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

// Hands the memory of pictures that were let go back to the system, when
// they took more than GiveBackAboveBytes. Called once an opening has replaced
// the old skin's pictures (`freedBytes` is what they took): while it loads,
// an opening holds both skins' pictures (it opens all or nothing), but
// afterwards only the new ones are needed, and without this a second opening
// of a skin of big bitmaps left the program nearly twice the size it had
// after the first. The memory of a skin of ordinary bitmaps is kept, as
// KeepPictureMemory says why: given back, every next opening faulted its
// pages in anew, which made opening the demo skin a third slower.
inline constexpr long long GiveBackAboveBytes = 64ll << 20;
void GiveBackPictureMemory(long long freedBytes);

}  // namespace vk
