/*
 * Moves radial and angular dimension records through the older format's stream and turns them into
 * dimension entities. A record goes through Init, Exchange and ToEntity in that order, and Free
 * releases its base part. Init matters even before a read, because older class versions carry
 * fewer fields and the rest keep their defaults. Both ToEntity methods refuse unusable points,
 * give the new dimension its points and frame, and finish in Placed, which styles it and hands it
 * over.
 */
#include "files/tarvexread/OldRadialAngularRecords.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "dimensions/AngularDimen.h"
#include "dimensions/RadialDimen.h"
#include "files/tarvexread/ExchangeFields.h"
#include "files/tarvexread/OldCurveRecords.h"
#include "files/tarvexread/OldFormatStream.h"
#include "math/Pt3DGeometry.h"

namespace tarvex {
namespace {

constexpr std::int16_t kRadialCode = 39;
constexpr std::int16_t kAngularCode = 42;
constexpr std::int8_t kOutside = 0x01, kDiameter = 0x02;
constexpr std::int8_t kNegativeAxis = 0x10;
constexpr int kOlderAngularPoints = 7;
constexpr int kAngularPoints = 8;
constexpr double kLegTolerance = 0.0001;

bool UsablePoints(const Pt3D* points, int count) {
  for (int i = 0; i < count; ++i)
    if (!IsUsablePoint(points[i])) return false;
  return true;
}

// The frame of the x direction and the normal; false when they are unusable
// or parallel (the dimension then keeps its default plane).
bool SetFrameOf(DimenClass& dimension, const Pt3D& x, const Pt3D& normal) {
  // The normal and x need not be perpendicular or of unit length. Parallel or zero vectors give a
  // cross product of length near 0, which is caught before the division in Normalized.
  if (!IsUsablePoint(x) || !IsUsablePoint(normal)) return false;
  const Pt3D y = Pt3DCross(normal, x);
  if (y.Length() <= 1e-9) return false;
  dimension.SetTextPlane(x.Normalized(), y.Normalized());
  return true;
}

// Takes the dimension once its points and plane are set. The style goes on before Regenerate, so
// the geometry is built with it, and release() ends the unique_ptr's ownership as the entity is
// handed on.
bool Placed(std::unique_ptr<DimenClass> dimension, const DimenRecord& base) {
  ApplyDimensionStyle(base, *dimension);
  dimension->Regenerate();
  return ApplyGraphicAttributes(dimension.release(), base.header);
}

// Where the two legs from a common start meet.
bool LegsMeet(const Pt3D& start, const Pt3D& first, const Pt3D& second, Pt3D* at) {
  // A leg shorter than the tolerance has no dependable direction, so the pair is refused before
  // any intersection is tried.
  if ((first - start).Length() <= kLegTolerance || (second - start).Length() <= kLegTolerance) return false;
  // The four points are two segments, start to first and start to second, so start has to appear
  // twice.
  const Pt3D legs[4] = {start, first, start, second};
  double params[2] = {};
  return Pt3DSegmentIntersect(legs, at, params, 0, 0) != 0;
}

}  // namespace

// The two bits are independent: flags 3 (outside and diameter) gives kDiameterOut, and flags 0
// gives kRadialIn. Other bits are ignored.
std::uint8_t RadialSubtypeOfFlags(int flags) {
  if (flags & kOutside) return (flags & kDiameter) ? RadialDimen::kDiameterOut : RadialDimen::kRadialOut;
  return (flags & kDiameter) ? RadialDimen::kDiameterIn : RadialDimen::kRadialIn;
}

// The inverse of RadialSubtypeOfFlags: kDiameterOut sets both bits and gives 3. A subtype that is
// none of the radial ones gives 0, the same as kRadialIn.
std::int8_t RadialFlagsOfSubtype(int subtype) {
  std::int8_t flags = 0;
  if (subtype == RadialDimen::kRadialOut || subtype == RadialDimen::kDiameterOut) flags |= kOutside;
  if (subtype == RadialDimen::kDiameterIn || subtype == RadialDimen::kDiameterOut) flags |= kDiameter;
  return flags;
}

void RadialDimRecord::Init(std::int16_t code, RadialDimRecord& record) {
  DimenRecord::Init(code, record.base);
  record.radialFlags = 0;
  record.p1 = record.p2 = record.p3 = Pt3D();
  record.radFloatA = record.radFloatB = 0;
  record.normal = Pt3D(0, 0, 1);
  record.direction = Pt3D(1, 0, 0);
}

bool RadialDimRecord::Exchange(RadialDimRecord& record, OldFormatStream& stream) {
  if (!DimenRecord::Exchange(record.base, stream)) return false;
  const std::uint16_t version = ClassVersion(stream, kRadialCode, 6);
  DimenRecord& b = record.base;
  Pt3D* points[] = {&record.p1, &record.p2, &record.p3};
  Pt3D* frame[] = {&record.normal, &record.direction};
  int result = 0;
  if (version == 0) {
    // Version 0 stored a fourth point and a second string that the record has no field for. The
    // null pointer and the local string take their places, so that the fields after them stay
    // aligned.
    Pt3D* withDropped[] = {&record.p1, &record.p2, &record.p3, nullptr};
    std::optional<std::string> dropped = std::string();
    result = ExchangeFields(stream, "4VffSS", withDropped, &record.radFloatA, &record.radFloatB, &b.text,
                            &dropped);
  } else if (version == 1) {
    result = ExchangeFields(stream, "3Vff", points, &record.radFloatA, &record.radFloatB);
  } else if (version == 2) {
    result = ExchangeFields(stream, "3Vffb", points, &record.radFloatA, &record.radFloatB, &record.radialFlags);
  } else {
    result = ExchangeFields(stream, "3Vffb2V", points, &record.radFloatA, &record.radFloatB, &record.radialFlags,
                            frame);
    // Versions 3 and up share the fields above, and version 3 ends there. Each later version adds
    // its own tail, skipped once an exchange has failed.
    if (result >= 0 && version == 4) result = ExchangeFields(stream, "b", &b.toleranceDecimals);
    if (result >= 0 && version == 5) result = ExchangeFields(stream, "bb", &b.toleranceDecimals, &b.zeroFlags);
    if (result >= 0 && version >= 6) {
      // Version 6 holds the decimals and zero flags twice. Writing puts the same values in both
      // places; reading lets the first pair go into these copies, so the later pair is what the
      // record keeps.
      std::int8_t zeroCopy = b.zeroFlags, decimalsCopy = b.toleranceDecimals;
      result = ExchangeFields(stream, "bbbbbbffbfSS", &decimalsCopy, &zeroCopy, &b.textMode, &b.dimByteA,
                              &b.zeroFlags, &b.dimByteB, &b.arrowLength, &b.arrowWidth, &b.toleranceDecimals,
                              &b.dimFloatA, &b.extraTextA, &b.extraTextB);
    }
  }
  // These versions carry no frame, so a read sets the XY plane. Writing must leave the caller's
  // frame alone.
  if (stream.Reading() && version <= 2) {
    record.normal = Pt3D(0, 0, 1);
    record.direction = Pt3D(1, 0, 0);
  }
  return result >= 0 && !stream.endOfData;
}

bool RadialDimRecord::ToEntity(RadialDimRecord& record) {
  const Pt3D points[3] = {record.p1, record.p2, record.p3};
  if (!UsablePoints(points, 3)) return false;
  auto dimension = std::make_unique<RadialDimen>();
  dimension->Header.SetSubType(RadialSubtypeOfFlags(record.radialFlags));
  dimension->AssignPoints(points, 3);
  // The result is ignored on purpose of the fallback: without a usable frame the dimension is
  // still made, in its default plane.
  SetFrameOf(*dimension, record.direction, record.normal);
  return Placed(std::move(dimension), record.base);
}

void RadialDimRecord::Free(RadialDimRecord& record) { DimenRecord::Free(record.base); }

void AngularDimRecord::Init(std::int16_t code, AngularDimRecord& record) {
  DimenRecord::Init(code, record.base);
  for (Pt3D& p : record.points) p = Pt3D();
  // Versions 0 and 1 store seven points, so this eighth one, the frame direction, keeps its
  // default after reading them.
  record.points[7] = Pt3D(1, 0, 0);
  record.angFloatA = 0.75f;
  record.angFloatB = 0.5f;
  record.angFloatC = record.angFloatD = -1.0f;
}

bool AngularDimRecord::Exchange(AngularDimRecord& record, OldFormatStream& stream) {
  if (!DimenRecord::Exchange(record.base, stream)) return false;
  const std::uint16_t version = ClassVersion(stream, kAngularCode, 3);
  DimenRecord& b = record.base;
  Pt3D* points[kAngularPoints];
  for (int i = 0; i < kAngularPoints; ++i) points[i] = &record.points[i];
  int result = 0;
  switch (version) {
    case 0: result = ExchangeFields(stream, "*V", kOlderAngularPoints, points); break;
    case 1: result = ExchangeFields(stream, "*Vf", kOlderAngularPoints, points, &record.angFloatA); break;
    case 2:
      result = ExchangeFields(stream, "*Vff", kAngularPoints, points, &record.angFloatA, &record.angFloatB);
      break;
    default:
      result = ExchangeFields(stream, "*Vffffbbbbffb", kAngularPoints, points, &record.angFloatA, &record.angFloatB,
                              &record.angFloatC, &record.angFloatD, &b.textMode, &b.dimByteA, &b.zeroFlags,
                              &b.dimByteB, &b.arrowLength, &b.arrowWidth, &b.toleranceDecimals);
      break;
  }
  // In these versions the sign of the axis's z also decides the flag bit: z = -1 sets it, z = 0 or
  // 1 clears it, whatever the base part held.
  if (stream.Reading() && version <= 1) {
    if (record.points[6].z < 0)
      b.dimFlags = static_cast<std::int8_t>(b.dimFlags | kNegativeAxis);
    else
      b.dimFlags = static_cast<std::int8_t>(b.dimFlags & ~kNegativeAxis);
  }
  return result >= 0 && !stream.endOfData;
}

bool AngularDimRecord::ToEntity(AngularDimRecord& record) {
  const Pt3D* a = record.points;
  if (!UsablePoints(a, kAngularPoints)) return false;
  const Pt3D& start = a[5];
  Pt3D first = a[1], second = a[2], vertex;
  // The first leg pair is preferred. The second is tried when the first is degenerate or does not
  // meet, and the record makes nothing when both fail.
  if (!LegsMeet(start, first, second, &vertex)) {
    first = a[3];
    second = a[4];
    if (!LegsMeet(start, first, second, &vertex)) return false;
  }
  const Pt3D& axis = a[6];
  // Swapping the legs picks the smaller angle: 270 degrees from first to second becomes 90. With a
  // zero axis there is no turning sense to measure, so the legs keep their order.
  if (axis.Length() > 0 && Pt3DAngleDegrees(first, vertex, second, axis) > 180) std::swap(first, second);
  auto dimension = std::make_unique<AngularDimen>();
  // Points 0 to 3 are the two legs as point pairs, each from the common start. The arc point fills
  // both remaining places.
  const Pt3D points[6] = {start, first, start, second, a[0], a[0]};
  dimension->AssignPoints(points, 6);
  SetFrameOf(*dimension, a[7], axis);
  return Placed(std::move(dimension), record.base);
}

void AngularDimRecord::Free(AngularDimRecord& record) { DimenRecord::Free(record.base); }

}  // namespace tarvex
