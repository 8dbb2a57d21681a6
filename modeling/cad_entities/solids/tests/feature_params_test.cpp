// The feature records of blends, chamfers, shells and tapers through their
// accessor pairs, and the feature kinds of blend and chamfer solids.
#include <gtest/gtest.h>

#include <cstdint>

#include "cad_entities/solids/SolidClass.h"

namespace {

// Each setter is given an id of its own, so the seven calls must leave seven records. Reading
// starts only after all are written, which also shows that no setter disturbs another's record.
TEST(FeatureParams, EachPairReadsBackWhatItWroteAndMissingIdsWriteNothing) {
  SolidClass s;
  s.SetBlendParams(11, 3, 4, 0.25, 1);
  s.SetChamferParams(12, 5, 6, 0.5, 0.75, 0);
  s.SetFeatureParams4(13, 1, 2, 3, 4);
  s.SetFeatureParams3(14, 9, 0.1, 0.2);
  s.SetShellParams(15, 0.3, 2);
  s.SetTaperParams(16, 44, 7.5);
  s.SetFeatureFlag(17, 5);

  std::int32_t f1 = 0, f2 = 0, n = 0;
  double a = 0, b = 0, c = 0, d = 0;
  std::int16_t flag = 0;
  ASSERT_EQ(s.GetBlendParams(11, &f1, &f2, &a, &flag), 1);
  EXPECT_EQ(f1, 3);
  EXPECT_EQ(f2, 4);
  EXPECT_EQ(a, 0.25);
  EXPECT_EQ(flag, 1);
  ASSERT_EQ(s.GetChamferParams(12, &f1, &f2, &a, &b, &flag), 1);
  EXPECT_EQ(f1, 5);
  EXPECT_EQ(a, 0.5);
  EXPECT_EQ(b, 0.75);
  EXPECT_EQ(flag, 0);
  ASSERT_EQ(s.GetFeatureParams4(13, &a, &b, &c, &d), 1);
  // The sum of 1, 2, 3 and 4 covers all outputs at once; the check of c catches some orders in
  // which they could be swapped.
  EXPECT_EQ(a + b + c + d, 10);
  EXPECT_EQ(c, 3);
  ASSERT_EQ(s.GetFeatureParams3(14, &n, &a, &b), 1);
  EXPECT_EQ(n, 9);
  EXPECT_EQ(b, 0.2);
  ASSERT_EQ(s.GetShellParams(15, &a, &flag), 1);
  EXPECT_EQ(a, 0.3);
  EXPECT_EQ(flag, 2);
  ASSERT_EQ(s.GetTaperParams(16, &n, &a), 1);
  EXPECT_EQ(n, 44);
  EXPECT_EQ(a, 7.5);
  EXPECT_EQ(s.GetFeatureFlag(17), 5);
  EXPECT_EQ(s.data.features.size(), 7u) << "one record per feature id";

  // No record: 0, the outputs as the caller set them.
  f1 = -7, a = -7, flag = -7;
  // The outputs hold -7, a value no setter above stored, so an untouched output can be told from
  // one that was written.
  EXPECT_EQ(s.GetBlendParams(99, &f1, &f2, &a, &flag), 0);
  EXPECT_EQ(s.GetChamferParams(99, &f1, &f2, &a, &b, &flag), 0);
  EXPECT_EQ(s.GetFeatureParams4(99, &a, &b, &c, &d), 0);
  EXPECT_EQ(s.GetFeatureParams3(99, &n, &a, &b), 0);
  EXPECT_EQ(s.GetShellParams(99, &a, &flag), 0);
  EXPECT_EQ(s.GetTaperParams(99, &f1, &a), 0);
  // This getter returns the flag itself, so a missing record and a stored flag of 0 look the same
  // to the caller.
  EXPECT_EQ(s.GetFeatureFlag(99), 0);
  EXPECT_EQ(f1, -7);
  EXPECT_EQ(a, -7);
  EXPECT_EQ(flag, -7);
  // Looking up an unknown id must not create a record for it.
  EXPECT_EQ(s.data.features.size(), 7u);

  // Setting the same edge again updates its one record.
  s.SetBlendParams(11, 3, 4, 0.5, 0);
  EXPECT_EQ(s.data.features.size(), 7u);
  // Outputs the caller does not need may be null.
  ASSERT_EQ(s.GetBlendParams(11, nullptr, nullptr, &a, nullptr), 1);
  EXPECT_EQ(a, 0.5);
}

// Both 0 and -1 mean no reference. A new record then gets -1, while an existing one keeps what it
// had: 7 followed by 0 stays 7, but 7 followed by 9 becomes 9. The value is replaced in every
// case, here from 2 to 3.
TEST(FeatureParams, ATaperKeepsItsReferenceForTheIdsThatMeanNone) {
  struct Case {
    std::int32_t before;  // 0: a new record
    std::int32_t given, kept;
  } const cases[] = {{0, 0, -1}, {0, -1, -1}, {0, 8, 8}, {7, 0, 7}, {7, -1, 7}, {7, 9, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " " << c.given);
    SolidClass s;
    if (c.before) s.SetTaperParams(1, c.before, 2.0);
    s.SetTaperParams(1, c.given, 3.0);
    std::int32_t ref = 0;
    double value = 0;
    ASSERT_EQ(s.GetTaperParams(1, &ref, &value), 1);
    EXPECT_EQ(ref, c.kept);
    EXPECT_EQ(value, 3.0);
  }
}

// One solid's subtype and options with the kind they must give. The bit columns repeat bits 20 to
// 22 of the kind, and bit 23 is set in just the rows that have a value slot: 0xd00001 has bits 20,
// 22 and 23 and its value in params[1].
struct KindCase {
  std::uint8_t subtype;
  std::int16_t s1, s2, s4;
  double p2;
  std::int32_t kind;
  std::int16_t bit20, bit21, bit22;
  int valueSlot;  // params index of the further value, -1 none
};

const KindCase kKinds[] = {
    {235, 4, 1, 21, 0.5, 0x100, 0, 0, 0, -1},
    {235, 0, 0, 21, 0, 0x1000, 0, 0, 0, -1},
    {235, 0, 0, 0, 0.01, 0x500002, 1, 0, 1, -1},
    {235, 0, 0, 0, 1e-9, 0xd00001, 1, 0, 1, 1},
    {235, 0, 1, 0, 0, 0x400800, 0, 0, 1, -1},
    {235, 0, 2, 0, 0, 0, 0, 0, 0, -1},
    {236, 1, 0, 0, 0, 0x100008, 1, 0, 0, -1},
    {236, 2, 0, 0, 0, 0x100010, 1, 0, 0, -1},
    {236, 3, 0, 0, 0, 0x400200, 0, 0, 1, -1},
    {236, 6, 0, 0, 0, 0x400, 0, 0, 0, -1},
    {236, 10, 0, 0, 0, 0x100020, 1, 0, 0, -1},
    {236, 4, 0, 0, 0, 0, 0, 0, 0, -1},
    {222, 9, 9, 9, 9, 0x100004, 1, 0, 0, -1},
    {221, 0, 0, 0, 0, 0x100040, 1, 0, 0, -1},
    {211, 0, 0, 0, 0, 0xf00001, 1, 1, 1, 5},
    {211, 0, 20, 0, 0, 0xf00002, 1, 1, 1, 5},
    {211, 0, 21, 0, 0, 0x300008, 1, 1, 0, -1},
    {211, 0, 22, 0, 0, 0x600800, 0, 1, 1, -1},
    {211, 0, 51, 0, 0, 0x601000, 0, 1, 1, -1},
    {211, 0, 1, 0, 0, 0, 0, 0, 0, -1},
    {175, 0, 0, 0, 0, 0xf00004, 1, 1, 1, 5},
    {175, 0, 40, 0, 0, 0xe00400, 0, 1, 1, 5},
    {176, 0, 0, 0, 0, 0xe00100, 0, 1, 1, 5},
    {176, 0, 30, 0, 0, 0xe00200, 0, 1, 1, 5},
    {176, 0, 40, 0, 0, 0, 0, 0, 0, -1},
    {140, 0, 0, 0, 0, 0, 0, 0, 0, -1},
};

TEST(FeatureKinds, SubtypeAndOptionsGiveTheKindItsBitsAndItsFurtherValue) {
  for (const KindCase& c : kKinds) {
    SCOPED_TRACE(testing::Message() << int(c.subtype) << " S1 " << c.s1 << " S2 " << c.s2 << " S4 " << c.s4);
    SolidClass s;
    s.Header.SubType = c.subtype;
    s.data.S1 = c.s1, s.data.S2 = c.s2, s.data.S4 = c.s4;
    s.data.params[2] = c.p2;
    std::int16_t a = -5, b = -5;
    EXPECT_EQ(s.GetFeatureKind(&a, &b), c.kind);
    // The first output is bit 21 and the second bit 20. For kind 0 neither is written, so the -5
    // remains.
    EXPECT_EQ(a, c.kind ? c.bit21 : -5);
    EXPECT_EQ(b, c.kind ? c.bit20 : -5);
    // An argument of -1 asks for the solid's own kind; any kind given instead is examined
    // directly, as in the second call for bit 22.
    EXPECT_EQ(s.FeatureKindBit20(-1), c.bit20);
    EXPECT_EQ(s.FeatureKindBit21(-1), c.bit21);
    EXPECT_EQ(s.FeatureKindBit22(-1), c.bit22);
    EXPECT_EQ(s.FeatureKindBit22(c.kind), c.bit22);
    EXPECT_EQ(s.HasFeatureKindValue(-1), c.valueSlot >= 0);
    // Known values in both possible slots, 11 + 55 = 66, reveal a store into a solid whose kind
    // has no further value.
    s.data.params[1] = 11, s.data.params[5] = 55;
    double value = -1;
    s.SetFeatureKindValue(-2.5);
    if (c.valueSlot < 0) {
      EXPECT_EQ(s.GetFeatureKindValuePtr(-1), nullptr);
      EXPECT_EQ(s.GetFeatureKindValue(&value), 0);
      EXPECT_EQ(value, -1);
      EXPECT_EQ(s.data.params[1] + s.data.params[5], 66) << "nothing stored";
    } else {
      // The pointer leads into the solid's own params, so writing through it changes the solid.
      EXPECT_EQ(s.GetFeatureKindValuePtr(-1), &s.data.params[static_cast<std::size_t>(c.valueSlot)]);
      EXPECT_EQ(s.GetFeatureKindValue(&value), 1);
      EXPECT_EQ(value, 2.5) << "the absolute value is stored";
    }
  }
}

}  // namespace
