// Texts turned into curves: the stroke font's strokes into lines joined
// where they run on straight, a TrueType outline into closed chains of
// B-splines, a group per character and none for a blank; the flattened
// contours of one character.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <vector>

#include "base/zolList.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/misc/FontTable.h"
#include "cad_entities/misc/PlotterFont.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "drafting/PolyClass.h"
#include "drafting/TextClass.h"

namespace {

// 'E': an upright stroke with a turn into the top bar (two lines that do
// not continue each other) and a middle bar of two collinear pieces.
constexpr const char* kCurvesFont =
    "32 0.7\n0\n"
    "69 0.5\n2\n3 1\n0 0 0 1 0.5 1\n3 1\n0 0.5 0.2 0.5 0.4 0.5\n";

class TextToCurves : public ::testing::Test {
 protected:
  void SetUp() override {
    FreePlotterFont();
    std::istringstream in(kCurvesFont);
    LoadPlotterFontFrom(in);
  }
  void TearDown() override {
    for (zolList* list : {&curves_, &groups_}) {
      for (int i = 0; i < list->Count(); ++i) delete static_cast<EntData*>(list->Get(i));
      list->Clear();
    }
    FreePlotterFont();
    FontTable::Clear();
  }
  static std::unique_ptr<TextClass> StrokeText(const char* s, std::uint8_t subType) {
    auto text = std::make_unique<TextClass>(Pt3D{10, 20, 0});
    text->SetFontId(TextClass::kStrokeFontId);
    text->Header.SubType = subType;
    text->SetText(s);
    text->SetSize(1.0, true);
    text->BuildDisplayPoints(0, 0, 0);
    return text;
  }
  zolList curves_, groups_;
};

TEST_F(TextToCurves, StrokesBecomeLinesJoinedWhereTheyRunOnAndOneGroupPerCharacter) {
  struct Case {
    const char* text;
    int curves, groups;
  };
  for (const Case c : {Case{"E", 3, 1}, Case{"E E", 6, 2}, Case{" ", 0, 0}}) {
    SCOPED_TRACE(c.text);
    auto text = StrokeText(c.text, TextClass::kFixed);
    text->ToCurves(&curves_, &groups_);
    EXPECT_EQ(curves_.Count(), c.curves);
    EXPECT_EQ(groups_.Count(), c.groups);
    for (int i = 0; i < groups_.Count(); ++i) {
      auto* group = dynamic_cast<GroupClass*>(static_cast<EntData*>(groups_.Get(i)));
      ASSERT_NE(group, nullptr);
    }
    TearDown();
    SetUp();
  }
}

TEST_F(TextToCurves, TheMiddleBarJoinsIntoOneStraightCurveOnTheText) {
  auto text = StrokeText("E", TextClass::kFixed);
  text->ToCurves(&curves_, nullptr);
  ASSERT_EQ(curves_.Count(), 3);
  // The joined bar runs from x 10 to 10.4 at height 20.5.
  bool found = false;
  for (int i = 0; i < curves_.Count(); ++i) {
    auto* curve = dynamic_cast<CurveClass*>(static_cast<EntData*>(curves_.Get(i)));
    ASSERT_NE(curve, nullptr);
    Pt3D a, b;
    ASSERT_TRUE(curve->Evaluate(0, 0, &a, nullptr) && curve->Evaluate(0, 1, &b, nullptr));
    if (std::fabs(a.y - 20.5) < 1e-9 && std::fabs(b.y - 20.5) < 1e-9) {
      EXPECT_NEAR(std::fabs(b.x - a.x), 0.4, 1e-9);
      found = true;
    }
  }
  EXPECT_TRUE(found);
}

TEST_F(TextToCurves, AScreenTextIsLaidIntoItsPlaneAndKeepsItsSubtype) {
  auto text = StrokeText("E", TextClass::kScreen);
  text->Own.Style.angle = 30;
  text->ToCurves(&curves_, &groups_);
  EXPECT_EQ(text->Header.SubType, TextClass::kScreen);
  EXPECT_EQ(text->GetAngle(), 0.0f);
  EXPECT_EQ(curves_.Count(), 3);
}

// A ring: the outer contour of four quadratic arcs round a square of side
// 2, the inner one of side 1 running the other way.
GlyphContour Ring(double half, bool reversed) {
  GlyphContour contour;
  const Pt3D corners[4] = {{half, -half, 0}, {half, half, 0}, {-half, half, 0}, {-half, -half, 0}};
  for (int k = 0; k < 4; ++k) {
    const int i = reversed ? 3 - k : k, j = reversed ? (6 - k) % 4 : (k + 1) % 4;
    contour.Points.push_back(0.5 * (corners[i] + corners[j]));
    contour.OnCurve.push_back(1);
    contour.Points.push_back(corners[j]);
    contour.OnCurve.push_back(0);
  }
  return contour;
}

TEST_F(TextToCurves, ATrueTypeOutlineGivesClosedChainsOfBSplinesInOneGroup) {
  FontTable::Build({{"Arial", true}});
  TextClass text(Pt3D{0, 0, 0});
  text.Header.SubType = TextClass::kFixed;
  text.SetFontId(FontTable::IdOfName("Arial"));
  text.SetText("O");
  text.Glyphs.assign(1, TextGlyph{});
  text.Glyphs[0].Contours = {Ring(1, false), Ring(0.5, true)};
  text.ToCurves(&curves_, &groups_);
  EXPECT_EQ(curves_.Count(), 2) << "one closed curve a contour";
  EXPECT_EQ(groups_.Count(), 1);
  std::vector<Pt3D> starts, ends;
  for (int i = 0; i < curves_.Count(); ++i) {
    auto* entity = static_cast<EntData*>(curves_.Get(i));
    // Pieces that continue each other join into one kernel curve.
    EXPECT_TRUE(entity->Header.Kind == EntKind::kBSpline || entity->Header.Kind == EntKind::kKernelCurve);
    auto* curve = dynamic_cast<CurveClass*>(entity);
    ASSERT_NE(curve, nullptr);
    Pt3D a, b;
    ASSERT_TRUE(curve->Evaluate(0, 0, &a, nullptr) && curve->Evaluate(0, 1, &b, nullptr));
    starts.push_back(a), ends.push_back(b);
  }
  // Every curve's end is some curve's start: the chains close.
  for (const Pt3D& end : ends) {
    bool closes = false;
    for (const Pt3D& start : starts) closes = closes || Pt3DDistance(start, end) < 1e-6;
    EXPECT_TRUE(closes) << end.x << "," << end.y;
  }
  // The quadratic's middle: the arc round the corner (1, 1) passes (0.75, 0.75).
  bool throughMiddle = false;
  for (int i = 0; i < curves_.Count(); ++i) {
    auto* curve = dynamic_cast<CurveClass*>(static_cast<EntData*>(curves_.Get(i)));
    for (int k = 0; k <= 200; ++k) {
      Pt3D p;
      if (curve->Evaluate(0, k / 200.0, &p, nullptr) && Pt3DDistance(p, {0.75, 0.75, 0}) < 1e-3) throughMiddle = true;
    }
  }
  EXPECT_TRUE(throughMiddle);
}

TEST_F(TextToCurves, GlyphPolylinesGiveEachContoursPoints) {
  auto text = StrokeText("E", TextClass::kFixed);
  short count = -1, points[TextClass::kPolylineContours];
  std::vector<Pt3D> line;
  EXPECT_EQ(text->GetGlyphPolylines(0, &count, points, &line), 2);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(points[0], 3);
  EXPECT_EQ(points[1], 3);
  EXPECT_EQ(points[2], 0);
  ASSERT_EQ(line.size(), 6u);
  EXPECT_NEAR(line[2].x, 10.5, 1e-9);
  EXPECT_EQ(text->GetGlyphPolylines(5, &count, points, &line), 0);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(line.empty());
}

TEST_F(TextToCurves, PolygonsComeOnePerContourAndTheTextStaysAsItWas) {
  auto text = StrokeText("E", TextClass::kScreen);
  EXPECT_EQ(text->ToPolygonList(&curves_), 2);
  ASSERT_EQ(curves_.Count(), 2);
  auto* polygon = dynamic_cast<PolyClass*>(static_cast<EntData*>(curves_.Get(1)));
  ASSERT_NE(polygon, nullptr);
  ASSERT_EQ(polygon->NumDefPts, 3);
  EXPECT_NEAR(polygon->Pts[2].x, 10.4, 1e-9);
  EXPECT_EQ(text->Header.SubType, TextClass::kScreen);
  EXPECT_TRUE(text->IsStrokeFont());
}

}  // namespace
