#pragma once
// What a control's place and size can hold. Values read from a skin file reach
// any 32-bit number; opening brings them into these bounds and saving works
// within them, so that no place, size or sum of the two overflows an int:
// a size is at most what a widget can take, and a place leaves room for that
// size and for the offsets the skin format adds to the list panels' place.

#include <QRect>
#include <algorithm>
#include <cstdint>
#include <limits>

namespace skin {

// The largest width or height of a widget (Qt's QWIDGETSIZE_MAX).
inline constexpr int MaxControlSize = (1 << 24) - 1;
// The farthest place from 0 on either side.
inline constexpr int MaxPlace = std::numeric_limits<int>::max() - MaxControlSize;

constexpr int ClampPlace(std::int64_t place) {
  return static_cast<int>(std::clamp<std::int64_t>(place, -MaxPlace, MaxPlace));
}
constexpr int ClampSize(std::int64_t size) {
  return static_cast<int>(std::clamp<std::int64_t>(size, 0, MaxControlSize));
}
// A control's rectangle from values as read, taken wide and brought into bounds.
inline QRect ControlRect(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height) {
  return QRect(ClampPlace(left), ClampPlace(top), ClampSize(width), ClampSize(height));
}

// The list panels as the window places them, from the skin's values as read:
// the schedule and description lists at position_m less position_g (taken
// wide) with size_m, the player list at the same place, as wide, and as high
// as player_view's height. The opening and the check both place them so.
struct TListPanels {
  QRect Schedule;
  QRect Player;
};
inline TListPanels ListPanels(std::int32_t mX, std::int32_t mY, std::int32_t gX, std::int32_t gY, std::int32_t width,
                              std::int32_t height, std::int32_t playerHeight) {
  const QRect schedule = ControlRect(std::int64_t(mX) - gX, std::int64_t(mY) - gY, width, height);
  return {schedule, QRect(schedule.topLeft(), QSize(schedule.width(), ClampSize(playerHeight)))};
}

}  // namespace skin
