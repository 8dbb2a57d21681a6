// Linear dimensions, lights, symbol instances, walls, hatches, fills and
// balloons of older files.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>

#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/LightClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "dimensions/HVPDim.h"
#include "drafting/EntApiSymbols.h"
#include "drafting/SymbolClass.h"
#include "files/stream/ModelStream.h"
#include "files/tarvexread/OldDimensionRecords.h"
#include "files/tarvexread/OldPlacedRecords.h"
#include "files/tarvexread/OldTextRecords.h"
#include "files/tarvexread/tests/ModelRecordWriters.h"
#include "files/tarvexread/tests/OldFormatFixture.h"
#include "files/tarvexread/tests/OldImportFixture.h"

namespace {

using namespace tarvex;
constexpr double kPi = 3.14159265358979323846;

class PlacedRecordsTest : public zoltest::OldImportDocumentTest {
 protected:
  // The count goes into the file beside the writer and has to match the number of outer records
  // the writer puts; records nested in a wall or hatch are not counted. The import has finished
  // when this returns, so the tests read the entities straight after it.
  void ImportRecords(std::int32_t count, std::function<void(OldFormatStream&)> write) {
    zoltest::OldProductFile file;
    file.models = {{"Body", count, std::move(write)}};
    Import(file);
  }
};

// Writes the record as one framed block: the index of class 38 opens it, Exchange puts the fields
// because the stream is writing, and EndBlock closes it. The three calls have to keep this order.
void PutLinearDimension(OldFormatStream& s, LinearDimRecord& dimension) {
  BeginBlock(s, static_cast<std::uint32_t>(FindClass(s, 38, true)));
  LinearDimRecord::Exchange(dimension, s);
  EndBlock(s, true);
}

TEST_F(PlacedRecordsTest, LinearKindsGiveSubtypesAndKindFourItsWitnessSettings) {
  // Kinds 0 to 2 fix the subtype by themselves, while 4 and 5 take it from the axis: kind 4 along
  // y gives 78 like kind 0, along x 77 like kind 1. Kind 3, and kind 4 with a zero axis, make no
  // dimension.
  struct Case {
    std::int16_t kind;
    Pt3D axis;
    int subtype;  // 0: no dimension
    bool witness;
  };
  const Case cases[] = {{0, {}, 78, false},        {1, {}, 77, false},        {2, {}, 79, false},
                        {3, {}, 0, false},         {4, {0, 2, 0}, 78, true},  {4, {3, 0, 0}, 77, true},
                        {4, {}, 0, false},         {5, {0, 2, 0}, 97, false}, {5, {1, 0, 0}, 96, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " axis " << c.axis.x << "," << c.axis.y);
    ImportRecords(1, [&](OldFormatStream& s) {
      LinearDimRecord dimension;
      LinearDimRecord::Init(38, dimension);
      dimension.p1 = {0, 0, 0};
      dimension.p2 = {2, 0, 0};
      dimension.p3 = {1, 1, 0};
      dimension.linearKind = c.kind;
      dimension.axisPoint = c.axis;
      // Every case writes these witness settings, yet just kind 4 is expected to use them. The
      // value 2 has bit 0 clear and bit 1 set, so there the start line goes off and the end line
      // stays on; the other kinds keep both at 1.
      dimension.witnessFlags = 2;
      dimension.witnessStart = 0.05f;
      PutLinearDimension(s, dimension);
    });
    const auto dimensions = Entities(EntKind::kDimension);
    if (c.subtype == 0) {
      EXPECT_TRUE(dimensions.empty());
      continue;
    }
    ASSERT_EQ(dimensions.size(), 1u);
    auto* d = static_cast<DimenClass*>(dimensions[0]);
    EXPECT_EQ(d->Header.SubType, c.subtype);
    EXPECT_EQ(d->Style.WitnessStart, c.witness ? 0 : 1) << "witness 1 shown by bit 0";
    EXPECT_EQ(d->Style.WitnessEnd, 1);
    if (c.witness) {
      // The record holds 0.05 as a float, which is not exactly the double 0.05, hence the
      // tolerance.
      EXPECT_NEAR(d->GetWitnessStart(true), 0.05, 1e-6);
    }
    // The list is carried from one round to the next. Without clearing it the next round would
    // find two dimensions and fail its size check.
    list_.Clear(true);
  }
}

TEST_F(PlacedRecordsTest, DimensionTakesTextPartsToleranceAndTextRecordStyle) {
  // The "#" stands for the measured value and splits the text around it: "R#mm" gives the prefix
  // "R" and the suffix "mm". With no "#", as in "Max", the whole text becomes the value and both
  // ends stay empty.
  struct Case {
    const char* text;
    const char* prefix;
    const char* suffix;
    const char* value;  // a value of its own; null when measured
  };
  // A text without "#" is the dimension's own value.
  for (const Case c : {Case{"R#mm", "R", "mm", nullptr}, Case{"Max", "", "", "Max"}, Case{"#deep", "", "deep", nullptr}}) {
    SCOPED_TRACE(c.text);
    ImportRecords(1, [&](OldFormatStream& s) {
      LinearDimRecord dimension;
      LinearDimRecord::Init(38, dimension);
      dimension.p2 = {2, 0, 0};
      dimension.p3 = {1, 1, 0};
      dimension.base.text = c.text;
      dimension.base.toleranceType = 2;
      dimension.base.arrowStyle = 4;
      dimension.base.zeroFlags = 0x04;
      dimension.base.decimals = 2;
      auto text = std::make_unique<TextRecord>();
      TextRecord::Init(35, *text);
      // The run and its change refer to the style by plain pointer, so the style has to live until
      // PutLinearDimension has written the record at the end of this lambda.
      auto style = std::make_unique<StyleRecord>();
      style->size = 0.3f;
      TextRun run;
      run.style = style.get();
      run.characters = "x";
      // The change at position 0 puts the style in force from the first character on. Its size of
      // 0.3 is the font height expected below.
      run.changes.push_back({style.get(), 0});
      text->runs.push_back(run);
      dimension.base.textRecord = std::move(text);
      PutLinearDimension(s, dimension);
    });
    const auto dimensions = Entities(EntKind::kDimension);
    ASSERT_EQ(dimensions.size(), 1u);
    auto* d = static_cast<DimenClass*>(dimensions[0]);
    EXPECT_EQ(d->ItemText(DimenClass::kSlotPrefix), c.prefix);
    EXPECT_EQ(d->ItemText(DimenClass::kSlotSuffix), c.suffix);
    EXPECT_EQ(d->Style.ValueIsMeasured, c.value ? 0 : 1);
    if (c.value) {
      EXPECT_EQ(d->ItemText(DimenClass::kSlotValue), c.value);
    }
    // The file and the dimension number these settings differently: tolerance 2 arrives as 13 and
    // arrow style 4 as 5.
    EXPECT_EQ(d->GetToleranceType(), 13);
    EXPECT_EQ(d->Style.ArrowType, 5);
    EXPECT_EQ(d->Style.DecimalPlaces, 2);
    // The sense is turned round: bit 0x04 set in the file means the leading zero flag is 0.
    EXPECT_EQ(d->GetLeadingZeroFlag(), 0);
    EXPECT_NEAR(d->Style.FontHeight, 0.3, 1e-6) << "from the text record's first style";
    list_.Clear(true);
  }
}

// The two style flags ride in the zero flags' low bits, the style value in
// the linear record; both stay on the dimension and in its model-file record.
TEST_F(PlacedRecordsTest, StyleFlagsAndValueStayWithTheDimensionAndItsRecord) {
  // Between them the two values show each of the low three bits once set and once clear: 0x01 has
  // just bit 0, 0x06 has bits 1 and 2. A flag read from the wrong bit fails in one of the rounds.
  for (const std::int8_t flags : {std::int8_t{0x01}, std::int8_t{0x06}}) {
    SCOPED_TRACE(static_cast<int>(flags));
    ImportRecords(1, [&](OldFormatStream& s) {
      LinearDimRecord dimension;
      LinearDimRecord::Init(38, dimension);
      dimension.p2 = {2, 0, 0};
      dimension.p3 = {1, 1, 0};
      dimension.base.zeroFlags = flags;
      // The style value follows the flags, 21 and then 26, so a value left over from the first
      // round cannot pass in the second.
      dimension.styleValue = static_cast<std::int16_t>(flags + 20);
      PutLinearDimension(s, dimension);
    });
    const auto dimensions = Entities(EntKind::kDimension);
    ASSERT_EQ(dimensions.size(), 1u);
    auto* d = static_cast<DimenClass*>(dimensions[0]);
    EXPECT_EQ(d->GetStyleFlag1(), (flags & 1) != 0);
    EXPECT_EQ(d->GetStyleFlag2(), (flags & 2) != 0);
    EXPECT_EQ(d->GetLeadingZeroFlag(), (flags & 4) ? 0 : 1);
    EXPECT_EQ(d->GetStyleValue(), flags + 20);
    // The temporary file goes away when it is closed, and the deleter closes it even when a failed
    // ASSERT leaves the test early.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::tmpfile(), &std::fclose);
    ASSERT_EQ(d->SaveData(f.get(), kModelStreamBinary, 10), kEntKeep);
    // The same stream is written and then read, which C allows only with a repositioning in
    // between; it also takes the reader back to the start.
    std::rewind(f.get());
    HVPDim read;
    // The subtype is set by hand before loading, so the check does not rest on the record bringing
    // it back.
    read.Header.SetSubType(d->Header.SubType);
    ASSERT_EQ(read.LoadData(f.get(), kModelStreamBinary), kEntKeep);
    EXPECT_EQ(read.GetStyleFlag1(), d->GetStyleFlag1());
    EXPECT_EQ(read.GetStyleFlag2(), d->GetStyleFlag2());
    EXPECT_EQ(read.GetStyleValue(), flags + 20);
    list_.Clear(true);
  }
}

TEST(OldToleranceTypes, ReadingAndWritingAreInverse) {
  // Codes 1 to 8 survive the round trip. What lies outside falls back to type 1, and type 1 goes
  // back as code 0, so an unknown 9 comes back as 0 and not as 9.
  for (int code = 1; code <= 8; ++code) EXPECT_EQ(ToleranceTypeToOld(ToleranceTypeFromOld(code)), code);
  EXPECT_EQ(ToleranceTypeFromOld(0), 1);
  EXPECT_EQ(ToleranceTypeFromOld(9), 1);
  EXPECT_EQ(ToleranceTypeToOld(1), 0);
  EXPECT_EQ(ToleranceTypeToOld(9), 0);
}

TEST_F(PlacedRecordsTest, LightsMapTheirTypeAndKeepIntensityColourAndTarget) {
  struct Case {
    std::int8_t type;
    std::uint8_t kind;
  };
  // Types 4 and -3 lie outside the four mapped ones and get kind 0, the same as type 2. The
  // negative case matters because the type is a signed byte.
  for (const Case c : {Case{0, 4}, Case{1, 1}, Case{2, 0}, Case{3, 2}, Case{4, 0}, Case{-3, 0}}) {
    SCOPED_TRACE(int{c.type});
    EXPECT_EQ(LightKindOfOldType(c.type), c.kind);
  }
  ImportRecords(1, [](OldFormatStream& s) {
    LightRecord light;
    LightRecord::Init(73, light);
    light.lightType = 2;
    light.intensity = 0.3;
    // Only the green part is changed. The expected 255, 0, 255 therefore also checks that Init
    // starts the colour at full red and blue.
    light.colour[1] = 0;
    light.position[2] = 10;
    light.target = {0, 0, 1};
    zoltest::PutRecord(s, light);
  });
  const auto lights = Entities(EntKind::kLight);
  ASSERT_EQ(lights.size(), 1u);
  auto* light = static_cast<LightClass*>(lights[0]);
  EXPECT_EQ(light->Kind(), 0);
  EXPECT_DOUBLE_EQ(light->Block.Intensity, 0.3);
  EXPECT_EQ(light->GetColor(), (RGBColor{255, 0, 255}));
  EXPECT_DOUBLE_EQ(light->Pts[1].z, 1);
}

TEST(OldInstanceMatrix, SplitsIntoTurnsAboutTheAxesAndScale) {
  // The matrix is stored by rows, with the translation in elements 3, 7 and 11. The scale is the
  // length of a column: in the case scaled 2, 3, 4 the first column is (0, 2, 0) and the second
  // (-3, 0, 0). A mirroring shows as a negative x scale, while two negated axes are a half turn
  // with positive scales. A column of zero length gives scale 1 and no turn.
  struct Case {
    const char* what;
    double m[16];
    Pt3D scale;
    Pt3D angles;
  };
  const double h = std::sqrt(0.5);
  const Case cases[] = {
      {"identity", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, {1, 1, 1}, {0, 0, 0}},
      {"90 degrees, moved", {0, -1, 0, 4, 1, 0, 0, 5, 0, 0, 1, 6, 0, 0, 0, 1}, {1, 1, 1}, {0, 0, kPi / 2}},
      {"180 degrees", {-1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, {1, 1, 1}, {0, 0, kPi}},
      {"mirror in x", {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, {-1, 1, 1}, {0, 0, 0}},
      {"scaled 2, 3, 4 and turned 90", {0, -3, 0, 0, 2, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1}, {2, 3, 4}, {0, 0, kPi / 2}},
      {"flattened", {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, {1, 1, 1}, {0, 0, 0}},
      {"turned about x", {1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1}, {1, 1, 1}, {kPi / 2, 0, 0}},
      {"turned 45 about y", {h, 0, h, 0, 0, 1, 0, 0, -h, 0, h, 0, 0, 0, 0, 1}, {1, 1, 1}, {0, kPi / 4, 0}},
      // Straight up the turns about x and z are one: it is taken as z.
      {"a quarter about y, then about z", {0, -1, 0, 0, 0, 0, 1, 0, -1, 0, 0, 0, 0, 0, 0, 1}, {1, 1, 1},
       {0, kPi / 2, kPi / 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const InstancePlacement p = SplitInstanceMatrix(c.m);
    EXPECT_NEAR(p.scale.x, c.scale.x, 1e-12);
    EXPECT_NEAR(p.scale.y, c.scale.y, 1e-12);
    EXPECT_NEAR(p.scale.z, c.scale.z, 1e-12);
    EXPECT_NEAR(p.angles.x, c.angles.x, 1e-12);
    EXPECT_NEAR(p.angles.y, c.angles.y, 1e-12);
    EXPECT_NEAR(p.angles.z, c.angles.z, 1e-12);
    // The position is compared exactly, since it is taken from the matrix without any arithmetic.
    EXPECT_EQ(p.position.x, c.m[3]);
    EXPECT_EQ(p.position.y, c.m[7]);
    EXPECT_EQ(p.position.z, c.m[11]);
  }
}

// The instance's matrix (rows, the translation last) of a rotation turning
// by a about x, then b about y, then c about z (degrees), scaled along the
// symbol's own axes first and moved last.
std::array<double, 16> InstanceMatrix(double a, double b, double c, const Pt3D& scale, const Pt3D& move) {
  const double ra = a * kPi / 180, rb = b * kPi / 180, rc = c * kPi / 180;
  const double ca = std::cos(ra), sa = std::sin(ra), cb = std::cos(rb), sb = std::sin(rb), cc = std::cos(rc),
               sc = std::sin(rc);
  // Rz * Ry * Rx, column by column scaled.
  const double r[3][3] = {{cc * cb, cc * sb * sa - sc * ca, cc * sb * ca + sc * sa},
                          {sc * cb, sc * sb * sa + cc * ca, sc * sb * ca - cc * sa},
                          {-sb, cb * sa, cb * ca}};
  const double s[3] = {scale.x, scale.y, scale.z};
  const double t[3] = {move.x, move.y, move.z};
  std::array<double, 16> m{};
  for (int i = 0; i < 3; ++i) {
    // The factor belongs to the column, so the symbol is scaled along its own axes before it
    // turns. Scaling by rows would stretch it along the model's axes instead.
    for (int j = 0; j < 3; ++j) m[static_cast<std::size_t>(4 * i + j)] = r[i][j] * s[j];
    m[static_cast<std::size_t>(4 * i + 3)] = t[i];
  }
  m[15] = 1;
  return m;
}

// A made file's instance of a definition of the model (named by the
// reference alone, without a definition of the file) is placed by its whole
// matrix: the definition's axes land where the matrix takes them, whatever
// axis it turns about. A mirrored instance is mirrored in its own plane.
TEST_F(PlacedRecordsTest, InstancesTakeTheWholeTurnOfTheirMatrix) {
  const Pt3D base;
  EntData* definition = nullptr;
  ASSERT_EQ(EntApi::NewSymbol(&base, "Bolt", &definition), EntApi::kDone);
  // The definition has to stay in the list for all the cases, so the list is not cleared between
  // rounds and the instances pile up behind it.
  list_.Append(definition);
  struct Case {
    const char* what;
    std::array<double, 16> m;
    bool flat;
  };
  const Case cases[] = {
      {"turned about z and moved", InstanceMatrix(0, 0, 30, {1, 1, 1}, {4, 5, 6}), false},
      {"turned about x", InstanceMatrix(90, 0, 0, {1, 1, 1}, {0, 0, 0}), false},
      {"turned about y and scaled", InstanceMatrix(0, 30, 0, {2, 2, 2}, {1, 2, 3}), false},
      {"turned about all three, scaled unevenly", InstanceMatrix(70, -25, 40, {1, 2, 3}, {-1, 0, 2}), false},
      {"a quarter about y", InstanceMatrix(15, 90, 0, {1, 1, 1}, {0, 0, 0}), false},
      {"mirrored and turned about x", InstanceMatrix(60, 0, 20, {-2, 1, 1}, {0, 3, 0}), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ImportRecords(1, [&](OldFormatStream& s) {
      SymbolInstanceRecord instance;
      SymbolInstanceRecord::Init(48, instance);
      instance.name = "Bolt";
      std::copy(c.m.begin(), c.m.end(), instance.matrix);
      zoltest::PutRecord(s, instance);
    });
    // The newest instance is the last one listed.
    SymbolClass* placed = nullptr;
    // The definition is listed under the same kind as its instances, so IsInstance has to sort it
    // out. The loop runs on to the end to keep the last match.
    for (EntData* e : Entities(EntKind::kSymbol))
      if (auto* symbol = dynamic_cast<SymbolClass*>(e); symbol && symbol->IsInstance()) placed = symbol;
    ASSERT_NE(placed, nullptr);
    // For the mirrored case just the x and y axes are compared, because the mirroring is in the
    // symbol's own plane.
    for (int axis = 0; axis < (c.flat ? 2 : 3); ++axis) {
      Pt3D p;
      (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = 1;
      Pt3D got;
      Xform3D::TransformPoint(&got, p, placed->Data.Xform);
      const std::size_t j = static_cast<std::size_t>(axis);
      // The unit point on an axis lands at that column of the matrix plus the translation. Turned
      // 30 degrees about z and moved by (4, 5, 6), the x axis ends at (4.866, 5.5, 6).
      EXPECT_NEAR(got.x, c.m[j] + c.m[3], 1e-9) << "axis " << axis;
      EXPECT_NEAR(got.y, c.m[4 + j] + c.m[7], 1e-9) << "axis " << axis;
      EXPECT_NEAR(got.z, c.m[8 + j] + c.m[11], 1e-9) << "axis " << axis;
    }
  }
}

// An instance is placed only on a definition in the import or the model;
// unnamed ones are numbered on from the last, whether placed or not.
TEST_F(PlacedRecordsTest, InstancesNeedTheirDefinition) {
  zolList* target = nullptr;
  ASSERT_EQ(EntApi::NewList(&target), EntApi::kDone);
  // ToEntity is called here without a file import, so the list it adds to has to be set by hand.
  // It is shared state and is reset at the end, after the list is deleted.
  CurrentImport().targetList = target;
  const Pt3D origin;
  EntData* definition = nullptr;
  ASSERT_EQ(EntApi::NewSymbol(&origin, "Bolt", &definition), EntApi::kDone);
  EntApi::AddToList(target, definition);
  SymbolInstanceRecord bolt;
  SymbolInstanceRecord::Init(48, bolt);
  bolt.name = "Bolt";
  // The first column is (0, 2, 0) and the second (-2, 0, 0): a quarter turn about z at scale 2,
  // moved to (3, 1, 0).
  const double turned[16] = {0, -2, 0, 3, 2, 0, 0, 1, 0, 0, 2, 0, 0, 0, 0, 1};
  std::copy(turned, turned + 16, bolt.matrix);
  EXPECT_TRUE(SymbolInstanceRecord::ToEntity(bolt));
  SymbolInstanceRecord nut;
  SymbolInstanceRecord::Init(48, nut);
  nut.name = "Nut";
  EXPECT_FALSE(SymbolInstanceRecord::ToEntity(nut));
  // The two are the definition and the bolt's instance; the refused nut has added nothing.
  ASSERT_EQ(target->Count(), 2);
  auto* instance = dynamic_cast<SymbolClass*>(static_cast<EntData*>(target->Get(1)));
  ASSERT_NE(instance, nullptr);
  EntData* linked = nullptr;
  EXPECT_TRUE(LINK_GetPLink(instance->Links, LINK_INSTANCE, 1, &linked));
  EXPECT_EQ(linked, definition);
  // The entity keeps its rotation in degrees, whereas SplitInstanceMatrix returns radians.
  EXPECT_NEAR(instance->Data.Rotation.z, 90, 1e-9);
  EXPECT_NEAR(instance->Data.ScaleVector.x, 2, 1e-12);
  EXPECT_DOUBLE_EQ(instance->Pts[0].x, 3);
  EXPECT_DOUBLE_EQ(instance->Pts[0].y, 1);
  SymbolInstanceRecord unnamed;
  SymbolInstanceRecord::Init(48, unnamed);
  EXPECT_FALSE(SymbolInstanceRecord::ToEntity(unnamed));
  const std::string next = NextUnnamedSymbolName(), after = NextUnnamedSymbolName();
  // The prefix has to be certain before the number is read, because 7 is its length and std::stol
  // throws when no digits follow.
  ASSERT_EQ(next.rfind("Symbol_", 0), 0u);
  EXPECT_EQ(std::stol(after.substr(7)), std::stol(next.substr(7)) + 1);
  EntApi::DeleteList(target);
  CurrentImport().targetList = nullptr;
}

TEST(OldInstanceRecord, WhiteOfVersionOneReadsAsGroupColour) {
  // The colour 7 turns into 254 in version 1 alone; version 2 has to bring it back as written.
  for (const std::uint16_t version : {1, 2}) {
    SCOPED_TRACE(version);
    SymbolInstanceRecord written, read;
    SymbolInstanceRecord::Init(48, written);
    written.header.color = 7;
    written.matrix[3] = 2.5;
    zoltest::ExchangeByClassVersion(written, read, 48, version);
    EXPECT_EQ(read.header.color, version == 1 ? 254 : 7);
    EXPECT_EQ(read.matrix[3], 2.5);
  }
}

TEST(OldWallRecord, SideIsNormalisedBelowVersionTwo) {
  // Below version 2 a side comes back as -1, 0 or 1: 0x10 and 0x1000 give -1, 5 gives 1. From
  // version 2 the stored number is kept, so the same 0x10 stays 0x10.
  struct Case {
    std::uint16_t version;
    std::int16_t side, read;
  };
  for (const Case c : {Case{0, 0x10, -1}, Case{0, 5, 1}, Case{0, 0, 0}, Case{1, 0x1000, -1}, Case{2, 0x10, 0x10}}) {
    SCOPED_TRACE(testing::Message() << "version " << c.version << " side " << c.side);
    WallRecord written, read;
    WallRecord::Init(49, written);
    written.wallSide = c.side;
    written.point2 = {3, 0, 0};
    // Version 0 is the default of files before format 3 only.
    zoltest::ExchangeByClassVersion(written, read, 49, c.version, c.version == 0 ? 2 : 5);
    EXPECT_EQ(read.wallSide, c.read);
    EXPECT_EQ(read.point2.x, 3);
  }
}

// Walls and hatches carry records that convert as usual; fills and
// balloons make nothing and the records after them are still read.
TEST_F(PlacedRecordsTest, NestedRecordsOfWallsAndHatchesConvert) {
  auto putLine = [](double y) {
    // y is captured by value because the writer runs after the call that made it has returned.
    return [y](OldFormatStream& out) {
      LineRecord line = zoltest::LineOf({0, y, 0}, {1, y, 0});
      zoltest::PutRecord(out, line);
    };
  };
  // Four outer records are counted: wall, hatch, fill and the last line. The three nested lines
  // are counted by their own holders.
  ImportRecords(4, [&](OldFormatStream& s) {
    WallRecord wall;
    WallRecord::Init(49, wall);
    wall.nested = {1, putLine(0)};
    zoltest::PutRecord(s, wall);
    HatchRecord hatch;
    HatchRecord::Init(62, hatch);
    hatch.nested = {2, [&](OldFormatStream& out) {
                      putLine(1)(out);
                      putLine(2)(out);
                    }};
    zoltest::PutRecord(s, hatch);
    FillRecord fill;
    FillRecord::Init(63, fill);
    zoltest::PutRecord(s, fill);
    putLine(3)(s);
  });
  // One line comes from the wall, two from the hatch and one follows the fill. The last is read
  // properly only if the fill's block is consumed to its end. The total below shows that wall,
  // hatch and fill add no entities of their own.
  EXPECT_EQ(Entities(EntKind::kLine).size(), 4u);
  EXPECT_EQ(Entities().size(), 4u);
}

}  // namespace
