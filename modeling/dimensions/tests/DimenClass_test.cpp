/*
 * Drives single DimenClass objects through tables of cases: names, text items, sizes, the text
 * box, the driving value and the position of the dimension line. Most tests set the subtype and
 * style first and call SetText after them, because the text items take their kind and size from
 * what the dimension holds at that moment. The results are then read from the style, the defining
 * points and the items in the text slots.
 */
#include "dimensions/DimenClass.h"

#include <gtest/gtest.h>

#include <string>

#include "base/LengthUnits.h"
#include "math/Xform3D.h"

namespace {

// Without a language table texts read "#id": the names show which texts
// make them.
TEST(DimenClass, DefaultNamesByTypeAndKind) {
  // With withId set, the entity id is appended after an underscore, so id 42 gives the ending _42.
  // Subtypes 81 and 200 share the general word DIMENSION.
  struct Case {
    int subType;
    short withId;
    const char* name;
  };
  const Case cases[] = {
      {77, 0, "#3932 #3931"},     {76, 0, "#6630 #3931"},     {85, 0, "#3940 #3929"},
      {103, 0, "#3946 #3929"},    {81, 0, "DIMENSION #3931"}, {200, 0, "DIMENSION #3931"},
      {94, 1, "#3949 #3931_42"},  {106, 0, "#5307 #3931"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subType);
    DimenClass d;
    d.Header.SetSubType(static_cast<std::uint8_t>(c.subType));
    d.Header.EntityId = 42;
    char buffer[64];
    EXPECT_STREQ(d.GetDefaultName(buffer, sizeof buffer, c.withId), c.name);
    char tiny[4];
    // The returned pointer is what counts here: four bytes cannot hold any of these names, so the
    // whole name has to come from somewhere other than the given buffer.
    EXPECT_STREQ(d.GetDefaultName(tiny, sizeof tiny, c.withId), c.name) << "too small a buffer gives the whole name";
  }
}

// The way back from type name to subtype. The general word is matched without regard to case and
// gives 81; a text that names no dimension type, or an empty one, gives 0.
TEST(DimenClass, SubtypesFromTheirTypeNames) {
  EXPECT_EQ(DimSubtypeFromName("#3932"), 77);
  EXPECT_EQ(DimSubtypeFromName("Dimension"), 81);
  EXPECT_EQ(DimSubtypeFromName("#4323"), 0);
  EXPECT_EQ(DimSubtypeFromName(""), 0);
}

TEST(DimenClass, TextsFaceTheViewerOrLieInThePlaneByPlacement) {
  struct Case {
    int subType;
    std::uint8_t placement;
    std::int16_t flags;
    std::uint8_t textSubtype;
  };
  // Placement alone does not decide: placement 3 faces the viewer for subtype 77 but lies in the
  // plane for 78, and kOwnOrientation turns a text that would face the viewer into a fixed one.
  const Case cases[] = {
      {92, 1, 0, TextClass::kScreen},  {92, 1, DimFlag::kOwnOrientation, TextClass::kFixed},
      {77, 3, 0, TextClass::kScreen},  {77, 4, 0, TextClass::kScreen},
      {78, 3, 0, TextClass::kFixed},   {77, 2, 0, TextClass::kFixed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.subType << " placement " << int(c.placement));
    DimenClass d;
    d.Header.SetSubType(static_cast<std::uint8_t>(c.subType));
    d.Style.TextPlacement = c.placement;
    d.Style.DimFlags = c.flags;
    // The subtype, placement and flags must be set before this call, which creates the items. The
    // text "A #" fills two slots, the prefix with A and the value with the number sign, and both
    // must get the same kind.
    d.SetText("A #");
    EXPECT_EQ(d.GetItem(DimenClass::kSlotValue)->Header.SubType, c.textSubtype);
    EXPECT_EQ(d.GetItem(DimenClass::kSlotPrefix)->Header.SubType, c.textSubtype);
  }
}

TEST(DimenClass, TheTextPlaneIsNotNormalised) {
  DimenClass d;
  // The normal is the plain cross product: (1, 0, 0) with (0, 2, 0) gives (0, 0, 2), and the
  // length 2 is kept.
  d.SetTextPlane({1, 0, 0}, {0, 2, 0});
  EXPECT_EQ(d.Style.ZAxis.z, 2);
}

TEST(DimenClass, ProportionalHeightScalesTheSizesOfTheType) {
  struct Case {
    int subType;
    bool proportional;
    double arrow, leader, gap, over, first;
  };
  // The new height 0.5 is twice the starting height of 0.25, so a size that follows the text goes
  // from 1 to 2. Which sizes follow depends on the subtype, and without the proportional flag none
  // do.
  const Case cases[] = {
      {77, false, 1, 1, 1, 1, 1},
      {77, true, 2, 2, 2, 1, 1},
      {85, true, 2, 1, 2, 2, 2},
      {92, true, 2, 2, 2, 1, 1},
      {83, true, 2, 2, 2, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.subType << (c.proportional ? " proportional" : ""));
    DimenClass d;
    d.Header.SetSubType(static_cast<std::uint8_t>(c.subType));
    // All sizes start at 1, so each result is directly the factor that was applied.
    d.Style.ArrowLength = d.Style.ArrowLeader = d.Style.ExtensionGap = d.Style.ExtensionOver = 1;
    d.Style.FirstOffset = 1;
    if (c.proportional) d.Style.DimFlags |= DimFlag::kProportional;
    d.SetText("#");
    d.SetTextHeight(0.5, true);
    EXPECT_EQ(d.Style.FontHeight, 0.5);
    EXPECT_DOUBLE_EQ(d.GetItem(0)->GetSize(true), 0.5);
    EXPECT_DOUBLE_EQ(d.Style.ArrowLength, c.arrow);
    EXPECT_DOUBLE_EQ(d.Style.ArrowLeader, c.leader);
    EXPECT_DOUBLE_EQ(d.Style.ExtensionGap, c.gap);
    EXPECT_DOUBLE_EQ(d.Style.ExtensionOver, c.over);
    EXPECT_DOUBLE_EQ(d.Style.FirstOffset, c.first);
  }
}

TEST(DimenClass, RescalingByPenWidthAndByScaleTransforms) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, as the lambdas in the table capture nothing.
    void (*change)(DimenClass&);
    double arrow, firstOffset, textHeight, scale;
  };
  // Going from pen width 2 to 1 halves the arrow, offset and text and doubles the style's scale.
  // An unchanged or zero width returns false and touches nothing. A scaling transform doubles
  // arrow and text but leaves the first offset and the scale alone.
  const Case cases[] = {
      {"pen width halved", [](DimenClass& d) { EXPECT_TRUE(d.ScalePenWidth(2, 1)); }, 0.5, 0.5, 0.5, 2},
      {"pen width kept", [](DimenClass& d) { EXPECT_FALSE(d.ScalePenWidth(1, 1)); }, 1, 1, 1, 1},
      {"no pen width", [](DimenClass& d) { EXPECT_FALSE(d.ScalePenWidth(0, 1)); }, 1, 1, 1, 1},
      {"scaled twice as large",
       [](DimenClass& d) {
         XformRequest request;
         request.xform.ScaleUniform(2);
         // The request has to be marked as a scaling as well as carry the matrix.
         request.xform.SetType(XformType::kScale);
         d.Transform(request);
       },
       2, 1, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DimenClass d;
    const Pt3D pts[2] = {{0, 0, 0}, {1, 0, 0}};
    d.AssignPoints(pts, 2);
    d.Style.ArrowLength = d.Style.FirstOffset = d.Style.FontHeight = 1;
    d.Style.ValueIsMeasured = 0;
    d.SetText("label");
    c.change(d);
    EXPECT_DOUBLE_EQ(d.Style.ArrowLength, c.arrow);
    EXPECT_DOUBLE_EQ(d.Style.FirstOffset, c.firstOffset);
    EXPECT_DOUBLE_EQ(d.GetItem(0)->GetSize(true), c.textHeight);
    EXPECT_DOUBLE_EQ(d.Style.Scale, c.scale);
  }
}

