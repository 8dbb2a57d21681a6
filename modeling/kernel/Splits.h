#pragma once
// Cutting a body into pieces by a plane or by a sheet. The input is never
// changed; every connected piece becomes a body of its own with the input's
// attributes carried, appended in the kernel's order.
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// The pieces of a plane cut, sorted by the side they lie on: behind holds the
// pieces on the side against the normal, front those the normal points to.
// A plane that misses the body leaves the whole body as the one piece on its
// side; `cut` tells whether the plane divided anything. The plane is made a
// square a good deal larger than the body's box, so that it always reaches
// across it.
struct SplitPieces {
  std::vector<BodyPtr> behind;
  std::vector<BodyPtr> front;
  bool cut = false;
};
Outcome SplitByPlane(const Body& body, const Pt& point, const Pt& normal, SplitPieces& out);

// The same with the faces of a sheet as the knife: a piece whose boundary
// takes part of a sheet face with the face's normal pointing out of it lies
// behind the sheet, one with the normal pointing in lies in front. Pieces the
// sheet does not touch count as behind.
Outcome SplitBySheet(const Body& body, const Body& sheet, SplitPieces& out);

// Cuts away the material on the side the sheet's faces point to: the blank
// keeps the pieces behind the sheet (and those it does not touch). A trim
// that would keep nothing fails with NotDone, one that would remove nothing
// (the sheet misses the body or does not divide it) with NothingCut. The
// blank is unchanged on failure; the sheet is never changed.
Outcome TrimBySheet(Body& blank, const Body& sheet);

// A sheet swept from the wire: the wire moved by `shift`, then drawn along
// `vector`. Wires only; a zero vector is refused.
Outcome SweepWireSheet(const Body& wire, const Pt& shift, const Pt& vector, BodyPtr& out);

// A round planar sheet about the centre, facing the normal.
Outcome PlaneDiskSheet(const Pt& centre, const Pt& normal, double radius, BodyPtr& out);

}  // namespace kern
