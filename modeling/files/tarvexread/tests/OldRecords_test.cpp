// The curve, chain, text and spline records of older files: each written
// with its own Exchange into a one-model file, imported, and the entities
// it became looked at.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/EllipseClass.h"
#include "drafting/TextClass.h"
#include "files/tarvexread/OldCurveRecords.h"
#include "files/tarvexread/OldSplineRecord.h"
#include "files/tarvexread/OldTextRecords.h"
#include "files/tarvexread/tests/OldFormatFixture.h"
#include "files/tarvexread/tests/OldImportFixture.h"

namespace {

using namespace tarvex;

// Runs a record through a complete import: the test fills or hand-writes a record, ImportRecords
// or ImportOne wraps it in a product file with a single model, Import reads that file, and
// Entities hands back what was made. The entity list and the import state from CurrentImport are
// shared by everything inside one test. A test that loops over cases therefore clears list_ before
// each import, otherwise entities of the previous case would be counted again.
class OldRecordsTest : public zoltest::OldImportDocumentTest {
 protected:
  // Imports one model holding the records the writer puts.
  void ImportRecords(std::int32_t count, std::function<void(OldFormatStream&)> write) {
    zoltest::OldProductFile file;
    // The count goes into the file beside the writer, so a caller must pass the number of records
    // its writer really puts. A text with four runs still counts as one record.
    file.models = {{"Body", count, std::move(write)}};
    Import(file);
  }
  template <typename Record>
  void ImportOne(Record& record) {
    // The record is captured by reference and not copied; that holds because the import has run to
    // its end before ImportOne returns.
    ImportRecords(1, [&record](OldFormatStream& s) { zoltest::PutRecord(s, record); });
  }
};

TEST(OldArrowheads, StylesMapOntoPenArrowheads) {
  struct Case {
    int style;
    int kind;
    double width, length;
  };
  // The size passed in is 1.0, so width and length are plain factors of it. Styles 0 to 7 give the
  // kind one higher, and style 8 shares kind 1 and its proportions with style 0.
  const Case cases[] = {{0, 1, 0.5, 1.25}, {1, 2, 0.5, 1}, {2, 3, 0.5, 1.25}, {5, 6, 0.5, 1},
                        {6, 7, 1 / 2.25, 1 / 2.25}, {7, 8, 1 / 2.25, 1 / 2.25}, {8, 1, 0.5, 1.25}};
  for (const Case& c : cases) {
    const ArrowheadShape shape = ArrowheadFor(c.style, 1.0);
    EXPECT_EQ(shape.kind, c.kind) << c.style;
    EXPECT_DOUBLE_EQ(shape.width, c.width) << c.style;
    EXPECT_DOUBLE_EQ(shape.length, c.length) << c.style;
  }
}

TEST_F(OldRecordsTest, LinesBecomeLinesPointsOrConstructionLines) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    Pt3D a, b;
    std::uint8_t color, layer;
    int kind;
  };
  // Kind 0 stands for no entity at all. Ends only 1e-7 apart count as one point, so the comparison
  // has a tolerance; a NaN coordinate or one of 2e9 makes the import drop the line without
  // failing.
  const Case cases[] = {{{0, 0, 0}, {1, 0, 0}, 2, 0, EntKind::kLine},
                        {{1, 1, 1}, {1, 1, 1 + 1e-7}, 2, 0, EntKind::kPoint},
                        {{0, 0, 0}, {0, 1, 0}, 6, 0, EntKind::kLine},
                        {{0, 0, 0}, {nan, 1, 0}, 2, 0, 0},
                        {{0, 0, 0}, {2e9, 0, 0}, 2, 0, 0}};
  for (const Case& c : cases) {
    // Entities() below looks at the whole list, so a line left over from the case before would
    // break the count.
    list_.Clear(true);
    LineRecord line;
    LineRecord::Init(27, line);
    line.start = c.a;
    line.end = c.b;
    line.header.color = c.color;
    line.header.layer = c.layer;
    ImportOne(line);
    const auto made = Entities();
    ASSERT_EQ(made.size(), c.kind ? 1u : 0u) << c.b.x;
    if (!c.kind) continue;
    EXPECT_EQ(made[0]->Header.Kind, c.kind);
    // Colour 6 on layer 0 is a construction line (subtype 3).
    EXPECT_EQ(made[0]->Header.SubType == 3, c.color == 6);
  }
}

