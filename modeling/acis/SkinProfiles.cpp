#include "acis/EntityWires.h"
#include "acis/SkinProfiles.h"

#include <cmath>
#include <numbers>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "acis/AcisOperation.h"
#include "acis/AcisReport.h"
#include "acis/ProfileBodies.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/SketchKinds.h"
#include "kernel/GuidedSkin.h"
#include "kernel/Skins.h"

namespace {

constexpr double kClosedGap = 0.001;
// How near the guides must meet the sections.
constexpr double kGuideTolerance = 0.001;

short Fail(const kern::Outcome& outcome, const SkinRequest& request, EntData* solid) {
  if (request.report) AcisReportOutcome(AcisAsFailure(outcome), solid, nullptr);
  return 0;
}

// 1 closed, 0 open, -1 when the entity gives no kernel wire.
int ClosedWire(EntData* entity) {
  kern::BodyPtr wire = MakeEntityWireBody(entity);
  bool closed = false;
  if (!wire || !kern::IsClosedSection(*wire, closed).ok()) return -1;
  return closed ? 1 : 0;
}

}  // namespace

short IsClosedProfile(EntData* entity) {
  if (!entity) return 0;
  const EntHeader& h = entity->Header;
  if (h.IsType(EntKind::kPolygon) || h.IsType(EntKind::kGroup)) return 1;
  if (h.IsType(EntKind::kSolid) && h.SubType == kSolidSubtypeSketchSolid) return 1;
  if (!entity->HasCurveBlock() && !CurveClass::IsCurve(entity)) return 0;
  // The kernel wire answers for every edge of it; the curve's own ends only
  // when there is no wire (a wire of several edges evaluates as its first).
  if (const int closed = ClosedWire(entity); closed >= 0) return static_cast<short>(closed);
  Pt3D start, end, tangent;
  if (CurveClass::Evaluate(entity, 0, 2, &start, &tangent) && CurveClass::Evaluate(entity, 1, 2, &end, &tangent))
    return Pt3DDistance(start, end) < kClosedGap ? 1 : 0;
  return 0;
}

short AcisSkinProfiles(const std::vector<EntData*>& sections, const std::vector<EntData*>& guides,
                       const SkinRequest& request, EntData* solid) {
  if (!solid) return 0;
  std::vector<kern::BodyPtr> wires;
  wires.reserve(sections.size());
  for (EntData* section : sections) {
    kern::BodyPtr wire = MakeEntityWireBody(section);
    if (!wire) return 0;
    wires.push_back(std::move(wire));
  }
  std::vector<kern::BodyPtr> guideWires;
  for (EntData* guide : guides) {
    kern::BodyPtr wire = MakeEntityWireBody(guide);
    if (!wire) return 0;
    guideWires.push_back(std::move(wire));
  }
  if (wires.size() < 2) return Fail(AcisFailure("A skin needs at least two sections."), request, solid);
  kern::SkinOptions options;
  options.closed = request.closure == 2 || request.closure == 4;
  options.solid = !options.closed || request.closure == 4;
  options.align = request.noTwist || request.align;
  // A skin that runs back into its first section along guides does so
  // along closed guides.
  for (const kern::BodyPtr& guide : guideWires) {
    bool closedGuide = false;
    if (options.closed && (!kern::IsClosedSection(*guide, closedGuide).ok() || !closedGuide))
      return Fail(kern::Fail(kern::err::BadArgument, "A skin closed along guide curves needs closed guides."),
                  request, solid);
  }
  // An open skin is capped by its end sections: both must be closed, or the
  // skin is dropped without a word.
  if (!options.closed && (!IsClosedProfile(sections.front()) || !IsClosedProfile(sections.back()))) return 0;
  const auto views = [](const std::vector<kern::BodyPtr>& bodies) {
    std::vector<const kern::Body*> view;
    view.reserve(bodies.size());
    for (const kern::BodyPtr& body : bodies) view.push_back(body.get());
    return view;
  };
  const std::vector<const kern::Body*> view = views(wires);
  kern::BodyPtr skin;
  kern::Outcome made;
  if (!guides.empty()) {
    made = kern::GuidedSkinWires(view, views(guideWires), options.solid, kGuideTolerance, skin);
  } else if (request.drafted) {
    constexpr double kRadians = std::numbers::pi / 180;
    const kern::SkinDraft draft{request.startDraftDegrees * kRadians, request.endDraftDegrees * kRadians,
                                request.startMagnitude, request.endMagnitude};
    made = kern::DraftedSkinWires(view, draft, skin);
  } else {
    if (request.optionsForm && !options.closed) {
      made = kern::SkinWires(view, options, skin);
      if (!made.ok()) made = kern::SkinWires(view, options, skin);
    } else {
      SetCornerMatchOptions(0);
      made = kern::SkinWires(view, options, skin);
      SetCornerMatchOptions(1);
    }
  }
  if (!made.ok()) return Fail(made, request, solid);
  ReplaceAcisEntity(solid, skin.release(), 1);
  return 1;
}

short AcisLoftFaces(EntData* first, EntData* second, int firstFace, int secondFace, double firstMagnitude,
                    double secondMagnitude, EntData* feature) {
  if (!first || !second || !feature) return 0;
  kern::BodyPtr a, b;
  if (!CopyAcisBody(first, a) || !CopyAcisBody(second, b) || !a || !b) return 0;
  const kern::Ref faceA = FindFaceById(a.get(), firstFace, false);
  const kern::Ref faceB = FindFaceById(b.get(), secondFace, false);
  if (faceA.IsNull() || faceB.IsNull()) return 0;
  kern::BodyPtr loft;
  const kern::Outcome lofted = kern::LoftFaces(faceA, firstMagnitude, faceB, secondMagnitude, loft);
  if (!lofted.ok()) {
    AcisReportOutcome(AcisAsFailure(lofted), feature, nullptr);
    return 0;
  }
  ReplaceAcisEntity(feature, loft.release(), 1);
  return 1;
}
