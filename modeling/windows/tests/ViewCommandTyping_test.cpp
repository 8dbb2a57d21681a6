// The data-entry bar between commands. A view command that takes its own
// input inside a running tool (Zoom Window's rectangle) is no tool of the
// drawing: a value typed while it waits edits neither the line just drawn
// nor the selection; and a tool's fields go with the tool.
#include <gtest/gtest.h>

#include <vector>

#include "cad_entities/core/EntList.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/tools/LineTools.h"
#include "misc/DataEntryBar.h"
#include "misc/StatusArea.h"
#include "ui/commands/tests/ToolInputFixture.h"
#include "undo/UndoManager.h"
#include "CommandLoop.h"
#include "MenuCommands.h"

namespace {

constexpr short kViewMenu = 132, kZoomWindowItem = 26;

class ViewCommandTypingTest : public ToolInputTest {
 protected:
  void SetUp() override {
    ToolInputTest::SetUp();
    CreateStatusArea();
    CreateDataEntryBar();
    TakeInputThroughTheWholeRoad();
  }
  void TearDown() override {
    StopSteps();
    DataEntryBar_SetHandler(nullptr, 1);
    DestroyDataEntryBar();
    ToolInputTest::TearDown();
  }
  std::function<void()> Mouse(std::uint32_t message, int x, int y, std::uintptr_t mk = 0) {
    return [=, this] { plat::test::Mouse(wnd, message, {x, y}, mk); };
  }
  static std::vector<LineClass*> Lines() {
    std::vector<LineClass*> out;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (auto* l = dynamic_cast<LineClass*>(e->GetEnt()); l && !l->Header.Deleted) out.push_back(l);
    return out;
  }
};

TEST_F(ViewCommandTypingTest, AValueTypedWhileZoomWindowWaitsEditsNoLine) {
  PlaySteps({
      Mouse(plat::WM_MOUSEMOVE, 100, 200),
      Mouse(plat::WM_LBUTTONDOWN, 100, 200, plat::MK_LBUTTON),
      Mouse(plat::WM_LBUTTONUP, 100, 200),
      Mouse(plat::WM_MOUSEMOVE, 150, 200),
      Mouse(plat::WM_LBUTTONDOWN, 150, 200, plat::MK_LBUTTON),
      Mouse(plat::WM_LBUTTONUP, 150, 200),
      // View > Zoom Window while the line tool waits for the next line.
      [] { DoMenuCommand(kViewMenu, kZoomWindowItem); },
      [this] { TypeText("3"); },
      [this] { TypeKey(plat::VK_RETURN, "\r"); },
      [this] { TypeKey(plat::VK_ESCAPE, "\x1b"); },
      [this] { TypeKey(plat::VK_ESCAPE, "\x1b"); },
      [this] { TypeKey(plat::VK_ESCAPE, "\x1b"); },
  });
  SingleLineTool();
  ToolChanged = 0;
  const std::vector<LineClass*> lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NEAR(Pt3DDistance(lines[0]->Pts[0], lines[0]->Pts[1]), 5, 1e-9) << "the line keeps its length";
  EXPECT_EQ(gUndo->CountUndoGroups(), 1) << "only the line's own drawing is a step";
}

// A tool that ends without letting the data-entry bar go leaves no fields
// behind: the command loop's next command starts with an empty bar (the
// selection tool shows none).
TEST_F(ViewCommandTypingTest, TheNextCommandStartsWithoutTheLastToolsFields) {
  const char* labels[] = {"Width", "Height"};
  const double values[] = {3, 2};
  DataEntryBar_SetFields(2, labels, values, nullptr);
  DataEntryBar_SetHandler([](const DataEntryTexts&, const std::uint8_t*, std::uint8_t, std::int16_t) {}, 1);
  ASSERT_EQ(GetDataEntryBar()->Count, 2);
  // The selection tool, ended at once.
  ToolChanged = 1;
  DispatchCommand(100, 0);
  ToolChanged = 0;
  EXPECT_EQ(GetDataEntryBar()->Count, 0) << "no fields of the tool before";
  EXPECT_EQ(GetDataEntryBar()->Handler, nullptr);
}

}  // namespace
