#pragma once
// A new constraint sketch: its sketch solid holding the frame, its plane, its
// two axis lines, its five layers under the shared sketches layer, and the
// selected geometry and feature profiles made its members. The support, the
// offset and the layers in work are those of the sketch state
// (CurrentSketchState()).
#include <cstdint>

#include "cad_entities/core/SketchLinks.h"
#include "math/pt3d.h"

class SolidClass;
class SurfClass;

// The X and Y axes of a new sketch on the normal. Without a support an
// axis-aligned normal is fixed first: +-X becomes +X with X axis (0, 1, 0),
// +-Y becomes -Y and +-Z becomes +Z, both with X axis (1, 0, 0). 1.
short SketchAxesFromNormal(Pt3D* normal, Pt3D* xDir, Pt3D* yDir, bool onSupport);

// The sketch solid on the frame with its plane (out) and axis lines, both
// appended, linked to the state's support entity when there is one, which
// also gives the solid its face id and parameters. Null when nothing could
// be made.
SolidClass* CreateSketchSolid(const Pt3D& origin, const Pt3D& normal, const Pt3D& xDir, SurfClass** outPlane);

struct SketchLayerIds {
  std::uint16_t sketch = 0, member = 0, constraint = 0, third = 0, fifth = 0;
};
// The number in the layer names of the next sketch: the first from 1 whose
// sketch layer does not exist.
std::int16_t FreeSketchNumber();
// The five layers of sketch n, all shown; when the sketch layer's name is
// taken, every name gets the next free entity id as well. The parent layer's
// id; kNoLayer (0xFFFF) without a layer table.
std::uint16_t CreateSketchLayers(int number, SketchLayerIds* out);
// Hides the sketch layer of every other sketch, wherever numbers were left
// free between them.
void HideOtherSketchLayers(std::uint16_t keep);

// The list's curves and points, and the curves of its groups, become members
// of the state's current sketch; everything listed goes to its member layer.
void LinkSketchMembers(const EntityList& list);
// The profile of every feature on the face of the support's solid chain
// that is no sketch member yet becomes a member of the current sketch.
void AttachFeatureProfile(EntData* support, std::int32_t faceId);

// The work plane moved onto the frame (lifted by the state's offset), the
// sketch solid and plane made in one undo group unless reuse is set and a
// sketch is current, its layers made (the constraint layer shown as the
// preference says) and the sketch's own entities and its support on its
// sketch layer. Which layers are shown and which is current is left to
// sketch mode, which records them before it changes them. The sketch solid;
// null when it could not be made.
EntData* CreateSketch(Pt3D normal, Pt3D xDir, const Pt3D& origin, bool reuse);

// The three ways a new sketch is placed; each answers the sketch made, null
// when none was. The caller enters sketch mode on it.
// On the plane of the listed curves (or the work plane's when they span
// none), its origin the foot of the last curve's start on the normal line
// through the world origin; the curves become members, with every shown
// curve that meets them end to end in their plane (a rectangle picked by
// one of its lines comes whole). More than one entity out of one plane sets
// *notCoplanar and makes nothing.
EntData* SketchOnCurves(const EntityList& list, bool* notCoplanar);
// On a solid's or kernel surface's face (faceId, at the point of it closest
// to pick) or on a plane surface (its normal, through pick); the support
// keeps its sign of an axis-aligned normal. Null for anything else, for a
// face id 0 and for a face that cannot be evaluated.
EntData* SketchOnSupport(EntData* support, const Pt3D& pick, std::int32_t faceId);
// On the work plane, lifted by the state's offset.
EntData* SketchOnWorkPlane();

// A planar region surface made into a sketch on its plane, its curves the
// sketch's members and its dependants the sketch's, the region deleted, in
// one undo group. 1 when a sketch was made, else 0.
short ConvertProfileToSketch(EntData* profileSurface);
