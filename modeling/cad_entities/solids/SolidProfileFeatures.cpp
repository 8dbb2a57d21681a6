/*
 * Rebuilds solids made by extruding, revolving or sweeping a profile. RebuildProfileOperation
 * picks a routine by subtype; the routine reads the linked profile, path, axis or target and calls
 * the matching feature function, going through BuildFromTextProfile with a callback when the
 * profile is text. The feature functions turn the profile into a face, sweep it with the values in
 * the solid's data and bind the result through Give or SolidProfileFeaturesBind. Binding comes
 * after the kernel has succeeded, so a failed sweep binds nothing. Thin walls and two-rail sweeps
 * end in ThinWallFeature and RebuildTwoRailSweep.
 */
#include "cad_entities/solids/SolidProfileFeatures.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "acis/EntityWires.h"
#include "acis/AcisBinding.h"
#include "acis/AcisOperation.h"
#include "acis/AcisReport.h"
#include "acis/ProfileBodies.h"
#include "acis/TopologyIds.h"
#include "base/LanguageText.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/SolidProfilePaths.h"
#include "cad_entities/solids/SolidShells.h"
#include "cad_entities/solids/SolidSubtypes.h"
#include "cad_entities/solids/SolidSweepRange.h"
#include "cad_entities/solids/SolidTwoRailSweep.h"
#include "kernel/Attributes.h"
#include "kernel/Booleans.h"
#include "kernel/FaceQueries.h"
#include "kernel/FacetBodies.h"
#include "kernel/Sweeps.h"
#include "kernel/Topology.h"
#include "kernel/Transform.h"
#include "math/MathUtil.h"

