/*
 * Repeats a feature of a source solid at many places and binds the result to the pattern solid.
 * The feature is first taken apart into a body without it, the material it adds and the material
 * it removes. Copies of the last two are then united with and subtracted from the first, place by
 * place. Four layouts compute their places as transforms from the stored fields, while the
 * instance pattern takes them from linked solids and records which edges each one brought in. The
 * pattern solid gets its new body only after the last place has succeeded.
 */
#include "cad_entities/solids/SolidPatterns.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisOperation.h"
#include "acis/AcisReport.h"
#include "acis/AcisTransforms.h"
#include "acis/FaceEvaluation.h"
#include "acis/TopologyIds.h"
#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/FeatureArrayParams.h"
#include "cad_entities/solids/SolidClass.h"
#include "kernel/Booleans.h"
#include "kernel/LocalFaces.h"
#include "kernel/Topology.h"
#include "kernel/Transform.h"
#include "math/XformBuilders.h"

namespace {

constexpr std::int16_t kSolidPatternsRenumber = 1;
// Applied to each component of two normals, which the callers normalize first.
constexpr double kSameNormal = 1e-6;
constexpr double kFullTurn = 359.99;
constexpr int kErrorStyle = 1;

kern::Outcome SolidPatternsFailure(std::uint32_t text) { return AcisFailure(LanguageText(text).c_str()); }

// One report for the failure, none when the user stopped the work.
short SolidPatternsFail(const kern::Outcome& outcome, EntData* solid) {
  // Returns 0 in both cases, so that callers can report and leave in one statement.
  if (!AcisInterrupted(outcome)) AcisReportOutcome(AcisAsFailure(outcome), solid, nullptr);
  return 0;
}

EntData* SolidPatternsLinkedParent(EntData* entity, std::uint8_t kind, int n) {
  EntData* out = nullptr;
  return entity && LINK_GetPLink(entity->Links, kind, n, &out) ? out : nullptr;
}

double SolidPatternsLength(const Pt3D& v) { return std::sqrt(Pt3DDot(v, v)); }

Pt3D SolidPatternsScaledTo(const Pt3D& v, double length) {
  const double n = SolidPatternsLength(v);
  // A zero vector has no direction and stays zero instead of causing a division by zero. Otherwise
  // only the direction of v counts: (0, 3, 4) scaled to 10 gives (0, 6, 8).
  return n == 0 ? Pt3D{} : (length / n) * v;
}

Xform3D SolidPatternsTranslation(const Pt3D& v) {
  Xform3D t;
  // Xform3D treats points as rows, so the offset sits in the fourth row. The kernel's own
  // transform is laid out the other way, as MoveBodyToInstance shows.
  t.m[3][0] = v.x;
  t.m[3][1] = v.y;
  t.m[3][2] = v.z;
  t.SetType(XformType::kTranslation);
  return t;
}

Xform3D SolidPatternsRotation(const Pt3D& pivot, const Pt3D& axis, double degrees) {
  Xform3D r;
  // Without an axis or an angle the untouched transform is returned, which moves nothing.
  if (SolidPatternsLength(axis) == 0 || degrees == 0) return r;
  Xform3DRotation(pivot, axis, degrees, &r);
  return r;
}

Pt3D MapPoint(const Xform3D& xf, const Pt3D& p) {
  Pt3D out;
  Xform3D::ApplyToPoint(&out, xf, p);
  return out;
}

Pt3D MapDirection(const Xform3D& xf, const Pt3D& v) {
  // Leaves out the fourth row, because a direction must turn with the frame but not shift with it;
  // MapPoint is the one for positions.
  return {v.x * xf.m[0][0] + v.y * xf.m[1][0] + v.z * xf.m[2][0],
          v.x * xf.m[0][1] + v.y * xf.m[1][1] + v.z * xf.m[2][1],
          v.x * xf.m[0][2] + v.y * xf.m[1][2] + v.z * xf.m[2][2]};
}

bool NormalsDiffer(const Pt3D& a, const Pt3D& b) {
  // The sign counts too: a normal and its opposite differ, so a face looking the other way makes
  // the layout turn.
  return std::fabs(a.x - b.x) >= kSameNormal || std::fabs(a.y - b.y) >= kSameNormal ||
         std::fabs(a.z - b.z) >= kSameNormal;
}

// The frame (x, y, z) onto the frame (x', y', z'), both about the origin.
Xform3D AlignFrames(const Pt3D& x, const Pt3D& y, const Pt3D& z, const Pt3D& x2, const Pt3D& y2, const Pt3D& z2) {
  const Pt3D from[3] = {x, y, z};
  const Pt3D to[3] = {x2, y2, z2};
  Xform3D map;
  Xform3DAlignFrames(Pt3D{}, from, Pt3D{}, to, &map);
  return map;
}

// A boolean can leave a body object with nothing in it, so the pointer alone does not show that
// there is material.
bool HasItems(kern::Body& body) { return !body.IsEmpty() && !kern::Faces(body).empty(); }

// The persistent id of the face a rectangular or polar pattern follows; 0
// for none.
int FollowedFaceId(const SolidClass* array) {
  // L1 takes precedence and S5 is looked at only when L1 names no face.
  if (array->data.L1 >= 1) return array->data.L1;
  if (array->data.S5 > 0) return array->data.S5;
  return 0;
}

bool FollowedFaceNormal(SolidClass* array, EntData* source, Pt3D& normal) {
  const int id = FollowedFaceId(array);
  if (id == 0) return false;
  Pt3D point;
  // Here params[3] and params[4] are the position on the face at which the normal is taken. The
  // axial layout reads params[3] as an angle instead, so the meaning of these slots depends on the
  // subtype.
  if (!EvaluateEntityFace(source, id, array->data.params[3], array->data.params[4], &point, &normal)) return false;
  normal = normal.Normalized();
  return SolidPatternsLength(normal) > 0;
}

// The counts come in as long long so that the product cannot overflow int: 100000 by 100000 is
// compared with the limit as ten thousand million.
bool CountsValid(long long a, long long b, SolidClass* array) {
  if (a < 1 || b < 1) {
    SolidPatternsFail(SolidPatternsFailure(kPatternCountText), array);
    return false;
  }
  if (a * b > kMaxPatternPlaces) {
    SolidPatternsFail(SolidPatternsFailure(kPatternTooManyText), array);
    return false;
  }
  return true;
}

void AxialPlaces(SolidClass* array, std::vector<Xform3D>& places) {
  const SolidData& d = array->data;
  PatternPlaceInput in;
  in.axis = d.point1;
  in.centre = d.point2;
  // The rows are stacked along the axis itself, so each row is the ring before it moved by the
  // spacing.
  in.rowDirection = d.point1;
  in.rotate = true;
  in.stepAngle = d.params[0];
  in.totalAngle = d.params[1];
  in.spacing = d.params[2];
  for (int r = 0; r < d.S2; ++r) {
    // With S4 at 1 every odd row is shifted by half a step: a step of 30 degrees starts the rows
    // at 0, 15, 0, 15. Otherwise the shift grows with the row: a params[3] of 10 starts them at 0,
    // 10, 20.
    in.startAngle = d.S4 == 1 ? (r % 2) * d.params[0] / 2 : r * d.params[3];
    for (int j = 0; j < d.S1; ++j) {
      Xform3D xf;
      PatternInstanceTransform(in, r, j, xf);
      places.push_back(xf);
    }
  }
}

bool TwoAxisPlaces(SolidClass* array, std::vector<Xform3D>& places) {
  const SolidData& d = array->data;
  const Pt3D& q = d.point2;
  const Pt3D& c = d.point3;
  const Pt3D& dPoint = d.point4;
  // The first axis is perpendicular to the plane through the three points, so points on one line
  // define none.
  const Pt3D first = Pt3DCross(dPoint - c, q - c);
  // The limit grows with the two lengths, since the cross product does: lengths of 100 and 50 give
  // 5e-9. The floor of 1.0 keeps it from shrinking towards zero for short vectors.
  if (SolidPatternsLength(first) < 1e-12 * std::max(1.0, SolidPatternsLength(dPoint - c) * SolidPatternsLength(q - c))) {
    RunMessageBoxDlg(LanguageText(kCollinearPointsText).c_str(), "Error", kErrorStyle);
    return false;
  }
  for (int l = 0; l < d.S1; ++l) {
    // S1 counts the steps about the first axis and S2 those about the second, so 3 and 4 give 12
    // places. The first, with both angles at 0, leaves the feature where it is.
    const Xform3D m1 = SolidPatternsRotation(c, first, l * d.params[0]);
    for (int k = 0; k < d.S2; ++k) places.push_back(Xform3D::Multiply(m1, SolidPatternsRotation(c, dPoint, k * d.params[1])));
  }
  return true;
}

void RectangularPlaces(SolidClass* array, EntData* source, std::vector<Xform3D>& places) {
  const SolidData& d = array->data;
  Pt3D d1 = d.point1, d2 = d.point2;
  const Pt3D n = Pt3DCross(d1, d2).Normalized();
  Pt3D faceNormal;
  // A pattern that follows a face keeps its stored directions while the face is still parallel to
  // their plane. Otherwise both are turned by the rotation that takes the old plane normal to the
  // face normal, which keeps the angle between them.
  if (FollowedFaceNormal(array, source, faceNormal) && NormalsDiffer(faceNormal, n)) {
    Pt3D a1, a2, b1, b2;
    Pt3DAxesFromDirection(n, &a1, &a2);
    Pt3DAxesFromDirection(faceNormal, &b1, &b2);
    const Xform3D turn = AlignFrames(a1, a2, n, b1, b2, faceNormal);
    d1 = MapDirection(turn, d1);
    d2 = MapDirection(turn, d2);
  }
  // Only the directions of d1 and d2 count, the distances come from params: with 20 and 30, column
  // 2 of row 1 lies 40 along d1 and 30 along d2. The first place is the zero offset.
  for (int k = 0; k < d.S2; ++k)
    for (int c = 0; c < d.S1; ++c) places.push_back(SolidPatternsTranslation(SolidPatternsScaledTo(d1, c * d.params[0]) + SolidPatternsScaledTo(d2, k * d.params[1])));
}

void PolarPlaces(SolidClass* array, EntData* source, std::vector<Xform3D>& places) {
  const SolidData& d = array->data;
  PatternPlaceInput in;
  in.axis = d.point1;
  in.ringDirection = d.point2;
  in.centre = d.point3;
  in.reference = d.point4;
  const Pt3D n = Pt3DCross(in.axis, in.ringDirection).Normalized();
  Pt3D faceNormal;
  if (FollowedFaceNormal(array, source, faceNormal) && NormalsDiffer(faceNormal, in.axis.Normalized())) {
    Pt3D b1, b2;
    Pt3DAxesFromDirection(faceNormal, &b1, &b2);
    // Centre, reference, axis and ring direction are all replaced together; changing only some of
    // them would mix two frames in one layout.
    const Xform3D turn = AlignFrames(in.ringDirection.Normalized(), n, in.axis.Normalized(), b1, b2, faceNormal);
    in.centre = MapPoint(turn, in.centre);
    in.reference = MapPoint(turn, in.reference);
    in.axis = faceNormal;
    in.ringDirection = b1;
  }
  // Has to follow the turn above, as it is derived from the centre and the reference that the turn
  // may have moved.
  in.rowDirection = in.reference - in.centre;
  in.rotate = d.S3 == 1;
  in.fill = d.S4 == 1;
  in.stepAngle = d.params[0];
  in.totalAngle = d.params[1];
  in.spacing = d.params[2];
  for (int i = 0; i < d.S2; ++i) {
    // In a filled pattern the outer rings hold more places than the inner ones; otherwise each
    // ring has S1 places.
    const int count = in.fill ? PolarRingCount(i, in.totalAngle).count : d.S1;
    for (int j = 0; j < count; ++j) {
      Xform3D xf;
      PatternInstanceTransform(in, i, j, xf);
      places.push_back(xf);
    }
  }
}

// Fresh copies of the delta bodies moved to one place and combined with the
// base. A stop between places ends it like a failure, without a report.
kern::Outcome CombineAtPlace(kern::Body& base, const kern::Body* added, const kern::Body* removed,
                             const kern::Xform* map, EntData* instance) {
  // Adds first and removes second, so that what the feature cuts away at this place is not filled
  // again by what it adds there.
  for (int pass = 0; pass < 2; ++pass) {
    const kern::Body* delta = pass == 0 ? added : removed;
    if (!delta) continue;
    kern::BodyPtr copy;
    // The delta is needed again at the next place, and the move below changes a body where it
    // stands, so each pass works on its own copy.
    kern::Outcome outcome = kern::Copy(*delta, copy);
    if (!outcome.ok()) return outcome;
    AssignEntityIds(copy.get(), kSolidPatternsRenumber);
    // An instance takes precedence over the map; with neither, the copy stays at the feature's
    // original position.
    if (instance) {
      if (!MoveBodyToInstance(*copy, instance)) return AcisFailure();
    } else if (map) {
      outcome = kern::Transform(*copy, *map);
      if (!outcome.ok()) return outcome;
    }
    // The tool comes first and the body that is changed second; swapping them would alter the copy
    // and leave the base as it was.
    outcome = AcisRetryRelaxed([&] { return pass == 0 ? kern::Unite(*copy, base) : kern::Subtract(*copy, base); });
    if (!outcome.ok()) return outcome;
  }
  return {};
}

// Owns the three bodies of a taken-apart feature. Added and Removed only lend pointers, which are
// valid as long as this object lives. The callers move reduced out and go on using the other two.
struct PatternDelta {
  kern::BodyPtr reduced, added, removed;
  // Null where the feature adds (or removes) nothing.
  const kern::Body* Added() const { return added && HasItems(*added) ? added.get() : nullptr; }
  const kern::Body* Removed() const { return removed && HasItems(*removed) ? removed.get() : nullptr; }
};

// The common frame of the patterns placed by transforms: every place must
// succeed for the pattern solid to get the new body.
short RunPlacedPattern(EntData* source, SolidClass* array, const std::vector<Xform3D>& places) {
  PatternDelta delta;
  if (!FeatureDeltaBodies(array, source, delta.reduced, delta.added, delta.removed)) return 0;
  // The base starts without the feature, so even the original position is filled only if it is
  // among the places.
  kern::BodyPtr base = std::move(delta.reduced);
  for (const Xform3D& place : places) {
    // Asked before each place, as a long pattern spends its time in these booleans. The unfinished
    // base is dropped and the pattern solid keeps its body.
    if (AcisInterruptHook()) return 0;
    const kern::Xform map = KernelXform(place);
    kern::Outcome outcome = CombineAtPlace(*base, delta.Added(), delta.Removed(), &map, nullptr);
    if (!outcome.ok()) {
      if (AcisInterrupted(outcome)) return 0;
      return SolidPatternsFail(SolidPatternsFailure(kPatternPlaceText), array);
    }
  }
  // Done once after the last place, before the body is bound, because later lookups by id work on
  // the bound body.
  RepairEntityIds(base.get());
  ReplaceAcisEntity(array, base.release(), 0);
  return 1;
}

short RunPattern(EntData* source, SolidClass* array) {
  if (!source || !array) return 0;
  AcisClearInterrupt();
  std::vector<Xform3D> places;
  // The places are worked out before any kernel work, so bad counts or points on one line are
  // reported without a boolean having run.
  if (!PatternPlaces(array, source, places)) return 0;
  return RunPlacedPattern(source, array, places);
}

std::string InstanceName(int position, int count) {
  std::string name = LanguageText(kPatternInstanceNameText) + " ";
  // A single instance gets the bare name; otherwise the position is added, such as 2 of 5.
  if (count > 1) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%d of %d", position, count);
    name += buffer;
  }
  return name;
}

}  // namespace

