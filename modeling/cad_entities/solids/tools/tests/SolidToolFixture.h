#pragma once
// A drawing window driven by scripted input (ToolInputTest) with the solid
// kernel started, and message boxes counted instead of shown.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "kernel/Primitives.h"
#include "misc/DataEntryBar.h"
#include "ui/commands/tests/ToolInputFixture.h"
#include "windows/system/Journal.h"

class SolidToolTest : public ToolInputTest {
 protected:
  void SetUp() override {
    ToolInputTest::SetUp();
    ASSERT_EQ(KernelStart(), 1);
    if (!DataEntryBarExists()) {
      CreateDataEntryBar();
      ownsBar_ = true;
    }
    SetMessageBoxDlgAnswerer([this](const char* text, const char*, int) {
      boxes.push_back(text ? text : "");
      return 1;
    });
  }
  void TearDown() override {
    SetMessageBoxDlgAnswerer({});
    if (ownsBar_) DestroyDataEntryBar();
    ToolInputTest::TearDown();
  }
  // Seen from the front, the right and above, so that heights show.
  void LookFromFront() {
    view.eye = {10, -10, 10};
    view.target = {0, 0, 0};
    view.up = {0, 0, 1};
    view.windowMin = {-20, -15, 0};
    view.windowMax = {20, 15, 0};
  }
  // The client point where the view shows a model point.
  void Screen(const Pt3D& p, int* x, int* y) const {
    short sx = 0, sy = 0;
    view.ModelToScreenPt(p.x, p.y, p.z, &sx, &sy);
    *x = sx, *y = sy;
  }
  std::vector<SolidClass*> Solids() const {
    std::vector<SolidClass*> out;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (auto* s = dynamic_cast<SolidClass*>(e->GetEnt()); s && !s->Header.Deleted) out.push_back(s);
    return out;
  }
  // A mouse message at a client point, far from the last in time.
  void Add(std::vector<JournalRecord>& records, std::uint32_t message, int x, int y, std::uintptr_t flags = 0) {
    time_ += 40;
    records.push_back(Record(message, x, y, time_, flags));
  }
  void Click(std::vector<JournalRecord>& records, int x, int y) {
    time_ += 5000;
    Add(records, plat::WM_MOUSEMOVE, x, y);
    Add(records, plat::WM_LBUTTONDOWN, x, y, plat::MK_LBUTTON);
    Add(records, plat::WM_LBUTTONUP, x, y);
  }

  std::vector<std::string> boxes;
  int time_ = 200000;
  bool ownsBar_ = false;
};

// The same with the solids rebuilding through the operations table, a
// selection of its own, kernel blocks and clicks at model points (x, y).
class SolidToolDocumentTest : public SolidToolTest {
 protected:
  void SetUp() override {
    SolidToolTest::SetUp();
    savedRebuilds_ = SolidRebuildGroupsTable();
    InstallSolidOperations(SolidRebuildGroupsTable());
    savedSelect_ = gSelect;
    gSelect = &set_;
  }
  void TearDown() override {
    JournalStopPlayback();
    set_.DeselectAll(0);
    gSelect = savedSelect_;
    SolidRebuildGroupsTable() = savedRebuilds_;
    SolidToolTest::TearDown();
  }
  SolidClass* Block(const kern::Pt& low, const kern::Pt& high) {
    kern::BodyPtr body;
    EXPECT_TRUE(kern::Block(low, high, body).ok());
    auto* solid = new SolidClass;
    ReplaceAcisEntity(solid, body.release(), 1);
    solid->Header.SubType = 120;
    gEntList->Append(solid);
    solid->ComputeExtents(17);
    return solid;
  }
  void ClickAt(double x, double y) {
    time_ += 5000;
    const int px = static_cast<int>(x * 10), py = static_cast<int>(300 - y * 10);
    records_.push_back(Record(plat::WM_MOUSEMOVE, px, py, time_));
    records_.push_back(Record(plat::WM_LBUTTONDOWN, px, py, time_ + 10, plat::MK_LBUTTON));
    records_.push_back(Record(plat::WM_LBUTTONUP, px, py, time_ + 60));
  }
  std::vector<SolidClass*> OfSubtype(std::uint8_t subtype) const {
    std::vector<SolidClass*> out;
    for (SolidClass* s : Solids())
      if (s->Header.SubType == subtype) out.push_back(s);
    return out;
  }

  SelectSet set_;
  std::vector<JournalRecord> records_;

 private:
  SolidRebuildGroups savedRebuilds_;
  SelectSet* savedSelect_ = nullptr;
};
