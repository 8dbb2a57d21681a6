#pragma once
// What the sections of a lofted blend or bevel hold of the material along
// their edge, worked out from the sections alone (not from the solid the
// booleans cut), so that a cut that went wrong can be told from one that
// took what the blend takes.
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace kern::detail {

// One section in its plane across the edge (normal along): the corner, the
// contacts and the directions into the faces at the corner; the faces'
// traces from the contacts to the corner are taken as the arcs tangent to
// the faces at both ends (their normals at the contacts). Between the
// contacts runs the quarter ellipse about the pole, or with line, the
// bevel's line.
struct HeldSection {
  gp_Pnt corner, onLeft, onRight, pole;
  gp_Dir along, intoLeft, intoRight, normalLeft, normalRight;
  bool line = false;
};

// The area of the material the section cuts off the corner, and its first
// moment about the corner (in the section's plane).
struct HeldArea {
  double area = 0;
  gp_Vec moment;
};
HeldArea HeldBySection(const HeldSection& section);

// The volume the sections hold per unit of the edge's parameter at a
// section: its area, less what the planes across the edge crowd together
// towards the centre of its bend (bend is the edge's curvature vector,
// speed the length of its first derivative there).
double HeldAlongEdge(const HeldArea& held, const gp_Vec& bend, double speed);

// The same rate, and what of it lies past the line where the planes
// across the edge cross their neighbours' (towards the centre of its bend,
// where the planes crowd the material to nothing): where sections fold
// over one another the rate is taken there below zero, so that the
// material they hold together lies between the sums of net and of
// net + past, where no point is folded over more than once and none lies
// in two sections short of those lines (a crease counts it twice).
struct HeldRate {
  double net = 0, past = 0;
};
HeldRate HeldAlongEdgeSplit(const HeldSection& section, const gp_Vec& bend, double speed);

// The sum of such rates (parameter, rate; rising) at places round a closed
// edge, from one place to the same a whole turn on, by the trapezoids
// between them (round a whole turn, as good as any rule of higher order).
double HeldRound(const std::vector<std::pair<double, double>>& rates);

// A section at its place along the edge, with the edge's curvature vector
// and speed there (as HeldAlongEdge takes them).
struct HeldPlace {
  HeldSection section;
  gp_Vec bend;
  double speed = 0;
};
// The least and the most the sections between the first and the last of
// cuts (rising; the places where they change abruptly between) hold
// together: the sums of net and of net + past, by Gauss's rule on panels
// of each stretch. None where a section cannot be measured.
struct HeldBounds {
  double least = 0, most = 0;
};
std::optional<HeldBounds> HeldBetween(const std::function<std::optional<HeldPlace>(double parameter)>& at,
                                      const std::vector<double>& cuts, int panels);

// What the sections' parts past a line deeper by `deeper` than where the
// planes cross hold between the first and the last of cuts, counted once
// for each section through a point (the parts fold over one another there,
// their rate below zero: taken above it), summed as HeldBetween sums. A
// peak's tongue, swept of those parts, takes no more than that beside
// what the most of HeldBetween bounds.
std::optional<double> HeldPastBetween(const std::function<std::optional<HeldPlace>(double parameter)>& at,
                                      const std::vector<double>& cuts, int panels, double deeper);

// Along an edge in a plane whose sections pass the centres of its bends,
// those of the stretches either side of a bend's tightest place meeting
// across it (a crease), the least and the most the sections between the
// first and the last of cuts hold together. turns are the places where the
// edge bends most or least (rising; round a closed edge, within one turn
// from the first cut): between two the bend rises or falls all the way,
// and the sections' parts short of their centres (their fronts) meet none
// of that stretch's. So a stretch's fronts hold the sum of their rates,
// less what of them lies behind the plane across the edge at the stretch's
// start, ahead of the one at its end, or between the two of a stretch not
// next to it; and no point is held by two stretches so counted: the least.
// The most: every front's rate and every part past the centre counted once
// for each section through a point. None where a place cannot be measured,
// or round a closed edge with a single turn.
std::optional<HeldBounds> HeldAcrossCreases(const std::function<std::optional<HeldPlace>(double parameter)>& at,
                                            const std::vector<double>& cuts, const std::vector<double>& turns,
                                            bool closed, int panels);

}  // namespace kern::detail