short RemoveFeatureFacesInBody(const kern::Body& body, SolidClass* array, kern::BodyPtr& reduced,
                               kern::Outcome* failure) {
  kern::BodyPtr copy;
  kern::Outcome outcome = kern::Copy(body, copy);
  std::vector<kern::Ref> faces;
  if (outcome.ok()) {
    // The pattern solid's own feature records name the faces that make up the feature. An id the
    // body no longer has is skipped, and only when none is found does the removal fail.
    for (const SolidFeature& record : array->data.features) {
      const kern::Ref face = FindFaceById(copy.get(), record.featureId, false);
      if (face.IsNull()) continue;
      bool known = false;
      // Several records may lead to the same face, which must go into the removal list only once.
      for (const kern::Ref& f : faces) known = known || f == face;
      if (!known) faces.push_back(face);
    }
    if (faces.empty()) outcome = SolidPatternsFailure(kPatternNoFacesText);
  }
  // Works on the copy, so the body passed in stays whole. Success needs both an ok outcome and a
  // body; anything else leaves reduced empty.
  if (outcome.ok()) outcome = kern::RemoveFaces(*copy, faces, reduced);
  if (outcome.ok() && reduced) return 1;
  reduced.reset();
  if (failure) {
    *failure = outcome.ok() ? AcisFailure() : outcome;
    // A culprit in the copy would outlive it: the report then names none.
    if (failure->culprit.owner == copy.get()) failure->culprit = {};
  }
  return 0;
}

