#pragma once
// A table placed on a drawing sheet stays on it: its text height shrinks
// until the table fits between the insertion point and the sheet's frame.
#include "drafting/bom/BomParts.h"
#include "math/pt3d.h"

class AttributeClass;
struct BomLayout;

// The frame of the sheet the point lies on, in the XY plane: the extents of
// the visible entities of the sheet's title-block layer. False when the
// point lies on no sheet.
bool SheetFrameAt(const Pt3D& point, Pt3D* low, Pt3D* high);
// The layout's text height, or the largest smaller one with which the
// table fits on the sheet its insertion point lies on.
double TextHeightFittingSheet(const AttributeClass& templ, const BomSetList& sets, const BomLayout& layout);