// The arrowhead style and size of one record hold for the next one that
// carries arrowhead bits without its own.
TEST_F(OldRecordsTest, ArrowheadsFollowTheLastRecordThatSetThem) {
  // The size is not a field set on the line here: it comes from the import state while the record
  // is written, and so must be in place before ImportOne.
  CurrentImport().arrowSize = 0.9;
  LineRecord line;
  LineRecord::Init(27, line);
  line.end = Pt3D(1, 0, 0);
  // The low bits carry the style and the other two say which ends have an arrowhead. Style 6
  // becomes pen style 7 on both ends, and its length is 0.9 / 2.25 = 0.4.
  line.arrowFlags = ArrowBit::kStart | ArrowBit::kEnd | 6;
  ImportOne(line);
  const auto made = Entities(EntKind::kLine);
  ASSERT_EQ(made.size(), 1u);
  const Pen& pen = made[0]->Header.Pen;
  EXPECT_TRUE(pen.IsStartArrowShown());
  EXPECT_TRUE(pen.IsEndArrowShown());
  EXPECT_EQ(pen.GetStartArrowStyle(), 7);
  EXPECT_EQ(pen.GetEndArrowStyle(), 7);
  EXPECT_NEAR(pen.GetArrowLength(), 0.9 / 2.25, 1e-6);
  // The raw style of the record, 6 and not the pen's 7, stays behind in the import state for later
  // records.
  EXPECT_EQ(CurrentImport().arrowStyle, 6);
}

TEST_F(OldRecordsTest, ArcsTakeTheirConstructionMethod) {
  struct Case {
    std::int16_t code;
    bool full;
    Pt3D axis;
    int subtype;
  };
  // The start lies at (1, 0, 0), so an axis of (0, 1, 0) spans the XY plane with the start radius.
  // Among the full circles the record code alone chooses the subtype, while code 28 gives a
  // different one for an open arc than for a full circle. Subtype 0 means that no circle is
  // expected.
  const Case cases[] = {{28, false, {0, 1, 0}, CircleSubType::kCentreStartEndB},
                        {29, true, {0, 1, 0}, CircleSubType::kThreePoint},
                        {28, true, {0, 1, 0}, CircleSubType::kCentrePoint},
                        {30, true, {0, 1, 0}, CircleSubType::kStartTangentEnd},
                        // No plane: the axis runs along the start radius.
                        {28, false, {1, 0, 0}, 0}};
  for (const Case& c : cases) {
    list_.Clear(true);
    ArcRecord arc;
    ArcRecord::Init(c.code, arc);
    arc.start = Pt3D(1, 0, 0);
    arc.end = Pt3D(0, 1, 0);
    // This point lies halfway along the quarter turn, at 45 degrees on the unit circle, so start,
    // end and this point agree on one circle.
    arc.auxPoint = Pt3D(std::sqrt(0.5), std::sqrt(0.5), 0);
    arc.axis = c.axis;
    if (c.full) arc.arcFlags = ArcFlag::kFullCircle;
    ImportOne(arc);
    const auto made = Entities(EntKind::kCircle);
    ASSERT_EQ(made.size(), c.subtype ? 1u : 0u) << c.code;
    if (c.subtype) {
      EXPECT_EQ(made[0]->Header.SubType, c.subtype) << c.code;
    }
  }
}

// Version 0 arcs store radius, start angle and signed sweep.
TEST_F(OldRecordsTest, VersionZeroArcWithNegativeSweepTurnsClockwise) {
  zoltest::OldFieldStream field;
  // Both versions are set before any field goes through, because the version decides which layout
  // Exchange expects. The fields are then put by hand in the old order.
  ClassVersion(field.stream, 25, 0);
  ClassVersion(field.stream, 28, 0);
  Pt3D centre(1, 2, 0);
  Pt3D* points[1] = {&centre};
  std::int16_t pattern = 0, weight = 0;
  double radius = 2, angle = 0, sweep = -M_PI / 2;
  ExchangeFields(field.stream, "ssVddd", &pattern, &weight, points, &radius, &angle, &sweep);
  field.Rewind();
  ArcRecord arc;
  ArcRecord::Init(28, arc);
  ASSERT_GE(ArcRecord::Exchange(arc, field.stream), 0);
  // The sweep comes back positive, with the direction moved into the axis. Start is (1 + 2, 2) =
  // (3, 2), and a quarter turn clockwise about (1, 2) ends at (1, 0).
  EXPECT_DOUBLE_EQ(arc.sweep, M_PI / 2);
  EXPECT_NEAR(arc.end.x, 1, 1e-12);
  EXPECT_NEAR(arc.end.y, 0, 1e-12);
  // The start radius crossed with the axis gives the normal of the arc. A normal pointing to
  // negative z is what makes a positive sweep run clockwise when seen from above.
  const Pt3D normal = Pt3DCross(arc.start - arc.centre, arc.axis);
  EXPECT_LT(normal.z, 0);
}

