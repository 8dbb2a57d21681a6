#pragma once
// A table placed on a drawing sheet stays on it at the text height asked
// for: it moves back inside the sheet's frame as far as it crosses it, and
// only a table larger than the whole frame is made smaller to fit.
#include "drafting/bom/BomParts.h"
#include "math/pt3d.h"

class AttributeClass;
struct BomLayout;

// The frame of the sheet the point lies on, in the XY plane: the extents of
// the visible entities of the sheet's title-block layer. False when the
// point lies on no sheet.
bool SheetFrameAt(const Pt3D& point, Pt3D* low, Pt3D* high);
// The layout made to fit on the sheet its insertion point lies on: the
// insertion point moved as little as keeps the table inside the frame, the
// text height kept unless the table is wider or taller than the frame.
// Nothing changes off a sheet.
void FitTableOnSheet(const AttributeClass& templ, const BomSetList& sets, BomLayout* layout);
