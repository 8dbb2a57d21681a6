#pragma once
// One record of a feature list: the parameters of one element a feature acts
// on (an edge or face, keyed by its persistent id in featureId). A parameter
// is addressed by a code from 1 to 16; several codes share a field.
#include <cstdint>

struct SolidFeature {
  double value1 = 0, value2 = 0, value3 = 0, value4 = 0, value5 = 0;
  std::int32_t featureId = -1;
  std::int32_t int1 = -1, int2 = -1, int3 = -1, int4 = -1;  // int3 and int4: the ids of an edge's two faces
  std::int16_t short1 = 0, short2 = 0;

  static constexpr int kFirstCode = 1;
  static constexpr int kLastCode = 16;
  // The code that stores the record's key.
  static constexpr int kFeatureIdCode = 9;

  bool operator==(const SolidFeature&) const = default;

  // Doubles 0.0, ints -1, shorts 0.
  void Init() { *this = SolidFeature{}; }
  // Double codes store the double, int codes the int, short codes the low 16
  // bits of the int; codes outside 1 to 16 change nothing.
  void SetParam(int code, std::int32_t intValue, double doubleValue);
  // Double codes write the double, int codes the int, short codes the
  // sign-extended short to the int; codes outside 1 to 16 write nothing.
  // Either output may be null.
  void GetParam(int code, std::int32_t* intValue, double* doubleValue) const;
};
