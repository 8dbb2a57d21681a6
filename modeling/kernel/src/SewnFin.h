#pragma once
// The fin fillet between a solid's face and a sheet standing on it where the
// two keep no one cross-section: the round sewn to both faces cut back.
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>

#include "kernel/Outcome.h"
#include "kernel/Types.h"

namespace kern::detail {

// The solid (solid, holding onSolid) grown by the corner up to the round a
// ball of the radius rolls between its face and the sheet's (onSheet, on
// the side of help, else the normals'), and the sheet's pieces left
// standing on it as the fin. The round is fitted through exact arcs at the
// given number of places along the ball's path; its ends are the planes of
// the ball's end arcs, a little short of where the ball leaves a face when
// such a plane would meet the foot beyond the other face. The solid's face
// is cut at the round's contact, the foot and the ends; the pieces between
// (a seam may cut them) give way to the round and the fill's faces on the
// sheet and in the end planes, all sewn into one checked solid: no boolean
// meets the round where it touches the faces. Fails with NotDone, saying
// why, where the pieces do not close.
Outcome SewnFin(const TopoDS_Shape& solid, const TopoDS_Face& onSolid, const TopoDS_Face& onSheet, double radius,
                const Pt* help, TopoDS_Shape& grown, TopoDS_Shape& fin, int arcs = 65);

}  // namespace kern::detail
