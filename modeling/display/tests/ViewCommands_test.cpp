#include <gtest/gtest.h>

#include "cad_entities/core/EntList.h"
#include "display/view/View.h"

namespace {

TEST(ViewCommands, FitShowsTheWholeModelAtTheScreensShape) {
  EntListClass list;
  gEntList = &list;
  auto* entity = new EntData;
  entity->Header.SetKind(EntKind::kUnclassed);
  const Pt3D points[2] = {{2, 1, 0}, {12, 5, 3}};
  entity->AssignPoints(points, 2);
  entity->ComputeExtents(0);
  list.Append(entity);

  ViewClass view;
  view.screenRight = 200;
  view.screenBottom = 100;
  view.windowMax = {1, 1, 0};
  EXPECT_EQ(view.DoCommand(ViewClass::kFitCommand), 1);
  // The view looks down z at the origin: view x and y are model x and y.
  EXPECT_LE(view.windowMin.x, 2);
  EXPECT_GE(view.windowMax.x, 12);
  EXPECT_LE(view.windowMin.y, 1);
  EXPECT_GE(view.windowMax.y, 5);
  EXPECT_NEAR(view.windowMax.x - view.windowMin.x, 2 * (view.windowMax.y - view.windowMin.y), 1e-9);
  EXPECT_LT(view.windowMax.x - view.windowMin.x, 12) << "no more than a margin around the model";

  list.DeleteAll();
  const ViewClass before = view;
  EXPECT_EQ(view.DoCommand(ViewClass::kFitCommand), 0) << "an empty model leaves the view";
  EXPECT_EQ(view.windowMax.x, before.windowMax.x);
  EXPECT_EQ(view.DoCommand(3), 0);
  gEntList = nullptr;
}

}  // namespace
