#pragma once
// The union of sections swept along a flat convex edge (closed, or open
// and closed at its ends by their sections) whose
// sections reach past the centres of its bends: each section is cut where
// the edge stops being the nearest to it (what is cut off lies in a nearer
// section), and where two stretches of the edge meet at a crease their
// sections are taken in pairs whose cuts coincide, so that the stretches'
// lofted sides sew into one closed solid without the cuts.
#include <Bnd_Box.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>

#include <functional>
#include <optional>
#include <vector>

#include "kernel/Outcome.h"

namespace kern::detail {

// The most a loft through sections strays from them, where the sweep does
// not ask for less.
constexpr double kLoftTolerance = 1e-7;

// A point of the edge, its normal in the edge's plane towards the bend and
// the bend (curvature) towards that normal, and the edge's parameter there.
struct CreasePlace {
  gp_Pnt at;
  gp_Dir normal;
  double bend = 0;
  double t = 0;  // the edge's parameter there
};

// The section at a place cut at the distance cut along its normal (a plane
// across the normal through the edge's plane's normal), with the cut edge
// when asked. Every section must have its edges in one order.
using CreaseSection = std::function<TopoDS_Wire(const CreasePlace&, double cut, std::optional<TopoDS_Edge>* cutEdge)>;

// The part of the section at a place past the centre of its bend, from
// start along its normal (across it as a cut is) to where its long side
// meets its top, with its edge at start (from its top to its long side)
// when asked.
using CreaseBack = std::function<TopoDS_Wire(const CreasePlace&, double start, std::optional<TopoDS_Edge>* startEdge)>;

// The same part from start to end along its normal (both across it as a
// cut is), with its edge at start (from its top to its long side) when
// asked: its edges run from start's top down, along its long side, up at
// end and back along its top.
using CreaseBackTo =
    std::function<TopoDS_Wire(const CreasePlace&, double start, double end, std::optional<TopoDS_Edge>* startEdge)>;

struct CreaseSweep {
  TopoDS_Edge edge;
  gp_Dir binormal;   // the normal of the edge's plane
  double sense = 1;  // +1 when the edge bends towards binormal x tangent
  double free = 0;   // the cut of the sections not creased
  double across = 0;  // the most the uncut part of a section reaches along the normal
  // When set, the cut of the sections not creased at the parameter t, in
  // place of free.
  std::function<double(double t)> extent;
  // Lofted along each stretch between places of change (at least: more
  // where the edge turns far along a stretch that does not crease).
  int sections = 24;
  const char* failed = "The blend's solid could not be made.";
  // When set, an open edge is taken too, its stretches closed at its ends
  // by their whole sections; the failure where an end's section is cut.
  const char* creasedEnd = nullptr;
  // When set, with depths, the failure where a creased section is taken
  // over by a section on its own side of the crease (by its neighbours,
  // where the sections change along the edge faster than it bends).
  const char* unpaired = nullptr;
  // When set, round a closed edge the sections at its end differ from those
  // at its start (they step at its seam): the last is the section at the
  // end's parameter, and the faces between the two close the step; the
  // failure where the seam lies where the sections crease.
  const char* stepsAtSeam = nullptr;
  // Parameters where the sections' shape changes abruptly: the stretches
  // are lofted in pieces there (across a crease, where either half has one).
  std::vector<double> breaks;
  // When set, how deep the section at the parameter t reaches into the body
  // at u along its normal, on the line there across the edge's plane (or
  // any measure rising with that depth; below zero past the section's
  // contact): where sections differ along the edge, the section through a
  // point (within its cut where not creased) deepest on that line takes it
  // over. Unset, the sections are alike and the nearest takes it.
  std::function<double(double t, double u)> depth;
  // With depths, whether a crease whose sections on one side of its
  // tightest place are taken over only past their own centres (by their
  // neighbours: the union folds there) is made with a wall over the curve
  // of centres, down from the sections across to the folding ones.
  bool walls = false;
  // When set, with depths: a section keeps what lies before the first place
  // along its normal where another takes over; where its part past the
  // centre of its bend is then taken over by one across the crease's middle
  // that was born deeper there (over that one's centre), the sections' own
  // parts past their centres reach deepest about the middle: those parts are
  // swept as a tongue, walled where the sections before them stop short of
  // them, and met where they crease with them.
  CreaseBack back;
  // When set, with back: where the parts born at a wall's end run under
  // the sections before their own ends (the sections past the wall's end
  // are cut by parts whose mates turn back towards the middle), each part
  // born on the wall ends where such a section cuts it, the others at their
  // cut where not creased, and the sections past the wall's end stand alone
  // against them.
  CreaseBackTo backTo;
  // The most the lofts through the sections stray from them. The library
  // fits each loft to it as a length, so a small crease asks a smaller one:
  // at a fifth of the tests' oval, level over 0.002 of the turn either side
  // of the bends, the crease's wedge from the centre of curvature was
  // fitted so loosely that it ran back over its own tip (found crossing
  // itself there, within 1.5e-6 of its edge).
  double loft = kLoftTolerance;
};

// How far the edge stays the nearest along its normal at t (up to most),
// and the parameter of the other foot there.
double NearestCut(const CreaseSweep& sweep, double t, double most, double& partner);

// The cuts and other feet at the samples along the edge, measured up to
// most.
struct SampleCuts {
  double most = 0;
  std::vector<double> cuts, partners;
};

// How far, at most, the edge stays the nearest along its normals (up to
// most); the cuts at the samples kept when asked and a sweep could stand on
// them (some section whole at most, no depths), else none.
double FarthestCut(const CreaseSweep& sweep, double most, SampleCuts* measured = nullptr);
// Whether somewhere the edge stays the nearest along its normal farther
// than past (up to most): FarthestCut(sweep, most) > past, the walk along
// the samples stopped at the first that passes.
bool SomeCutPasses(const CreaseSweep& sweep, double most, double past);

// The place of the edge at the parameter t, how far along its normal the
// edge stays the nearest there (up to most), and the parameter of the other
// foot where it stops (t itself when it does not).
CreasePlace CreasePlaceAt(const CreaseSweep& sweep, double t);
double CreaseCut(const CreaseSweep& sweep, double t, double most, double& partner);

// The solid swept; fails with NotDone when the edge is not closed (nor
// creasedEnd set), or an open edge's end lies in a crease, or the edge bends
// the other way somewhere or past the centre of a bend beyond the cut, or
// every section is creased. The cuts measured, when given, of a sweep
// alike but for its free cut (and without depths), stand for the samples'
// whose sections reach as far. With back parts, the tongues are added to
// tongues when given.
struct CreaseTongue {
  // Where the tongue's walls meet, touching, over the centre of the bend.
  double middle = 0;
  // Holds every face of the tongue's parts past the centres, its walls and
  // its ends (not the sections' parts before them, which meet as the
  // sections of a crease without a tongue do).
  Bnd_Box bounds;
};
Outcome CreasedSweepSolid(const CreaseSweep& sweep, const CreaseSection& section, double tolerance, TopoDS_Shape& out,
                          const SampleCuts* measured = nullptr, std::vector<CreaseTongue>* tongues = nullptr);

// The lateral faces of a loft through the sections, less the face of the
// first section's cut edge when asked (given back in left when asked); a
// loft that fails says `failed`.
Outcome LoftSides(const std::vector<TopoDS_Wire>& sections, const std::optional<TopoDS_Edge>& cut, const char* failed,
                  std::vector<TopoDS_Face>& sides, TopoDS_Shape* left = nullptr, double tolerance = kLoftTolerance);

}  // namespace kern::detail
