#pragma once
// Filling a drawing view with content: the projected model's edges as curve
// entities, projected copies of model curves or shaded copies of solids,
// linked from the view, owned by it and drawn through its camera.
#include <array>
#include <cstdint>

#include "math/pt3d.h"

class AuxViewClass;
class EntData;
class ViewClass;
class zolList;

// Pen-style bytes of the edge classes, in the order of AuxViewData::LineStyles.
using EdgePens = std::array<std::uint8_t, 5>;

// The result of a content run: 1 built (or nothing to build), 0 the
// computation failed or was stopped; the old content is then kept and the
// view left out of date.
short GenerateBaseViewContent(AuxViewClass& view);
short GenerateAuxiliaryViewContent(AuxViewClass& view);

EdgePens GetEdgePens(const AuxViewClass& view);
// 0 keeps the pen; 0xFF gives it the weight of the second predefined pen
// style (the pen keeps its own when there is none); any other byte selects
// that pen style.
void ApplyEdgePen(EntData* curve, std::uint8_t pen);
// Copies of the source curves (flattened onto the plane across the camera
// when the view asks and the camera is parallel), marked generated, on the
// view's layer with the visible-edge pen, appended to out.
void ProjectSourceCurves(const AuxViewClass& view, zolList* sources, zolList* out, const EdgePens& pens);
// Copies of the solids (features by their top solid) as the view's
// content; an empty list changes nothing. Answers whether content was made.
bool MakeShadedCopies(AuxViewClass& view, zolList* solids);
// Puts the new entities in place of the view's generated content. In the
// first pass old content that nothing replaces is unlinked and hidden; in
// the second it stays.
void ReplaceViewContent(AuxViewClass& view, zolList* fresh);
// Dimensions placed in the view and owned by it are linked to it and red.
void LinkViewDimensions(AuxViewClass& view);
// The auxiliary view's camera from its fold line and its parent's camera;
// false (camera unchanged) when the fold line gives no direction.
bool ComputeAuxiliaryCamera(AuxViewClass& view, const AuxViewClass& parent);
// The unit fold line P2 -> P3 turned about the axis by the angle from the
// parent's vertical to the fold line as the parent shows it: the up
// direction of a view across the fold line.
Pt3D FoldLineUp(const ViewClass& parentCamera, const Pt3D& p2, const Pt3D& p3, const Pt3D& axis);
