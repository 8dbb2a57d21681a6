/*
 * Finds where a feature sits on a solid: it asks for a direction, a face and a point, and puts the
 * point onto the face by nearest point or by ray. One direction code runs through it all: 0 means
 * nearest point, 1 to 3 the X, Y and Z axes, and kDirectionByPoints two picked points. Input ends
 * through the global ToolChanged, which is therefore tested after each prompt. A point typed in
 * the bar reaches the waiting input through two flags and a special ToolChanged value. A placement
 * can finally be tied to a point entity, so that the feature is linked from it.
 */
#include "cad_entities/solids/tools/PlacementPicks.h"

#include <cmath>

#include "acis/AcisPicks.h"
#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/PointClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/tools/HoleTexts.h"
#include "display/view/View.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/ToolInput.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr short kDirectionSnap = 5;
// Serves as the ray's radius and also as the distance below which a relocated point counts as
// already on the solid.
constexpr double kPlacementPicksRayRadius = 0.001;
constexpr double kSamePoint = 0.0001;
constexpr std::uint32_t kPlacementPicksFacePicks = 0x4;
constexpr std::uint8_t kPlacementLinkFlag = 2;
constexpr short kRayFirstHit = 1;
constexpr short kRayOnFace = 3;

double Distance(const Pt3D& a, const Pt3D& b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }

// Face id -1 takes the first hit on the solid; another id asks for a hit on that face. The id is
// passed on as a copy, so the caller's face does not change.
std::int16_t Ray(EntData* solid, std::int32_t faceId, const Pt3D& from, const Pt3D& d, Pt3D* point, double* u,
                 double* v) {
  int face = faceId;
  Pt3D normal;
  const short mode = faceId == -1 ? kRayFirstHit : kRayOnFace;
  return RayTestAcisEntity(solid, mode, d.x, d.y, d.z, from, kPlacementPicksRayRadius, point, &normal, u, v, &face) ? 1 : 0;
}

}  // namespace

// Gives a unit vector, or the zero vector for code 0, a stopped input or two equal points. The
// result is both returned and stored in out when that is given.
Pt3D AskDirection(Pt3D* out, std::int16_t promptFlag, std::int16_t code) {
  Pt3D d{0, 0, 0};
  switch (code) {
    case 1: d = Pt3D(1, 0, 0); break;
    case 2: d = Pt3D(0, 1, 0); break;
    case 3: d = Pt3D(0, 0, 1); break;
    case kDirectionByPoints: {
      ShowStatusText(1, static_cast<int>(promptFlag ? kBossDirectionPrompt : kHoleDirectionPrompt));
      InputEvent event;
      event.Init(2, 2);
      event.GetInputEvent(kInputUntilMinimum);
      if (!ToolChanged && event.count >= 2) {
        const Pt3D a = event.GetPt(0), b = event.GetPt(1);
        const double length = Distance(a, b);
        // Points (0,0,0) and (0,3,4) are 5 apart and give (0, 0.6, 0.8); the length test keeps
        // equal points from dividing by zero.
        if (length > 0) d = Pt3D((b.x - a.x) / length, (b.y - a.y) / length, (b.z - a.z) / length);
      }
      event.Destroy();
      break;
    }
    default: break;
  }
  if (out) *out = d;
  return d;
}

// Asks until a face of this very solid is picked. A result of 0 means no face, and it also ends
// the tool, so callers need not raise ToolChanged themselves.
std::int32_t PickFaceOfSolid(SolidClass* solid, std::int16_t promptKind) {
  std::int32_t result = 0;
  if (gSelect && solid) {
    SelectRequest request = gSelect->Mask;
    request.PickFlags = kPlacementPicksFacePicks;
    request.MaxCount = 1;
    // The other kinds are switched off, so that only solids answer the pick.
    for (std::uint8_t& kind : request.KindFilter) kind = 0;
    request.KindFilter[EntKind::kSolid] = 1;
    if (promptKind == 0) ShowStatusText(1, static_cast<int>(kPickFacePrompt));
    if (promptKind == 1) ShowStatusText(1, static_cast<int>(kInnerTargetPrompt));
    if (promptKind == 2) ShowStatusText(1, static_cast<int>(kOuterTargetPrompt));
    while (!ToolChanged) {
      if (!gSelect->SelectEntities(request, 0, 0) || gSelect->Count() == 0) break;
      const PickRecord& pick = gSelect->SelList()[0];
      if (pick.Entity == solid) {
        result = pick.Hits.empty() ? 0 : pick.Hits[0];
        break;
      }
      ShowMessageBox(kMessageBoxInformation, LanguageText(kOtherSolidText).c_str(),
                     LanguageText(kOtherSolidTitle).c_str());
      // The wrong solid is dropped from the selection before the user is asked again.
      gSelect->DeselectAll(1);
    }
  }
  if (result == 0 && !ToolChanged) ToolChanged = 1;
  return result;
}

