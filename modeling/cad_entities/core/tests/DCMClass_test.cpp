// Constraint entities: their record in both stream forms, records of other
// versions skipped whole, names by code, extents and copies.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "base/tests/staged_strings.h"
#include "cad_entities/core/DCMClass.h"
#include "display/view/View.h"
#include "files/stream/ModelLength.h"
#include "files/stream/ModelTextCodec.h"
#include "math/Xform3D.h"
#include "testing/record_stream.h"

namespace {

using zoltest::AtMarker;
using zoltest::FilePtr;
using zoltest::WriteMarker;

// Most fields are the same in each reference, but the caller picks topoId, so a reader that swaps
// the first and second reference is noticed.
FeatureRef Ref(int topoId) {
  FeatureRef ref;
  ref.P0 = {1, 2, 3};
  ref.P3 = {-4, 0.5, 9};
  ref.Id1 = 7;
  ref.Size = 2.25;
  ref.TopoId = topoId;
  ref.Count = 31;
  return ref;
}

void ExpectSameRef(const std::unique_ptr<FeatureRef>& read, const std::unique_ptr<FeatureRef>& written) {
  // Presence is compared before anything is dereferenced. After it, one null means both are null,
  // and there is nothing more to compare.
  ASSERT_EQ(read != nullptr, written != nullptr);
  if (!read) return;
  EXPECT_EQ(read->TopoId, written->TopoId);
  EXPECT_EQ(read->Id1, written->Id1);
  EXPECT_EQ(read->Count, written->Count);
  EXPECT_DOUBLE_EQ(read->Size, written->Size);
  EXPECT_DOUBLE_EQ(read->P3.x, written->P3.x);
}

// Writes a constraint, reads it into a default-constructed one and compares. The case with just
// the second reference shows that each reference's presence is stored on its own.
TEST(ConstraintRecord, RoundTripsEveryFieldInBothForms) {
  struct Case {
    const char* name;
    short mode;
    bool refA, refB;
  } cases[] = {
      {"binary, no references", kModelStreamBinary, false, false},
      {"text, no references", kModelStreamText, false, false},
      {"binary, second reference only", kModelStreamBinary, false, true},
      {"text, both references", kModelStreamText, true, true},
      {"binary, both references", kModelStreamBinary, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DCMClass written(ConstraintCode::kOffset);
    written.Value = -1.0;
    written.ParamA = 0.25;
    // One third has no finite decimal form and is compared exactly below, so the text form must
    // write enough digits to restore the same double.
    written.ParamB = 1.0 / 3.0;
    written.DcmPoint = {1, -2, 3.5};
    written.Reserved1 = -7;
    written.Reserved2 = 123456789;
    written.GeomIdA = 41;
    written.GeomIdB = -5;
    written.KeyPointA = -4;
    written.KeyPointB = 12;
    if (c.refA) written.FeatureRefA = std::make_unique<FeatureRef>(Ref(100));
    if (c.refB) written.FeatureRefB = std::make_unique<FeatureRef>(Ref(200));
    FilePtr f = zoltest::TempStream();
    ModelTextResetLevel();
    EXPECT_EQ(written.SaveData(f.get(), c.mode, 10), kEntKeep);
    // A marker right behind the record shows whether LoadData stopped exactly at its end; reading
    // too little or too much misses it.
    WriteMarker(f.get());
    std::rewind(f.get());
    // The text level is reset again here because reading starts over from the top of the stream,
    // just as writing did.
    ModelTextResetLevel();
    DCMClass read;
    ASSERT_EQ(read.LoadData(f.get(), c.mode), kEntKeep);
    EXPECT_EQ(read.ConstraintCode, ConstraintCode::kOffset);
    EXPECT_EQ(read.Value, -1.0);
    EXPECT_EQ(read.ParamA, 0.25);
    EXPECT_EQ(read.ParamB, 1.0 / 3.0);
    EXPECT_EQ(read.DcmPoint.y, -2);
    EXPECT_EQ(read.DcmPoint.z, 3.5);
    EXPECT_EQ(read.Reserved1, -7);
    EXPECT_EQ(read.Reserved2, 123456789);
    EXPECT_EQ(read.GeomIdA, 41);
    EXPECT_EQ(read.GeomIdB, -5);
    EXPECT_EQ(read.KeyPointA, -4);
    EXPECT_EQ(read.KeyPointB, 12);
    ExpectSameRef(read.FeatureRefA, written.FeatureRefA);
    ExpectSameRef(read.FeatureRefB, written.FeatureRefB);
    EXPECT_TRUE(AtMarker(f.get()));
  }
}

// A record in the layout of version 1 under the given version number, or
// one whose length holds only its first two longs.
void WriteRecord(std::FILE* f, short mode, short version, bool whole) {
  const long field = ModelWriteLengthBegin(f, mode);
  ModelWriteShort(f, mode, version);
  // The length is closed after the version and two longs. A reader that trusted the version alone
  // would run on past the record's end into the marker.
  if (!whole) {
    ModelWriteLong(f, mode, 1);
    ModelWriteLong(f, mode, 2);
    ModelWriteLengthEnd(f, mode, field);
    return;
  }
  ModelWriteSectionBegin(f, mode, "DCM");
  ModelWriteShort(f, mode, ConstraintCode::kTangent);
  for (double v : {0.5, 0.25, 0.75}) ModelWriteDouble(f, mode, v);
  Pt3D{1, 2, 3}.WriteTagged(f, mode, "dcm pt");
  ModelWriteShort(f, mode, 1);
  // Writes 40 to 44; the first of them is the one that comes back as GeomIdA.
  for (int i = 0; i < 5; ++i) ModelWriteLong(f, mode, 40 + i);
  ModelWriteULong(f, mode, 0);
  ModelWriteULong(f, mode, 0);
  ModelWriteSectionEnd(f, mode);
  ModelWriteLengthEnd(f, mode, field);
}

// Records of other versions, even in a readable layout, and records whose
// length does not hold their fields are skipped by their length and leave
// the constraint as it was.
TEST(ConstraintRecord, RecordsItCannotReadAreSkippedWhole) {
  struct Case {
    const char* name;
    short mode;
    short version;
    bool whole;
    short status;
  } cases[] = {
      {"binary, version 1", kModelStreamBinary, 1, true, kEntKeep},
      {"text, version 1", kModelStreamText, 1, true, kEntKeep},
      {"binary, version 2", kModelStreamBinary, 2, true, kEntSkip},
      {"text, version 2", kModelStreamText, 2, true, kEntSkip},
      {"binary, version 0", kModelStreamBinary, 0, true, kEntSkip},
      {"binary, version 1 shorter than its fields", kModelStreamBinary, 1, false, kEntSkip},
      {"text, version 1 shorter than its fields", kModelStreamText, 1, false, kEntSkip},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FilePtr f = zoltest::TempStream();
    ModelTextResetLevel();
    WriteRecord(f.get(), c.mode, c.version, c.whole);
    WriteMarker(f.get());
    std::rewind(f.get());
    ModelTextResetLevel();
    // Starts from kFixed, which differs from the kTangent in the record, so a partly applied
    // record shows up.
    DCMClass read(ConstraintCode::kFixed);
    EXPECT_EQ(read.LoadData(f.get(), c.mode), c.status);
    const bool taken = c.status == kEntKeep;
    EXPECT_EQ(read.ConstraintCode, taken ? ConstraintCode::kTangent : ConstraintCode::kFixed);
    EXPECT_EQ(read.GeomIdA, taken ? 40 : 0);
    // Checked for skipped records as well: whatever follows in the file must still be readable.
    EXPECT_TRUE(AtMarker(f.get()));
  }
}

TEST(ConstraintNames, FollowTheCodeAndFallBackToTheSubtype) {
  // The names come from loaded strings, so this object has to stay alive for the whole test.
  const StagedStrings strings;
  ASSERT_TRUE(strings.Loaded());
  struct Case {
    std::int16_t code;
    short withId;
    // Codes 0 and 99 have no name of their own and fall back to "Object " with the subtype 7. With
    // withId set, the entity id is added, which turns "Object 7" into "Object 7_42". Codes 24 and
    // 26 share one name.
    const char* name;
  } cases[] = {
      {ConstraintCode::kCoincident, 0, "Coincident"},
      {24, 0, "Angle"},
      {26, 0, "Angle"},
      {ConstraintCode::kHorizontal, 1, "Horizontal_42"},
      {0, 0, "Object 7"},
      {99, 1, "Object 7_42"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    DCMClass constraint(c.code);
    constraint.Header.SubType = 7;
    constraint.Header.EntityId = 42;
    EXPECT_EQ(std::string(constraint.GetDefaultName(nullptr, 0, c.withId)), c.name);
  }
  // Walks a range of codes instead of a list, so a code given a text id without a matching string
  // is caught. An id of 0 means the code has no name and is passed over.
  for (std::int16_t code = 0; code < 64; ++code) {
    if (const std::uint32_t text = DCMClass::NameTextId(code)) {
      EXPECT_NE(DCMClass(code).GetDefaultName(nullptr, 0, 0)[0], '\0') << "code " << code << ", text " << text;
    }
  }
  // Five bytes hold four characters and the terminator, so "Tangent" must be cut to "Tang" rather
  // than overrun the buffer.
  char small[5];
  EXPECT_STREQ(DCMClass(ConstraintCode::kTangent).GetDefaultName(small, sizeof small, 0), "Tang");
}

// The offset constraint spans its two points, from (10, 20) to (13, 24). The tangent constraint
// ignores the second point: its circle has radius 2 in this view, which gives 10 - 2 = 8 to 12 in
// x and 18 to 22 in y.
TEST(ConstraintExtents, SymbolCircleAroundTheFirstPointOrTheOffsetArrow) {
  ViewClass view;
  view.windowMin = {-50, -50, 0};
  view.windowMax = {50, 50, 0};
  ViewClass* saved = gCurView;
  gCurView = &view;
  const Pt3D points[2] = {{10, 20, 0}, {13, 24, 0}};
  struct Case {
    std::int16_t code;
    Pt3D min, max;
  } cases[] = {
      {ConstraintCode::kOffset, {10, 20, 0}, {13, 24, 0}},
      {ConstraintCode::kTangent, {8, 18, 0}, {12, 22, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    DCMClass constraint(c.code);
    constraint.AssignPoints(points, 2);
    // The box starts inside out, so the first point merged into it sets both corners.
    Pt3D min{1e12, 1e12, 1e12}, max{-1e12, -1e12, -1e12};
    constraint.GetExtents(0, &min, &max);
    EXPECT_NEAR(min.x, c.min.x, 0.06);
    EXPECT_NEAR(min.y, c.min.y, 0.06);
    EXPECT_NEAR(max.x, c.max.x, 0.06);
    EXPECT_NEAR(max.y, c.max.y, 0.06);
    EXPECT_NEAR(max.z, 0, 1e-9) << "the circle lies across the viewing direction";
  }
  // view is a local, so the global must stop pointing to it before the test returns.
  gCurView = saved;
}

TEST(ConstraintCopy, OwnsItsOwnReferencesAndStaysWhereItWas) {
  auto original = std::make_unique<DCMClass>(ConstraintCode::kCoincident);
  const Pt3D centre{1, 2, 3};
  original->AssignPoints(&centre, 1);
  original->DcmPoint = {0, 1, 0};
  original->GeomIdB = 9;
  original->FeatureRefA = std::make_unique<FeatureRef>(Ref(5));
  // Set so that the cleared flag on the copy is a real change and not just the default.
  original->Header.Selected = 1;
  // The shift by 10 in x must have no effect on the copy, whose point stays at x = 1.
  std::unique_ptr<EntData> copy(original->Copy(Xform3D().SetIdentity().Translate(10, 0, 0)));
  // Borrowed pointer for the checks; copy keeps the ownership and frees the object.
  auto* constraint = dynamic_cast<DCMClass*>(copy.get());
  ASSERT_NE(constraint, nullptr);
  EXPECT_EQ(constraint->ConstraintCode, ConstraintCode::kCoincident);
  EXPECT_EQ(constraint->GeomIdB, 9);
  EXPECT_EQ(constraint->Header.Selected, 0);
  EXPECT_NE(constraint->Header.EntityId, original->Header.EntityId);
  EXPECT_DOUBLE_EQ(constraint->Pts[0].x, 1) << "constraints do not move with transforms";
  EXPECT_DOUBLE_EQ(constraint->DcmPoint.y, 1);
  ASSERT_NE(constraint->FeatureRefA, nullptr);
  // A different address with the same TopoId means the reference was duplicated. If the two
  // constraints shared it, both unique_ptrs would free the same object.
  EXPECT_NE(constraint->FeatureRefA.get(), original->FeatureRefA.get());
  EXPECT_EQ(constraint->FeatureRefA->TopoId, 5);
  EXPECT_EQ(constraint->FeatureRefB, nullptr);
  // Each frees its own reference once (the sanitizer build checks it).
  copy.reset();
  original.reset();
}

}  // namespace
