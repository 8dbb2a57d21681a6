#pragma once
// The picks of the faces, edges and vertices of a solid's or a kernel
// surface's body, and of the curve lists such an entity keeps for display.
// Both entity classes answer their pick through these, so a face or an edge
// of either is picked the same way.
#include <cstdint>
#include <memory>
#include <vector>

#include "kernel/Body.h"

class EntData;
struct PickRecord;
struct SelectRequest;

// Hit kinds of a picked curve of a display list: an isoline curve by its
// entity id, a silhouette curve by its place in its list.
constexpr std::uint8_t kHitIsolineCurve = 2;
constexpr std::uint8_t kHitSilhouetteCurve = 7;

// With edges asked (PickFlags 0x2 or 0x10) or faces (0x4 or 0x10): a window
// takes the faces whose bounding edges all lie inside it, else the edges
// inside it (at most 1000); a click takes, with 0x1, a vertex under it, then
// with edges the edge along the ray through its centre, then the display
// curve lists the request names (PickDisplayCurveLists), then with faces the
// faces under it nearest first (from the display facets, else a ray through
// the body), one hit per face id; while the views show opaque faces only the
// nearest, the face seen under the pointer, and only a vertex or an edge no
// face hides. With nothing hit, the defining points with
// PickPoints. Answers -1 when the request asks for neither faces nor edges
// (the entity's own pick then decides), else 1 when hit and 0 when not.
using OwnedCurves = std::vector<std::unique_ptr<EntData>>;
short PickBodyItems(EntData* entity, kern::Body* body, const OwnedCurves& isolines, const OwnedCurves& silhouettes,
                    const SelectRequest* request, const double rect[4], PickRecord* record);

// The curve lists a click tests when the request names them: the isoline
// curves with PickCurveListA (hit kind 2, the curve's entity id) and the
// silhouette curves with PickCurveListB (kind 7, the curve's place in the
// list). Only click picks asking for edges or whole bodies (0x2 or 0x20)
// test them; the first curve under the pick square is taken. 1 when hit.
short PickDisplayCurveLists(EntData* entity, const OwnedCurves& isolines, const OwnedCurves& silhouettes,
                            const SelectRequest* request, const double rect[4], PickRecord* record);

// While the views show opaque faces (the shaded and hidden-line display
// modes), a click inside a face hits the entity as a whole (kind 3): the
// display facets under the pick square are tested, else a ray through the
// body. 1 when hit; always 0 for window picks and in wireframe.
short PickBodyInterior(EntData* entity, kern::Body* body, const SelectRequest* request, const double rect[4],
                       PickRecord* record);