namespace {

// Kept apart from 0 so that a caller can tell a subtype handled by other code from a rebuild that
// failed.
constexpr short kSolidProfileFeaturesNotMine = -1;
// A cosine: a face normal within about 0.08 degrees of the extrusion direction, or of its
// opposite, counts as parallel to it.
constexpr double kAlongNormal = 0.999999;
constexpr std::uint8_t kRevolve = 1;
constexpr std::uint8_t kSweep = 3;
constexpr std::uint8_t kExtrude = 4;
constexpr std::uint8_t kTwoRailSweep = 245;

kern::Pt SolidProfileFeaturesK(const Pt3D& p) { return {p.x, p.y, p.z}; }
Pt3D P(const kern::Pt& p) { return {p.x, p.y, p.z}; }

EntData* SolidProfileFeaturesLinked(EntData* entity, std::uint8_t kind, int n) {
  EntData* other = nullptr;
  return LINK_GetPLink(entity->Links, kind, n, &other) ? other : nullptr;
}

// A profile with a body of its own: a solid or kernel surface. A sketch
// solid holds no body: its curves are its profile.
bool SolidProfileFeaturesIsBodyEntity(const EntData* e) {
  return (e->Header.IsType(EntKind::kSolid) && e->Header.SubType != kSolidSubtypeSketchSolid) ||
         e->Header.IsType(EntKind::kKernelSurface);
}

void SolidProfileFeaturesReport(const kern::Outcome& outcome, EntData* solid) {
  if (!AcisInterrupted(outcome)) AcisReportOutcome(AcisAsFailure(outcome), solid, nullptr);
}

void ReportText(std::uint32_t text, EntData* solid) {
  AcisReportOutcome(AcisFailure(LanguageText(text).c_str()), solid, nullptr);
}

// Binds the body to the solid, turned the right way out first when its
// volume would measure below nothing.
short Give(SolidClass* solid, kern::BodyPtr body) {
  bool insideOut = false;
  // When the test itself fails the body is bound as it came, since insideOut then says nothing.
  if (kern::IsInsideOut(*body, insideOut).ok() && insideOut) kern::Reverse(*body);
  ReplaceAcisEntity(solid, body.release(), 0);
  return 1;
}

// Binds a body the kernel made the right way out already.
short SolidProfileFeaturesBind(SolidClass* solid, kern::BodyPtr body) {
  ReplaceAcisEntity(solid, body.release(), 0);
  return 1;
}

// The first face of a copy of the entity's own body.
kern::BodyPtr OwnFaceBody(EntData* entity) {
  kern::BodyPtr copy;
  if (!CopyAcisBody(entity, copy) || !copy || kern::Faces(*copy).empty()) return nullptr;
  return copy;
}

// The first face of the entity's own body, read in place (the sweeps leave
// their profile as it is), or null.
kern::Ref OwnFace(EntData* entity) {
  // The returned face lies in the entity's live body, not in a copy. Code that goes on to change
  // the body has to start from OwnFaceBody instead, as ExtrudeBodyFace does before its unite.
  kern::Body* body = GetAcisEntity(entity);
  if (!body || body->Kind() != kern::BodyKind::Body) return {};
  const std::vector<kern::Ref> faces = kern::Faces(*body);
  return faces.empty() ? kern::Ref{} : faces.front();
}

// The profile's face: its own body's when it has faces, else that of its
// covered wire, made into `made`.
kern::Ref SolidProfileFeaturesProfileFace(EntData* profile, const Pt3D& facing, kern::BodyPtr& made) {
  // For a body entity made stays null and the face belongs to the entity. Otherwise made owns the
  // face, so the caller must keep it alive until the sweep is done.
  if (SolidProfileFeaturesIsBodyEntity(profile)) return OwnFace(profile);
  kern::BodyPtr wire = MakeEntityWireBody(profile);
  made = wire ? CoverProfileWire(wire.get(), facing) : nullptr;
  return made ? kern::Faces(*made).front() : kern::Ref{};
}

// A copy of the entity's body as the target of a sweep, or null.
kern::BodyPtr TargetBody(EntData* target) {
  kern::BodyPtr copy;
  return target && CopyAcisBody(target, copy) && copy ? std::move(copy) : nullptr;
}

// A copy of the profile's own body when it has faces; for a profile without
// (a sketch, a closed curve) its outline covered, facing the direction.
kern::BodyPtr ProfileSheet(EntData* profile, const Pt3D& facing) {
  if (!profile) return nullptr;
  if (kern::BodyPtr own = TargetBody(profile); own && !kern::Faces(*own).empty()) return own;
  // A solid or surface whose body gives no face is refused here; its edges are not covered in
  // place of a face.
  if (SolidProfileFeaturesIsBodyEntity(profile)) return nullptr;
  kern::BodyPtr wire = MakeEntityWireBody(profile);
  return wire ? CoverProfileWire(wire.get(), facing) : nullptr;
}

// The profile swept by the distance along its face's normal.
kern::Outcome SolidProfileFeaturesSweepByDistance(kern::Body& profile, double distance, double draft, kern::BodyPtr& out) {
  // The draft is in radians here. The vector is the face normal times the distance, so a negative
  // distance sweeps against the normal.
  const std::vector<kern::Ref> faces = kern::Faces(profile);
  if (faces.empty()) return kern::Fail(kern::err::BadArgument, "The profile has no face.");
  kern::Pt normal;
  if (!kern::PlanarFaceNormal(faces.front(), normal).ok())
    return kern::Fail(kern::err::BadArgument, "The profile's face is not planar.");
  return kern::ExtrudeFace(faces.front(), {normal.x * distance, normal.y * distance, normal.z * distance}, draft,
                           out);
}

// The profile swept along the vector until it meets the target body.
kern::Outcome SweepToBody(kern::Body& profile, const Pt3D& direction, const kern::Body& target,
                          kern::BodyPtr& out) {
  kern::Box a, b;
  if (!kern::BodyBox(profile, false, a).ok() || !kern::BodyBox(target, false, b).ok())
    return kern::Fail(kern::err::EmptyBody);
  const Pt3D span = P(b.high) - P(a.low);
  const Pt3D span2 = P(a.high) - P(b.low);
  // The path must be long enough to pass right through the target. With a profile box from (0, 0,
  // 0) to (2, 2, 0) and a target box from (0, 0, 10) to (2, 2, 12), the spans measure about 12.3
  // and 10.4, so the path is about 46.4 long, while the far side is 12 away. The added 1 keeps the
  // length above zero when both boxes shrink to the same point.
  const double reach = 2 * (span.Length() + span2.Length()) + 1;
  const Pt3D start = 0.5 * (P(a.low) + P(a.high));
  const Pt3D unit = direction.Normalized();
  kern::BodyPtr path = MakePolylineWire({start, start + reach * unit}, false);
  if (!path) return kern::Fail(kern::err::BadArgument, "The extrusion has no direction.");
  kern::SweepOptions options;
  options.rigid = true;
  // The options hold just a pointer, so the target has to live until the sweep returns.
  options.toBody = &target;
  return kern::SweepAlongPath(profile, *path, options, out);
}

// Moves the profile so that the reference lies on the path start and its
// plane (normal n) stands across the tangent t.
}  // namespace