TEST(DimenClass, TextBoxOfNoTextAndOfOneText) {
  DimenClass d;
  // The 9 marks the first corner, so a write by the call that finds no text would show.
  Pt3D box[5] = {{9, 9, 9}};
  EXPECT_EQ(d.TextBox(0, box), 0);
  EXPECT_EQ(box[0].x, 9) << "the output stays as it was";
  d.SetText("12.5");
  ASSERT_EQ(d.TextBox(0, box), 1);
  Pt3D own[5];
  // With a single text the common box is that text's own layout box, and the fifth point repeats
  // the first to close the outline.
  d.GetItem(0)->Layout(0, d.GetItem(0)->Pts[0], own);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(box[i].x, own[i].x) << i;
  EXPECT_EQ(box[4].x, box[0].x);
  EXPECT_EQ(box[4].y, box[0].y);
  Pt3D wide[5];
  // This mode widens the box: the first corner moves left and the opposite one moves up.
  ASSERT_EQ(d.TextBox(0x20, wide), 1);
  EXPECT_LT(wide[0].x, box[0].x);
  EXPECT_GT(wide[2].y, box[2].y);
}

TEST(DimenClass, DrivingValueComesFromTheTypedText) {
  struct Case {
    int subType;
    bool driving, halve;
    const char* text;
    double value;
  };
  // Without the driving flag the value is 0 whatever the text says. A leading R or diameter sign
  // is skipped, and halving turns the typed 3 into 1.5. A text with no number gives 0. The literal
  // is split after \xD8 because the 3 would otherwise be read as part of the hex escape.
  const Case cases[] = {
      {77, false, false, "2.5", 0},       {77, true, false, "2.5", 2.5},    {92, true, false, "R 1.25", 1.25},
      {94, true, true, "\xD8" "3", 1.5}, {94, true, false, "3", 3},        {77, true, false, "MAX", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DimenClass d;
    d.Header.SetSubType(static_cast<std::uint8_t>(c.subType));
    d.Style.Unit = kUnitInch;
    if (c.driving) d.Style.DimFlags |= DimFlag::kDriving;
    d.SetText(c.text);
    TextClass* item = nullptr;
    EXPECT_DOUBLE_EQ(GetDrivingValue(&d, &item, c.halve), c.value);
    // The value item is handed back even when the value is 0, so a caller cannot take a non-null
    // item as a sign of success.
    EXPECT_EQ(item, d.GetItem(0));
  }
}

}  // namespace