short FeatureDeltaBodies(SolidClass* array, EntData* source, kern::BodyPtr& reduced, kern::BodyPtr& added,
                         kern::BodyPtr& removed) {
  // Emptied first, so that the caller finds no stale bodies after an early return.
  reduced.reset();
  added.reset();
  removed.reset();
  kern::Body* body = GetAcisEntity(source);
  if (!array || !body) return 0;
  kern::Outcome outcome;
  if (!RemoveFeatureFacesInBody(*body, array, reduced, &outcome)) return SolidPatternsFail(outcome, array);
  // A: the source less the reduced body; S: the reduced body less the source.
  kern::BodyPtr tool;
  outcome = kern::Copy(*body, added);
  if (outcome.ok()) outcome = kern::Copy(*reduced, tool);
  // Take a block of 1000 with a boss of 50 and a hole of 20, so the source measures 1030 and the
  // reduced body 1000. This step leaves the boss of 50 in added, and the reverse subtraction below
  // leaves the plug of 20 in removed.
  if (outcome.ok()) outcome = AcisRetryRelaxed([&] { return kern::Subtract(*tool, *added); });
  if (outcome.ok()) outcome = kern::Copy(*reduced, removed);
  if (outcome.ok()) outcome = kern::Copy(*body, tool);
  if (outcome.ok()) outcome = AcisRetryRelaxed([&] { return kern::Subtract(*tool, *removed); });
  if (outcome.ok()) return 1;
  // A half-finished set is of no use to the callers, so all three are dropped together.
  reduced.reset();
  added.reset();
  removed.reset();
  if (AcisInterrupted(outcome)) return 0;
  return SolidPatternsFail(SolidPatternsFailure(kPatternDeltaText), array);
}

