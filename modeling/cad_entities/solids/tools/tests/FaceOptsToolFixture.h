#pragma once
// The tools of the Face Opts palette on a block 10 deep whose top lies at
// z = 0 (from y = 5 to 15 unless the test says otherwise), driven as the
// local face tools are.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "cad_entities/core/EntList.h"
#include "cad_entities/solids/tools/tests/LocalFaceToolFixture.h"
#include "windows/system/Journal.h"

class FaceOptsToolTest : public LocalFaceToolTest {
 protected:
  void SetUp() override {
    LocalFaceToolTest::SetUp();
    base = Block(baseLow_, baseHigh_);
  }
  // The clicks given so far played to the pass, whatever it answers.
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

  kern::Pt baseLow_{0, 5, -10}, baseHigh_{10, 15, 0};
  SolidClass* base = nullptr;
};
