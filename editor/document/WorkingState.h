#pragma once
// The author's working state beside the skin: which elements are locked and
// which hidden in the edit view, the guides on each page, the grid. None of it
// is part of the skin (a save writes none of it, an undo changes none of it);
// the views, the pages' gesture and the actions follow it as they follow the
// document, and the view keeper (editor/files/ViewKeeper.*) keeps it per skin.

#include <QObject>
#include <array>
#include <set>
#include <vector>

namespace editor {

// A guide: a line across one of the three element pages, at a place in page
// pixels; vertical guides stand at an x, horizontal ones at a y.
struct TGuide {
  int Page = 0;  // 0 Player, 1 Schedule, 2 Description
  bool Vertical = false;
  int At = 0;
  bool operator==(const TGuide&) const = default;
};

class TWorkingState : public QObject {
  Q_OBJECT
 public:
  // The grid's step, in page pixels.
  static constexpr int LeastGridStep = 1;
  static constexpr int MostGridStep = 64;
  static constexpr int DefaultGridStep = 8;

  // ---- Locked and hidden elements, by selection index ----
  bool IsLocked(int thing) const { return locked_.count(thing) > 0; }
  bool IsHidden(int thing) const { return hidden_.count(thing) > 0; }
  const std::set<int>& Locked() const { return locked_; }
  const std::set<int>& Hidden() const { return hidden_; }
  // Locks or unlocks, hides or shows the elements among `things`.
  void SetLocked(const std::vector<int>& things, bool locked);
  void SetHidden(const std::vector<int>& things, bool hidden);
  // Of `things`, those that a gesture, a key or an arrangement may change.
  std::vector<int> Unlocked(const std::vector<int>& things) const;

  // ---- Guides ----
  const std::vector<TGuide>& Guides() const { return guides_; }
  // The places of the guides of one page and direction.
  std::vector<int> GuidePlaces(int page, bool vertical) const;
  // Adds a guide; its index.
  int AddGuide(TGuide guide);
  void MoveGuide(int index, int at);
  void RemoveGuide(int index);
  // The guide an alignment aligns to, -1 for none; a click on a guide selects
  // it, a second click or Escape lets it go.
  int SelectedGuide() const { return selectedGuide_; }
  const TGuide* Selected() const;
  void SelectGuide(int index);

  // ---- Grid ----
  bool GridOn() const { return gridOn_; }
  int GridStep() const { return gridStep_; }
  void SetGridOn(bool on);
  // Held to 1 to 64.
  void SetGridStep(int step);

  // Everything at once, as a view keeper restores it; without any, as a skin
  // opened the first time has it.
  void Restore(std::set<int> locked, std::set<int> hidden, std::vector<TGuide> guides, bool gridOn, int gridStep);
  void Clear() { Restore({}, {}, {}, false, DefaultGridStep); }

 signals:
  void LocksChanged();
  void HiddenChanged();
  void GuidesChanged();
  void GridChanged();

 private:
  std::set<int> locked_;
  std::set<int> hidden_;
  std::vector<TGuide> guides_;
  int selectedGuide_ = -1;
  bool gridOn_ = false;
  int gridStep_ = DefaultGridStep;
};

}  // namespace editor