RingCount PolarRingCount(int ring, double totalAngle) {
  // The angle is cut to whole degrees before the comparison: 360 counts as a full turn, while
  // 359.995 becomes 359 and does not.
  const bool full = std::fabs(std::trunc(totalAngle)) > kFullTurn;
  // Ring n has a radius of n spacings, so this is its arc length measured in spacings: neighbours
  // end up about one spacing apart. A full turn gives 6 places on ring 1 and 12 on ring 2.
  int k = static_cast<int>(std::trunc(2 * std::numbers::pi * totalAngle / 360 * ring));
  // An open arc has a place at both ends, one more than it has gaps. 180 degrees on ring 1 gives 3
  // gaps and 4 places with a step of 60.
  if (!full) ++k;
  // Ring 0 has no arc but still holds one place, the centre. Its step is set to 0, which also
  // avoids dividing by k - 1 = 0.
  k = std::max(k, 1);
  RingCount out;
  out.count = k;
  out.step = k == 1 ? 0 : full ? totalAngle / k : totalAngle / (k - 1);
  return out;
}

// Adds place j of row or ring i to whatever xf already holds, so callers pass a new transform for
// each place.
void PatternInstanceTransform(const PatternPlaceInput& in, int i, int j, Xform3D& xf) {
  double step = in.stepAngle;
  // In a filled pattern each ring has its own step, and the stored step angle is not used.
  if (in.fill) step = PolarRingCount(i, in.totalAngle).step;
  const double angle = j * step + in.startAngle;
  if (in.rotate) {
    Pt3D v;
    if (i >= 1) v = in.fill ? SolidPatternsScaledTo(in.ringDirection, i * in.spacing) : SolidPatternsScaledTo(in.rowDirection, i * in.spacing);
    // Filled rings are laid out around the centre while the feature stands at the reference point,
    // so it is first brought from there to the centre.
    if (in.fill) v = v + (in.centre - in.reference);
    const Xform3D rc = SolidPatternsRotation(in.centre, in.axis, angle);
    if (i != 0 || in.fill)
      xf = Xform3D::Multiply(xf, Xform3D::Multiply(SolidPatternsTranslation(v), rc));
    else if (angle != 0)
      xf = Xform3D::Multiply(xf, rc);
    return;
  }
  // The first place of an unfilled pattern is the feature itself and needs no move.
  if (i == 0 && j == 0 && !in.fill) return;
  const Pt3D pivot = in.fill ? in.reference : in.centre;
  // Rings run outwards from the pivot through the reference point; with the
  // two at one place (always so when filling) along the ring direction.
  Pt3D outwards = in.reference - pivot;
  if (SolidPatternsLength(outwards) < 0.0001) outwards = in.ringDirection;
  const Xform3D x = Xform3D::Multiply(SolidPatternsTranslation(SolidPatternsScaledTo(outwards, i * in.spacing)), SolidPatternsRotation(pivot, in.axis, angle));
  // Without rotation only the path of the reference point is used, so the copies keep the
  // orientation of the original. If a quarter turn about the origin takes the point (10, 0) to (0,
  // 10), the feature is shifted by (-10, 10) and not turned.
  Pt3D move = MapPoint(x, in.reference) - in.reference;
  if (in.fill) move = move + (in.centre - in.reference);
  xf = Xform3D::Multiply(xf, SolidPatternsTranslation(move));
}