short ExtrudeFeature(EntData* profile, EntData* upTo, SolidClass* solid) {
  if (!profile || !solid) return 0;
  // With S1 at 1 both entity arguments are left unused beyond the null check: ExtrudeProfile reads
  // the profile and the target from the solid's own links.
  if (solid->data.S1 == 1) return ExtrudeProfile(solid, nullptr);
  if (SolidProfileFeaturesIsBodyEntity(profile)) return ExtrudeBodyFace(solid, profile, upTo);
  return ExtrudeCurveProfile(solid, profile);
}

short ExtrudeCurveProfile(SolidClass* solid, EntData* curve) {
  if (!solid || !curve) return 0;
  Pt3D normal;
  if (!ProfilePlaneNormal(curve, &normal)) return 0;
  // The flip comes before the face is made, so that the cover faces the same way as the sweep
  // vector.
  if (solid->data.S2 == 2) normal = normal.Negated();
  kern::BodyPtr made;
  const kern::Ref face = SolidProfileFeaturesProfileFace(curve, normal, made);
  if (face.IsNull()) return 0;
  const Pt3D vector = normal.WithLength(solid->data.params[0]);
  kern::BodyPtr body;
  const kern::Outcome swept = kern::ExtrudeFace(face, SolidProfileFeaturesK(vector), solid->data.params[1] * kDegToRad, body);
  if (!swept.ok()) {
    SolidProfileFeaturesReport(swept, solid);
    return 0;
  }
  return SolidProfileFeaturesBind(solid, std::move(body));
}

short ExtrudeBodyFace(SolidClass* solid, EntData* profile, EntData* upTo) {
  if (!solid || !profile) return 0;
  const kern::Ref own = OwnFace(profile);
  if (own.IsNull()) return 0;
  const SolidData& d = solid->data;
  // A face of a solid grows a copy of its solid; a sheet is swept in place.
  const bool grows = kern::IsClosed(*own.owner);
  // A copy is needed when the result is united with its source, and it is also taken for the run
  // up to a face. A sheet extruded by distance is read in place and copy stays null.
  kern::BodyPtr copy;
  if (grows || d.params[2] > 0) {
    copy = OwnFaceBody(profile);
    if (!copy) return 0;
  }
  Pt3D direction{d.params[4], d.params[5], d.params[6]};
  direction.WithLength(d.params[0]);
  const kern::Ref face = copy ? kern::Faces(*copy).front() : own;
  kern::BodyPtr body, target;
  kern::Outcome swept;
  // Above 0, params[2] is the id of the end face in the upTo body, stored as a double, and not a
  // length. The draft is then not used. A missing upTo entity gives a null target, which ends in
  // the same reported failure as a missing face.
  if (d.params[2] > 0) {
    target = TargetBody(upTo);
    const kern::Ref upToFace =
        target ? FindFaceById(target.get(), static_cast<int>(d.params[2]), false) : kern::Ref{};
    swept = upToFace.IsNull() ? kern::Fail(kern::err::BadArgument, "The face to extrude up to is gone.")
                              : kern::ExtrudeFaceUpTo(face, SolidProfileFeaturesK(direction), upToFace, body);
  } else {
    swept = kern::ExtrudeFace(face, SolidProfileFeaturesK(direction), d.params[1] * kDegToRad, body);
  }
  if (swept.ok() && grows) {
    // The unite leaves its result in copy, so copy takes the place of the swept body, which held
    // the grown part alone.
    swept = kern::Unite(*body, *copy);
    body = std::move(copy);
  }
  if (!swept.ok()) {
    SolidProfileFeaturesReport(swept, solid);
    return 0;
  }
  // A sheet swept by distance is bound as the kernel made it; a united body or one run up to a
  // face is first checked for being inside out.
  return d.params[2] > 0 || grows ? Give(solid, std::move(body)) : SolidProfileFeaturesBind(solid, std::move(body));
}

