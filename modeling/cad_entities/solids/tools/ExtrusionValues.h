#pragma once
// What the extrusion tools (extrude, thin solid, cutout, add) and the
// editing of a selected extrusion share: the remembered draft angle, the
// extrusion the bar edits outside a tool run, whether a tool loop runs, the
// maker of a new extrusion solid and the five extrusion fields of the bar.
// The remembered vector and length are the curve utilities' own
// (gExtrudeVector, gExtrudeLength), so each offers the last values of all.
#include <cstdint>

#include "cad_entities/curves/tools/CurveUtilTools.h"
#include "math/pt3d.h"

class SolidClass;

// The subtype of extrusion solids.
inline constexpr std::uint8_t kExtrudeSubtype = 4;
// The draft angle given to new extrusions, in degrees.
extern double gExtrudeDraft;
// The extrusion, cutout or add solid whose values the fields edit outside a
// tool run; every command of the profile solids clears it.
extern SolidClass* gExtrudeSolid;
// 1 while the extrude or thin-solid tool's loop runs: only then may typed
// values with nothing bound make a new solid.
extern std::int16_t gExtrudeToolActive;

// A new extrusion solid (subtype 4) of the length of d along its unit
// direction with the remembered draft; *solid is null when none could be
// made. The caller sets the mode, appends, links and rebuilds it.
void NewExtrudeSolid(SolidClass** solid, const Pt3D& d);
// Shows dX, dY, dZ, the length |v| and the draft in the bar and remembers
// v and |v|; the draft is shown only.
void ShowExtrudeFields(const Pt3D& v, double draft);