// Fills places for the four computed layouts and returns 1, or returns 0 after a failed check. The
// instance subtype ends in the default branch, since its places come from linked solids.
short PatternPlaces(SolidClass* array, EntData* source, std::vector<Xform3D>& places) {
  places.clear();
  if (!array) return 0;
  const SolidData& d = array->data;
  switch (array->Header.SubType) {
    case PatternSubtype::kAxial:
      if (!CountsValid(d.S1, d.S2, array)) return 0;
      AxialPlaces(array, places);
      return 1;
    case PatternSubtype::kTwoAxis:
      if (!CountsValid(d.S1, d.S2, array)) return 0;
      return TwoAxisPlaces(array, places) ? 1 : 0;
    case PatternSubtype::kRectangular:
      if (!CountsValid(d.S1, d.S2, array)) return 0;
      RectangularPlaces(array, source, places);
      return 1;
    case PatternSubtype::kPolar: {
      if (d.S4 == 1) {
        // A filled pattern takes its counts per ring from the ring's arc.
        long long total = 0;
        // Stops once the limit is passed, so a huge ring count does not keep the loop running.
        // Three rings over a full turn give 1 + 6 + 12 = 19.
        for (int i = 0; i < d.S2 && total <= kMaxPatternPlaces; ++i) total += PolarRingCount(i, d.params[1]).count;
        // The ring count is checked by itself first, and only then the total of places.
        if (!CountsValid(1, d.S2, array) || !CountsValid(total, 1, array)) return 0;
      } else if (!CountsValid(d.S1, d.S2, array)) {
        return 0;
      }
      PolarPlaces(array, source, places);
      return 1;
    }
    default:
      return 0;
  }
}

