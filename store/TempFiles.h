#pragma once
// The new files that a store writes before it renames one over its target: their
// names, and the removal of those that a killed save left behind. The names are
// short whatever the target's length, and the same for every save of one target,
// so that no folder ever has to be listed to find them.

#include <string>
#include <string_view>

namespace store {

// How many new files of one target may exist at once.
inline constexpr unsigned TempSlots = 16;

// The name of the new file in the given slot: ".vk" + the target name's hash +
// "-" + the slot number + ".tmp".
std::string TempName(const std::string& Base, unsigned Slot);

// Whether a name in a folder is one of the store's new files.
bool IsStoreTempName(std::string_view Name) noexcept;

// Removes the file `Name` in the folder `Dir` (an open descriptor) when it is a
// leftover of a save that no longer runs. True when the name is free afterwards.
bool ClearIfStale(int Dir, const std::string& Name);

}  // namespace store
