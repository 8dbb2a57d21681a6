#pragma once
// Line ends that touch curves: an end snapped onto a curve becomes tangent
// or perpendicular to it by the direction the line leaves in, and a line
// whose two ends lie on curves is solved to touch both.
#include <cstdint>

#include "math/pt3d.h"

class EntData;
struct InputEvent;

// How an end meets its curve.
namespace ContactKind {
constexpr std::int16_t kEmpty = -1;
constexpr std::int16_t kOnCurve = 3;  // not decided yet
constexpr std::int16_t kFree = 20;
constexpr std::int16_t kTangent = 21;
constexpr std::int16_t kPerpendicular = 22;
}  // namespace ContactKind

// One end of a line: where it is and how it meets the curve it lies on.
struct LineEndRecord {
  Pt3D point{0, 0, 0};
  std::int16_t screenX = -1;
  std::int16_t screenY = -1;
  std::int16_t kind = ContactKind::kEmpty;
  EntData* entity = nullptr;
};

// Tangent (within about 45 degrees of the curve's tangent at p) or
// perpendicular, for the line from p on the curve towards q; a line (kind 9)
// can only be met perpendicularly and answers free otherwise.
std::int16_t ClassifyOnCurve(EntData* curve, const Pt3D& p, const Pt3D& q);
// B is free unless it lies on another curve than A's and is still
// undecided; else classified from A's point.
void ClassifySecondEnd(const LineEndRecord& a, LineEndRecord* b);

// Of the candidates, the one nearest to p (the first of equally near ones);
// without candidates the curve's end nearer to p by parameter.
Pt3D PickTangentCandidate(const Pt3D& p, const Pt3D* candidates, int count, EntData* curve);

// Exactly one end free: the other end is solved on its curve. An end found
// beyond the cursor's aperture (sx, sy) frees it; with no solution both ends
// become free and keep their points. 1 when solved.
short SolveOneSidedContact(LineEndRecord* a, LineEndRecord* b, short sx, short sy);
// Neither end free: at most ten alternating solves of the two ends. A
// result beyond the cursor's aperture, or none, falls back to the one-sided
// solve with B free.
short SolveTwoSidedContact(LineEndRecord* a, LineEndRecord* b, short sx, short sy);

// --- the contacts of a rubber-band line while it is dragged

// A new band: no hint is on the screen, and the first end is the event's
// first point with the snap of its click (kind and entity).
void StartLineContacts(InputEvent* event);
// The first end moves from undecided to tangent, perpendicular or free once
// the cursor is more than 8 pixels (|dx| + |dy|) from the first point, and
// keeps that kind for the rest of the input.
void ClassifyFirstEnd(InputEvent* event, const Pt3D& cursor);
// While the button is held (reason 2) or at its release (reason 3) with a
// first end that lies on a curve: the ends of the line from the first point
// to the cursor solved for their contacts, into ends and the event's first
// two points. Hints follow the drag; the release leaves none on the screen.
// 1 when it acted.
short LineSnapConstrain(InputEvent* event, short reason, const Pt3D& cursor, Pt3D ends[2]);
// Toggles the hint of each record: a and b when they are not empty, c and
// d whenever given. Hints are drawn inverting, so a second toggle erases.
void DrawContactHints(const LineEndRecord* a, const LineEndRecord* b, const LineEndRecord* c,
                      const LineEndRecord* d);
// Takes the shown hints off the screen and forgets them.
void EraseContactHints();
// The contact last shown for the first (0) or second (1) end.
const LineEndRecord& ShownContact(int end);
// Off: the assistant's alignment and tangent candidates stop competing with
// the solved contact for the running tool. On: the running tool's switches
// as they were before, so the user's choice is never overridden.
void SetContactSnapFlags(short on);
