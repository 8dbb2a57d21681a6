// Ctrl pressed while the keyboard focus is in a field of the data-entry bar
// belongs to the typing (Ctrl+A selects the field's text): the drawing
// tools' Ctrl hooks start no copy mode then, which would end the tool's
// input when Ctrl is released and so restart the tool and reset the bar.
// With the focus in the drawing, Ctrl still starts the copy mode.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/EllipseClass.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/tools/CircleTools.h"
#include "cad_entities/curves/tools/EllipseTools.h"
#include "cad_entities/curves/tools/LineTools.h"
#include "drafting/tools/PolygonTools.h"
#include "misc/DataEntryBar.h"
#include "misc/DataEntryBarWindows.h"
#include "misc/StatusArea.h"
#include "plat/window.h"
#include "ui/commands/tests/ToolInputFixture.h"

namespace {

void IgnoreValues(const DataEntryTexts&, const std::uint8_t*, std::uint8_t, std::int16_t) {}

class CtrlInBarFieldTest : public ToolInputTest {
 protected:
  void SetUp() override {
    ToolInputTest::SetUp();
    CreateStatusArea();
    CreateDataEntryBar();
    gEntList->DeleteAll();
  }
  void TearDown() override {
    globals->SetControlKeyHook(nullptr);
    globals->CtrlDownTime = 0;
    gCurrentPolygon = nullptr;
    gLastLine.Clear();
    ForgetLastToolEntity();
    gEntList->DeleteAll();
    DestroyDataEntryBar();
    ToolInputTest::TearDown();
  }
};

TEST_F(CtrlInBarFieldTest, CtrlInAFieldStartsNoCopyModeCtrlInTheDrawingDoes) {
  struct Row {
    const char* tool;
    short (*hook)(short);
    void (*lastEntity)();  // what the copy mode would copy
  } const rows[] = {
      {"circle", OnCircleToolCtrlKey, [] { gEntList->Append(CircleClass::ConstructCenterRadiusXY({5, 5, 0}, 2)); }},
      {"ellipse", OnEllipseToolCtrlKey,
       [] { FinishToolEntity(EllipseClass::ConstructFromAxes({5, 5, 0}, {1, 0, 0}, {0, 0, 1}, 3, 0.5, 0, 360)); }},
      {"polygon", PolygonCtrlKeyHook, [] { RectangleFromValues({5, 5, 0}, 3, 2); }},
      {"line", LineCtrlKeyHook,
       [] {
         LineClass* line = LineClass::ConstructFromTwoPoints({5, 5, 0}, {8, 6, 0});
         gEntList->Append(line);
         gLastLine.Set(line);
       }},
  };
  DataEntryBar* bar = GetDataEntryBar();
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar->EditWindows[0], 0) << "the bar's fields need the status area";
  int stamp = 5000;
  for (const Row& row : rows) {
    for (const bool inField : {true, false}) {
      SCOPED_TRACE(std::string(row.tool) + (inField ? " in a field" : " in the drawing"));
      row.lastEntity();
      const char* labels[] = {"X", "Y", "Diameter"};
      DataEntryBar_SetFields(3, labels, nullptr, nullptr);
      DataEntryBar_SetHandler(IgnoreValues, 1);
      if (inField) {
        DataEntryBarWindows_FocusEdit(*bar, 0);
      } else {
        plat::SetFocus(wnd);
      }
      Drain();
      EXPECT_EQ(DataEntryBar_HasKeyboard(), inField);
      // Esc waits in the drawing's queue: a copy mode, once started, takes
      // it and ends the tool.
      ToolChanged = 0;
      Char(27);
      globals->SetControlKeyHook(row.hook);
      globals->CtrlDownTime = ++stamp;
      EXPECT_EQ(row.hook(0), 1);
      EXPECT_EQ(ToolChanged, inField ? 0 : 1);
      EXPECT_EQ(globals->GetControlKeyHook(), row.hook);
      Drain();
      ToolChanged = 0;
      globals->EscapePressed = 0;
      globals->CtrlDownTime = 0;
    }
  }
}

}  // namespace
