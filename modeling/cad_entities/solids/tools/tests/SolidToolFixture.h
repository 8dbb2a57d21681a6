#pragma once
// A drawing window driven by scripted input (ToolInputTest) with the solid
// kernel started, and message boxes counted instead of shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acis/AcisKernel.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/solids/SolidClass.h"
#include "misc/DataEntryBar.h"
#include "ui/commands/tests/ToolInputFixture.h"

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