namespace {

TEST(DimenClass, TheLineOffsetMovesTheDimensionLineOfALinearDimension) {
  struct Case {
    const char* name;
    std::uint8_t subType;
    int points;
    Pt3D p0, p1, p2;
    double offset;
    Pt3D moved;  // the third point afterwards
  };
  // The offset counts from the measured point nearer to the third one. In the first row y = 3 is 3
  // away from y = 0 and 2 away from y = 1, so the line goes to 1 + 0.5 = 1.5. For a vertical
  // dimension a positive offset runs towards smaller x: 1 - 0.5 = 0.5, and -2 gives 1 + 2 = 3.
  const Case cases[] = {
      {"horizontal, from the nearer point", 77, 3, {0, 0, 0}, {4, 1, 0}, {2, 3, 0}, 0.5, {2, 1.5, 0}},
      {"vertical, across to the other side", 78, 3, {0, 0, 0}, {1, 4, 0}, {3, 2, 0}, 0.5, {0.5, 2, 0}},
      {"vertical, the offset its text point gives", 78, 3, {0, 0, 0}, {1, 4, 0}, {3, 2, 0}, -2, {3, 2, 0}},
      {"aligned, a tie takes the second point", 79, 3, {0, 0, 0}, {4, 0, 0}, {2, 3, 0}, 0.5, {2, 0.5, 0}},
      {"two points", 77, 2, {0, 0, 0}, {4, 1, 0}, {}, 0.5, {}},
      {"not linear", 83, 3, {0, 0, 0}, {4, 1, 0}, {2, 3, 0}, 0.5, {2, 3, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DimenClass d;
    d.Header.SetSubType(c.subType);
    const Pt3D pts[3] = {c.p0, c.p1, c.p2};
    d.AssignPoints(pts, c.points);
    d.SetLineOffset(c.offset, true);
    // The offset is stored in the style even where no point can move, as with two points or a
    // subtype that is not linear.
    EXPECT_EQ(d.Style.FirstOffset, c.offset);
    // With two points there is no third one to read.
    if (c.points == 3) {
      EXPECT_NEAR(Pt3DDistance(d.Pts[2], c.moved), 0, 1e-12);
    }
    EXPECT_NEAR(Pt3DDistance(d.Pts[1], c.p1), 0, 0) << "the measured points stay";
  }
}

}  // namespace
