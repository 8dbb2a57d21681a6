// The feature parameter records of blends, chamfers, shells and tapers, and
// the classification of blend and chamfer solids into feature kinds.
#include <cmath>
#include <cstdint>

#include "cad_entities/solids/SolidClass.h"

namespace {

// Codes of the record's fields.
enum Code : int {
  // Code 1 serves blends, chamfers and the three- and four-number setters alike, so what it means
  // depends on the kind of feature that owns the record.
  kValue1 = 1,
  kValue2 = 2,
  kTaperValue = 3,
  kShellValue = 4,
  kInt1 = 5,
  kFace1 = 7,
  kFace2 = 8,
  kShellFlag = 10,
  kChain = 11,
  kTaperReference = 12,
  kValue3 = 13,
  kValue4 = 14,
  kFlag = 16,
};

// Properties packed into a kind. 0xd00001, for example, has bits 23, 22 and 20 set and bit 21
// clear.
constexpr std::int32_t kBit20 = 0x100000, kBit21 = 0x200000, kBit22 = 0x400000, kBit23 = 0x800000;
// Stands for "the solid's own kind". As -1 has every bit set, it must be replaced by
// GetFeatureKind's answer before a bit is tested.
constexpr std::int32_t kOwnKind = -1;
// params[2] of a constant blend counts as set from this size on.
constexpr double kLeastSetback = 1e-8;

// A null out skips the read, which lets the getters below be called for only some of their values.
void ReadInt(const SolidFeature& f, int code, std::int32_t* out) {
  if (out) f.GetParam(code, out, nullptr);
}
// GetParam delivers 32-bit integers, so the value passes through a local that starts at 0 and is
// then narrowed: 65537 would come out as 1.
void ReadShort(const SolidFeature& f, int code, std::int16_t* out) {
  if (!out) return;
  std::int32_t v = 0;
  f.GetParam(code, &v, nullptr);
  *out = static_cast<std::int16_t>(v);
}
void ReadDouble(const SolidFeature& f, int code, double* out) {
  if (out) f.GetParam(code, nullptr, out);
}

// The order of the tests decides: S1 of 4 wins whatever S2 holds, and S4 of 21 wins over
// params[2]. With S1, S2 and S4 all 0, params[2] of 0.5 gives 0x500002 and params[2] of 0 gives
// 0xd00001.
std::int32_t Kind235(const SolidData& d) {
  if (d.S1 == 4) return 0x100;
  if (d.S2 == 0 && d.S4 == 21) return 0x1000;
  // The sign is ignored, so -0.5 counts as set just as 0.5 does.
  if (d.S2 == 0 && std::fabs(d.params[2]) >= kLeastSetback) return 0x500002;
  if (d.S2 == 0) return 0xd00001;
  if (d.S2 == 1) return 0x400800;
  return 0;
}

// Selected by S1 alone; 0 means that the solid has no kind.
std::int32_t Kind236(std::int16_t s1) {
  switch (s1) {
    case 1: return 0x100008;
    case 2: return 0x100010;
    case 3: return 0x400200;
    case 6: return 0x400;
    case 10: return 0x100020;
    default: return 0;
  }
}

// Unlike subtype 236, this one is selected by S2.
std::int32_t Kind211(std::int16_t s2) {
  switch (s2) {
    case 0: return 0xf00001;
    case 20: return 0xf00002;
    case 21: return 0x300008;
    case 22: return 0x600800;
    case 51: return 0x601000;
    default: return 0;
  }
}

}  // namespace

// Integers travel in the third argument and doubles in the fourth, with the other left at zero.
// The first call stores the id as a field of its own record; the fillet code reads that field back
// as the edge id.
void SolidClass::SetBlendParams(std::int32_t featureId, std::int32_t face1, std::int32_t face2, double value,
                                std::int16_t chain) {
  SetFeatureParam(SolidFeature::kFeatureIdCode, featureId, featureId, 0.0);
  SetFeatureParam(kFace1, featureId, face1, 0.0);
  SetFeatureParam(kFace2, featureId, face2, 0.0);
  SetFeatureParam(kValue1, featureId, 0, value);
  SetFeatureParam(kChain, featureId, chain, 0.0);
}

