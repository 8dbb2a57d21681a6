#pragma once
// A document seen from the top (model (x, y) at screen (100 + 10x,
// 100 - 10y)) with its own selection set, select preferences (pick box 8,
// no chooser pop-up unless a test turns it on) and no pick-loop hooks.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/WindowPick.h"
#include "cad_entities/core/tests/display_fixture.h"
#include "preferences/DrawingPrefs.h"

class PickFixture : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    context_.CurDrawWindow = 0;
    savedSelect_ = gSelect;
    gSelect = &set_;
    savedPrefs_ = gSelectPrefs;
    prefs_.AmbPopup = 0;
    gSelectPrefs = &prefs_;
    savedHooks_ = GetPickLoopHooks();
    SetPickLoopHooks({});
  }
  void TearDown() override {
    SetPickLoopHooks(savedHooks_);
    gSelectPrefs = savedPrefs_;
    gSelect = savedSelect_;
    DisplayTest::TearDown();
  }

  static short ScreenX(double x) { return static_cast<short>(std::lround(100 + 10 * x)); }
  static short ScreenY(double y) { return static_cast<short>(std::lround(100 - 10 * y)); }

  // A line from a to b drawn as itself.
  EntData* Line(const Pt3D& a, const Pt3D& b) {
    EntData* e = Add(EntKind::kLine, {a, b});
    const Pt3D shown[2] = {a, b};
    e->AssignDisplayPoints(shown, kDispPolyline, 2);
    e->ComputeExtents(17);
    return e;
  }

  // A click at the model point (x, y) with the pick box of the preferences.
  void ClickAt(double x, double y, const SelectRequest& request, std::int16_t selectValue = 1,
               std::int32_t chooserFlag = 0) {
    const short h = static_cast<short>(prefs_.PickBoxSize / 2);
    const short x1 = static_cast<short>(ScreenX(x) - h), y1 = static_cast<short>(ScreenY(y) - h);
    double rect[4];
    ScreenRectToPick(gCurView, x1, y1, static_cast<short>(x1 + prefs_.PickBoxSize),
                     static_cast<short>(y1 + prefs_.PickBoxSize), rect);
    PointPick(x1, y1, rect, request, selectValue, chooserFlag, "Title");
  }
  // A window over the model rectangle (x0, y0)-(x1, y1).
  void WindowOver(double x0, double y0, double x1, double y1, const SelectRequest& request) {
    double rect[4];
    ScreenRectToPick(gCurView, ScreenX(x0), ScreenY(y1), ScreenX(x1), ScreenY(y0), rect);
    WindowPick(rect, request);
  }
  std::vector<const EntData*> Selected() const {
    std::vector<const EntData*> out;
    for (const PickRecord& r : set_.SelList()) out.push_back(r.Entity);
    return out;
  }

  SelectSet set_;
  zolSelectPrefsGroup prefs_;

 private:
  SelectSet* savedSelect_ = nullptr;
  zolSelectPrefsGroup* savedPrefs_ = nullptr;
  PickLoopHooks savedHooks_;
};
