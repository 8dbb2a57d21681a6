#pragma once
// The tools of the Face Opts palette driven by scripted clicks in a top
// view of 10 pixels per unit (client (0, 300) is the model origin), shaded
// so that a click takes the face seen under it, on a block 10 deep whose
// top lies at z = 0 (from y = 5 to 15 unless the test says otherwise), its
// solids rebuilt through the operations table.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "acis/AcisBinding.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "cad_entities/solids/tools/tests/SolidToolFixture.h"
#include "display/view/ShadedRenderOptions.h"
#include "kernel/Primitives.h"
#include "windows/system/Journal.h"

class FaceOptsToolTest : public SolidToolTest {
 protected:
  void SetUp() override {
    SolidToolTest::SetUp();
    saved_ = SolidRebuildGroupsTable();
    InstallSolidOperations(SolidRebuildGroupsTable());
    savedSelect_ = gSelect;
    gSelect = &set_;
    savedOptions_ = gShadedOptions;
    shaded_.DisplayMode = kShaded;
    gShadedOptions = &shaded_;
    base = Block(baseLow_, baseHigh_);
  }
  void TearDown() override {
    JournalStopPlayback();
    DataEntryBar_SetHandler(nullptr, 1);
    set_.DeselectAll(0);
    gSelect = savedSelect_;
    SolidRebuildGroupsTable() = saved_;
    gShadedOptions = savedOptions_;
    SolidToolTest::TearDown();
  }
  SolidClass* Block(const kern::Pt& low, const kern::Pt& high) {
    kern::BodyPtr body;
    EXPECT_TRUE(kern::Block(low, high, body).ok());
    return Listed(std::move(body), kBlockSubtype);
  }
  SolidClass* Listed(kern::BodyPtr body, std::uint8_t subtype) {
    auto* solid = new SolidClass;
    ReplaceAcisEntity(solid, body.release(), 1);
    solid->Header.SubType = subtype;
    gEntList->Append(solid);
    solid->ComputeExtents(17);
    return solid;
  }
  void ClickAt(double x, double y) { Click(records_, static_cast<int>(x * 10), static_cast<int>(300 - y * 10)); }
  // The clicks given so far played to the pass.
  template <typename Pass>
  auto Play(Pass pass) {
    JournalPlayRecords(records_);
    records_.clear();
    const auto result = pass();
    JournalStopPlayback();
    return result;
  }
  // The listed entities of the subtype: those kept, or those a tool dropped.
  template <typename T = SolidClass>
  std::vector<T*> OfSubtype(std::uint8_t subtype, bool dropped = false) const {
    std::vector<T*> out;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (auto* t = dynamic_cast<T*>(e->GetEnt());
          t && t->Header.SubType == subtype && (dropped ? t->Header.Deleted == 2 : !t->Header.Deleted))
        out.push_back(t);
    return out;
  }
  int ListedCount() const {
    int n = 0;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) ++n;
    return n;
  }
  template <typename Handler>
  static void Enter(Handler handler, std::vector<const char*> texts, std::int16_t interim) {
    DataEntryTexts fields{};
    for (std::size_t i = 0; i < texts.size(); ++i) std::strncpy(fields[i], texts[i], kDataEntryTextSize - 1);
    const std::uint8_t kinds[kDataEntryFields] = {};
    handler(fields, kinds, 0, interim);
  }

  SolidRebuildGroups saved_;
  SelectSet set_;
  SelectSet* savedSelect_ = nullptr;
  std::vector<JournalRecord> records_;
  kern::Pt baseLow_{0, 5, -10}, baseHigh_{10, 15, 0};
  SolidClass* base = nullptr;
  ShadedRenderOptions shaded_;
  ShadedRenderOptions* savedOptions_ = nullptr;
  static constexpr std::uint8_t kShaded = 3;
  static constexpr std::uint8_t kBlockSubtype = 120;
};
