#pragma once
#include <gtest/gtest.h>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "display/view/View.h"

// A document with a current list and a top view of the square -10..10 shown
// on 200 x 200 pixels: model (x, y) sits at screen (100 + 10x, 100 - 10y).
class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = globals;
    globals = &context_;
    gEntList = &list_;
    view_.eye = {0, 0, 10};
    view_.target = {0, 0, 0};
    view_.up = {0, 1, 0};
    view_.windowMin = {-10, -10, 0};
    view_.windowMax = {10, 10, 0};
    view_.screenLeft = 0;
    view_.screenRight = 200;
    view_.screenTop = 0;
    view_.screenBottom = 200;
    gCurView = &view_;
  }
  void TearDown() override {
    list_.Clear(true);
    gEntList = nullptr;
    gCurView = nullptr;
    globals = saved_;
  }
  EntData* Add(int kind, std::initializer_list<Pt3D> points) {
    auto* e = new EntData;
    e->Header.SetKind(kind);
    const std::vector<Pt3D> pts(points);
    e->AssignPoints(pts.data(), static_cast<int>(pts.size()));
    list_.Append(e);
    e->ComputeExtents(17);
    return e;
  }
  AppContext context_;
  AppContext* saved_ = nullptr;
  EntListClass list_;
  ViewClass view_;
};