// All four entries run the same code: the layout follows from the array's subtype, not from the
// function that was called.
short AcisAxialPattern(EntData* source, SolidClass* array) { return RunPattern(source, array); }
short AcisTwoAxisPattern(EntData* source, SolidClass* array) { return RunPattern(source, array); }
short AcisRectangularPattern(EntData* source, SolidClass* array) { return RunPattern(source, array); }
short AcisPolarPattern(EntData* source, SolidClass* array) { return RunPattern(source, array); }

short MoveBodyToInstance(kern::Body& body, EntData* instance) {
  kern::Body* own = GetAcisEntity(instance);
  if (!own) return 0;
  // The default is the placement kept on the instance's own body; the marker points below replace
  // it completely when they are present.
  kern::Xform placement = kern::TransformOf(*own);
  // A marker of the transform tools carries its placement in four points (an
  // origin and the tips of its three unit axes): a mirror or a scale folds
  // into the body's geometry and leaves no placement on the body.
  if (instance->Header.SubType == PatternSubtype::kInstanceMember && instance->Pts &&
      instance->NumDefPts == kMarkerFramePoints) {
    const Pt3D* p = instance->Pts;
    for (int j = 0; j < 3; ++j) {
      const Pt3D axis = p[j + 1] - p[0];
      // The axes go into the columns here, whereas Xform3D keeps them in rows. A marker mirrored
      // in x, with its first tip at (-1, 0, 0) from the origin, gives the first column (-1, 0, 0).
      placement.m[0][static_cast<std::size_t>(j)] = axis.x;
      placement.m[1][static_cast<std::size_t>(j)] = axis.y;
      placement.m[2][static_cast<std::size_t>(j)] = axis.z;
    }
    placement.t = kern::Pt{p[0].x, p[0].y, p[0].z};
  }
  return kern::Transform(body, placement).ok() ? 1 : 0;
}

