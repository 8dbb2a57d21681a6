/*
 * Rounds the corner between two picked faces or edges, working on copies of the parents' bodies.
 * TwoFaceFillet checks the linked parents with TwoFaceFilletParentsFit, joins solids into one
 * body, finds the picks again by id and rounds the edges they share. When either parent is a sheet
 * it hands over to SurfaceSolidFillet, which blends between two separate copies instead. The picks
 * come from the feature's auxIndex and auxValue and the radius from params[0]; the caller's body
 * is set only on success.
 */
#include "cad_entities/solids/SolidTwoBodyFillet.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisOperation.h"
#include "acis/TopologyIds.h"
#include "base/LanguageText.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SheetOrientation.h"
#include "cad_entities/solids/SolidClass.h"
#include "kernel/BlendSheet.h"
#include "kernel/Blends.h"
#include "kernel/Booleans.h"
#include "kernel/FaceQueries.h"
#include "kernel/FinBlend.h"
#include "kernel/RollingBall.h"
#include "kernel/ShapeDescriptors.h"
#include "kernel/Topology.h"
#include "cad_entities/solids/SolidLinkKinds.h"

namespace {


kern::Outcome SolidTwoBodyFilletUnavailable(std::uint32_t text) { return AcisFailure(LanguageText(text).c_str()); }

bool SolidTwoBodyFilletIsSolid(EntData* entity) { return entity && entity->Header.IsType(EntKind::kSolid); }
bool IsSheet(EntData* entity) { return entity && entity->Header.IsType(EntKind::kKernelSurface); }

// Values of the feature's S1, which decide whether auxIndex and auxValue are looked up as edge or
// face ids. RebuildTwoBodyFillet sends these same three values here, so a new method has to be
// added in both places.
constexpr std::int16_t kEdgeAndFace = 1;
constexpr std::int16_t kTwoFaces = 2;
constexpr std::int16_t kTwoEdges = 10;

// The faces a pick stands for: the face itself, or the faces of an edge.
bool PickedFaces(kern::Body* body, int id, bool isEdge, std::vector<kern::Ref>& faces) {
  // An id no longer found on the body leaves faces empty; the false result lets the caller tell a
  // lost pick from faces that do not meet.
  if (!isEdge) {
    const kern::Ref face = FindFaceById(body, id, true);
    if (!face.IsNull()) faces.push_back(face);
    return !faces.empty();
  }
  const kern::Ref edge = FindEdgeById(body, id, true);
  if (!edge.IsNull()) faces = kern::EdgeFaces(edge);
  return !faces.empty();
}

}  // namespace

bool TwoFaceFilletParentsFit(const SolidClass* feature) {
  EntData* first = nullptr;
  EntData* second = nullptr;
  if (!feature || !LINK_GetPLink(feature->Links, LINK_SOLID_FILLET, 1, &first) || !first) return false;
  LINK_GetPLink(feature->Links, LINK_SOLID_FILLET, 2, &second);
  const std::int16_t method = feature->data.S1;
  if (method != kEdgeAndFace && method != kTwoFaces && method != kTwoEdges) return false;
  // With one solid or two, each of the three methods fits. The line after lets sheets in for
  // method 2 alone and then needs both parents: a sheet and a solid fit with method 2 but not with
  // method 1, and a lone sheet does not fit.
  if (SolidTwoBodyFilletIsSolid(first) && (!second || SolidTwoBodyFilletIsSolid(second))) return true;
  return method == kTwoFaces && second && (SolidTwoBodyFilletIsSolid(first) || IsSheet(first)) && (SolidTwoBodyFilletIsSolid(second) || IsSheet(second));
}

