#pragma once
// Feature patterns: one feature of a source solid, given by the faces it
// made, repeated at several places. The feature is reduced to the material it
// adds and the material it removes; copies of both are moved to each place
// and united with, or subtracted from, the source body without the feature.
//
// The fields of a pattern solid (subtypes 251 to 254) live in the saved
// generic fields: Points items 0 to 3 are point1 to point4, Options items 0
// to 3 are S1 to S4, Values items 0 to 4 are params[0] to params[4], the face
// to follow is L1 (when 1 or more) else S5 (when above 0).
//
// Every pattern works on copies: on any failure (a count below 1, a place
// that cannot be made, a stop by the user) the pattern solid keeps its old
// body and the result is 0; a failure is reported once, naming the solid, a
// stop is not reported.
#include <cstdint>
#include <set>
#include <vector>

#include "cad_entities/solids/SolidLinkKinds.h"
#include "kernel/Body.h"
#include "math/Xform3D.h"
#include "math/pt3d.h"

class EntData;
class SolidClass;
struct FeatureArrayParams;

namespace PatternSubtype {
constexpr std::uint8_t kInstance = 247;
constexpr std::uint8_t kInstanceMember = 248;
constexpr std::uint8_t kAxial = 251;
constexpr std::uint8_t kTwoAxis = 252;
constexpr std::uint8_t kRectangular = 253;
constexpr std::uint8_t kPolar = 254;
}  // namespace PatternSubtype

// Texts of the patterns' own messages.
inline constexpr std::uint32_t kPatternCountText = 8581;
inline constexpr std::uint32_t kPatternNoFacesText = 8582;
inline constexpr std::uint32_t kPatternDeltaText = 8583;
inline constexpr std::uint32_t kPatternPlaceText = 8584;
inline constexpr std::uint32_t kPatternTooManyText = 8585;
inline constexpr std::uint32_t kPatternInstanceBodyText = 8586;
inline constexpr std::uint32_t kCollinearPointsText = 5602;
inline constexpr std::uint32_t kPatternInstanceNameText = 5476;
// The most places one pattern makes.
inline constexpr long long kMaxPatternPlaces = 10000;

// The feature's faces (the pattern solid's records, any number) taken out of
// a copy of the body, the neighbouring faces grown over the gap. 1 with the
// reduced body, else 0 (the kernel's failure in `failure`).
short RemoveFeatureFacesInBody(const kern::Body& body, SolidClass* array, kern::BodyPtr& reduced,
                               kern::Outcome* failure = nullptr);

// The reduced body R, the added material A (source minus R) and the removed
// material S (R minus source). 1 when all three were made; 0 after one report
// naming the pattern solid (or silently when stopped by the user).
short FeatureDeltaBodies(SolidClass* array, EntData* source, kern::BodyPtr& reduced, kern::BodyPtr& added,
                         kern::BodyPtr& removed);

// The place (ring or row i, step j) of the axial and polar patterns, composed
// onto `xf` (the identity on entry). Angles in degrees. With fill, the count
// and step are those of ring i (see PolarRingCount).
struct PatternPlaceInput {
  Pt3D axis;
  Pt3D ringDirection;
  Pt3D centre;
  Pt3D reference;
  Pt3D rowDirection;
  bool rotate = false;
  bool fill = false;
  double startAngle = 0;
  double stepAngle = 0;
  double totalAngle = 0;
  double spacing = 0;
};
void PatternInstanceTransform(const PatternPlaceInput& in, int i, int j, Xform3D& xf);

// Places that fit on ring i of a filled polar pattern at one ring spacing
// apart along the arc, and the step angle between them.
struct RingCount {
  int count = 1;
  double step = 0;
};
RingCount PolarRingCount(int ring, double totalAngle);

// The places of each pattern kind in loop order (the first the identity for
// 251 to 254), read from the pattern solid's fields; the face to follow is
// looked up in the source's body. 0 with one report (counts below 1, too
// many places, collinear points of the two-axis pattern) and no places.
short PatternPlaces(SolidClass* array, EntData* source, std::vector<Xform3D>& places);

// The patterns. 1 when the pattern solid got its new body, else 0.
short AcisInstancePattern(EntData* source, SolidClass* array);
short AcisAxialPattern(EntData* source, SolidClass* array);
short AcisTwoAxisPattern(EntData* source, SolidClass* array);
short AcisRectangularPattern(EntData* source, SolidClass* array);
short AcisPolarPattern(EntData* source, SolidClass* array);

// Applies the placement of the instance to the body: that of the instance's
// own body, or for a member with kMarkerFramePoints defining points the map
// of the unit frame onto them. 0 when the instance has no body or the move
// fails.
inline constexpr int kMarkerFramePoints = 4;
short MoveBodyToInstance(kern::Body& body, EntData* instance);
// The persistent ids of the body's edges.
void CollectEdgeIds(std::set<int>& ids, kern::Body* body);

// The rebuild entry of subtypes 247 and 251 to 254: the source is the solid
// linked to the pattern with LINK_SOLID_FEATURE_ARRAY at end 1.
short RebuildFeaturePattern(SolidClass* array);

// Copies the fields a duplicate tool fills into the saved generic fields.
void StorePatternFields(const FeatureArrayParams& params, SolidClass* array);
