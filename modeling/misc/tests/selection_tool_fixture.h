#pragma once
// The main selection tool run over mouse input posted to a drawing window
// of 10 pixels per model unit (client (x, y) is the model point (x / 10,
// (300 - y) / 10)), with a selection set and pick box of its own.
#include "misc/SelectSet.h"
#include "misc/SelectionTool.h"
#include "preferences/DrawingPrefs.h"
#include "ui/commands/tests/ToolInputFixture.h"

class SelectionToolFixture : public ToolInputTest {
 protected:
  void SetUp() override {
    ToolInputTest::SetUp();
    gSelect = &select;
    globals->CommandGroup = 100;
    globals->CommandItem = 0;
    prefs.PickBoxSize = 8;
    gSelectPrefs = &prefs;
  }
  void TearDown() override {
    gSelect = nullptr;
    gSelectPrefs = nullptr;
    ToolInputTest::TearDown();
  }
  // Runs the tool over what was posted; Esc ends it.
  void RunTool() {
    Char(27);
    SelectionTool();
    ToolChanged = 0;
    globals->EscapePressed = 0;
    ForgetClicks();
  }

  SelectSet select;
  zolSelectPrefsGroup prefs;
};
