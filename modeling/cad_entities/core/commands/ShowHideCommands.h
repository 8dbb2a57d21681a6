#pragma once
// Hiding and showing entities of the current document. Every change of an
// entity's shown flag goes through the document's undo manager, and each
// command below is one undo group, opened at its first change (a command
// that changes nothing leaves the undo history as it was).
#include <cstdint>
#include <vector>

#include "math/RGBColor.h"

class EntData;

// An entity the commands may change: on a shown layer, not deleted and not
// a member of another entity.
bool IsShowHideCandidate(const EntData* entity);

// Hides every visible, selected entity and clears its selected flag.
int HideSelectedEntities();
// Shows every candidate that is selected (the picks of the Show command).
// *lastShown, when given, gets the last entity shown.
int ShowSelectedEntities(EntData** lastShown = nullptr);
int ShowAllEntities();
// Shows the hidden candidates and hides the shown ones; while a drawing
// view of a sheet is active, only the entities of its context (drawing
// views themselves are left alone).
int InvertShownEntities();
// Hides every visible entity of the active context that is not selected.
int HideUnselectedEntities();
// The parents along links of any kind, walked up to the roots; an entity
// reached along several paths (or a cycle) is changed once, members are
// left alone, the picked entities themselves are not changed.
int HideParentsOfSelected();
int ShowParentsOfSelected();

// The colour a hidden entity is shown in while it may be picked: one fifth
// of the way from the background towards its own colour.
RGBColor FadedColor(RGBColor color, RGBColor background);

// The hidden candidates shown in their faded colour so that they can be
// picked, without undo. End (also run by the destructor, so that no exit
// of a command leaves them on show) puts the colours back and hides again
// every one that did not end up selected.
class HiddenForPicking {
 public:
  HiddenForPicking() = default;
  ~HiddenForPicking() { End(); }
  HiddenForPicking(const HiddenForPicking&) = delete;
  HiddenForPicking& operator=(const HiddenForPicking&) = delete;

  // False (and nothing shown) when there is no hidden candidate.
  bool Begin();
  void End();
  bool Active() const { return !entries_.empty(); }
  std::size_t Count() const { return entries_.size(); }

 private:
  struct Entry {
    EntData* entity;
    RGBColor color;
  };
  std::vector<Entry> entries_;
};
