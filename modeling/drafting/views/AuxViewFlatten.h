#pragma once
// Turning a drawing view into plain sheet geometry: the steps that
// AuxViewClass::FlattenToSheet is made of, for its callers and tests.
#include "math/Xform3D.h"

class AuxViewClass;
class EntData;
class GroupClass;
class zolList;

// The view's name and its scale ("(1:2)") as texts under its frame, each when
// the view shows it, placed as the frame on screen places them.
void MakeViewLabelText(const AuxViewClass& view, zolList* out);
// The detail circle of a detail view carried to the sheet.
void MakeDetailCircleOnSheet(const AuxViewClass& view, const Xform3D& t1, const Xform3D& t2, zolList* out);
// The hatch's lines with its pen, then a group of them; the group and the
// last line come back (null both when the hatch gave no lines).
void HatchToLineGroup(EntData* hatch, zolList* out, GroupClass** group, EntData** lastLine);
// Arrow length, arrow width and width of the pens of list[from..] times the
// factor (nothing for 1 and 0).
void ScalePensOfList(zolList* list, double factor, int from = 0);
// Moves the entity along the sheet view's viewing direction so that its
// reference point (on the reference entity when given) lies in the plane
// through the origin.
void DropToSheetPlane(EntData* entity, EntData* reference);