TEST_F(OldRecordsTest, EllipsesTakeTheRoadOfTheirAxisAngle) {
  struct Case {
    double degrees;
    int subtype;
  };
  // The angle between the two axes picks the subtype. 0.00003 degrees off square is about 5e-7
  // radians and still passes as square; 0.0001 degrees is about 1.7e-6 radians and does not. The
  // limit lies between these two.
  for (const Case c : {Case{90.0, EllipseSubType::kDiagonal}, Case{90.00003, EllipseSubType::kDiagonal},
                       Case{90.0001, EllipseSubType::kThreeCorners}}) {
    list_.Clear(true);
    EllipseRecord ellipse;
    EllipseRecord::Init(33, ellipse);
    const double t = c.degrees * M_PI / 180;
    // Columns: A = (2, 0, 0), B = (cos t, sin t, 0), centre (5, 5, 0).
    ellipse.matrix = {2, std::cos(t), 5, 0, std::sin(t), 5, 0, 0, 0};
    ellipse.startAngle = 0;
    ellipse.endAngle = M_PI;
    ImportOne(ellipse);
    const auto made = Entities(EntKind::kEllipse);
    ASSERT_EQ(made.size(), 1u) << c.degrees;
    EXPECT_EQ(made[0]->Header.SubType, c.subtype) << c.degrees;
    // The record holds its angles in radians and the entity answers in degrees, so pi has to come
    // back as 180.
    EXPECT_NEAR(static_cast<EllipseClass*>(made[0])->GetEndAngle(), 180, 1e-9) << c.degrees;
  }
}

TEST_F(OldRecordsTest, ChainBecomesOneLinePerSide) {
  ChainRecord chain;
  ChainRecord::Init(34, chain);
  // Four corners of a square without a return to the first give three sides; the chain is not
  // closed on its own.
  chain.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  ImportOne(chain);
  EXPECT_EQ(Entities(EntKind::kLine).size(), 3u);
}

// Runs of sizes 2, 3 and 4 with an empty run of size 1 between the second
// and the third: lines at 2, 5 and 10 below the frame's origin; a centred
// paragraph moves its line by half the width left over.
TEST_F(OldRecordsTest, TextRunsStackDownTheFrame) {
  auto style = [](float size) {
    StyleRecord s;
    s.kind = StyleKind::kText;
    s.size = size;
    s.fontName = "Arial";
    return s;
  };
  // Each line drops by its own size below the one before, and the empty run still takes its 1: 2,
  // then 2 + 3 = 5, then 5 + 1 + 4 = 10.
  std::vector<StyleRecord> styles = {style(2), style(3), style(1), style(4)};
  StyleRecord centred;
  centred.kind = StyleKind::kParagraph;
  centred.alignment = 2;
  // The record writer writes one run; the others are appended by hand.
  ImportRecords(1, [&](OldFormatStream& s) {
    // The block, header and fields are put in the order the reader takes them. BeginBlock and
    // EndBlock must stay paired around everything that belongs to the record.
    BeginBlock(s, static_cast<std::uint32_t>(FindClass(s, 35, true)));
    GObjectHeader header;
    GObjectHeader::Init(35, header);
    GObjectHeader::Exchange(header, s);
    // A 4x4 matrix by rows with the translation in the last column: the origin is (0, 10, 0), so
    // the three lines land at y = 8, 5 and 0.
    double frame[16] = {1, 0, 0, 0, 0, 1, 0, 10, 0, 0, 1, 0, 0, 0, 0, 1};
    double width = 100, depth = 0;
    std::int16_t flags = 0;
    Pt3D insert;
    std::int32_t extra = 0, runs = 4;
    ExchangeFields(s, "16dxxs3dii", frame, &width, &depth, &flags, &insert.x, &extra, &runs);
    StyleTable::WriteReference(nullptr, s);
    const char* texts[] = {"one", "two", "", "four"};
    for (int r = 0; r < 4; ++r) {
      // Only the first run refers to the centred paragraph. The others carry a null reference and
      // are expected at x = 0, so centring must not spread to the lines below.
      StyleTable::WriteReference(r == 0 ? &centred : nullptr, s);
      std::string text = texts[r];
      // The length goes out twice, here as a 32-bit number and again below as the 16-bit count in
      // front of the characters. Both come from the same string and must agree.
      std::int32_t none = -1, changes = 1, length = static_cast<std::int32_t>(text.size()), at = 0;
      ExchangeFields(s, "iiii", &none, &none, &changes, &length);
      StyleTable::WriteReference(&styles[static_cast<std::size_t>(r)], s);
      auto n = static_cast<std::uint16_t>(text.size());
      ExchangeFields(s, "iC", &at, &n, text.data());
    }
    EndBlock(s, true);
  });
  const auto texts = Entities(EntKind::kText);
  // Four runs give three entities, since an empty run makes no text although it moves the next
  // line down.
  ASSERT_EQ(texts.size(), 3u);
  const double offsets[] = {2, 5, 10};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    auto* text = static_cast<TextClass*>(texts[i]);
    EXPECT_NEAR(text->Pts[0].y, 10 - offsets[i], 1e-9) << i;
    if (i == 0)
      EXPECT_NEAR(text->Pts[0].x, 50 - text->MeasureWidth() / 2, 1e-9);
    else
      EXPECT_EQ(text->Pts[0].x, 0) << i;
  }
}

