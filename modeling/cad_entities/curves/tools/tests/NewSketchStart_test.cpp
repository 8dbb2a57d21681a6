// Starting a sketch by a pick: one press ends the pick, and a press that
// meets nothing places the sketch on the work plane; a press on one curve of
// a closed outline takes the whole outline, and curves drawn in sketch mode
// join the sketch, whose profile then closes.
#include <gtest/gtest.h>

#include <vector>

#include "acis/AcisKernel.h"
#include "acis/EntityWires.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/SketchLinks.h"
#include "cad_entities/core/commands/SketchMode.h"
#include "cad_entities/curves/CircleFactories.h"
#include "cad_entities/curves/LineClass.h"
#include "kernel/PlanarCover.h"
#include "kernel/Topology.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/SketchKinds.h"
#include "cad_entities/core/SketchState.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/curves/tools/NewSketchStart.h"
#include "misc/DataEntryBar.h"
#include "ui/commands/tests/ToolInputFixture.h"

namespace {

class NewSketchStartTest : public ToolInputTest {
 protected:
  void SetUp() override {
    ToolInputTest::SetUp();
    savedSelect_ = gSelect;
    gSelect = &set_;
    savedLayers_ = gLayers;
    gLayers = &layers_;
    CurrentSketchState() = SketchState{};
    CreateDataEntryBar();
  }
  void TearDown() override {
    DataEntryBar_SetHandler(nullptr, 0);
    DestroyDataEntryBar();
    CurrentSketchState() = SketchState{};
    gLayers = savedLayers_;
    set_.DeselectAll(0);
    gSelect = savedSelect_;
    ToolInputTest::TearDown();
  }
  static EntData* AddLine(const Pt3D& a, const Pt3D& b) {
    const Pt3D points[2] = {a, b};
    LineClass* line = LineClass::ConstructEmpty();
    line->AssignPoints(points, 2);
    line->Regenerate();
    gEntList->Append(line);
    line->ComputeExtents(17);
    return line;
  }
  static EntData* AddArc(const Pt3D& from, const Pt3D& through, const Pt3D& to) {
    const Pt3D points[3] = {from, through, to};
    CircleClass* arc = CreateCircleThroughPoints(points, CircleThroughMode::kArc, nullptr, nullptr);
    gEntList->Append(arc);
    arc->Regenerate();
    arc->ComputeExtents(17);
    return arc;
  }
  // A press on the model point (10 pixels a unit, the origin at (0, 300)).
  void PressAt(const Pt3D& p) {
    const int x = static_cast<int>(p.x * 10), y = static_cast<int>(300 - p.y * 10);
    Post(plat::WM_MOUSEMOVE, x + 1, y);
    Post(plat::WM_MOUSEMOVE, x, y);
    Click(x, y);
  }
  static std::vector<EntData*> Members(EntData* sketch) {
    EntityList list;
    CollectSketchMembers(list, sketch);
    return list;
  }
  // The number of edges of the sketch's profile, 0 when it does not bound
  // a planar region.
  static std::size_t ClosedProfileEdges(EntData* sketch) {
    kern::BodyPtr wire = MakeEntityWireBody(sketch);
    if (!wire) return 0;
    kern::BodyPtr region;
    if (!kern::CoverPlanarEdges({wire.get()}, region).ok() || kern::Faces(*region).size() != 1) return 0;
    return kern::Edges(*wire).size();
  }

  SelectSet set_;
  SelectSet* savedSelect_ = nullptr;
  LayerClass layers_{true, false};
  LayerClass* savedLayers_ = nullptr;
};

TEST_F(NewSketchStartTest, APressInEmptySpaceSketchesOnTheWorkPlane) {
  Click(200, 150);
  Char(27);  // would end a pick still waiting after the press
  EntData* sketch = StartNewSketch(1);
  Drain();
  ASSERT_NE(sketch, nullptr) << "the press ended the pick";
  EXPECT_EQ(sketch->Header.SubType, kSolidSubtypeSketchSolid);
  EXPECT_EQ(CurrentSketchState().SupportEntity, nullptr);
}

// Outlines of lines and arcs, each started by a press on one of its curves
// (a line far off stays out), finished in sketch mode by the curves listed
// as drawn there: the sketch takes every curve of the outline and its
// profile closes.
TEST_F(NewSketchStartTest, APressOnOneCurveTakesItsOutlineAndSketchedCurvesCloseIt) {
  ASSERT_EQ(KernelStart(), 1);
  struct Row {
    const char* name;
    std::vector<std::vector<Pt3D>> drawn;     // two points a line, three an arc
    std::vector<std::vector<Pt3D>> sketched;  // drawn in sketch mode
    Pt3D press;
    std::size_t members, edges;
  };
  const Row rows[] = {
      {"rectangle of lines", {{{2, 2, 0}, {12, 2, 0}}, {{12, 2, 0}, {12, 10, 0}}, {{12, 10, 0}, {2, 10, 0}},
                             {{2, 10, 0}, {2, 2, 0}}}, {}, {7, 2, 0}, 4, 4},
      {"slot of lines and arcs", {{{5, 2, 0}, {15, 2, 0}}, {{15, 2, 0}, {18, 5, 0}, {15, 8, 0}},
                                  {{15, 8, 0}, {5, 8, 0}}, {{5, 8, 0}, {2, 5, 0}, {5, 2, 0}}}, {}, {10, 2, 0}, 4, 4},
      {"open outline closed in sketch mode", {{{2, 2, 0}, {12, 2, 0}}, {{12, 2, 0}, {12, 10, 0}}, {{12, 10, 0}, {2, 10, 0}}},
       {{{2, 10, 0}, {0, 6, 0}, {2, 2, 0}}}, {12, 6, 0}, 3, 4},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    gEntList->DeleteAll();
    CurrentSketchState() = SketchState{};
    ToolChanged = 0;  // leaving sketch mode ends the tool
    for (const auto& c : row.drawn) c.size() == 2 ? AddLine(c[0], c[1]) : AddArc(c[0], c[1], c[2]);
    EntData* far = AddLine({30, 25, 0}, {38, 25, 0});
    PressAt(row.press);
    Char(27);
    EntData* sketch = StartNewSketch(1);
    Drain();
    ASSERT_NE(sketch, nullptr);
    ASSERT_EQ(EditSketchOf(sketch), 1);
    const std::vector<EntData*> members = Members(sketch);
    EXPECT_EQ(members.size(), row.members) << "the press took the whole outline";
    EXPECT_EQ(std::count(members.begin(), members.end(), far), 0);
    // What the tools draw in sketch mode lands on the sketch's member layer.
    for (const auto& c : row.sketched) {
      EntData* e = c.size() == 2 ? AddLine(c[0], c[1]) : AddArc(c[0], c[1], c[2]);
      e->Header.LayerId = CurrentSketchState().MemberLayer;
    }
    ExitSketchMode();
    EXPECT_EQ(Members(sketch).size(), row.members + row.sketched.size());
    EXPECT_EQ(ClosedProfileEdges(sketch), row.edges) << "the profile closes";
  }
}

}  // namespace