kern::Outcome TwoFaceFillet(SolidClass* feature, kern::BodyPtr& body) {
  EntData* first = nullptr;
  EntData* second = nullptr;
  if (!feature || !LINK_GetPLink(feature->Links, LINK_SOLID_FILLET, 1, &first) || !first) return AcisFailure();
  LINK_GetPLink(feature->Links, LINK_SOLID_FILLET, 2, &second);
  if (!TwoFaceFilletParentsFit(feature)) {
    // The fillet is already refused here; this only chooses the message. A sheet with method 1
    // gets kTwoParentSurfaceEdgeText, a parent that is neither solid nor sheet gets
    // kTwoParentKindText.
    const bool sheets = (SolidTwoBodyFilletIsSolid(first) || IsSheet(first)) && (!second || SolidTwoBodyFilletIsSolid(second) || IsSheet(second));
    return SolidTwoBodyFilletUnavailable(sheets ? kTwoParentSurfaceEdgeText : kTwoParentKindText);
  }
  if (second && (IsSheet(first) || IsSheet(second))) return SurfaceSolidFillet(feature, first, second, body);

  kern::BodyPtr joined;
  if (!CopyAcisBody(first, joined)) return AcisFailure();
  // Both picks may lie on one solid, with parent 2 missing or linked to the same entity, and then
  // one copy is enough. Otherwise the second copy is united into joined, where both picks are
  // looked up from here on.
  if (second && second != first) {
    kern::BodyPtr other;
    if (!CopyAcisBody(second, other)) return AcisFailure();
    const kern::Outcome outcome = kern::Unite(*other, *joined);
    if (AcisInterrupted(outcome)) return outcome;
    if (!outcome.ok()) return SolidTwoBodyFilletUnavailable(kTwoParentJoinText);
  }

  // A picked edge stands for its faces: the fillet runs between the face of
  // its faces that meets the other pick, where they meet.
  const std::int16_t method = feature->data.S1;
  std::vector<kern::Ref> firsts, seconds;
  const bool firstIsEdge = method == kEdgeAndFace || method == kTwoEdges;
  const bool secondIsEdge = method == kTwoEdges;
  if (!PickedFaces(joined.get(), feature->data.auxIndex, firstIsEdge, firsts))
    return SolidTwoBodyFilletUnavailable(firstIsEdge ? kTwoParentEdgeGoneText : kTwoParentFaceGoneText);
  if (!PickedFaces(joined.get(), feature->data.auxValue, secondIsEdge, seconds))
    return SolidTwoBodyFilletUnavailable(secondIsEdge ? kTwoParentEdgeGoneText : kTwoParentFaceGoneText);
  // Stays null for a face pick, so the search in specs further down matches nothing and the shared
  // edges are all kept.
  const kern::Ref pickedEdge = firstIsEdge ? FindEdgeById(joined.get(), feature->data.auxIndex, true) : kern::Ref{};
  std::vector<kern::FilletEdge> specs;
  const double radius = std::fabs(feature->data.params[0]);
  for (const kern::Ref& face1 : firsts) {
    for (const kern::Ref& face2 : seconds) {
      // Example: the picked edge e lies between faces A and B, and the second pick is B. A and B
      // share e, so e is collected. B with itself is skipped, because a face would share all its
      // edges with itself.
      if (!specs.empty() || face1 == face2) continue;  // the first pair that meets
      const std::vector<kern::Ref> around = kern::FaceEdges(face2);
      for (const kern::Ref& edge : kern::FaceEdges(face1))
        if (std::find(around.begin(), around.end(), edge) != around.end()) specs.push_back({edge, radius, radius});
    }
  }
  if (specs.empty()) return SolidTwoBodyFilletUnavailable(kTwoParentFacesApartText);
  const auto picked =
      std::find_if(specs.begin(), specs.end(), [&](const kern::FilletEdge& s) { return s.edge == pickedEdge; });
  if (picked != specs.end()) specs = {*picked};

  // A ball rolls along the edge where the faces meet; where the layer's own
  // round cannot be made, the library's fillet of the edges stands in, and
  // when neither can, the round's own reason is the one reported.
  kern::BodyPtr result;
  kern::Outcome rolled;
  // The rolling ball takes a single edge. Two faces that meet along two edges go straight to
  // kern::Fillet with both.
  if (specs.size() == 1) {
    rolled = kern::RollingBallFillet(*joined, specs.front().edge, radius, result);
    if (rolled.ok()) {
      body = std::move(result);
      return rolled;
    }
  }
  const kern::Outcome outcome = kern::Fillet(*joined, specs, result);
  if (outcome.ok()) body = std::move(result);
  return outcome.ok() || specs.size() != 1 || AcisInterrupted(outcome) ? outcome : rolled;
}