TEST(OldSplineKnots, NormalisedToEndAtOne) {
  struct Case {
    std::vector<double> knots;
    std::vector<double> expected;
  };
  // Knots are divided by the last one, so 0, 125, 250 become 0, 0.5, 1. When the last knot is 0
  // they stay as they are, as a division would fill them with NaN.
  const Case cases[] = {{{0, 0, 2, 4}, {0, 0, 0.5, 1}},
                        {{0, 125, 250}, {0, 0.5, 1}},
                        {{0, 0, 0}, {0, 0, 0}},
                        {{0, 0.5, 1}, {0, 0.5, 1}}};
  // The case is taken by value because NormaliseKnots changes the knots in place and the table is
  // const.
  for (Case c : cases) {
    NormaliseKnots(c.knots.data(), static_cast<int>(c.knots.size()));
    for (std::size_t i = 0; i < c.knots.size(); ++i) EXPECT_NEAR(c.knots[i], c.expected[i], 1e-15) << i;
  }
}

// Counts, orders and the attached spline are checked against what the
// reader can hold before anything is reserved.
TEST(OldSplineExchange, RefusesCountsOrdersAndNestingItCannotHold) {
  struct Case {
    std::int32_t count;
    std::int16_t order;
    int attachedDepth;
    bool read;
  };
  // An order may equal the count (4 and 4) but not exceed it (4 and 5), and it may not be 0. One
  // attached spline is read, while a second one nested inside it is refused.
  const Case cases[] = {{4, 4, 0, true},  {4, 5, 0, false}, {4, 0, 0, false}, {-1, 2, 0, false},
                        {100001, 2, 0, false}, {3, 3, 1, true}, {3, 3, 2, false}};
  for (const Case& c : cases) {
    zoltest::OldFieldStream field;
    ClassVersion(field.stream, 25, 3);
    // Writes the outer spline and then each attached one right behind it. The mark is 1 on every
    // level but the last, so a depth of 2 puts three splines in the stream.
    for (int level = 0; level <= c.attachedDepth; ++level) {
      GObjectHeader header;
      GObjectHeader::Exchange(header, field.stream);
      std::int16_t order = c.order, order2 = 3, limit = 0, flags = 0;
      std::int32_t count = c.count, room = 0, mark = level < c.attachedDepth ? 1 : 0;
      ExchangeFields(field.stream, "ssiissl", &order, &order2, &count, &room, &limit, &flags, &mark);
      // Three coordinates per point plus count + order knots: 4 points of order 4 take 12 + 8 = 20
      // doubles. The max keeps a count of -1 from turning into a huge vector size.
      const std::vector<double> values(static_cast<std::size_t>(std::max(0, 3 * c.count + c.count + c.order)), 0.5);
      // The negative and the oversized count get no values behind them, so the reader has to
      // refuse them on the count itself.
      if (c.count > 0 && c.count < 1000) ExchangeFields(field.stream, "*d", static_cast<int>(values.size()), values.data());
    }
    field.Rewind();
    SplineRecord spline;
    SplineRecord::Init(69, spline);
    EXPECT_EQ(SplineRecord::Exchange(spline, field.stream), c.read) << c.count << " " << c.order;
  }
}

