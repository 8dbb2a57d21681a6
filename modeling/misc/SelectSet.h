#pragma once
// The global selection: the entities picked in the current drawing window,
// each with the face and point it was picked at. An entity is selected when
// its `Selected` byte is set; the pick list keeps the order of the picks.
#include <cstdint>
#include <utility>
#include <vector>

#include "cad_entities/core/EntPick.h"
#include "math/pt3d.h"
#include "misc/PointerSet.h"

class EntData;

struct SelectItem {
  EntData* entity = nullptr;
  // The picked face of the body, -1 for the whole entity.
  int faceId = -1;
  Pt3D point;
  double u = 0, v = 0;
};

class SelectSet {
 public:
  // The number of picked items.
  int Count() const { return static_cast<int>(items_.size()); }
  const std::vector<SelectItem>& Items() const { return items_; }
  bool Contains(const EntData* entity) const { return members_.Contains(entity); }

  // Unselects every entity of the current list and empties the pick list;
  // with redraw set the change is drawn inside a redraw bracket.
  void DeselectAll(short redraw);
  // Adds the entity (not deleted, kind admitted by the pick filter) with its
  // pick; false when it was refused. Selecting it again only updates its pick.
  bool Select(EntData* entity, short redraw, int faceId = -1, const Pt3D* point = nullptr);
  void Unselect(EntData* entity, short redraw);
  // Drops the entity's pick record without touching the entity (before it
  // is destroyed).
  void Forget(const EntData* entity, short redraw);
  // Drops the pick records of entities whose `Selected` byte is clear.
  void DropUnselected();
  // Selects the visible entities admitted by the filter: with pointPick the
  // ones the request's pick square at its centre hits, else those whose
  // screen rectangle lies inside the rectangle. The number selected.
  int SelectByWindow(const SelectRequest& request, short left, short top, short right, short bottom,
                     bool pointPick);
  // The entities SelectByWindow would select, in list order, with the model
  // point each was hit at (point picks).
  std::vector<std::pair<EntData*, Pt3D>> FindInWindow(const SelectRequest& request, short left, short top,
                                                      short right, short bottom, bool pointPick) const;
  // The indices of the entity's picked faces; their count.
  int CollectHits(const EntData* entity, std::vector<int>* faces) const;

  // 0 admits every kind, else only that kind.
  void SetPickFilter(int kind) { pickFilter_ = kind; }
  int PickFilter() const { return pickFilter_; }
  bool Admits(const EntData* entity) const;

  SelectRequest Request;
  // Set while faces rather than whole entities are picked.
  bool FacePick = false;
  // Set while a selection tool runs.
  bool ToolActive = false;

 private:
  std::vector<SelectItem> items_;
  PointerSet members_;
  int pickFilter_ = 0;
};

extern SelectSet* gSelect;

void SelectionToolsCommand();

// With 0 the number of selected entities of the current list; with 1 only
// whether a visible one is selected (0 or 1).
int CountSelected(short stopAtFirstVisible);
// 1 opens, 2 closes a bracket inside which the redraws of selection changes
// wait; the outermost close redraws the current drawing window and brings the
// document menus up to date.
void RedrawBracket(short action);
// The bracket depth (0 outside every bracket).
int RedrawBracketDepth();

// Told when the outermost redraw bracket closes (the shell brings the menus
// that follow the selection up to date); null does nothing.
using SelectionChangedFn = void (*)();
void SetSelectionChangedHook(SelectionChangedFn hook);
