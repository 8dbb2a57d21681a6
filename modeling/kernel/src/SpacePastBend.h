#pragma once
// An elliptical blend (or a bevel) along a convex edge (closed, or open)
// that does not lie in a plane (the rim of a prism under a curved top, a saddle) whose distance
// across one face passes the centre of a bend of the edge: the union of
// its sections, each measured on the faces at its own place in the plane
// across the edge there, cut where the edge stops being the nearest to its
// points, and creased where two stretches' sections meet. Partners across
// a crease are cut along the line where their planes meet, so that their
// cut edges coincide and the stretches' lofted sides sew into one solid.
#include <TopoDS_Edge.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "kernel/Outcome.h"
#include "kernel/src/EndRunOn.h"

namespace kern::detail {

// For tests only (off otherwise): a crease section's top is lifted at once
// to a fifth of its reach past the cut's point where it lies nearer, not
// eased in, so that the lofts through the tops bulge and cross one another
// (a chamfer 2.1 across the saddled rim's half): a region whose own faces
// cross, which the checks after the booleans must refuse.
inline bool& AbruptCreaseTops() {
  static bool on = false;
  return on;
}

// For tests only (off otherwise): a peak's tongue keeps its first margin,
// not raised to keep its cuts clear of the sweeps' polar lines, so that
// about the saddled half rim's tightest place the booleans miss the tongue
// of a peak and take nothing of it.
inline bool& TongueAtFirstMargin() {
  static bool on = false;
  return on;
}

// A section across the edge in the plane across it: the corner, the
// contacts on the face reaching towards the bend (inner) and on the other
// (outer), the middle pole of the quarter ellipse between them, and the
// directions away from the material beside each contact.
struct SpaceSection {
  gp_Pnt corner, inner, pole, outer;
  gp_Dir along, awayInner, awayOuter;
};

// The section at the edge's parameter; false where it cannot be measured.
using SpaceSectionAt = std::function<bool(double parameter, SpaceSection& out)>;

// The stretch of the edge's parameter a peak's tongue runs along, and how
// much deeper than the triangles' polar lines its parts start.
struct TongueSpan {
  double from = 0, to = 0, margin = 0;
};

struct SpaceBlend {
  TopoDS_Edge edge;
  double inner = 0;  // the distance across the face reaching towards the bend
  SpaceSectionAt section;
  bool bevel = false;  // the sections are triangles, the contacts joined by a line
  // When set, a bevel's distance at the edge's parameter, changing along it
  // (inner is then the largest), and the parameters where it changes
  // abruptly: each triangle reaches its own distance, and of two through a
  // point the one deeper on the line their planes share takes it over.
  std::function<double(double parameter)> distance;
  std::vector<double> breaks;
  // How far an open edge's end sections are carried on past its ends
  // (0: the stretches end flush there).
  EndRunOn runOn;
  // How far short of their polar lines a changing bevel's triangles are
  // cut, round a closed edge, in the pieces that end at the tightest place
  // of a bend its distance is held level through; told, when asked, whether
  // any were.
  double levelMargin = 0;
  bool* cutShort = nullptr;
  // Told, when asked, whether a changing bevel's region was swept apart
  // either side of the tightest places, its triangles cut at their polar
  // lines (creased only where they cross past a sweep's end, not folded
  // over one another as a whole).
  bool* sweptApart = nullptr;
  // Told, when asked, where a peak's tongue was swept: the parts of the
  // triangles there past a line deeper than their polar lines by margin.
  std::vector<TongueSpan>* tongues = nullptr;
  // Where a peak is swept apart, whether the sides' sweeps are taken from
  // the body in the other order (last first), and whether the pit about its
  // polar line reaches deeper past it.
  bool sweepsReversed = false, deeperPit = false;
  // How many spans each half of a crease is lofted through from its middle
  // (0: the usual count).
  int creaseSpans = 0;
  // Told, when asked, how many of the region's last solids are a closed
  // edge's peaks' pieces (their pits, the sweeps either side and their
  // tongues), to be taken at a finer resolution than the others.
  int* peakPieces = nullptr;
  // The sections measured so far, by the bits of their parameter (the
  // searches and the tables ask for many places again, and a place's
  // section is the same each time it is measured).
  std::shared_ptr<std::unordered_map<std::uint64_t, std::optional<SpaceSection>>> measured =
      std::make_shared<std::unordered_map<std::uint64_t, std::optional<SpaceSection>>>();
};

// The blend's section at the edge's parameter, measured once per place.
bool MeasuredSection(const SpaceBlend& blend, double parameter, SpaceSection& out);

// Whether the distance across the inner face passes the centre of a bend
// of the edge somewhere (measured at samples along it).
bool SpacePassesBend(const SpaceBlend& blend);

// The region such a blend takes; an open edge's stretches are closed by
// its end sections. Fails with NotDone, saying why, where an open edge's
// end lies within a crease, a section cannot be measured, a section is
// taken over by its neighbours rather than across a crease, or partners
// across a crease do not end on their shared line alike; a bevel whose
// distance changes, where its triangles fold over their neighbours rather
// than meet across the bend.
Outcome SpacePastBend(const SpaceBlend& blend, TopoDS_Shape& out);

}  // namespace kern::detail