short ExtrudeProfile(SolidClass* solid, EntData* sheet) {
  if (!solid) return 0;
  EntData* linked = SolidProfileFeaturesLinked(solid, LINK_SOLID_EXTRUDE_VEC, 1);
  const SolidData& d = solid->data;
  const Pt3D facing{d.params[4], d.params[5], d.params[6]};
  // A sheet given by the caller, such as a face made from text, takes the place of the linked
  // profile.
  kern::BodyPtr profile = sheet ? TargetBody(sheet) : ProfileSheet(linked, facing);
  if (!profile) return 0;
  kern::RemoveIds(*profile);
  const bool symmetric = d.S2 == 4;
  // The symmetric case shares the distance between the two sides: params[0] of 10 gives 5 for
  // each.
  double distance = symmetric ? d.params[0] / 2 : d.params[0];
  const double draft = d.params[1] * kDegToRad;
  const Pt3D direction{d.params[4], d.params[5], d.params[6]};
  bool alongVector = true;
  const std::vector<kern::Ref> faces = kern::Faces(*profile);
  kern::Pt n;
  if (faces.size() == 1 && kern::PlanarFaceNormal(faces.front(), n).ok() && direction.Length() > 0) {
    const double along = Pt3DDot(P(n).Normalized(), direction.Normalized());
    // The distance is later measured along the face normal, so its sign is turned when the normal
    // points against the wanted direction. With normal (0, 0, -1), direction (0, 0, 1) and
    // distance 10, along is -1 and the distance becomes -10, which sweeps by (0, 0, 10). A normal
    // this close to the direction also clears alongVector.
    if (along < 0) distance = -distance;
    if (std::abs(along) > kAlongNormal) alongVector = false;
  }
  kern::BodyPtr body;
  kern::Outcome swept;
  // In this mode the second link is the body to stop at, and neither the distance nor the draft is
  // used.
  if (d.S2 == 3) {
    kern::BodyPtr target = TargetBody(SolidProfileFeaturesLinked(solid, LINK_SOLID_EXTRUDE_VEC, 2));
    if (!target) {
      ReportText(kSweepNoTargetBodyText, solid);
      return 0;
    }
    swept = SweepToBody(*profile, direction, *target, body);
  } else if (alongVector && d.S2 == 2) {
    // Reached when the direction leans away from the face normal, and also when the profile is not
    // a single planar face, because alongVector then keeps its starting value. Sweeping along the
    // normal would lose the lean.
    swept = faces.empty() ? kern::Fail(kern::err::BadArgument, "The profile has no face.")
                          : kern::ExtrudeFace(faces.front(), SolidProfileFeaturesK(std::abs(distance) * direction.Normalized()), draft,
                                              body);
  } else {
    swept = SolidProfileFeaturesSweepByDistance(*profile, distance, draft, body);
  }
  if (!swept.ok()) {
    SolidProfileFeaturesReport(swept, solid);
    return 0;
  }
  if (symmetric) {
    // The other half from the linked profile; without both halves the solid
    // keeps what it had.
    kern::BodyPtr second = ProfileSheet(linked, facing), other;
    // The second half starts from a fresh profile and goes the opposite way, so the halves meet at
    // the profile: with distance 5 the first covers 0 to 5 along the normal and the second 0 to
    // -5. The unite leaves the whole in body.
    kern::Outcome half = second ? SolidProfileFeaturesSweepByDistance(*second, -distance, draft, other)
                                : kern::Fail(kern::err::BadArgument);
    if (half.ok()) half = kern::Unite(*other, *body);
    if (!half.ok()) {
      ReportText(kSymmetricHalfText, solid);
      return 0;
    }
    kern::RemoveIds(*body);
  }
  return Give(solid, std::move(body));
}

