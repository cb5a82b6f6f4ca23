#pragma once
// Tests, benchmarks and tools reach a window's controls by their object names,
// the names of the window's own members, and not through the window's members.

#include <QObject>
#include <QString>
#include <stdexcept>
#include <string>

namespace vk {

// The one control of type T named `name` below `root`. A missing or doubled
// name throws, so a renamed control fails its caller at once and by name.
template <typename T>
T* Control(const QObject& root, const char* name) {
  const QList<T*> found = root.findChildren<T*>(QString::fromUtf8(name));
  if (found.size() != 1)
    throw std::logic_error(std::string(found.isEmpty() ? "no control named " : "more than one control named ") + name);
  return found.constFirst();
}

}  // namespace vk
