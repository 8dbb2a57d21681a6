#pragma once
// Making a new dimension a member of the document: its layer, the linear,
// radius and diameter dimensions built from points, and the links from the
// geometry the user picked to the dimension measuring it.
#include <cstdint>

#include "math/pt3d.h"

class DimenClass;
class EntData;

// What the user picked for the next dimension: the entity hit and the
// curve standing for it (an edge curve of a solid, or the entity itself),
// with the point of the pick. Cleared after a dimension is linked.
struct DimPickState {
  EntData* Entity[2] = {nullptr, nullptr};
  EntData* Curve[2] = {nullptr, nullptr};
  Pt3D Point[2];
  void ClearCurves() { Curve[0] = Curve[1] = nullptr; }
};
extern DimPickState gDimPicks;

// What the helpers reach in the shell; every hook may be null.
struct DimCreationHooks {
  // Binds the new dimension to the data-entry bar (and selects it).
  void (*bindToEntryBar)(EntData* dimension) = nullptr;
};
void SetDimCreationHooks(const DimCreationHooks& hooks);

// The layer new dimensions go on: in a drawing view or sketch the last
// shown layer whose name holds "Dimension"; else the dimension layer, made
// again as "Dimension" when it is gone; the current layer when nothing else.
std::uint16_t GetDimensionLayerId();
// Puts a new dimension on that layer (the current one when it is hidden);
// a horizontal text in a plane not facing the view keeps its own orientation.
void AssignDimensionLayer(DimenClass* dimension);

// A new dimension of the default style in the work plane, its pen the
// default dimension pen. Null when it cannot be allocated.
DimenClass* NewDefaultDimension(std::uint8_t subtype);
// The same for a dimension of the default style already made (of the class
// its subtype needs); null stays null.
DimenClass* SetUpNewDimension(DimenClass* dimension, std::uint8_t subtype);

// Appends a new dimension (or callout) to the current list. While a drawing
// view is edited it becomes part of the view at once, so that it is drawn
// through the view's camera also while it is being placed. False when there
// is no list or it cannot take the entity.
bool AppendNewDimension(EntData* dimension);

// The plane (X and Y axes) a linear dimension between two points lies in:
// the work plane, except for points stacked along its normal (a vertical
// edge seen in an isometric drawing view), whose distance the work plane
// cannot show. Those get the plane through them that holds the work plane's
// X or Y axis, whichever faces the viewer more, with their direction,
// pointing the way of the work plane's normal, as its Y axis.
void LinearDimPlane(const Pt3D& p0, const Pt3D& p1, Pt3D* x, Pt3D* y);

// Linear subtypes 76 to 79 on 2 points (3 with a dimension-line point);
// offset 0 keeps the style's placement. Linked to the picks, appended, one
// undo step when asked, drawn. Null, nothing left behind, when it cannot be
// regenerated.
DimenClass* CreateLinearDim(std::uint8_t subtype, bool recordUndo, const Pt3D* points, int count, double offset);
// Radius (92) and diameter (94) dimensions of a curve at the picked point
// points[0]; the same guarantees.
DimenClass* CreateRadiusDim(EntData* curve, const Pt3D* points, bool recordUndo);
DimenClass* CreateDiameterDim(EntData* curve, const Pt3D* points, bool recordUndo);

void LinkPickedToDimension(DimenClass* dimension, std::uint8_t linkKind);
// Side 1 or 2: that pick; 3: both ends of the first pick's curve.
void LinkPickedSide(DimenClass* dimension, int side, std::uint8_t linkKind);
// A dimension of a projected solid edge not owned by a drawing view keeps no links.
void DetachFromProjectedSource(DimenClass* dimension, EntData* measured);

// The attachment code of a point on a curve: -1 start, -2 midpoint of a
// line, -3 end, -4 centre, a defining point's index, -10 none.
std::int32_t AttachCodeOf(EntData* curve, const Pt3D& point);