TEST(OldSplineExchange, HundredThousandPointsAreRead) {
  zoltest::OldFieldStream field;
  SplineRecord written;
  SplineRecord::Init(69, written);
  written.order = 2;
  written.splineFlags = 0;
  // This is exactly the limit, the counterpart of the refused 100001 above.
  written.Reserve(kMostSplinePoints);
  ASSERT_TRUE(SplineRecord::Exchange(written, field.stream));
  field.Rewind();
  SplineRecord read;
  SplineRecord::Init(69, read);
  EXPECT_TRUE(SplineRecord::Exchange(read, field.stream));
  EXPECT_EQ(read.count, kMostSplinePoints);
}

// Seven control points of order 3 take the fixed knot vector; a rational
// spline whose form makes nothing falls back to its attached plain one.
TEST_F(OldRecordsTest, SplinesTakeTheirRoadByFlagsAndOrder) {
  // Builds a zigzag of control points with weights of 1 and evenly spaced knots 0, 1, 2 and so on.
  // Reserve sizes the arrays, so it has to come before the loops that index them.
  auto spline = [](std::int16_t order, int count, std::int16_t flags) {
    SplineRecord s;
    SplineRecord::Init(69, s);
    s.order = order;
    s.splineFlags = flags;
    s.Reserve(count);
    for (int i = 0; i < count; ++i) {
      s.x[static_cast<std::size_t>(i)] = i;
      s.y[static_cast<std::size_t>(i)] = (i % 2) * 0.5;
      s.w[static_cast<std::size_t>(i)] = 1;
    }
    for (std::size_t k = 0; k < s.knots.size(); ++k) s.knots[k] = static_cast<double>(k);
    return s;
  };
  struct Case {
    std::int16_t order;
    int count;
    std::int16_t flags;
    bool attachedPlain;
    int kind;
  };
  // Two points of order 2 become a line whatever the flags. Two points are too few for order 4, so
  // nothing is made. The last two rows differ only in the attached spline, which is of the same
  // form as the third row and is what produces the entity.
  const Case cases[] = {{2, 2, 0, false, EntKind::kLine},
                        {2, 2, 3, false, EntKind::kLine},
                        {4, 5, 0, false, EntKind::kBSpline},
                        {4, 2, 0, false, 0},
                        {4, 5, 1, false, 0},
                        {4, 5, 1, true, EntKind::kBSpline}};
  for (const Case& c : cases) {
    list_.Clear(true);
    SplineRecord s = spline(c.order, c.count, c.flags);
    s.header.color = 4;
    if (c.attachedPlain) s.attached = std::make_unique<SplineRecord>(spline(4, 5, 0));
    ImportRecords(1, [&s](OldFormatStream& stream) { zoltest::PutRecord(stream, s); });
    const auto made = Entities();
    ASSERT_EQ(made.size(), c.kind ? 1u : 0u) << c.order << " " << c.count << " " << c.flags;
    if (c.kind) {
      EXPECT_EQ(made[0]->Header.Kind, c.kind);
    }
  }
}

TEST(OldSplineExchange, SevenPointsOfOrderThreeTakeTheFixedKnots) {
  zoltest::OldFieldStream field;
  SplineRecord written;
  SplineRecord::Init(69, written);
  written.order = 3;
  written.splineFlags = SplineFlag::kRational | SplineFlag::kKnotRange;
  written.knotLimit = 9;
  written.Reserve(7);
  // The written knots 0, 7, 14 up to 63 are evenly spaced, so not even scaling them to end at 1
  // could give the expected values. A match shows that they were replaced.
  for (std::size_t k = 0; k < written.knots.size(); ++k) written.knots[k] = 7.0 * static_cast<double>(k);
  ASSERT_TRUE(SplineRecord::Exchange(written, field.stream));
  field.Rewind();
  SplineRecord read;
  SplineRecord::Init(69, read);
  ASSERT_TRUE(SplineRecord::Exchange(read, field.stream));
  // Seven points of order 3 need 7 + 3 = 10 knots. The inner ones are double, which splits the
  // curve into three pieces of degree 2.
  const double expected[] = {0, 0, 0, 1.0 / 3, 1.0 / 3, 2.0 / 3, 2.0 / 3, 1, 1, 1};
  for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(read.knots[i], expected[i]) << i;
}

}  // namespace