short AcisRevolveProfile(EntData* profile, const Pt3D& axisDirection, const Pt3D& axisPoint, SolidClass* solid) {
  if (!profile || !solid) return 0;
  const SolidData& d = solid->data;
  const double draft = std::abs(d.params[1]);
  // Refuses a draft at 90 degrees plus any number of half turns, where the tangent has no finite
  // value. For 270, turns is 1 and 270 - 180 - 90 is 0, so it is refused; for 30 the difference is
  // 60 and the revolve goes on. No report is made.
  const double turns = std::trunc(draft / 180);
  if (std::abs(draft - 180 * turns - 90) < 0.0001) return 0;
  // Only a curve profile is covered facing its plane's normal.
  Pt3D normal;
  if (!SolidProfileFeaturesIsBodyEntity(profile)) ProfilePlaneNormal(profile, &normal);
  // Holds the covered face of a curve profile and must stay alive until RevolveFace has returned.
  kern::BodyPtr made;
  const kern::Ref face = SolidProfileFeaturesProfileFace(profile, normal, made);
  if (face.IsNull()) {
    SolidProfileFeaturesReport(kern::Fail(kern::err::BadArgument, "The profile gives no face to revolve."), solid);
    return 0;
  }
  kern::BodyPtr body;
  const kern::Outcome swept = kern::RevolveFace(face, SolidProfileFeaturesK(axisPoint), SolidProfileFeaturesK(axisDirection), d.params[0] * kDegToRad,
                                                d.params[1] * kDegToRad, body);
  if (!swept.ok()) {
    SolidProfileFeaturesReport(swept, solid);
    return 0;
  }
  return SolidProfileFeaturesBind(solid, std::move(body));
}

// Translates the solid's fields into sweep options, sweeps, and binds the body on success.
// Failures are returned and not reported, so the report is left to the caller.
kern::Outcome AcisSweepWithLaws(const kern::Body& profile, const kern::Body& path, SolidClass* solid,
                                EntData* target, bool makeSolid) {
  const SolidData& d = solid->data;
  kern::SweepOptions options;
  options.twistRadians = d.params[0] * kDegToRad;
  options.draftRadians = d.params[1] * kDegToRad;
  options.rigid = d.S1 == 2;
  options.solid = makeSolid;
  // Declared outside the branch because options.toBody points at this copy until the sweep is
  // done.
  kern::BodyPtr targetBody;
  // S2 chooses how far the sweep goes: 2 stops at the target body, 3 covers the part between the
  // first two defining points, and other values take the path without either limit.
  if (d.S2 == 2) {
    targetBody = TargetBody(target);
    if (!targetBody) return AcisFailure(LanguageText(kSweepNoTargetBodyText).c_str());
    options.toBody = targetBody.get();
  } else if (d.S2 == 3) {
    if (solid->GetNumDefPoints() < 2) return kern::Fail(kern::err::BadArgument, "The portion has no ends.");
    Pt3D from, to;
    solid->GetPts(&from, 0);
    solid->GetPts(&to, 1);
    options.portion = true;
    options.from = SolidProfileFeaturesK(from);
    options.to = SolidProfileFeaturesK(to);
  }
  kern::BodyPtr body;
  const kern::Outcome swept = kern::SweepAlongPath(profile, path, options, body);
  if (swept.ok()) Give(solid, std::move(body));
  return swept;
}

