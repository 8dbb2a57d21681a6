/*
 * Builds the body of an extruded cut or boss by sweeping a profile face and combining it with a
 * copy of the base's body. The rebuild entries fetch base and profile from the feature's links and
 * pass them to AcisExtrudedCut or AcisExtrudedBoss. Both begin with Start, which has to run first
 * because it may change the direction mode in S1 that ExtrudeByDepth and ShiftProfileBack read
 * afterwards. The feature's own entity is replaced only in the last step, so an earlier exit
 * leaves that entity untouched.
 */
#include "cad_entities/solids/SolidExtrudedFeatures.h"

#include <cmath>
#include <vector>

#include "acis/EntityWires.h"
#include "acis/AcisBinding.h"
#include "acis/AcisCheck.h"
#include "acis/AcisHealing.h"
#include "acis/AcisMeasures.h"
#include "acis/AcisOperation.h"
#include "acis/AcisReport.h"
#include "acis/FaceEvaluation.h"
#include "acis/ProfileBodies.h"
#include "acis/TopologyIds.h"
#include "base/LanguageText.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "kernel/Booleans.h"
#include "kernel/Sweeps.h"
#include "kernel/Topology.h"
#include "kernel/Transform.h"
#include "math/MathUtil.h"

namespace {

// Slightly above zero, so a body that measures exactly 0 is turned as well as one with a negative
// volume.
constexpr double kInsideOutVolume = 1e-14;
constexpr std::int16_t kNormal = 1;
constexpr std::int16_t kNormalNegated = 2;
constexpr std::int16_t kNormalThenStored = 3;

kern::Pt SolidExtrudedFeaturesK(const Pt3D& p) { return kern::Pt{p.x, p.y, p.z}; }

// Callers also get here with an ok outcome but no body, so the outcome goes through AcisAsFailure
// before the report. An interruption ends without a report.
short Fail(const kern::Outcome& outcome, EntData* feature) {
  if (!AcisInterrupted(outcome)) AcisReportOutcome(AcisAsFailure(outcome), feature, nullptr);
  return 0;
}

EntData* LinkedParent(EntData* entity, std::uint8_t kind, int n) {
  EntData* out = nullptr;
  return entity && LINK_GetPLink(entity->Links, kind, n, &out) ? out : nullptr;
}

bool HasFaces(kern::Body* body) { return body && !body->IsEmpty() && !kern::Faces(*body).empty(); }

// The unit direction by the feature's mode; the modes that take the profile's
// normal store it and move on to their later mode. False when there is none.
bool ExtrusionDirection(SolidClass* feature, EntData* profile, Pt3D& direction) {
  SolidData& d = feature->data;
  const std::int16_t mode = d.S1;
  if (mode == kNormal || mode == kNormalNegated || mode == kNormalThenStored) {
    Pt3D normal;
    if (!ProfilePlaneNormal(profile, &normal)) return false;
    if (mode == kNormalNegated) normal = normal.Negated();
    d.params[4] = normal.x;
    d.params[5] = normal.y;
    d.params[6] = normal.z;
    // The mode is used up here, so the next rebuild takes the stored vector and no longer follows
    // the profile's plane. With mode 2 and a normal of (0, 0, 1), params[4..6] become (0, 0, -1)
    // and S1 becomes 0.
    d.S1 = mode == kNormalThenStored ? kExtrudeStoredSheet : 0;
  }
  direction = {d.params[4], d.params[5], d.params[6]};
  const double length = std::sqrt(Pt3DDot(direction, direction));
  // The negated comparison refuses a NaN length along with zero. The stored vector need not have
  // unit length: (0, 0, 2) comes out as (0, 0, 1).
  if (!(length > 0) || !std::isfinite(length)) return false;
  direction = (1 / length) * direction;
  return true;
}

// The face to extrude: in mode 4 the profile's own sheet when it has one,
// else the covered outline of the profile; moved back as the feature asks.
kern::BodyPtr ProfileFace(EntData* profile, SolidClass* feature, const Pt3D& direction, bool ownSheet) {
  kern::BodyPtr face;
  if (ownSheet) {
    if (!CopyAcisBody(profile, face) || !HasFaces(face.get())) return nullptr;
  } else {
    kern::BodyPtr wire = MakeEntityWireBody(profile);
    if (!wire) return nullptr;
    face = CoverProfileWire(wire.get(), direction);
    if (!HasFaces(face.get())) return nullptr;
  }
  // ShiftProfileBack tests the face reference and the mode itself, so an outline that replaces a
  // sheet in mode 4 gets the same shift as the sheet.
  ShiftProfileBack(face.get(), direction, feature);
  return face;
}

// The face swept along the vector; a refused sweep without a draft is tried
// once more keeping the profile rigid along a straight path.
kern::Outcome SweepFace(kern::Body& face, const kern::Pt& vector, double draft, kern::BodyPtr& out) {
  const std::vector<kern::Ref> faces = kern::Faces(face);
  if (faces.empty()) return AcisFailure();
  kern::Outcome outcome = kern::ExtrudeFace(faces.front(), vector, draft, out);
  // Only an undrafted sweep is retried, since the path sweep below is given no draft angle.
  if (outcome.ok() || draft != 0 || AcisInterrupted(outcome)) return outcome;
  const std::vector<kern::Ref> vertices = kern::Vertices(face);
  kern::Pt start;
  if (vertices.empty() || !kern::VertexPosition(vertices.front(), start).ok()) return outcome;
  const Pt3D from{start.x, start.y, start.z};
  // A single segment equal to the vector, starting at the face's first vertex: from (1, 2, 0) with
  // vector (0, 0, 5) it ends at (1, 2, 5).
  kern::BodyPtr path = MakePolylineWire({from, {from.x + vector.x, from.y + vector.y, from.z + vector.z}}, false);
  if (!path) return outcome;
  kern::SweepOptions options;
  options.rigid = true;
  kern::BodyPtr rigid;
  const kern::Outcome retried = kern::SweepAlongPath(face, *path, options, rigid);
  // When the retry fails too, the caller gets the first sweep's outcome to report.
  if (!retried.ok()) return outcome;
  out = std::move(rigid);
  return {};
}

// A body that measures inside out is turned the right way; the ids of a
// rebuild's extrusion are dropped so that the base's ids carry over.
void TidyExtrusion(kern::Body* extruded, SolidClass* feature) {
  double volume = 0;
  if (GetAcisBodyVolume(extruded, &volume) && volume < kInsideOutVolume) ReverseAcisBody(extruded);
  // The feature still holds its previous body at this point, so an existing entity marks a
  // rebuild. On a first build the extrusion keeps its ids.
  if (GetAcisEntity(feature)) RemoveTopologyIds(extruded);
}

struct ExtrudeStart {
  kern::BodyPtr blank;
  Pt3D direction;
  kern::Pt vector;
  double draft = 0;
};

// The common start; false (silently) when an input is missing.
bool Start(EntData* base, EntData* profile, SolidClass* feature, ExtrudeStart& s) {
  if (!base || !profile || !feature) return false;
  if (!CopyAcisBody(base, s.blank)) return false;
  if (!ExtrusionDirection(feature, profile, s.direction)) return false;
  const double depth = feature->data.params[0];
  // The depth is signed: with direction (0, 0, 1) a depth of -4 gives the vector (0, 0, -4).
  s.vector = SolidExtrudedFeaturesK(depth * s.direction);
  s.draft = feature->data.params[1] * kDegToRad;
  return true;
}

// The extrusion by depth: the own sheet first in mode 4, the covered outline
// when there is none or its sweep fails (fellBack). haveFace false when
// there is no face to extrude.
kern::Outcome ExtrudeByDepth(EntData* profile, SolidClass* feature, const ExtrudeStart& s, kern::BodyPtr& out,
                             bool& haveFace, bool& fellBack) {
  haveFace = false;
  // Assumed true in mode 4 and cleared only when the sheet's sweep succeeds or is interrupted.
  fellBack = feature->data.S1 == kExtrudeStoredSheet;
  kern::Outcome outcome = AcisFailure();
  if (feature->data.S1 == kExtrudeStoredSheet) {
    if (kern::BodyPtr sheet = ProfileFace(profile, feature, s.direction, true)) {
      haveFace = true;
      outcome = SweepFace(*sheet, s.vector, s.draft, out);
      if (outcome.ok() || AcisInterrupted(outcome)) {
        fellBack = false;
        return outcome;
      }
    }
  }
  kern::BodyPtr face = ProfileFace(profile, feature, s.direction, false);
  // If a sheet was found but its sweep failed, haveFace is already true and that failure is
  // returned for the report. With neither sheet nor outline it stays false and the caller ends
  // silently.
  if (!face) return outcome;
  haveFace = true;
  return SweepFace(*face, s.vector, s.draft, out);
}

}  // namespace