void CollectEdgeIds(std::set<int>& ids, kern::Body* body) {
  if (!body) return;
  std::vector<int> found;
  CollectTopologyIds(body, kIdEdges, found);
  // An id of -1 is left out, or edges without an id would look like one shared edge in the
  // comparison of two sets.
  for (int id : found)
    if (id != -1) ids.insert(id);
}

short AcisInstancePattern(EntData* source, SolidClass* array) {
  if (!source || !array) return 0;
  AcisClearInterrupt();
  std::vector<EntData*> instances;
  for (int n = 1;; ++n) {
    EntData* instance = SolidPatternsLinkedParent(array, LINK_SOLID_FEATURE_INSTANCE, n);
    if (!instance) break;
    instances.push_back(instance);
  }
  if (instances.empty()) return SolidPatternsFail(SolidPatternsFailure(kPatternCountText), array);
  if (static_cast<long long>(instances.size()) > kMaxPatternPlaces) return SolidPatternsFail(SolidPatternsFailure(kPatternTooManyText), array);
  PatternDelta delta;
  if (!FeatureDeltaBodies(array, source, delta.reduced, delta.added, delta.removed)) return 0;
  kern::BodyPtr base = std::move(delta.reduced);
  const int count = static_cast<int>(instances.size());
  for (int p = 1; p <= count; ++p) {
    // Runs through the links backwards: with three instances, position 1 is the one linked last
    // and position 3 the one linked first.
    auto* instance = dynamic_cast<SolidClass*>(instances[static_cast<std::size_t>(count - p)]);
    // A skipped instance still uses up its position, so the names of the others do not move up.
    if (!instance || instance->data.rebuildState != 0) continue;
    if (AcisInterruptHook()) return 0;
    if (!GetAcisEntity(instance)) return SolidPatternsFail(SolidPatternsFailure(kPatternInstanceBodyText), array);
    // Must come before CombineAtPlace: MoveBodyToInstance reads the marker points only from solids
    // of this subtype.
    instance->Header.SetSubType(PatternSubtype::kInstanceMember);
    instance->SetName(InstanceName(p, count).c_str());
    std::set<int> before, after;
    // The edge ids before and after the combination are compared to find the edges that this
    // instance brought into the body.
    CollectEdgeIds(before, base.get());
    kern::Outcome outcome = CombineAtPlace(*base, delta.Added(), delta.Removed(), nullptr, instance);
    if (!outcome.ok()) {
      if (AcisInterrupted(outcome)) return 0;
      return SolidPatternsFail(SolidPatternsFailure(kPatternPlaceText), array);
    }
    // Repaired inside the loop here, because the ids are read straight afterwards and recorded on
    // the instance.
    RepairEntityIds(base.get());
    CollectEdgeIds(after, base.get());
    // Old records are cleared first, so that repeated rebuilds do not pile them up. With 1, 2, 3
    // before and 1, 2, 3, 8, 9 after, the instance gets records for 8 and 9.
    instance->data.features.clear();
    for (int id : after)
      if (!before.contains(id)) instance->SetFeatureParam(9, id, id, 0);
  }
  ReplaceAcisEntity(array, base.release(), 0);
  return 1;
}

