#pragma once
// Lofts between faces closed round between two outlines (a cylinder's side,
// a ring with a hole).
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>

#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern::detail {

// True when the face runs round along a seam (a cylinder's or cone's side,
// a torus's band).
bool ClosedRound(const TopoDS_Face& face);

// True when the face has more than one wire (a ring with a hole).
bool HasHoles(const TopoDS_Face& face);

// The face's outlines: its boundary without the seams and poles it runs
// along or through, joined into closed loops; false when some of it does
// not close.
bool FaceOutlines(const TopoDS_Face& face, std::vector<TopoDS_Wire>& out);

// The solid lofted between two faces of two outlines each: each outline of
// the first joined to one of the second by a side (the pairing whose
// outlines lie nearer, else the other where the nearer one's sides would
// cross), sewn with both faces. With both magnitudes zero the sides are
// ruled; otherwise each leaves its outline along its face's outward normal
// (enters the second against it) as the face lofts of TangentLoft.h do, an
// end of zero magnitude left free. Between a face of two outlines and one of
// one, the nearer outline is joined to the single one and the other closed
// by a side into the point halfway from its centre to the single face's
// centre (the other pairing where those sides would cross).
Outcome RingLoft(const TopoDS_Face& fa, const std::vector<TopoDS_Wire>& a, double ma, const TopoDS_Face& fb,
                 const std::vector<TopoDS_Wire>& b, double mb, BodyPtr& out);

}  // namespace kern::detail