short ShiftProfileBack(kern::Body* profile, const Pt3D& direction, SolidClass* feature) {
  if (!profile || !feature || feature->data.auxId1 != 0 || feature->data.S1 != kExtrudeStoredSheet) return 1;
  const double length = std::sqrt(Pt3DDot(direction, direction));
  if (!(length > 0)) return 1;
  kern::Xform back;
  // Dividing by the length makes the shift equal the depth for a direction of any length: (0, 0,
  // 2) with depth 10 gives scale -5 and a shift of (0, 0, -10). The sweep by the same depth then
  // ends where the profile stood.
  const double scale = -feature->data.params[0] / length;
  back.t = {direction.x * scale, direction.y * scale, direction.z * scale};
  kern::Transform(*profile, back);
  return 1;
}

short AcisExtrudedCut(EntData* base, EntData* profile, SolidClass* feature) {
  AcisClearInterrupt();
  ExtrudeStart s;
  if (!Start(base, profile, feature, s)) return 0;
  kern::BodyPtr extruded;
  bool haveFace = false, fellBack = false;
  kern::Outcome outcome = ExtrudeByDepth(profile, feature, s, extruded, haveFace, fellBack);
  if (!haveFace) return 0;
  if (!outcome.ok() || !extruded) return Fail(outcome, feature);
  TidyExtrusion(extruded.get(), feature);
  // The extrusion is the tool and the copied base receives the result, which is why s.blank is
  // handed to the feature below.
  outcome = AcisRetryRelaxed([&] { return kern::Subtract(*extruded, *s.blank); });
  if (!outcome.ok()) return Fail(outcome, feature);
  ReplaceAcisEntity(feature, s.blank.release(), 0);
  return 1;
}

