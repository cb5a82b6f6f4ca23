#include "editor/document/WorkingState.h"

#include <algorithm>
#include <utility>

#include "skin/Catalogue.h"

namespace editor {
namespace {

// Only elements are locked or hidden: the lists and backgrounds are not.
bool Changed(std::set<int>& marked, const std::vector<int>& things, bool on) {
  bool changed = false;
  for (int thing : things) {
    if (!skin::ElementByIndex(thing)) continue;
    changed |= on ? marked.insert(thing).second : marked.erase(thing) > 0;
  }
  return changed;
}

}  // namespace

void TWorkingState::SetLocked(const std::vector<int>& things, bool locked) {
  if (Changed(locked_, things, locked)) emit LocksChanged();
}

void TWorkingState::SetHidden(const std::vector<int>& things, bool hidden) {
  if (Changed(hidden_, things, hidden)) emit HiddenChanged();
}

std::vector<int> TWorkingState::Unlocked(const std::vector<int>& things) const {
  std::vector<int> unlocked;
  std::copy_if(things.begin(), things.end(), std::back_inserter(unlocked), [this](int t) { return !IsLocked(t); });
  return unlocked;
}

std::vector<int> TWorkingState::GuidePlaces(int page, bool vertical) const {
  std::vector<int> places;
  for (const TGuide& guide : guides_)
    if (guide.Page == page && guide.Vertical == vertical) places.push_back(guide.At);
  return places;
}

int TWorkingState::AddGuide(TGuide guide) {
  guides_.push_back(guide);
  emit GuidesChanged();
  return static_cast<int>(guides_.size()) - 1;
}

void TWorkingState::MoveGuide(int index, int at) {
  if (index < 0 || index >= static_cast<int>(guides_.size())) return;
  TGuide& guide = guides_[static_cast<std::size_t>(index)];
  if (guide.At == at) return;
  guide.At = at;
  emit GuidesChanged();
}

void TWorkingState::RemoveGuide(int index) {
  if (index < 0 || index >= static_cast<int>(guides_.size())) return;
  guides_.erase(guides_.begin() + index);
  if (selectedGuide_ == index)
    selectedGuide_ = -1;
  else if (selectedGuide_ > index)
    --selectedGuide_;
  emit GuidesChanged();
}

const TGuide* TWorkingState::Selected() const {
  return selectedGuide_ >= 0 && selectedGuide_ < static_cast<int>(guides_.size())
             ? &guides_[static_cast<std::size_t>(selectedGuide_)]
             : nullptr;
}

void TWorkingState::SelectGuide(int index) {
  if (index < -1 || index >= static_cast<int>(guides_.size())) index = -1;
  if (index == selectedGuide_) return;
  selectedGuide_ = index;
  emit GuidesChanged();
}

void TWorkingState::SetGridOn(bool on) {
  if (on == gridOn_) return;
  gridOn_ = on;
  emit GridChanged();
}

void TWorkingState::SetGridStep(int step) {
  step = std::clamp(step, LeastGridStep, MostGridStep);
  if (step == gridStep_) return;
  gridStep_ = step;
  emit GridChanged();
}

void TWorkingState::Restore(std::set<int> locked, std::set<int> hidden, std::vector<TGuide> guides, bool gridOn,
                            int gridStep) {
  const auto elementsOnly = [](std::set<int>& marked) {
    for (auto it = marked.begin(); it != marked.end();)
      it = skin::ElementByIndex(*it) ? std::next(it) : marked.erase(it);
  };
  elementsOnly(locked);
  elementsOnly(hidden);
  guides.erase(std::remove_if(guides.begin(), guides.end(), [](const TGuide& g) { return g.Page < 0 || g.Page > 2; }),
               guides.end());
  gridStep = std::clamp(gridStep, LeastGridStep, MostGridStep);
  const bool locks = locked != locked_;
  const bool hides = hidden != hidden_;
  const bool lines = guides != guides_;
  const bool grid = gridOn != gridOn_ || gridStep != gridStep_;
  locked_ = std::move(locked);
  hidden_ = std::move(hidden);
  guides_ = std::move(guides);
  selectedGuide_ = -1;
  gridOn_ = gridOn;
  gridStep_ = gridStep;
  if (locks) emit LocksChanged();
  if (hides) emit HiddenChanged();
  if (lines) emit GuidesChanged();
  if (grid) emit GridChanged();
}

}  // namespace editor
