#pragma once
// A blend along a helical edge: the faces beside a helix that are carried
// along it by its own screw motion (a twisted bar's, a screw's) give the
// same section at every place, screwed, so that the blend's region is one
// section swept by that motion.
#include <TopoDS_Edge.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Ax1.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>

#include <functional>
#include <utility>
#include <vector>

#include "kernel/Outcome.h"

namespace kern::detail {

// The screw motion of a helix: turning about the axis by an angle
// (radians) while rising rise times that angle along it (rise signed: below
// zero for a helix turning the other way about the axis).
struct Helix {
  gp_Ax1 axis;
  double radius = 0;
  double rise = 0;
};

// The helix the edge lies on: its points, sampled, lie on one helix within
// a millionth of its radius (at least 1e-7). False for any other edge (a
// line, a circle, a fitted curve that only comes close to a helix).
bool HelixOf(const TopoDS_Edge& edge, Helix& out);

// The screw motion through the angle.
gp_Trsf Screwed(const Helix& helix, double angle);

// The angle about the axis from a to b, both on the helix (or both screwed
// by one motion from points on it): their height apart over the rise.
double AngleBetween(const Helix& helix, const gp_Pnt& a, const gp_Pnt& b);

// The wire swept by the screw motion through the angle (above zero) from
// where it lies, a pipe along the axis guided by an exact helix (to within
// the tolerance): a sheet, or closed into a solid the right way out. False
// where it cannot be built (a wire reaching the axis at its start).
bool ScrewSweep(const TopoDS_Wire& wire, const gp_Pnt& start, const Helix& helix, double angle, bool solid,
                double tolerance, TopoDS_Shape& out);

// A section across the edge at one of its parameters: the closed flat wire
// of the region it takes (or fills), and points along its sides (corners
// and samples of its curved sides) by which sections are compared; the
// blend's side between its contacts (from the left one) and the faces'
// normals at them (as the faces have them, not taken into the section's
// plane).
struct HelicalSection {
  TopoDS_Wire wire;
  gp_Pnt corner;
  std::vector<gp_Pnt> points;
  TopoDS_Edge side;
  gp_Pnt onLeft, onRight;
  gp_Dir normalLeft, normalRight;
};
using HelicalSectionAt = std::function<Outcome(double parameter, HelicalSection& out)>;

// The least sine of the angle between a face at a contact and the plane
// across the edge at which the section is measured: where the face lies
// along that plane (on a twisted half round, at the centre of the edge's
// bend) the contact's place in the plane is lost. A section whose face
// lies nearer the plane fails with kHelixContactTouches.
inline constexpr double kHelixLeastSlant = 1e-3;
inline constexpr const char* kHelixContactTouches =
    "A blend distance ends where the face beside the edge lies along the plane across the edge, and its contact there "
    "cannot be placed: make that distance a little longer or shorter.";
// Under this sine a face at a contact leans so nearly into the plane across
// the edge that an elliptical side leaving it tangentially runs within the
// booleans' resolutions of it for a long way, and a cut at one of them may
// take the region wrongly while the body passes every check: its faces
// then bound a volume that, measured from two points, differs by about as
// much as it is wrong. (Along 1.5 turns of the twisted half round, radius 2
// rising 1 a radian, where the flat face leans 0.041 to 0.17 off the plane
// 2.3 to 2.45 along it, cuts at 1e-4 to 3e-4 took 3.3e-5 to 1.1e-4 too much,
// differing by 3.4e-5 to 1.4e-4 of what they took; cuts that came within
// 1e-7 of the closed form differed by under 5e-7. 2.2 along it the face
// leans 0.26 off the plane, 3.0 along it 0.32.) Such a region's cuts are
// kept only where that measure, taken from every corner of the faces' box,
// closes to within kHelixCutClosing of it: from one corner alone, a cut
// along a turn (rounded 2.43 and 0.65 round the round, right-handed) whose
// contact with the round came in pieces 6.9e-5 loose closed within 4.7e-7
// and took 2.2e-6 too little (from every corner, 1.5e-6). Of 1275 cuts
// tried on that body no wrong one closed so; right ones that did came
// within 8.0e-7 (half a turn, 2.55 and 0.1), and 50 of 1186 did not (the
// next resolution is tried).
inline constexpr double kHelixLeaningSlant = 0.25;
inline constexpr double kHelixCutClosing = 1e-6;
// The blend's side meets the other face tangentially too, and a cut at the
// body's own resolution may find that meeting twice, a few 1e-5 apart,
// along stretches of it, keeping the strip of the face between as faces of
// their own (1.3e-5 to 3.5e-5 wide on average): the faces either side then
// end on different curves, and the volume they bound came out a few
// millionths wrong while it closed (along a turn, rounded 2.45 and 0.6,
// 4.8e-6 too little, closing within 1.05e-6 from every corner and 8.2e-7
// from one; 2.44 and 0.65, 1e-6 too much, within 1.7e-6 and 2.4e-9). Such
// a cut is not kept: none of a leaning region's new faces may be narrower
// on average (twice its area over its edges' length) than this, the
// relaxed resolution the regions are cut at (right cuts' narrowest faces,
// at that resolution on half a turn, were 3.4e-4 to 5.7e-4 wide).
inline constexpr double kHelixNarrowestFace = 1e-4;
// Said too of a bevel lofted through sections broken at their creases
// whose face at a contact so leans and whose cut took nothing: held past an
// end just past where the face lies along the plane, its side runs within
// the booleans' resolutions of the face all along.
inline constexpr const char* kHelixCutNotClosed =
    "A blend distance ends where the face beside the edge leans nearly into the plane across the edge, and the blend "
    "could not be cut there exactly: make that distance a little longer or shorter.";
inline constexpr const char* kHelixCutMerged =
    "Where the blend distances change between two points of the law along the edge, the blend could not be cut from "
    "the body exactly: move that point a little or change its distances.";

// The region of a blend along the helical edge of the body: the section at
// the middle, screwed back to the edge's lower end and swept by the screw
// motion to its upper one, run on past an end the body lies behind until
// the section clears the body. applies tells whether the faces carry the
// section so (its places along the edge match the middle one screwed to
// them); where they do not, nothing is made and the caller measures the
// blend its own way. Where the section reaches the curve of the helix's
// centres of curvature (sections across the edge would fold over one
// another there), or where a helix through it comes round to it again
// within the sweep, the section swept is the one square to the axis, which
// a helix meets once only: the blend's side screwed point by point into
// that plane from where it runs inside the body, closed round the corner
// outside it. Fails with NotDone where that side leaves the body again,
// runs outside it all the way, or the section cannot be closed outside it
// without crossing itself, and with kHelixContactTouches where the middle
// section does.
Outcome HelicalRegion(const TopoDS_Shape& body, const TopoDS_Edge& edge, const Helix& helix,
                      const HelicalSectionAt& sectionAt, TopoDS_Shape& out, bool& applies);

// A blend's distances on its left and right faces at a parameter of the
// edge, and its section at the middle of the edge with the distances given.
using HelicalDistancesAt = std::function<std::pair<double, double>(double parameter)>;
using HelicalSectionWith = std::function<Outcome(double toLeft, double toRight, HelicalSection& out)>;

// The region of a bevel along the helical edge whose distances change along
// it, where the faces carry the sections at the middle's distances (given
// by level, checked as for HelicalRegion): each place's section measured at
// the middle of the edge with that place's distances and screwed to its
// place, so that none is measured where a face across an end leans over
// the plane across the edge; lofted through places along the edge, one
// loft between each two of the law's bends (parameters), run on past an
// end the body lies behind until clear of it, the distances changing on
// past it as they leave it. Where those sections would fold over one
// another or reach round onto one another, each place's section is taken
// in the plane through its corner square to the axis instead: a
// point of it at each fraction of the (straight) side from the left
// contact is the point there of the side of the place whose section across
// the edge passes through it (followed along its rise), screwed down into
// that plane, the side kept from where it runs inside the body, closed as
// HelicalRegion closes its section square to the axis; near a bend of the
// law, or an end it is held past, the side is broken where it meets that
// bend's section across the edge (broken says so). Fails with NotDone where
// such a side
// leaves the body again or runs outside it all the way, or a section cannot
// be closed outside the body without crossing itself, with
// kHelixContactTouches where the distances pass one at which a face lies
// along the plane across the edge (between places too) and cannot be held
// short of it past an end, and with kHelixFoldsWhereLawBends where the
// sides of two bends' sections meet a place's side too close together or
// in orders that differ along the edge; applies as for HelicalRegion.
inline constexpr const char* kHelixFoldsWhereLawBends =
    "The blend's sections along the helical edge would fold over one another, and the points of its distances lie too "
    "close together there: space them further apart along the edge.";
// While one lives, HelicalLoftedRegion's lofts through sections broken at
// creases take three steps at least in place of two, and the breaks stop
// breaksOff times as far from the sides' ends; with endAtSideStart false,
// no loft ends where a crease meets the sides' start; the sides' samples
// are followed entersFiner times as finely to where they enter the body (a
// region whose cut merged its vertices, kHelixCutMerged, is made again so).
class FinerBrokenLofts {
 public:
  explicit FinerBrokenLofts(double breaksOff = 1, bool endAtSideStart = true, int entersFiner = 1);
  ~FinerBrokenLofts();
  FinerBrokenLofts(const FinerBrokenLofts&) = delete;
  FinerBrokenLofts& operator=(const FinerBrokenLofts&) = delete;
};
Outcome HelicalLoftedRegion(const TopoDS_Shape& body, const TopoDS_Edge& edge, const Helix& helix,
                            const HelicalSectionAt& level, const HelicalDistancesAt& distancesAt,
                            const HelicalSectionWith& sectionWith, const std::vector<double>& bends,
                            std::vector<TopoDS_Shape>& out, bool& applies, bool& broken);

}  // namespace kern::detail
