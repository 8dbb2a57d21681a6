#pragma once
// The point editor of the spline and polygon pages: the listed defining
// points of one entity, each as loaded and as edited, one row per point in
// a list box, the current point in three coordinate fields, its place
// marked in the drawing window while it is current. Edits collect in the
// list and reach the entity only when the page writes the moved points.
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/EntEditPage.h"
#include "math/pt3d.h"

class EntData;
class zolDialog;
class zolListControl;
class zolUserObj;

// A listed point as loaded from the entity and as edited (inches).
struct PointPair {
  Pt3D loaded;
  Pt3D edited;
};

// The row text of a point: its coordinates in the document unit, each at
// the document's decimal places; "; " between them when the numbers
// themselves hold commas.
std::string PointRowText(const Pt3D& inches);

class EditPointList {
 public:
  // A point counts as moved from this distance on in any coordinate.
  static constexpr double kMoved = 1e-6;

  void Attach(zolDialog* dialog, zolListControl* list, std::int32_t groupBoxId, zolUserObj* x, zolUserObj* y,
              zolUserObj* z);
  // The first count defining points of the entity; the total is what the
  // position text counts the points out of.
  void Build(const EntData* entity, int count, long total);
  void Clear() { pairs.clear(); }
  // The rows anew from the edited points.
  void FillList();
  // Follows the list's selection: the point left is stored (its row
  // rebuilt, the scroll position kept) and loses its markers, the new
  // one gets them and fills the fields.
  void SelectPoint();
  // Draws the markers of the point inverting on the window's surface: the
  // second call with the same index takes them away.
  void HighlightPoint(int index) const;
  // The fields into the current point; true when a coordinate was given.
  bool StoreCurrentPoint();
  // Takes the current point's markers away, stores it and lets it go.
  bool DropCurrent();
  // Takes the current point's markers away and lets it go unstored.
  void Forget();
  bool AnyPointMoved(const EntData* entity) const;
  // Every moved point into its defining point, the first one also into the
  // closing point when there is one (-1: none); true when one was written.
  bool WriteMovedPoints(EntData* entity, int closingIndex) const;

  const std::vector<PointPair>& Pairs() const { return pairs; }
  std::vector<PointPair>& Pairs() { return pairs; }
  int Current() const { return current; }
  zolListControl* List() const { return list; }
  bool HasList() const { return list != nullptr; }

 private:
  zolDialog* dialog = nullptr;
  zolListControl* list = nullptr;
  std::int32_t groupBoxId = 0;
  std::int32_t fieldIds[3] = {0, 0, 0};
  std::vector<PointPair> pairs;
  int current = -1;
  long total = 0;
  PointFieldGroup group{0};
};