short AcisSweepAlongPath(EntData* profile, const std::vector<EntData*>& path, SolidClass* solid,
                         const Pt3D* reference, EntData* target) {
  if (!profile || !solid || path.empty()) return 0;
  // The path's curves joined; a later curve without a wire is left out.
  std::vector<kern::BodyPtr> pieces;
  for (std::size_t i = 0; i < path.size(); ++i) {
    // The first curve has to give a wire, because the sweep's start point and tangent come from
    // the beginning of the joined path; without it the sweep is given up silently.
    kern::BodyPtr piece = MakeEntityWireBody(path[i]);
    if (piece)
      pieces.push_back(std::move(piece));
    else if (i == 0)
      return 0;
  }
  std::vector<const kern::Body*> parts;
  for (const kern::BodyPtr& piece : pieces) parts.push_back(piece.get());
  kern::BodyPtr pathBody;
  if (!kern::JoinWires(parts, pathBody).ok()) return 0;
  Pt3D start, tangent;
  if (!PathStartFrame(pathBody.get(), &start, &tangent)) return 0;

  kern::BodyPtr profileBody;
  const bool sketch = profile->Header.IsType(EntKind::kSolid) && profile->Header.SubType == kSolidSubtypeSketchSolid;
  if (SolidProfileFeaturesIsBodyEntity(profile)) {
    profileBody = OwnFaceBody(profile);
  } else {
    // A curve profile stays a wire for now and is covered further down, after it has been moved,
    // so that the cover faces the path's tangent at its final place.
    profileBody = MakeEntityWireBody(profile);
  }
  if (!profileBody) return 0;
  const std::int16_t mode = solid->data.S1;
  // In modes 1 and 2, and for a sketch, the profile is swept from where it already lies. In other
  // modes it is first moved to the start of the path.
  if (mode != 1 && mode != 2 && !sketch) {
    Pt3D normal;
    // The normal comes from the plane of the entity itself or, for a body without one, from its
    // first face. When neither gives a plane, planar is false and PlaceProfileOnPath is told so.
    const bool planar = ProfilePlaneNormal(profile, &normal) ||
                        (SolidProfileFeaturesIsBodyEntity(profile) && [&] {
                          kern::Pt n;
                          const bool ok = kern::PlanarFaceNormal(kern::Faces(*profileBody).front(), n).ok();
                          normal = P(n);
                          return ok;
                        }());
    // Without an origin marker the centre of the profile's box serves as the reference point.
    const Pt3D r = reference ? *reference : BodyBoxCentre(*profileBody);
    if (!PlaceProfileOnPath(*profileBody, normal, planar, start, tangent, r)) return 0;
  }
  if (kern::Faces(*profileBody).empty()) {
    kern::BodyPtr face = CoverProfileWire(profileBody.get(), tangent);
    if (!face) return 0;
    profileBody = std::move(face);
  }
  const kern::Outcome swept = AcisSweepWithLaws(*profileBody, *pathBody, solid, target, true);
  if (!swept.ok()) {
    SolidProfileFeaturesReport(swept, solid);
    return 0;
  }
  return 1;
}