std::int16_t PlaceOnSolid(EntData* solid, std::int32_t faceId, std::int16_t code, const Pt3D& q,
                          const Pt3D& direction, Pt3D* point, double* u, double* v) {
  if (!solid || code < 0 || code > kDirectionByPoints) return 0;
  if (code == 0) {
    int face = faceId;
    return ClosestPointOnEntityFaces(solid, q, point, u, v, &face) ? 1 : 0;
  }
  // The direction's sign need not point at the face: from z = 5 with direction +Z, a face at z = 0
  // is missed by the first ray and hit by the reversed one.
  if (Ray(solid, faceId, q, direction, point, u, v)) return 1;
  const Pt3D back(-direction.x, -direction.y, -direction.z);
  return Ray(solid, faceId, q, back, point, u, v);
}

namespace {

// The placement input that waits, and the point typed for it.
bool gPlacementWaits = false;
// True only between a typed offer and the end of the input that takes it.
bool gPlacementTyped = false;
Pt3D gTypedPlacement;
// Raised by a typed placement: the input ends with it, nothing else stops.
constexpr std::uint8_t kPlacementTypedInterrupt = 68;

}  // namespace

// Hands a typed point to the placement input in progress; false when none is waiting, so the
// caller can use the value otherwise.
bool OfferTypedPlacement(const Pt3D& typed) {
  if (!gPlacementWaits) return false;
  gTypedPlacement = typed;
  gPlacementTyped = true;
  ToolChanged = kPlacementTypedInterrupt;
  return true;
}

// The raw input point is stored before the later checks, so point can be changed even when 0 is
// returned; u and v come from the placement step. The snap flag stays set for the whole call,
// including the direction prompt.
std::int16_t FacePlacementPoint(EntData* solid, std::int32_t faceId, std::int16_t code, Pt3D* point, double* u,
                                double* v, std::uint8_t promptFlag, Pt3D* direction) {
  SnapFlagGuard guard(1);
  InputEvent event;
  event.Init(1, 1);
  gPlacementWaits = true;
  gPlacementTyped = false;
  event.GetPlanarInputEvent(kInputOnePoint);
  gPlacementWaits = false;
  // Both signs must agree: if ToolChanged has since taken another value, a real stop came in, and
  // it is left standing.
  const bool typed = gPlacementTyped && ToolChanged == kPlacementTypedInterrupt;
  // Cleared at once, or the direction prompt below and the calling tool would take the typed point
  // for a stop.
  if (typed) ToolChanged = 0;
  gPlacementTyped = false;
  const bool given = typed || (!ToolChanged && event.count >= 1);
  const Pt3D q = typed ? gTypedPlacement : given ? event.GetPt(0) : Pt3D{};
  event.Destroy();
  if (!given) return 0;
  if (point) *point = q;
  if (code < 0 || code > kDirectionByPoints) return 0;
  // A click that snapped to nothing lies on no face; a typed point is put
  // onto the face below.
  if (!typed && gSCData && gSCData->GetSnapKind() == 0) return 0;
  Pt3D d{0, 0, 0};
  if (code != 0) {
    d = AskDirection(direction, promptFlag, code);
    if (ToolChanged) return 0;
  }
  Pt3D placed = q;
  if (!PlaceOnSolid(solid, faceId, code, q, d, &placed, u, v)) return 0;
  if (point) *point = placed;
  return 1;
}

