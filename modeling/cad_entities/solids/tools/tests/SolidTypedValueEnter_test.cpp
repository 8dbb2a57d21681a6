// Played input: where a solid tool shows the value its last input decides
// in the data-entry bar, that value typed and Enter finish the solid begun,
// as the last click would.
#include <gtest/gtest.h>

#include <vector>

#include "cad_entities/solids/tools/BlockTool.h"
#include "cad_entities/solids/tools/ConeTool.h"
#include "cad_entities/solids/tools/CylinderTool.h"
#include "cad_entities/solids/tools/PrismTool.h"
#include "cad_entities/solids/tools/tests/PrimitiveToolFixture.h"

namespace {

class SolidTypedValueEnterTest : public PrimitiveToolTest {
 protected:
  void SetUp() override {
    PrimitiveToolTest::SetUp();
    LookFromFront();
  }
  void TearDown() override {
    JournalStopPlayback();
    DataEntryBar_Update(nullptr);
    gEntList->DeleteAll();
    PrimitiveToolTest::TearDown();
  }
  // The base dragged from a to b, the pointer moved up to a height of 2
  // over b, the typed text and Enter; then Esc gives up the next box.
  std::vector<JournalRecord> DragThenType(const char* typed) {
    std::vector<JournalRecord> r;
    int ax, ay, bx, by, tx, ty;
    Screen({0, 0, 0}, &ax, &ay);
    Screen({6, 3, 0}, &bx, &by);
    Screen({6, 3, 2}, &tx, &ty);
    time_ += 5000;
    Add(r, plat::WM_MOUSEMOVE, ax, ay);
    Add(r, plat::WM_LBUTTONDOWN, ax, ay, plat::MK_LBUTTON);
    Add(r, plat::WM_MOUSEMOVE, bx, by, plat::MK_LBUTTON);
    Add(r, plat::WM_LBUTTONUP, bx, by);
    Add(r, plat::WM_MOUSEMOVE, (bx + tx) / 2, (by + ty) / 2);
    Add(r, plat::WM_MOUSEMOVE, tx, ty);
    for (const char* c = typed; *c; ++c) Key(r, static_cast<unsigned char>(*c));
    Enter(r);
    Esc(r);
    return r;
  }
};

TEST_F(SolidTypedValueEnterTest, ATypedValueAndEnterFinishTheSolidBegun) {
  struct Case {
    const char* what;
    void (*tool)();
    std::uint8_t subtype;
  } const cases[] = {
      {"dragged block: its height", [] { BlockTool_Run(2); }, 122},
      {"dragged cylinder: its height", [] { CylinderTool_Run(2); }, 0},
      {"dragged cone: its height", [] { ConeTool_Run(2); }, 0},
      {"dragged prism: its height", PrismTool_Run2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gEntList->DeleteAll();
    DataEntryBar_Update(nullptr);
    Play(DragThenType("4"), c.tool);
    const std::vector<SolidClass*> made = Solids();
    ASSERT_EQ(made.size(), 1u) << "the typed height finishes the box begun";
    if (c.subtype) {
      EXPECT_EQ(made[0]->Header.SubType, c.subtype);
    }
    Pt3D low, high;
    made[0]->GetExtents(0, &low, &high);
    EXPECT_NEAR(low.z, 0, 1e-3);
    EXPECT_NEAR(high.z, 4, 1e-3) << "at the height typed, not the pointer's";
    EXPECT_EQ(GetDataEntryBar()->Handler, nullptr) << "the pass gives the bar back";
  }
}

}  // namespace
