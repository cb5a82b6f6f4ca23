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

// Hands the memory of pictures that were let go back to the system. Called
// once an opening has replaced the old skin's pictures: while it loads, an
// opening holds both skins' pictures (it opens all or nothing), but afterwards
// only the new ones are needed, and without this a second opening of a skin
// of big bitmaps left the program twice the size it had after the first.
// Only memory no picture uses is returned, so an opening stays as fast: its
// decoding needs fresh pages for the new pictures either way, as the old ones
// are still held while it decodes.
void GiveBackPictureMemory();

}  // namespace vk