// Answers 0 and leaves every output as it was when there is no record under the id, so callers
// must check the answer or preset their variables.
short SolidClass::GetBlendParams(std::int32_t featureId, std::int32_t* face1, std::int32_t* face2, double* value,
                                 std::int16_t* chain) {
  const SolidFeature* f = FindFeature(featureId);
  if (!f) return 0;
  ReadInt(*f, kFace1, face1);
  ReadInt(*f, kFace2, face2);
  ReadDouble(*f, kValue1, value);
  ReadShort(*f, kChain, chain);
  return 1;
}

void SolidClass::SetChamferParams(std::int32_t featureId, std::int32_t face1, std::int32_t face2, double value1,
                                  double value2, std::int16_t chain) {
  // A chamfer is a blend record with one more number: value1 lands under kValue1 and value2 under
  // kValue2. The fillet code reads code 2 as the end radius.
  SetBlendParams(featureId, face1, face2, value1, chain);
  SetFeatureParam(kValue2, featureId, 0, value2);
}

short SolidClass::GetChamferParams(std::int32_t featureId, std::int32_t* face1, std::int32_t* face2, double* value1,
                                   double* value2, std::int16_t* chain) {
  if (!GetBlendParams(featureId, face1, face2, value1, chain)) return 0;
  // The lookup can be dereferenced without a test because GetBlendParams has just found a record
  // under the same id.
  ReadDouble(*FindFeature(featureId), kValue2, value2);
  return 1;
}

// The four numbers are not stored under consecutive codes: c and d go to 13 and 14, since 3 and 4
// belong to tapers and shells.
void SolidClass::SetFeatureParams4(std::int32_t featureId, double a, double b, double c, double d) {
  SetFeatureParam(SolidFeature::kFeatureIdCode, featureId, featureId, 0.0);
  SetFeatureParam(kValue1, featureId, 0, a);
  SetFeatureParam(kValue2, featureId, 0, b);
  SetFeatureParam(kValue3, featureId, 0, c);
  SetFeatureParam(kValue4, featureId, 0, d);
}

short SolidClass::GetFeatureParams4(std::int32_t featureId, double* a, double* b, double* c, double* d) {
  const SolidFeature* f = FindFeature(featureId);
  if (!f) return 0;
  ReadDouble(*f, kValue1, a);
  ReadDouble(*f, kValue2, b);
  ReadDouble(*f, kValue3, c);
  ReadDouble(*f, kValue4, d);
  return 1;
}

// The integer has its own code, while a and b use the same two codes as a chamfer's values.
void SolidClass::SetFeatureParams3(std::int32_t featureId, std::int32_t n, double a, double b) {
  SetFeatureParam(SolidFeature::kFeatureIdCode, featureId, featureId, 0.0);
  SetFeatureParam(kInt1, featureId, n, 0.0);
  SetFeatureParam(kValue1, featureId, 0, a);
  SetFeatureParam(kValue2, featureId, 0, b);
}

short SolidClass::GetFeatureParams3(std::int32_t featureId, std::int32_t* n, double* a, double* b) {
  const SolidFeature* f = FindFeature(featureId);
  if (!f) return 0;
  ReadInt(*f, kInt1, n);
  ReadDouble(*f, kValue1, a);
  ReadDouble(*f, kValue2, b);
  return 1;
}

void SolidClass::SetFeatureFlag(std::int32_t featureId, std::int16_t flag) {
  SetFeatureParam(SolidFeature::kFeatureIdCode, featureId, featureId, 0.0);
  SetFeatureParam(kFlag, featureId, flag, 0.0);
}

// A stored 0 and a missing record give the same answer, so this cannot tell whether the record
// exists.
std::int16_t SolidClass::GetFeatureFlag(std::int32_t featureId) {
  std::int16_t flag = 0;
  if (const SolidFeature* f = FindFeature(featureId)) ReadShort(*f, kFlag, &flag);
  return flag;
}

void SolidClass::SetShellParams(std::int32_t featureId, double value, std::int16_t flag) {
  SetFeatureParam(SolidFeature::kFeatureIdCode, featureId, featureId, 0.0);
  SetFeatureParam(kShellValue, featureId, 0, value);
  SetFeatureParam(kShellFlag, featureId, flag, 0.0);
}

short SolidClass::GetShellParams(std::int32_t featureId, double* value, std::int16_t* flag) {
  const SolidFeature* f = FindFeature(featureId);
  if (!f) return 0;
  ReadDouble(*f, kShellValue, value);
  ReadShort(*f, kShellFlag, flag);
  return 1;
}

