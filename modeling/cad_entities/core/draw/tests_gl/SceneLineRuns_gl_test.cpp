// The plain lines of the scene kept from one frame to the next: an
// unchanged document is drawn from them as it is entity by entity, and an
// edit by any road after a frame kept them shows in the next frame.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "cad_entities/core/draw/EntityDrawing.h"
#include "cad_entities/core/draw/FeedbackEntities.h"
#include "cad_entities/core/draw/SceneLineRuns.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/curves/LineClass.h"
#include "display/view/ShadedRenderOptions.h"
#include "cad_entities/core/draw/tests_gl/entity_scene_fixture.h"
#include "preferences/DrawingPrefs.h"
#include "undo/UndoManager.h"

using zoltest::EntityScenePassTest;

namespace {

class RunLayers : public EntLayerAccess {
 public:
  bool IsLayerShown(short id) const override { return !hidden.count(id); }
  short CurrentLayerId() const override { return 0; }
  bool LayerColor(short id, RGBColor* color) const override {
    const auto found = colours.find(id);
    if (found == colours.end()) return false;
    if (color) *color = found->second;
    return true;
  }
  bool SetLayerShown(short id, bool shown) override {
    if (shown)
      hidden.erase(id);
    else
      hidden.insert(id);
    return true;
  }
  bool SetCurrentLayer(short) override { return true; }
  bool DeleteLayer(short) override { return true; }
  std::set<short> hidden;
  std::map<short, RGBColor> colours;
};

Xform3D Moved(double dx, double dy) {
  Xform3D move = Xform3D().SetIdentity().Translate(dx, dy, 0);
  move.SetType(XformType::kTranslation);
  return move;
}

class SceneLineRunsTest : public EntityScenePassTest {
 public:
  void SetUp() override {
    EntityScenePassTest::SetUp();
    if (IsSkipped()) return;
    gEntLayers = &layers_;
    gSelectPrefs = &select_;
    gUndo = &undo_;
  }
  void TearDown() override {
    WithdrawFeedback();
    undo_.ClearAll();
    gUndo = nullptr;
    gSelectPrefs = nullptr;
    gEntLayers = nullptr;
    EntityScenePassTest::TearDown();
  }

  EntData* AddPlain(Pt3D a, Pt3D b, RGBColor colour, short layer = 0) {
    auto* e = new EntData;
    e->Header.SetKind(EntKind::kUnclassed);
    e->Header.Pen.Color = colour;
    e->Header.LayerId = layer;
    const Pt3D points[2] = {a, b};
    e->AssignPoints(points, 2);
    list_.Append(e);
    return e;
  }
  LineClass* AddLine(Pt3D a, Pt3D b, RGBColor colour, short layer = 0) {
    LineClass* line = LineClass::ConstructFromTwoPoints(a, b);
    line->Header.Pen.Color = colour;
    line->Header.LayerId = layer;
    list_.Append(line);
    return line;
  }

  static void WithdrawFeedback() {
    for (EntData* e : std::vector<EntData*>(FeedbackEntities())) {
      WithdrawFeedbackEntity(e);
      delete e;
    }
  }

  // Lines of several pens and layers crossing each other, with a point
  // among them (drawn its own way, between the runs).
  void BuildScene() {
    plain = AddPlain({-30, -20, 0}, {30, 20, 0}, {255, 0, 0}, 1);
    AddPlain({-30, 20, 0}, {30, -20, 0}, {255, 0, 0}, 1);
    line = AddLine({-30, 5, 0}, {30, 5, 0}, {0, 0, 255}, 2);
    auto* point = new EntData;
    point->Header.SetKind(EntKind::kPoint);
    point->Header.DisplayFlags = 0x01;
    const Pt3D at{-10, -12, 0};
    point->AssignPoints(&at, 1);
    list_.Append(point);
    AddLine({5, -23, 0}, {6, 23, 0}, {0, 128, 0}, 2);
    AddPlain({-28, -10, 0}, {28, -8, 0}, {0, 128, 0}, 1);
  }

  // The frame through the view's redraw, with kept runs or entity by
  // entity.
  std::vector<std::uint32_t> Frame(bool runs) {
    const bool was = runs ? true : scene_runs::SetKeeping(false);
    view.RedrawInMode(1, 0, 1, nullptr);
    if (!runs) scene_runs::SetKeeping(was);
    return Pixels();
  }

