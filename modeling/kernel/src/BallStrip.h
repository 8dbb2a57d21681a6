#pragma once
// The strip a ball of a radius sweeps while it touches two faces.
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_Surface.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Pnt.hxx>

#include "kernel/Outcome.h"
#include "kernel/Types.h"

namespace kern::detail {

// The projector onto the face's surface over the face's parameter box and
// a quarter of it beyond, where the surface has parameters there.
void ProjectAround(const TopoDS_Face& face, const Handle(Geom_Surface)& surface, GeomAPI_ProjectPointOnSurf& projector);

// The tolerance the strip is fitted and cut to.
double BallTolerance();

struct BallSide {
  TopoDS_Face face;
  Handle(Geom_Surface) surface;
};

// The ball's centre and where it touches the first and the second face.
struct BallContact {
  bool ok = false;
  gp_Pnt centre, first, second;
};

struct BallStrip {
  TopoDS_Shape shape;  // the faces of the strip
  BallContact start, middle, end;
};

// The longest stretch along which the ball touches both faces inside their
// boundaries (through the seam of a closed path), as a loft through exact circular arcs at `sections` places
// (at least 3). The ball rolls on the side of each face where `help` lies,
// else on the side its normal points to.
// With a trim, that share of the stretch's length is left off at each end.
Outcome MakeBallStrip(const BallSide& one, const BallSide& two, double radius, const Pt* help, int sections,
                      BallStrip& out, double trim = 0);

}  // namespace kern::detail