void SolidClass::SetTaperParams(std::int32_t featureId, std::int32_t reference, double value) {
  SetFeatureParam(SolidFeature::kFeatureIdCode, featureId, featureId, 0.0);
  // References of -1 and 0 both mean none and are not written; the call then leaves the record's
  // kTaperReference field as it is.
  if (reference != -1 && reference != 0) SetFeatureParam(kTaperReference, featureId, reference, 0.0);
  SetFeatureParam(kTaperValue, featureId, 0, value);
}

short SolidClass::GetTaperParams(std::int32_t featureId, std::int32_t* reference, double* value) {
  const SolidFeature* f = FindFeature(featureId);
  if (!f) return 0;
  ReadInt(*f, kTaperReference, reference);
  ReadDouble(*f, kTaperValue, value);
  return 1;
}

// The subtype picks the table and S1, S2, S4 or params[2] picks the entry. Subtype 211 with S2 of
// 21 gives 0x300008, which sets both a and b to 1; subtype 236 with S1 of 1 gives 0x100008, so a
// is 0 and b is 1.
std::int32_t SolidClass::GetFeatureKind(std::int16_t* a, std::int16_t* b) const {
  const SolidData& d = data;
  std::int32_t kind = 0;
  switch (Header.SubType) {
    case 235: kind = Kind235(d); break;
    case 236: kind = Kind236(d.S1); break;
    case 222: kind = 0x100004; break;
    case 221: kind = 0x100040; break;
    case 211: kind = Kind211(d.S2); break;
    case 175: kind = d.S2 == 0 ? 0xf00004 : d.S2 == 40 ? 0xe00400 : 0; break;
    case 176: kind = d.S2 == 0 ? 0xe00100 : d.S2 == 30 ? 0xe00200 : 0; break;
    default: break;
  }
  // Without a kind neither output is written, so a caller that ignores the answer must preset
  // both.
  if (kind != 0) {
    if (a) *a = (kind & kBit21) ? 1 : 0;
    if (b) *b = (kind & kBit20) ? 1 : 0;
  }
  return kind;
}

// An explicit kind of 0 is tested as it stands and answers 0; only -1 asks the solid.
std::int16_t SolidClass::FeatureKindBit20(std::int32_t kind) const {
  return ((kind == kOwnKind ? GetFeatureKind() : kind) & kBit20) ? 1 : 0;
}

std::int16_t SolidClass::FeatureKindBit21(std::int32_t kind) const {
  return ((kind == kOwnKind ? GetFeatureKind() : kind) & kBit21) ? 1 : 0;
}

std::int16_t SolidClass::FeatureKindBit22(std::int32_t kind) const {
  return ((kind == kOwnKind ? GetFeatureKind() : kind) & kBit22) ? 1 : 0;
}

// The pointer leads into the solid's own params, so writing through it changes the solid. Each
// kind with bit 23 that GetFeatureKind can answer has a case here; a new one needs a case too.
double* SolidClass::GetFeatureKindValuePtr(std::int32_t kind) {
  if (kind == kOwnKind) kind = GetFeatureKind();
  switch (kind) {
    case 0xd00001: return &data.params[1];
    case 0xe00100:
    case 0xe00200:
    case 0xe00400:
    case 0xf00001:
    case 0xf00002:
    case 0xf00004: return &data.params[5];
    default: return nullptr;
  }
}

bool SolidClass::HasFeatureKindValue(std::int32_t kind) {
  // Resolved before the mask, because -1 itself has bit 23 set and would pass the test for a solid
  // without a kind.
  if (kind == kOwnKind) kind = GetFeatureKind();
  return (kind & kBit23) != 0 && GetFeatureKindValuePtr(kind) != nullptr;
}

// Passing null only asks whether there is a value; the answer is still 1.
short SolidClass::GetFeatureKindValue(double* out) {
  const double* value = GetFeatureKindValuePtr(kOwnKind);
  if (!value) return 0;
  if (out) *out = *value;
  return 1;
}

// Stores the magnitude, so -2.5 is kept as 2.5. A solid whose kind has no value is left unchanged.
void SolidClass::SetFeatureKindValue(double x) {
  if (double* value = GetFeatureKindValuePtr(kOwnKind)) *value = std::fabs(x);
}