short AcisExtrudedBoss(EntData* base, EntData* profile, SolidClass* feature) {
  AcisClearInterrupt();
  ExtrudeStart s;
  if (!Start(base, profile, feature, s)) return 0;
  kern::BodyPtr extruded;
  kern::Outcome outcome;
  bool fellBack = false;
  const int upTo = feature->data.auxId1;
  // In this branch the depth plays no part, the outline is used even in mode 4, and nothing is
  // shifted back because auxId1 is not 0.
  if (upTo != 0 && upTo != -1) {
    kern::BodyPtr face = ProfileFace(profile, feature, s.direction, false);
    if (!face || kern::Edges(*face).empty()) return 0;
    const kern::Ref target = FindFaceById(s.blank.get(), upTo, false);
    if (target.IsNull()) return 0;
    outcome = kern::ExtrudeFaceUpTo(kern::Faces(*face).front(), SolidExtrudedFeaturesK(s.direction), s.draft, target, extruded);
  } else {
    bool haveFace = false;
    outcome = ExtrudeByDepth(profile, feature, s, extruded, haveFace, fellBack);
    if (!haveFace) return 0;
  }
  if (!outcome.ok() || !extruded) return Fail(outcome, feature);
  TidyExtrusion(extruded.get(), feature);
  outcome = AcisRetryRelaxed([&] { return kern::Unite(*extruded, *s.blank); });
  if (!outcome.ok()) return Fail(outcome, feature);
  // A united outline that stands in for a sheet may leave the body unsound.
  if (fellBack && CheckAcisEntitySimple(s.blank.get()) != 1) {
    kern::BodyPtr healed;
    // When healing fails, the united body is kept as it is and the feature still succeeds.
    if (HealSingleBody(s.blank.get(), healed)) s.blank = std::move(healed);
  }
  ReplaceAcisEntity(feature, s.blank.release(), 0);
  return 1;
}

short RebuildExtrudedCut(SolidClass* feature) {
  if (!feature) return 0;
  const double draft = feature->data.params[1];
  if (draft > 89.9999 && draft < 90.0001) return 0;
  return AcisExtrudedCut(LinkedParent(feature, LINK_SOLID_CUTOUT, 1), LinkedParent(feature, LINK_SOLID_CUTOUT, 2),
                         feature);
}

short RebuildExtrudedBoss(SolidClass* feature) {
  if (!feature) return 0;
  return AcisExtrudedBoss(LinkedParent(feature, LINK_SOLID_ADDON, 1), LinkedParent(feature, LINK_SOLID_ADDON, 2),
                          feature);
}

short RebuildExtrudedFeature(SolidClass* feature) {
  if (!feature) return 0;
  // Every subtype other than 218 is treated as a boss, so callers must pass extruded features
  // only.
  return feature->Header.SubType == ExtrudedSubtype::kCut ? RebuildExtrudedCut(feature) : RebuildExtrudedBoss(feature);
}