// Offers to pull a point that lies off the solid onto it, and otherwise shoots along the line of
// sight. Only the nearest-point case writes a new face id; the rays keep to the face given.
std::int16_t RelocateOntoSolid(EntData* solid, std::int32_t* faceId, std::int16_t code, const Pt3D& q,
                               const Pt3D& sight, Pt3D* point, double* u, double* v) {
  if (!solid || !faceId) return 0;
  if (point) *point = q;
  const std::int32_t face = *faceId;
  if (code >= 0 && code <= kDirectionByPoints && (!gSCData || gSCData->GetSnapKind() != 0)) {
    Pt3D nearest;
    double nu = 0, nv = 0;
    int found = face;
    if (ClosestPointOnEntityFaces(solid, q, &nearest, &nu, &nv, &found) &&
        Distance(nearest, q) >= kPlacementPicksRayRadius &&
        ShowMessageBox(kMessageBoxQuestion, LanguageText(kOntoSolidText).c_str(),
                       LanguageText(kOntoSolidTitle).c_str())) {
      if (code == 0) {
        if (point) *point = nearest;
        if (u) *u = nu;
        if (v) *v = nv;
        *faceId = found;
        return 1;
      }
      Pt3D d{0, 0, 0};
      if (code == 1) d = Pt3D(1, 0, 0);
      if (code == 2) d = Pt3D(0, 1, 0);
      if (code == 3) d = Pt3D(0, 0, 1);
      // For an axis code the rays start one unit to either side and run back through the point: q
      // = (2,3,4) with code 3 shoots up from (2,3,3), then down from (2,3,5).
      const Pt3D below(q.x - d.x, q.y - d.y, q.z - d.z), above(q.x + d.x, q.y + d.y, q.z + d.z);
      if (Ray(solid, face, below, d, point, u, v)) return 1;
      if (Ray(solid, face, above, Pt3D(-d.x, -d.y, -d.z), point, u, v)) return 1;
    }
  }
  // Reached when the user declines, no question was due or the axis rays missed. The start is
  // backed off by the full sight vector, so the ray passes through q.
  const Pt3D from(q.x - sight.x, q.y - sight.y, q.z - sight.z);
  return Ray(solid, face, from, sight, point, u, v);
}

std::int16_t RelocateFacePlacementPoint(EntData* solid, std::int32_t* faceId, std::int16_t code, Pt3D* point,
                                        double* u, double* v) {
  InputEvent event;
  event.Init(1, 1);
  event.GetPlanarInputEvent(kInputOnePoint);
  const bool given = !ToolChanged && event.count >= 1;
  const Pt3D q = given ? event.GetPt(0) : Pt3D{};
  event.Destroy();
  if (!given) return 0;
  if (point) *point = q;
  // Looks straight down when there is no current view; otherwise the sight runs from eye to target
  // at its full length, not as a unit vector.
  Pt3D sight(0, 0, -1);
  if (gCurView)
    sight = Pt3D(gCurView->target.x - gCurView->eye.x, gCurView->target.y - gCurView->eye.y,
                 gCurView->target.z - gCurView->eye.z);
  return RelocateOntoSolid(solid, faceId, code, q, sight, point, u, v);
}

// Returns 1 only when a new point entity was made. A 0 covers both a reused point and a failure;
// marker tells them apart, being null after a failure.
std::uint8_t AttachPlacementPoint(SolidClass* feature, EntData** marker, int n) {
  if (marker) *marker = nullptr;
  if (!feature) return 0;
  Pt3D c;
  feature->GetPts(&c, n);
  EntData* found = nullptr;
  if (gEntList)
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
      EntData* entity = e->GetEnt();
      if (!entity || entity->Header.Deleted || !entity->IsVisible() || !entity->Header.IsType(EntKind::kPoint)) continue;
      Pt3D p;
      entity->GetPts(&p, 0);
      // The search does not stop at a match, so of several points within 0.0001 the last in the
      // list is used.
      if (Distance(p, c) < kSamePoint) found = entity;
    }
  std::uint8_t made = 0;
  if (!found) {
    found = PointClass::ConstructAt(c);
    if (!found) return 0;
    if (gEntList) gEntList->Append(found);
    made = 1;
  }
  LINK_AddLink(found, feature, LINK_SOLID_FEATURE_INSTANCE, 0, kPlacementLinkFlag);
  if (marker) *marker = found;
  return made;
}

// Without the drafting assistant nothing is saved and held_ is not raised, so the destructor has
// nothing to restore.
SnapFlagGuard::SnapFlagGuard(std::uint8_t wanted) {
  if (!gSCData) return;
  saved_ = gSCData->IsFlagSet(kDirectionSnap);
  gSCData->SetFlag(kDirectionSnap, wanted, 1);
  held_ = true;
}

SnapFlagGuard::~SnapFlagGuard() {
  if (held_ && gSCData) gSCData->SetFlag(kDirectionSnap, saved_, 1);
}