namespace {

bool IsText(const EntData* e) { return e->Header.IsType(EntKind::kText) != 0; }

short RebuildRevolve(SolidClass* solid) {
  EntData* profile = SolidProfileFeaturesLinked(solid, LINK_SOLID_LATHE_AXIS, 1);
  if (!profile) return 0;
  Pt3D point, direction;
  EntData* axis = SolidProfileFeaturesLinked(solid, LINK_SOLID_LATHE_AXIS, 2);
  kern::BodyPtr axisWire = axis ? MakeEntityWireBody(axis) : nullptr;
  if (axisWire) {
    // A linked axis gives its start point and the tangent there. If no axis is linked, or it
    // yields no wire, the first two defining points are used: (0, 0, 0) and (0, 0, 5) give the
    // direction (0, 0, 1).
    if (!PathStartFrame(axisWire.get(), &point, &direction)) return 0;
  } else {
    if (solid->GetNumDefPoints() < 2) return 0;
    Pt3D second;
    solid->GetPts(&point, 0);
    solid->GetPts(&second, 1);
    direction = (second - point).Normalized();
  }
  if (IsText(profile)) {
    solid->data.S1 = 1;
    return BuildFromTextProfile(solid, profile, [&](EntData* face) {
      return AcisRevolveProfile(face, direction, point, solid);
    });
  }
  return AcisRevolveProfile(profile, direction, point, solid);
}

// The path curves of a sweep source: a group stands for its members, a
// sketch solid for its visible sketch curves; another solid or kernel
// surface is the guide (the last one wins); anything else is a path curve.
void GatherPath(EntData* entity, std::vector<EntData*>& path, EntData*& guide) {
  const EntHeader& h = entity->Header;
  if (h.IsType(EntKind::kGroup)) {
    // Links are numbered from 1 and the first one missing ends the list.
    for (int n = 1;; ++n) {
      EntData* member = SolidProfileFeaturesLinked(entity, LINK_GROUP, n);
      if (!member) break;
      path.push_back(member);
    }
  } else if (h.IsType(EntKind::kSolid) && h.SubType == kSolidSubtypeSketchSolid) {
    const std::vector<EntData*> sketch = CollectSketchCurves(static_cast<SolidClass*>(entity));
    path.insert(path.end(), sketch.begin(), sketch.end());
  } else if (SolidProfileFeaturesIsBodyEntity(entity)) {
    // RebuildSweep passes its target variable as the guide, so this body becomes the one the sweep
    // stops at when S2 is 2.
    guide = entity;
  } else {
    path.push_back(entity);
  }
}

std::vector<Pt3D> DefiningPoints(SolidClass* solid) {
  // The count is held at 0 or above before the cast, since a negative one would turn into a huge
  // size.
  std::vector<Pt3D> points(static_cast<std::size_t>(std::max(0, solid->GetNumDefPoints())));
  for (std::size_t i = 0; i < points.size(); ++i) solid->GetPts(&points[i], static_cast<int>(i));
  return points;
}

short SweepWithEnds(SolidClass* solid, EntData* profile, const std::vector<EntData*>& path, EntData* target);

short RebuildSweep(SolidClass* solid) {
  EntData* profile = SolidProfileFeaturesLinked(solid, LINK_SOLID_SWEEP_PATH, 1);
  if (!profile) return 0;
  std::vector<EntData*> path;
  EntData* target = nullptr;
  // Link 1 is the profile, so the path starts at link 2.
  for (int n = 2;; ++n) {
    EntData* entity = SolidProfileFeaturesLinked(solid, LINK_SOLID_SWEEP_PATH, n);
    if (!entity) break;
    GatherPath(entity, path, target);
  }
  // The curves must be in order before the sweep, which takes its start from the first of them.
  OrderPathCurves(path);
  // The ends go back where they were when the sweep cannot be made.
  const std::vector<Pt3D> ends = DefiningPoints(solid);
  const short built = SweepWithEnds(solid, profile, path, target);
  // SweepWithEnds may already have moved the points along the path before the sweep failed, which
  // is why the copy was taken before the call.
  if (built <= 0) solid->AssignPoints(ends.data(), static_cast<int>(ends.size()));
  return built;
}

short SweepWithEnds(SolidClass* solid, EntData* profile, const std::vector<EntData*>& path, EntData* target) {
  // The portion's ends follow their path curves.
  if (solid->data.S2 == 3 && solid->GetNumDefPoints() == 2 && !PlaceSweepRangePoints(solid, SweepPathCurves(solid)))
    return 0;
  EntData* marker = SolidProfileFeaturesLinked(solid, LINK_ORIGIN_MARKER, 1);
  Pt3D reference;
  if (marker && marker->GetNumDefPoints() > 0) marker->GetPts(&reference, 0);
  // Null tells AcisSweepAlongPath to choose its own reference point.
  const Pt3D* origin = marker ? &reference : nullptr;
  if (IsText(profile))
    return BuildFromTextProfile(solid, profile, [&](EntData* face) {
      return AcisSweepAlongPath(face, path, solid, origin, target);
    });
  return AcisSweepAlongPath(profile, path, solid, origin, target);
}

short RebuildExtrude(SolidClass* solid) {
  EntData* profile = SolidProfileFeaturesLinked(solid, LINK_SOLID_EXTRUDE_VEC, 1);
  EntData* second = SolidProfileFeaturesLinked(solid, LINK_SOLID_EXTRUDE_VEC, 2);
  if (profile && IsText(profile))
    return BuildFromTextProfile(solid, profile, [&](EntData* face) {
      // A text face goes to ExtrudeProfile as its sheet when S1 is 1, else to ExtrudeBodyFace,
      // which takes the second link as the body holding the end face.
      return solid->data.S1 == 1 ? ExtrudeProfile(solid, face) : ExtrudeBodyFace(solid, face, second);
    });
  // A missing profile arrives here as null and makes ExtrudeFeature return 0.
  return ExtrudeFeature(profile, second, solid);
}

// The thin solid's profile: the curves linked to it, put end to end; a
// kernel surface stands for its sketch curves and a sketch solid for its
// profile curves, both in the order they come.
short RebuildThinSolid(SolidClass* solid) {
  std::vector<EntData*> curves;
  for (int n = 1;; ++n) {
    EntData* curve = SolidProfileFeaturesLinked(solid, LINK_SOLID_THIN, n);
    if (!curve) break;
    curves.push_back(curve);
  }
  if (curves.empty()) return 0;
  // The first link decides how the profile is read. When it is a sketch solid or a kernel surface,
  // its own curves replace the whole list and any further links are dropped.
  EntData* first = curves.front();
  const bool sketch = first->Header.IsType(EntKind::kSolid) && first->Header.SubType == kSolidSubtypeSketchSolid;
  if (sketch) {
    // The sketch's curves, not its plane, points or dimensions.
    curves = CollectSketchCurves(static_cast<SolidClass*>(first));
  } else if (first->Header.IsType(EntKind::kKernelSurface)) {
    curves.clear();
    for (int n = 1;; ++n) {
      EntData* curve = SolidProfileFeaturesLinked(first, LINK_SKETCH, n);
      if (!curve) break;
      curves.push_back(curve);
    }
  } else {
    // Loose curves may be linked in any order, so they alone are sorted.
    OrderPathCurves(curves, true);
  }
  return ThinWallFeature(curves, solid);
}



}  // namespace

short RebuildProfileOperation(SolidClass* solid) {
  // A null solid gets the same answer as an unknown subtype, not the 0 of a failed rebuild.
  if (!solid) return kSolidProfileFeaturesNotMine;
  switch (solid->Header.SubType) {
    case kRevolve: return RebuildRevolve(solid);
    case kSweep: return RebuildSweep(solid);
    case kExtrude: return RebuildExtrude(solid);
    case kThinWallSubtype: return RebuildThinSolid(solid);
    case kTwoRailSweep: return RebuildTwoRailSweep(solid);
    default: return kSolidProfileFeaturesNotMine;
  }
}
