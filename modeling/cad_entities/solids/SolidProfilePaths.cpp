/*
 * Prepares profile inputs for the kernel: loose curves are put in path order, and a text becomes
 * one body by running a caller's builder on each covered face. Ordering rests on end points alone,
 * read from the curve itself or from a wire made for it, and compared within one tolerance.
 * CollectSketchCurves filters a sketch's links and passes what is left through the same ordering.
 * The text build uses the solid as its working slot, so it copies the old body first and puts it
 * back when a step fails.
 */
#include "cad_entities/solids/SolidProfilePaths.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "acis/EntityWires.h"
#include "acis/AcisBinding.h"
#include "acis/ProfileBodies.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidDerivedRebuilds.h"
#include "kernel/Booleans.h"
#include "kernel/FaceQueries.h"
#include "kernel/Pieces.h"
#include "kernel/Topology.h"

namespace {


struct PathPiece {
  EntData* entity = nullptr;
  Pt3D start, end;
};

Pt3D SolidProfilePathsP(const kern::Pt& p) { return {p.x, p.y, p.z}; }

bool SolidProfilePathsNear(const Pt3D& a, const Pt3D& b) { return (a - b).Length() <= kPathEndTolerance; }

// Direction does not matter: two pieces drawn head to head or tail to tail still count as meeting.
bool Touch(const PathPiece& a, const PathPiece& b) {
  return SolidProfilePathsNear(a.start, b.start) || SolidProfilePathsNear(a.start, b.end) || SolidProfilePathsNear(a.end, b.start) || SolidProfilePathsNear(a.end, b.end);
}

// The point at the parameter of a wire made of one or more edges, each edge
// taking an equal share of the range.
bool WirePointAt(kern::Body& wire, double t, Pt3D& out) {
  const std::vector<kern::Ref> edges = kern::Edges(wire);
  if (edges.empty() || !std::isfinite(t)) return false;
  const double clamped = std::fmin(1.0, std::fmax(0.0, t));
  // With 4 edges and t = 0.6, scaled is 2.4, so edge 2 is read at 0.4; t = 1 gives index 4, which
  // is pulled back to edge 3 at 1.0.
  const double scaled = clamped * static_cast<double>(edges.size());
  std::size_t index = static_cast<std::size_t>(scaled);
  if (index >= edges.size()) index = edges.size() - 1;
  kern::Pt p;
  if (!kern::EdgePointAt(edges[index], scaled - static_cast<double>(index), p).ok()) return false;
  out = SolidProfilePathsP(p);
  return true;
}

// A curve's own evaluation where it has one, else its wire's.
bool PointOnCurve(EntData* curve, double t, Pt3D& out) {
  Pt3D tangent;
  if (CurveClass::IsCurve(curve) && std::isfinite(t) && CurveClass::Evaluate(curve, t, 2, &out, &tangent)) return true;
  kern::BodyPtr wire = MakeEntityWireBody(curve);
  return wire && WirePointAt(*wire, t, out);
}

}  // namespace

std::vector<EntData*> CollectSketchCurves(SolidClass* sketch) {
  std::vector<EntData*> curves;
  if (!sketch) return curves;
  for (LinkRecord* r = sketch->Links; r; r = r->next) {
    EntData* other = r->other;
    if (r->kind != LINK_SKETCH || r->direction != LinkDirection::kToParent || !other) continue;
    if (other->Header.Member || other->Header.Deleted || !CurveClass::IsCurve(other)) continue;
    if (other->GetLayer() == sketch->data.S4) continue;
    curves.push_back(other);
  }
  OrderPathCurves(curves);
  return curves;
}

void OrderPathCurves(std::vector<EntData*>& path, bool keepRest) {
  std::vector<PathPiece> pieces;
  std::vector<EntData*> unread;
  for (EntData* entity : path) {
    PathPiece piece;
    piece.entity = entity;
    if (PointOnCurve(entity, 0, piece.start) && PointOnCurve(entity, 1, piece.end))
      pieces.push_back(piece);
    else
      unread.push_back(entity);
  }
  const std::vector<EntData*> given = std::move(path);
  path.clear();
  if (pieces.empty()) {
    if (keepRest) path = given;
    return;
  }
  // A piece touching exactly one other is an open end of the chain. In a simple closed loop of
  // three or more, each touches two, so the first piece stays the start.
  std::size_t first = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    int touching = 0;
    for (std::size_t j = 0; j < pieces.size(); ++j)
      if (i != j && Touch(pieces[i], pieces[j])) ++touching;
    if (touching == 1) {
      first = i;
      break;
    }
  }
  std::vector<bool> used(pieces.size(), false);
  used[first] = true;
  path.push_back(pieces[first].entity);
  std::size_t last = first;
  for (bool attached = true; attached;) {
    attached = false;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      // Only the last attached piece is compared, so the chain grows one way, and at a fork the
      // earlier piece in the given order wins.
      if (used[i] || !Touch(pieces[last], pieces[i])) continue;
      used[i] = attached = true;
      path.push_back(pieces[i].entity);
      last = i;
      break;
    }
  }
  if (!keepRest) return;
  for (EntData* entity : given)
    if (std::find(path.begin(), path.end(), entity) == path.end()) path.push_back(entity);
}

short BuildFromTextProfile(SolidClass* solid, EntData* text, const std::function<short(EntData* profile)>& build) {
  if (!solid || !text) return 0;
  kern::BodyPtr sheet = CoverTextProfile(text, solid);
  if (!sheet) return 0;
  kern::BodyPtr old;
  const bool hadBody = CopyAcisBody(solid, old) && old;
  kern::BodyPtr result;
  bool built = true;
  for (const kern::Ref& face : kern::Faces(*sheet)) {
    kern::BodyPtr piece, made;
    if (!kern::PieceBody(face, piece).ok() || !piece) {
      built = false;
      break;
    }
    SolidClass holder;
    ReplaceAcisEntity(&holder, piece.release(), 0);
    // Each run leaves its body on the solid and the next one replaces it, so a copy is taken
    // before moving on.
    if (build(&holder) <= 0 || !CopyAcisBody(solid, made) || !made) {
      built = false;
      break;
    }
    if (!result)
      result = std::move(made);
    else if (!kern::Unite(*made, *result).ok()) {
      built = false;
      break;
    }
  }
  if (!built || !result) {
    // A solid that had no body before is emptied again, as a run may already have bound one.
    if (hadBody)
      ReplaceAcisEntity(solid, old.release(), 0);
    else
      ReleaseAcisEntity(solid);
    return 0;
  }
  ReplaceAcisEntity(solid, result.release(), 0);
  return 1;
}

