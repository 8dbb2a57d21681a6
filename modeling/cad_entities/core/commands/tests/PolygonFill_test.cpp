// The fill commands on the selection: selected curves become polygons that
// take the fill, selected polygons take it directly, each step one undo
// group; an outline too long for a polygon is refused with a message.
#include <cmath>
#include <string>
#include <vector>

#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/commands/AttributeCommands.h"
#include "cad_entities/core/commands/PenCommands.h"
#include "cad_entities/core/commands/PenTargets.h"
#include "cad_entities/core/commands/PolygonFill.h"
#include "drafting/PolyClass.h"
#include "preferences/PrefsMgr.h"
#include "selection_command_fixture.h"

namespace {

using zoltest::SelectionCommandTest;

class PolygonFillTest : public SelectionCommandTest {
 public:
  void SetUp() override {
    SelectionCommandTest::SetUp();
    {
      IniFile file(PreferencesFilePath());
      file.Clear();
    }
    SetPolygonFillDefault(0);
    CurveHooks circle;
    circle.evaluate = [](EntData* e, double t, Pt3D* p, Pt3D* tangent) {
      const double a = 2 * M_PI * t;
      *p = e->Pts[0] + Pt3D{std::cos(a), std::sin(a), 0};
      *tangent = {-std::sin(a), std::cos(a), 0};
      return true;
    };
    CurveClass::Install(EntKind::kCircle, circle);
  }
  void TearDown() override {
    CurveClass::Install(EntKind::kCircle, CurveHooks{});
    SelectionCommandTest::TearDown();
  }
  EntData* Circle(Pt3D centre) {
    EntData* c = Entity(EntKind::kCircle);
    c->AssignPoints(&centre, 1);
    return c;
  }
  PolyClass* Square(Pt3D at) {
    auto* p = new PolyClass;
    const Pt3D pts[5] = {at, at + Pt3D{1, 0, 0}, at + Pt3D{1, 1, 0}, at + Pt3D{0, 1, 0}, at};
    p->AssignPoints(pts, 5);
    gEntList->Append(p);
    return p;
  }
  static std::string Key(const char* key) {
    IniFile file(PreferencesFilePath());
    return file.GetString("DefaultFill", key);
  }
  static std::vector<PolyClass*> Polygons() {
    std::vector<PolyClass*> out;
    for (EntData* e : Order())
      if (auto* p = dynamic_cast<PolyClass*>(e); p && !p->Header.Deleted) out.push_back(p);
    return out;
  }
};

TEST_F(PolygonFillTest, CurvesBecomeFilledPolygonsAndUndoStepsBack) {
  EntData* circle = Circle({5, 5, 0});
  EntData* a = Line({0, 0, 0}, {2, 0, 0});
  EntData* b = Line({2, 0, 0}, {0, 2, 0});
  Select({circle, a, b});
  FillColorCommand(5);  // green
  const std::vector<PolyClass*> made = Polygons();
  ASSERT_EQ(made.size(), 2u) << "one of the circle, one of the two lines";
  for (PolyClass* p : made) {
    EXPECT_EQ(p->Header.SubType, PolyClass::kSubtypeAlongCurves);
    EXPECT_TRUE(p->Header.Selected);
    EXPECT_EQ(p->FillColor(), (RGBColor{0, 255, 0}));
    EXPECT_EQ(p->FillPattern(), 1) << "a colour without pattern would not show";
  }
  EXPECT_EQ(made[1]->NumDefPts, 4) << "two lines closed into a triangle";
  for (EntData* curve : {circle, a, b}) EXPECT_FALSE(curve->Header.Selected);
  EXPECT_EQ(doc.undo.CountUndoGroups(), 2);
  EXPECT_EQ(Key("FillColor"), "") << "a change of the selection leaves the default";

  DoUndoCommand(0);
  ASSERT_EQ(Polygons().size(), 2u) << "the fill goes first";
  for (PolyClass* p : Polygons()) EXPECT_EQ(p->FillPattern(), 0);
  DoRedoCommand(0);
  for (PolyClass* p : Polygons()) EXPECT_EQ(p->FillColor(), (RGBColor{0, 255, 0}));
  DoUndoCommand(0);
  DoUndoCommand(0);
  EXPECT_TRUE(Polygons().empty()) << "then the polygons";
}

TEST_F(PolygonFillTest, SelectedPolygonsTakeThePatternOfTheItem) {
  PolyClass* first = Square({0, 0, 0});
  PolyClass* second = Square({3, 0, 0});
  PolyClass* unselected = Square({6, 0, 0});
  first->SetFillPattern(1);
  second->SetFillPattern(8);
  unselected->SetFillPattern(1);
  Select({first, second});
  std::uint32_t mixed = 0;
  short isDefault = 1;
  GetFillState(nullptr, nullptr, &isDefault, &mixed);
  EXPECT_EQ(isDefault, 0);
  EXPECT_EQ(mixed, PenMixed::kFillPattern);

  FillPatternCommand(1);  // no fill
  EXPECT_EQ(first->FillPattern(), 0);
  EXPECT_EQ(second->FillPattern(), 0);
  EXPECT_EQ(unselected->FillPattern(), 1);
  EXPECT_EQ(doc.undo.CountUndoGroups(), 1);
  EXPECT_EQ(Key("FillPattern"), "");
  DoUndoCommand(0);
  EXPECT_EQ(second->FillPattern(), 8);
}

TEST_F(PolygonFillTest, ThePaletteFillReachesPolygonsOnly) {
  PolyClass* polygon = Square({0, 0, 0});
  polygon->SetFillColor({5, 5, 5});
  EntData* line = Line({0, 0, 0}, {1, 0, 0});
  Select({polygon, line});
  globals->SetDefaultFillColor({9, 8, 7});
  EXPECT_EQ(ApplyPenToSelection(kPenFillColor, nullptr), 1);
  EXPECT_EQ(polygon->FillColor(), (RGBColor{9, 8, 7}));
  globals->SetDefaultFillColor({1, 1, 1});
  DoUndoCommand(0);
  EXPECT_EQ(polygon->FillColor(), (RGBColor{5, 5, 5})) << "the polygon's own fill comes back";
}

// An outline longer than a polygon may hold is refused with a message; no
// polygon is made, no undo step is left and the curves stay selected.
TEST_F(PolygonFillTest, AnOverlongOutlineIsRefusedWithAMessage) {
  std::vector<Pt3D> zigzag;
  const int count = static_cast<int>(PolyClass::kMaxOutlinePoints) + 2;
  zigzag.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) zigzag.push_back({i * 0.001, (i % 2) * 0.001, 0});
  EntData* longLine = Entity(EntKind::kLine);
  longLine->AssignPoints(zigzag.data(), count);
  Select({longLine});
  EXPECT_EQ(MakePolygonsFromCurves({longLine}), 0);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, LanguageText(6643));
  EXPECT_FALSE(asked[0].text.empty());
  EXPECT_TRUE(Polygons().empty());
  EXPECT_TRUE(doc.undo.IsUndoEmpty());
  EXPECT_TRUE(longLine->Header.Selected);
}

}  // namespace