// Expects a feature and two parents that are not null, at least one of them a sheet; TwoFaceFillet
// has checked this before it calls.
kern::Outcome SurfaceSolidFillet(SolidClass* feature, EntData* first, EntData* second, kern::BodyPtr& body) {
  kern::BodyPtr copies[2];
  EntData* parents[2] = {first, second};
  kern::Ref faces[2];
  const int ids[2] = {feature->data.auxIndex, feature->data.auxValue};
  for (int k = 0; k < 2; ++k) {
    if (!CopyAcisBody(parents[k], copies[k])) return AcisFailure();
    // A sheet marked as reversed is flipped in its copy, so that the copy's sides agree with the
    // entity's before its face is looked up.
    if (SheetReversed(parents[k]) && !kern::Reverse(*copies[k]).ok()) return AcisFailure();
    faces[k] = FindFaceById(copies[k].get(), ids[k], true);
    if (faces[k].IsNull()) return SolidTwoBodyFilletUnavailable(kTwoParentFaceGoneText);
  }
  kern::Pt help;
  // The pick point is optional. Without one the blends get a null pointer, not a point at the
  // origin that would pass for a real pick.
  const bool helped = feature->HasPoints() && feature->GetNumDefPoints() > 0;
  if (helped) {
    Pt3D pick;
    feature->GetPts(&pick, 0);
    help = {pick.x, pick.y, pick.z};
  }
  const double radius = std::fabs(feature->data.params[0]);
  // Two sheets are cut back to the strip and sewn to it into one sheet.
  if (IsSheet(first) && IsSheet(second)) {
    kern::BodyPtr sewn;
    const kern::Outcome outcome = kern::BlendWithBodies(faces[0], faces[1], radius, helped ? &help : nullptr, sewn);
    if (outcome.ok()) body = std::move(sewn);
    return outcome;
  }
  // A sheet standing on a solid's face as a fin: the corner between them is
  // filled up to the round and the fin cut back to it.
  const int solidAt = SolidTwoBodyFilletIsSolid(first) ? 0 : 1;
  kern::BodyPtr finned;
  const kern::Outcome fin =
      kern::BlendSolidWithSheet(faces[solidAt], faces[1 - solidAt], radius, helped ? &help : nullptr, finned);
  // An interruption ends the work here. Any other failure falls through to the strip, and the
  // fin's own reason is dropped.
  if (fin.ok() || AcisInterrupted(fin)) {
    if (fin.ok()) body = std::move(finned);
    return fin;
  }
  kern::BodyPtr strip;
  // The strip has to be made before the union below, which changes a body that one of the two
  // faces belongs to.
  kern::Outcome outcome = kern::BlendSheet(faces[0], faces[1], radius, helped ? &help : nullptr, strip);
  if (!outcome.ok()) return outcome;
  // The solid receives the sheet and the strip; a sheet on its own receives the strip.
  const int receiving = SolidTwoBodyFilletIsSolid(second) && !SolidTwoBodyFilletIsSolid(first) ? 1 : 0;
  // The index is 1 only when the second parent alone is a solid: with a sheet first and a solid
  // second, copies[1] takes in copies[0] and is what the caller receives.
  kern::Body& joined = *copies[receiving];
  outcome = kern::Unite(*copies[1 - receiving], joined);
  if (AcisInterrupted(outcome)) return outcome;
  if (!outcome.ok() && !kern::Combine(*copies[1 - receiving], joined).ok()) return SolidTwoBodyFilletUnavailable(kTwoParentJoinText);
  outcome = kern::Combine(*strip, joined);
  if (outcome.ok()) body = std::move(copies[receiving]);
  return outcome;
}
