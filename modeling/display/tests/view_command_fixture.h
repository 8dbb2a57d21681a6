#pragma once
// A window view of 200 by 100 pixels looking down z at the origin, over a
// document whose entities the test adds, with the view commands' hooks
// recording prompts and redraws and answering value prompts from a script.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "display/view/ModelWindowData.h"
#include "display/view/View.h"
#include "display/ViewCommands.h"

struct ViewCommandLog {
  std::vector<int> prompts;  // type * 1000 + text
  std::vector<int> redrawModes;
  // The next answer of the value prompt; none cancels.
  std::optional<double> answer;
  int asked = 0;
};

inline ViewCommandLog& CommandLog() {
  static ViewCommandLog log;
  return log;
}

class ViewCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    globals = &context_;
    gEntList = &list_;
    view_.screenRight = 200;
    view_.screenBottom = 100;
    view_.windowMin = {-10, -5, 0};
    view_.windowMax = {10, 5, 0};
    gCurView = gWinView = &view_;
    CommandLog() = {};
    ViewCommandHooks hooks;
    hooks.prompt = [](short type, int text) { CommandLog().prompts.push_back(type * 1000 + text); };
    hooks.redraw = [](ViewClass*, int mode) { CommandLog().redrawModes.push_back(mode); };
    hooks.askValue = [](int, double* value) -> short {
      ++CommandLog().asked;
      if (!CommandLog().answer) return 0;
      *value = *CommandLog().answer;
      return 1;
    };
    SetViewCommandHooks(hooks);
    ZoomFactorDefault = 2.0;
  }
  void TearDown() override {
    SetViewCommandHooks({});
    list_.DeleteAll();
    CurrentDocumentViews().views.clear();
    gCurView = gWinView = nullptr;
    gEntList = nullptr;
    globals = nullptr;
  }

  EntData* AddEntity(const Pt3D& a, const Pt3D& b) {
    auto* entity = new EntData;
    entity->Header.SetKind(EntKind::kUnclassed);
    const Pt3D points[2] = {a, b};
    entity->AssignPoints(points, 2);
    entity->ComputeExtents(0);
    list_.Append(entity);
    context_.ViewChanged = 1;
    return entity;
  }

  double Width() const { return view_.windowMax.x - view_.windowMin.x; }
  double Height() const { return view_.windowMax.y - view_.windowMin.y; }
  double CentreX() const { return (view_.windowMin.x + view_.windowMax.x) / 2; }
  double CentreY() const { return (view_.windowMin.y + view_.windowMax.y) / 2; }
  // Pixels one model unit spans across.
  double PixelsPerUnit() const { return (view_.screenRight - view_.screenLeft) / Width(); }

  AppContext context_;
  EntListClass list_;
  ViewClass view_;
};
