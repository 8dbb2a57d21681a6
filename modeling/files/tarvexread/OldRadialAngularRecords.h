#pragma once
// The radial and angular dimension records of the older format: "rdimen",
// "raddimen" and "diadimen" (39 to 41, all read into one record built with
// code 39) become radius or diameter dimensions, "adimen" (42) angular
// ones. Both start with the base "dimen" part (OldDimensionRecords.h).
#include <cstdint>

#include "files/tarvexread/OldDimensionRecords.h"
#include "math/pt3d.h"

namespace tarvex {

struct OldFormatStream;

struct RadialDimRecord {
  DimenRecord base;
  // Bit 0 the leader outside, bit 1 a diameter.
  std::int8_t radialFlags = 0;
  // The centre, the arrow point on the curve and the leader end.
  Pt3D p1, p2, p3;
  float radFloatA = 0, radFloatB = 0;
  Pt3D normal{0, 0, 1}, direction{1, 0, 0};

  static void Init(std::int16_t code, RadialDimRecord& record);
  // The base, then the radial fields by the class version of "rdimen".
  static bool Exchange(RadialDimRecord& record, OldFormatStream& stream);
  // A radius or diameter dimension placed in the record's frame.
  static bool ToEntity(RadialDimRecord& record);
  static void Free(RadialDimRecord& record);
};

struct AngularDimRecord {
  DimenRecord base;
  // a6 the legs' common start, a2 and a3 (or a4 and a5) their far ends, a7
  // the axis the angle turns about, a8 the frame direction, a1 the arc
  // point.
  Pt3D points[8];
  float angFloatA = 0.75f, angFloatB = 0.5f, angFloatC = -1.0f, angFloatD = -1.0f;

  static void Init(std::int16_t code, AngularDimRecord& record);
  static bool Exchange(AngularDimRecord& record, OldFormatStream& stream);
  // An angular dimension of the smaller angle between the legs; false when
  // neither leg pair meets.
  static bool ToEntity(AngularDimRecord& record);
  static void Free(AngularDimRecord& record);
};

// The subtype of the record's flags, and the flags of a subtype.
std::uint8_t RadialSubtypeOfFlags(int flags);
std::int8_t RadialFlagsOfSubtype(int subtype);

}  // namespace tarvex
