#pragma once
// Solids and sheets skinned through a series of section wires, and lofts
// between a face of each of two bodies.
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

struct SkinOptions {
  bool solid = true;    // closed sections: the skin capped into a solid
  bool closed = false;  // the skin runs on from the last section back to the first
  bool align = true;    // sections are turned so that their starts match (no twist)
  bool ruled = false;   // straight between neighbouring sections
};

// The skin through the sections in order: each section is the outer wire of
// the body's first face, else its wire, else its edges joined end to end.
// An open sheet may start or end at a point: a body of one vertex as its
// first or last section. A solid skin needs closed, flat end sections (they
// become the caps); a closed skin needs at least three sections and makes a
// ring without caps.
Outcome SkinWires(const std::vector<const Body*>& sections, const SkinOptions& options, BodyPtr& out);

struct SkinDraft {
  double startRadians = 0, endRadians = 0;
  double startMagnitude = 1, endMagnitude = 1;
};

// The skin through closed sections, capped into a solid, that leaves the
// first section leaning out from its normal by the start angle and reaches
// the last one leaning in by the end angle (positive angles widen the skin
// near its ends); its derivative there is the magnitude times the distance
// between the centres of the end section and its neighbour. Between two
// flat sections of lines and circles, sections with as many edges are
// skinned edge to edge; others are each joined into one curve, with a
// single side face. Other sections (other curves, sections that are not
// flat, more than two sections) are skinned through one side fitted
// through them all (see kernel/src/DraftedSkinSections.h), edge to edge;
// where their edge counts differ, each is first cut where the ray from its
// centre at each corner of its neighbour crosses it, so that the corners
// match by angle (each must then run once round its centre). A section
// that is not flat leans from the normal of the area it encloses, and as
// an end it is capped by the surface from its outline to its centre.
// Sections that coincide, enclose nothing or, at an end, run along the
// skin's direction are refused.
Outcome DraftedSkinWires(const std::vector<const Body*>& sections, const SkinDraft& draft, BodyPtr& out);

// The open sheet skinned through the sections in order (each one chain of
// curves) that leaves the first section along the normal of its plane and
// reaches the last one along its own: across each end section the sheet's
// derivative is that unit normal, turned towards the neighbouring section,
// with the sheet running across the sections by the distance between their
// centres. The end sections must be flat; sections are matched as they
// start.
Outcome NormalSkinWires(const std::vector<const Body*>& sections, BodyPtr& out);

// True when the section the body stands for (as SkinWires reads it) is a
// closed wire.
Outcome IsClosedSection(const Body& section, bool& closed);

// The solid lofted from the outer boundary of the first face to that of the
// second. With both magnitudes zero the loft is the plain skin of the two
// outlines. Otherwise it leaves the first face along its outward normal and
// enters the second against its own, each with a derivative of its
// magnitude times the distance between the faces' centres. Between planar
// faces, boundaries with as many edges each are matched edge to edge from
// the nearest starts; others are each joined into one curve, matched in
// winding and from the nearest corner, and the loft has a single side face.
// With a curved face the side is one face through both outlines that leaves
// each along its face's normal where it runs, with a derivative of the
// magnitude times the distance across (see TangentLoft.h), edge to edge. The
// outline of a face with a seam or a pole leaves them out; outlines of
// unlike edge counts are cut at each other's corners, matched by angle
// about the line between the faces' centres. A face of two outlines (a
// cylinder's side closed round between them, a ring with a hole) lofts to
// another face of two outlines through two sides (see
// kernel/src/RingLoft.h), or to a face of one outline, its other outline
// closed in a point.
Outcome LoftFaces(const Ref& first, double firstMagnitude, const Ref& second, double secondMagnitude,
                  BodyPtr& out);

}  // namespace kern