  RunLayers layers_;
  zolSelectPrefsGroup select_;
  UndoManager undo_;
  EntData* plain = nullptr;
  LineClass* line = nullptr;
};

TEST_F(SceneLineRunsTest, AnUnchangedDocumentIsDrawnFromItsRunsAsEntityByEntity) {
  BuildScene();
  layers_.colours[2] = {200, 100, 0};
  const std::vector<std::uint32_t> single = Frame(false);
  Frame(true);
  const std::uint64_t replayed = scene_runs::ReplayedFrames();
  for (int frame = 0; frame < 2; ++frame) {
    plain->Header.Drawn = 0;
    ExpectSamePicture(Frame(true), single);
    EXPECT_EQ(plain->Header.Drawn, 1) << "marked drawn as the pass marks what it takes";
  }
  // The lines go over a plain entity, which could cover them: each frame
  // draws them once more, and that pass is kept too.
  EXPECT_EQ(scene_runs::ReplayedFrames(), replayed + 4) << "both passes of both frames came from the runs";
}

// Each edit is made after a frame kept the runs; the next frame must show
// what a frame drawn entity by entity shows, which differs from the frame
// before the edit.
TEST_F(SceneLineRunsTest, AnEditByEveryRoadShowsInTheNextFrame) {
  struct Road {
    const char* what;
    std::function<void()> before, edit;
  };
  const auto none = [] {};
  const auto moveInGroup = [this] {
    ASSERT_TRUE(undo_.BeginGroup("Move ", 1));
    undo_.RecordXform(plain);
    undo_.SetGroupXform(Moved(0, 6));
    plain->Transform(XformRequest{kXformAllPoints, Moved(0, 6)});
    ASSERT_TRUE(undo_.CloseGroup());
  };
  const Road roads[] = {
      {"moved by a transform", none,
       [this] { line->Transform(XformRequest{kXformAllPoints, Moved(0, -9)}); }},
      {"a point moved in place", none, [this] { plain->Pts[1] = {30, -5, 0}; }},
      {"a move undone", moveInGroup, [this] { undo_.PerformUndo(0); }},
      {"a move redone",
       [&] {
         moveInGroup();
         undo_.PerformUndo(0);
       },
       [this] { undo_.PerformRedo(0); }},
      {"a new colour", none, [this] { plain->SetColor(RGBColor{0, 0, 0}); }},
      {"a heavier pen", none, [this] { line->Header.Pen.Weight = 4; }},
      {"another layer", [this] { layers_.colours[3] = {160, 0, 160}; }, [this] { plain->SetLayer(3, plain); }},
      {"its layer coloured", none, [this] { layers_.colours[1] = {160, 0, 160}; }},
      {"its layer hidden", none, [this] { layers_.hidden.insert(2); }},
      {"hidden", none, [this] { line->Header.Shown = 0; }},
      {"selected", none, [this] { line->Header.Selected = 1; }},
      {"selected, shown by handles", [this] { select_.SelectByColor = 0; },
       [this] { plain->Header.Selected = 1; }},
      {"the selection colour changed",
       [this] { line->Header.Selected = 1; },
       [this] { select_.SelectColor = {0, 160, 160}; }},
      {"point marks shown", none, [this] { plain->Header.DisplayFlags |= 0x01; }},
      {"direction arrows shown", none, [this] { line->Header.DisplayFlags |= 0x04; }},
      {"a tool's feedback shown", none,
       [this] {
         auto* guide = new EntData;
         guide->Header.SetKind(EntKind::kUnclassed);
         const Pt3D points[2] = {{-30, -15, 0}, {30, -15, 0}};
         guide->AssignPoints(points, 2);
         ShowFeedbackEntity(guide);
       }},
      {"deleted and a new line in its place",
       none,
       [this] {
         list_.RemoveEnt(plain);
         delete plain;
         plain = AddPlain({-30, 0, 0}, {30, 1, 0}, {0, 0, 0});
       }},
      {"the view panned", none,
       [this] {
         view.windowMin = {-26, -24, 0};
         view.windowMax = {38, 24, 0};
       }},
      {"the view zoomed", none,
       [this] {
         view.windowMin = {-16, -12, 0};
         view.windowMax = {16, 12, 0};
       }},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.what);
    WithdrawFeedback();
    undo_.ClearAll();
    list_.Clear(true);
    layers_ = RunLayers{};
    select_.SelectByColor = 1;
    select_.SelectColor = {255, 0, 0};
    view.windowMin = {-32, -24, 0};
    view.windowMax = {32, 24, 0};
    BuildScene();
    road.before();
    Frame(true);
    const std::vector<std::uint32_t> kept = Frame(true);
    road.edit();
    const std::vector<std::uint32_t> next = Frame(true);
    const std::vector<std::uint32_t> single = Frame(false);
    EXPECT_NE(single, kept) << "the edit changes the picture";
    ExpectSamePicture(next, single);
  }
}

}  // namespace
