#pragma once
// What a new file must take from the file it replaces, so that the rename
// loses nothing of the old one but its bytes.

#include <sys/stat.h>

#include <string>

namespace store {

// Gives the new file `fd` the old one's owner, group, permission bits and extended
// attributes (ACLs among them); attributes the new file got from its folder and
// the old one lacks are removed. False when something could not be carried over.
bool CarryOver(int fd, const std::string& OldPath, const struct stat& Old);

}  // namespace store
