#pragma once
// A tool-input window whose picks go to a selection set of the test's own,
// with lines added to the drawing window's list.
#include <gtest/gtest.h>

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SelectSet.h"
#include "ToolInputFixture.h"

class SelectionInputTest : public ToolInputTest {
 protected:
  void SetUp() override {
    ToolInputTest::SetUp();
    savedSelect_ = gSelect;
    gSelect = &set_;
  }
  void TearDown() override {
    set_.DeselectAll(0);
    gSelect = savedSelect_;
    ToolInputTest::TearDown();
  }
  // A line with its display polyline, appended to the list; its extents are
  // the caller's to compute.
  static EntData* AddLine(const Pt3D& p, const Pt3D& q) {
    auto* e = new EntData;
    e->Header.SetKind(EntKind::kLine);
    const Pt3D points[2] = {p, q};
    e->AssignPoints(points, 2);
    e->AssignDisplayPoints(points, kDispPolyline, 2);
    gEntList->Append(e);
    return e;
  }

  SelectSet set_;
  SelectSet* savedSelect_ = nullptr;
};
