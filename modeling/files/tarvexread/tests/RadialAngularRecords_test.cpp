// Radial and angular dimension records of older files: the fields each
// class version carries, the subtypes of the radial flags, the frame, and
// the leg pairs of angular records.
#include <gtest/gtest.h>

#include <functional>

#include "dimensions/AngularDimen.h"
#include "dimensions/RadialDimen.h"
#include "files/tarvexread/BlockFraming.h"
#include "files/tarvexread/OldRadialAngularRecords.h"
#include "files/tarvexread/OldProductImport.h"
#include "files/tarvexread/tests/OldImportFixture.h"

namespace {

using namespace tarvex;

void ExpectSamePoint(const Pt3D& got, const Pt3D& want, const char* what = "") {
  EXPECT_NEAR(got.x, want.x, 1e-9) << what;
  EXPECT_NEAR(got.y, want.y, 1e-9) << what;
  EXPECT_NEAR(got.z, want.z, 1e-9) << what;
}

TEST(OldRadialRecord, EachVersionCarriesItsFieldsAndOlderOnesTheXYFrame) {
  // Each version adds one group to those before it: 2 the flags, 3 the frame, 4 the decimals, 5
  // the zero flags, 6 the arrow length. A group the version lacks has to come back at its default,
  // so the values written below all differ from the defaults: 5 decimals against 3, an arrow
  // length of 0.25 against 1.
  struct Case {
    std::uint16_t version;
    bool flags, frame, decimals, zeros, arrows;
  };
  // Version 0 is only read: a stream that writes asks for its class's own.
  const Case cases[] = {{1, false, false, false, false, false},
                        {2, true, false, false, false, false},  {3, true, true, false, false, false},
                        {4, true, true, true, false, false},    {5, true, true, true, true, false},
                        {6, true, true, true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    RadialDimRecord written, read;
    RadialDimRecord::Init(39, written);
    written.p1 = {1, 2, 3};
    written.p2 = {4, 5, 6};
    written.p3 = {7, 8, 9};
    written.radFloatB = 2.5f;
    written.radialFlags = 3;
    written.normal = {0, -1, 0};
    written.direction = {0, 0, 1};
    written.base.toleranceDecimals = 5;
    written.base.zeroFlags = 0x0C;
    written.base.arrowLength = 0.25f;
    zoltest::ExchangeByClassVersion(written, read, 39, c.version);
    ExpectSamePoint(read.p1, written.p1);
    ExpectSamePoint(read.p3, written.p3);
    EXPECT_EQ(read.radFloatB, 2.5f);
    EXPECT_EQ(read.radialFlags, c.flags ? 3 : 0);
    ExpectSamePoint(read.normal, c.frame ? Pt3D(0, -1, 0) : Pt3D(0, 0, 1));
    ExpectSamePoint(read.direction, c.frame ? Pt3D(0, 0, 1) : Pt3D(1, 0, 0));
    EXPECT_EQ(read.base.toleranceDecimals, c.decimals ? 5 : 3);
    EXPECT_EQ(read.base.zeroFlags, c.zeros ? 0x0C : 0);
    EXPECT_EQ(read.base.arrowLength, c.arrows ? 0.25f : 1.0f);
    RadialDimRecord::Free(written);
    RadialDimRecord::Free(read);
  }
}

TEST(OldAngularRecord, OlderVersionsKeepSevenPointsAndTakeTheAxisSideIntoTheFlags) {
  // Version 0 is only read, as in the radial record.
  for (const std::uint16_t version : {1, 2, 3}) {
    SCOPED_TRACE(version);
    AngularDimRecord written, read;
    AngularDimRecord::Init(42, written);
    // The points all differ, so one read into the wrong place shows: the last is (7, 14, 0),
    // against the default (1, 0, 0) that version 1 leaves there.
    for (int i = 0; i < 8; ++i) written.points[i] = Pt3D(i, 2 * i, 0);
    written.points[6] = {0, 0, -1};
    written.angFloatA = 0.25f;
    written.angFloatB = 0.125f;
    written.base.toleranceDecimals = 1;
    zoltest::ExchangeByClassVersion(written, read, 42, version);
    ExpectSamePoint(read.points[5], written.points[5]);
    ExpectSamePoint(read.points[7], version >= 2 ? written.points[7] : Pt3D(1, 0, 0));
    EXPECT_EQ(read.angFloatA, version >= 1 ? 0.25f : 0.75f);
    EXPECT_EQ(read.angFloatB, version >= 2 ? 0.125f : 0.5f);
    EXPECT_EQ(read.base.toleranceDecimals, version >= 3 ? 1 : 3);
    // The same downward axis is written each time, but just version 1 of those tried turns it into
    // flag 0x10. Versions 2 and 3 leave the flag clear.
    EXPECT_EQ((read.base.dimFlags & 0x10) != 0, version <= 1) << "the axis points down";
  }
}

class RadialAngularImportTest : public zoltest::OldImportDocumentTest {
 protected:
  // The code names the class in the file and is separate from the record's type, so classes 39, 40
  // and 41 can all be written from one radial record. The record is captured by reference and has
  // to stay alive until Import returns.
  template <typename Record>
  void ImportOne(std::int16_t code, Record& record) {
    zoltest::OldProductFile file;
    file.models = {{"Body", 1, [&record, code](OldFormatStream& s) {
                      BeginBlock(s, static_cast<std::uint32_t>(FindClass(s, code, true)));
                      Record::Exchange(record, s);
                      EndBlock(s, true);
                    }}};
    Import(file);
  }
};

TEST_F(RadialAngularImportTest, RadialFlagsGiveTheSubtypeOfEveryClassAndTheFrameItsPlane) {
  struct Case {
    std::int16_t code;
    std::int8_t flags;
    int subtype;
  };
  // The flags decide the subtype, 92 plus their value, and not the class: class 39 gives 92 with
  // flags 0 and 95 with flags 3.
  const Case cases[] = {{39, 0, 92}, {40, 1, 93}, {41, 2, 94}, {39, 3, 95}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "class " << c.code << " flags " << static_cast<int>(c.flags));
    // Clearing at the start of a round keeps the dimension of the round before out of the count.
    list_.Clear(true);
    RadialDimRecord record;
    RadialDimRecord::Init(39, record);
    record.radialFlags = c.flags;
    // The points lie 2 apart along the frame's direction, in the plane x = 1 that the normal
    // stands on. The first two subtypes measure 2, the distance from p1 to p2; 94 and 95 measure
    // 4, that from p1 to p3.
    record.p1 = {1, 0, 0};
    record.p2 = {1, 0, 2};
    record.p3 = {1, 0, 4};
    record.normal = {1, 0, 0};
    record.direction = {0, 0, 1};
    record.base.decimals = 1;
    ImportOne(c.code, record);
    const auto dimensions = Entities(EntKind::kDimension);
    ASSERT_EQ(dimensions.size(), 1u);
    auto* d = static_cast<DimenClass*>(dimensions[0]);
    EXPECT_EQ(d->Header.SubType, c.subtype);
    // The record's direction becomes the x axis of the dimension's frame and its normal the z
    // axis.
    ExpectSamePoint(d->Style.XAxis, Pt3D(0, 0, 1));
    ExpectSamePoint(d->Style.ZAxis, Pt3D(1, 0, 0));
    EXPECT_EQ(d->Style.DecimalPlaces, 1);
    EXPECT_NEAR(RadialDimen::Measure(*d), c.subtype >= 94 ? 4 : 2, 1e-9);
    RadialDimRecord::Free(record);
  }
}

TEST_F(RadialAngularImportTest, AngularLegsMeasureTheSmallerAngleOrMakeNothing) {
  // The angle lies between the directions from the origin to the two points of a pair. The second
  // pair counts when the first is parallel: (2, 0, 0) and (2, 2, 0) give 45. In the last case both
  // pairs are parallel and no dimension is made.
  struct Case {
    const char* what;
    Pt3D a2, a3, a4, a5;
    double angle;  // 0: no dimension
    bool swapped;
  };
  const Case cases[] = {
      {"a right angle as given", {3, 0, 0}, {0, 2, 0}, {}, {}, 90, false},
      {"the reflex order is swapped", {0, 2, 0}, {3, 0, 0}, {}, {}, 90, true},
      {"the second pair when the first is parallel", {3, 0, 0}, {6, 0, 0}, {2, 0, 0}, {2, 2, 0}, 45, false},
      {"no pair meets", {3, 0, 0}, {6, 0, 0}, {1, 1, 0}, {2, 2, 0}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    list_.Clear(true);
    AngularDimRecord record;
    AngularDimRecord::Init(42, record);
    record.points[0] = {2, 2, 0};
    record.points[1] = c.a2;
    record.points[2] = c.a3;
    record.points[3] = c.a4;
    record.points[4] = c.a5;
    // The axis points up and so fixes the sense of turning. From (0, 2, 0) to (3, 0, 0) that way
    // is 270 degrees, so the legs change places to give 90.
    record.points[6] = {0, 0, 1};
    ImportOne(42, record);
    const auto dimensions = Entities(EntKind::kDimension);
    if (c.angle == 0) {
      EXPECT_TRUE(dimensions.empty());
      continue;
    }
    ASSERT_EQ(dimensions.size(), 1u);
    auto* d = static_cast<DimenClass*>(dimensions[0]);
    EXPECT_EQ(d->Header.SubType, AngularDimen::kSubtype);
    // The count has to hold before the points are dereferenced below.
    ASSERT_EQ(d->GetNumDefPoints(), 6);
    EXPECT_NEAR(AngularDimen::Measure(*d), c.angle, 1e-9);
    // The first leg is a3 after a swap, a4 when the second pair is used and a2 otherwise. A
    // nonzero a4 is enough to tell the second pair, because the last case, which has one too, has
    // already left the round.
    ExpectSamePoint(*d->AccessPts(1), c.swapped ? c.a3 : (c.a4.Length() > 0 ? c.a4 : c.a2));
    ExpectSamePoint(*d->AccessPts(4), Pt3D(2, 2, 0));
    AngularDimRecord::Free(record);
  }
}

}  // namespace
