// The lines the display keeps between passes: a scene drawn from them is
// the scene drawn afresh, and an entity changed after its lines were kept
// shows its new shape.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cad_entities/core/draw/EntLineCache.h"
#include "cad_entities/core/draw/EntityDrawing.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntSeams.h"
#include "display/view/ShadedRenderOptions.h"
#include "cad_entities/core/draw/tests_gl/entity_scene_fixture.h"

using zoltest::EntityScenePassTest;

namespace {

constexpr std::uint8_t kLinePairs = 2, kConstructionLine = 3;

class EntLineCacheTest : public EntityScenePassTest {
 protected:
  EntData* Add(int kind, std::uint8_t subType, std::vector<Pt3D> points, RGBColor color, float weight = 1) {
    auto* e = new EntData;
    e->Header.SetKind(kind);
    e->Header.SubType = subType;
    e->Header.Pen.Color = color;
    e->Header.Pen.Weight = weight;
    e->AssignPoints(points.data(), static_cast<int>(points.size()));
    list_.Append(e);
    return e;
  }
  EntData* AddDisplayed(std::int16_t join, std::vector<Pt3D> points, RGBColor color) {
    EntData* e = Add(EntKind::kUnclassed, 0, {points.front()}, color);
    e->AssignDisplayPoints(points.data(), join, static_cast<int>(points.size()));
    return e;
  }

  // The scene of the test in an order that crosses lines of different pens.
  void BuildScene() {
    Add(EntKind::kLine, 0, {{-30, -20, 0}, {30, 20, 0}}, {255, 0, 0});
    Add(EntKind::kUnclassed, 0, {{-28, 18, 0}, {0, -6, 0}, {10, 10, 0}, {28, -18, 0}}, {0, 128, 0}, 3);
    Add(EntKind::kLine, kLinePairs, {{-30, 0, 0}, {-10, 2, 0}, {10, -2, 0}, {30, 0, 0}}, {0, 0, 255});
    AddDisplayed(kDispPolyline, {{-20, -22, 0}, {0, 22, 0}, {20, -22, 0}}, {200, 100, 0});
    AddDisplayed(kDispSegments, {{-31, 5, 0}, {31, 7, 0}, {-31, -7, 0}, {31, -5, 0}}, {90, 0, 90});
    Add(EntKind::kLine, 0, {{-25, 12, 0}, {25, 14, 0}}, {0, 0, 0})->Header.Selected = 1;
    Add(EntKind::kLine, kConstructionLine, {{0, -3, 0}, {1, -2, 0}}, {0, 160, 160});
    Add(EntKind::kLine, 0, {{5, -23, 0}, {6, 23, 0}}, {255, 0, 0}, 2);
  }

  // The scene drawn in a pass, after a first pass that kept the lines.
  std::vector<std::uint32_t> Picture(bool keeping, bool smoothed, int passes = 2) {
    options_.AntiAlias = smoothed ? 1 : 0;
    const bool was = SetEntityLineKeeping(keeping);
    for (int pass = 0; pass < passes; ++pass) {
      EXPECT_EQ(GL_Control(1, &view, 1), 1);
      globals->DrawingInGL = 1;
      DrawAllEntities(1);
      GL_Control(2, &view, 1);
      globals->DrawingInGL = 0;
    }
    SetEntityLineKeeping(was);
    return Pixels();
  }
};

TEST_F(EntLineCacheTest, KeptLinesGiveThePictureOfLinesDrawnAfresh) {
  BuildScene();
  for (bool smoothed : {false, true}) {
    SCOPED_TRACE(smoothed ? "smoothed" : "plain");
    const std::vector<std::uint32_t> fresh = Picture(false, smoothed);
    ExpectSamePicture(Picture(true, smoothed), fresh);
  }
}

// Each change is made after a pass kept the scene's lines; the next pass
// must show what a pass drawing afresh shows.
TEST_F(EntLineCacheTest, AnEntityChangedAfterItsLinesWereKeptDrawsItsNewShape) {
  struct Change {
    const char* what;
    std::function<void(EntListClass&)> make;
  };
  auto nth = [](EntListClass& list, int n) {
    EntListElement* element = list.Head();
    while (n-- > 0) element = element->Next();
    return element->GetEnt();
  };
  const Change changes[] = {
      {"a point moved in place", [&](EntListClass& l) { nth(l, 0)->Pts[1] = {30, -20, 0}; }},
      {"points added",
       [&](EntListClass& l) {
         const Pt3D points[] = {{-30, -20, 0}, {0, 20, 0}, {30, -20, 0}};
         nth(l, 0)->AssignPoints(points, 3);
       }},
      {"a display point moved in place", [&](EntListClass& l) { nth(l, 3)->DispPts[1] = DPt3D{0, -22, 0}; }},
      {"display points dropped",
       [&](EntListClass& l) {
         EntData* e = nth(l, 3);
         e->NumDispPts = 0;
       }},
      {"pairs joined into one polyline", [&](EntListClass& l) { nth(l, 2)->Header.SubType = 0; }},
      {"a new pen colour and weight",
       [&](EntListClass& l) {
         nth(l, 1)->Header.Pen.Color = {0, 0, 255};
         nth(l, 1)->Header.Pen.Weight = 1;
       }},
      {"selected", [&](EntListClass& l) { nth(l, 7)->Header.Selected = 1; }},
      {"deleted", [&](EntListClass& l) { nth(l, 1)->Header.Deleted = 1; }},
      {"destroyed and another made in its place",
       [&](EntListClass& l) {
         EntData* old = nth(l, 0);
         l.RemoveEnt(old);
         delete old;
         auto* e = new EntData;
         e->Header.SetKind(EntKind::kLine);
         const Pt3D points[] = {{-30, 20, 0}, {30, -20, 0}};
         e->AssignPoints(points, 2);
         l.Append(e);
       }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    list_.Clear(true);
    BuildScene();
    Picture(true, false, 1);
    change.make(list_);
    const std::vector<std::uint32_t> kept = Picture(true, false, 1);
    ExpectSamePicture(kept, Picture(false, false, 1));
  }
}

}  // namespace