short RebuildFeaturePattern(SolidClass* array) {
  if (!array) return 0;
  // The solid carrying the feature is at end 1 of the array link. Without it the rebuild fails
  // here without a message.
  EntData* source = SolidPatternsLinkedParent(array, LINK_SOLID_FEATURE_ARRAY, 1);
  if (!source) return 0;
  switch (array->Header.SubType) {
    case PatternSubtype::kInstance:
      return AcisInstancePattern(source, array);
    case PatternSubtype::kAxial:
      return AcisAxialPattern(source, array);
    case PatternSubtype::kTwoAxis:
      return AcisTwoAxisPattern(source, array);
    case PatternSubtype::kRectangular:
      return AcisRectangularPattern(source, array);
    case PatternSubtype::kPolar:
      return AcisPolarPattern(source, array);
    default:
      return 0;
  }
}

void StorePatternFields(const FeatureArrayParams& params, SolidClass* array) {
  if (!array) return;
  SolidData& d = array->data;
  // These slots are what the layout functions read back, each subtype in its own sense: S4 means
  // filled rings for a polar pattern and staggered rows for an axial one. A change of order here
  // has to be followed there.
  d.S1 = params.ArrayCount1;
  d.S2 = params.ArrayCount2;
  d.S3 = params.ArrayFlag1;
  d.S4 = params.ArrayFlag2;
  d.params[0] = params.ArrayValue1;
  d.params[1] = params.ArrayValue2;
  d.params[2] = params.ArrayValue3;
  d.params[3] = params.ArrayValue4;
  d.params[4] = params.ArrayValue5;
  d.point1 = params.ArrayVector1;
  d.point2 = params.ArrayVector2;
  d.point3 = params.ArrayPoint1;
  d.point4 = params.ArrayPoint2;
  // References below 1 are stored as 0, which FollowedFaceId does not take as a face.
  d.L1 = params.ArrayFaceRef >= 1 ? params.ArrayFaceRef : 0;
}
