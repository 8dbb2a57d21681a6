#pragma once
// The model square 0..1000: a top view of it on 1000 x 1000 pixels, current
// with an application context while it lives, and short lines spread over it.
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "display/view/View.h"

namespace bench {

struct TopView {
  TopView() {
    view.eye = {500, 500, 100};
    view.target = {500, 500, 0};
    view.up = {0, 1, 0};
    view.windowMin = {0, 0, 0};
    view.windowMax = {1000, 1000, 0};
    view.screenLeft = 0;
    view.screenRight = 1000;
    view.screenTop = 0;
    view.screenBottom = 1000;
    globals = &context;
    gCurView = &view;
  }
  ~TopView() {
    gCurView = nullptr;
    globals = nullptr;
  }
  TopView(const TopView&) = delete;
  TopView& operator=(const TopView&) = delete;

  AppContext context;
  ViewClass view;
};

// The i-th of the lines, its extents measured; in no list.
inline EntData* NewSpreadLine(int i) {
  auto* line = new EntData;
  line->Header.SetKind(EntKind::kLine);
  const double x = (i % 1000) + 0.2, y = (i * 7 % 1000) + 0.2;
  const Pt3D points[2] = {{x, y, 0}, {x + 0.5, y + 0.5, 0}};
  line->AssignPoints(points, 2);
  line->AssignDisplayPoints(points, kDispPolyline, 2);
  line->ComputeExtents(17);
  return line;
}

}  // namespace bench
