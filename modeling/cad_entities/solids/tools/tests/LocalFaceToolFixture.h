#pragma once
// The Face Opts tools driven by scripted clicks in a top view of 10 pixels
// per unit (client (0, 300) is the model origin), shaded so that a click
// takes the face seen under it, with the solid rebuilds installed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

#include "acis/AcisBinding.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "cad_entities/solids/tools/tests/SolidToolFixture.h"
#include "display/view/ShadedRenderOptions.h"
#include "kernel/Primitives.h"
#include "misc/DataEntryBar.h"

class LocalFaceToolTest : public SolidToolTest {
 protected:
  void SetUp() override {
    SolidToolTest::SetUp();
    saved_ = SolidRebuildGroupsTable();
    InstallSolidOperations(SolidRebuildGroupsTable());
    savedSelect_ = gSelect;
    gSelect = &set_;
    savedOptions_ = gRenderOptions;
    shaded_.CurrentMode = kShaded;
    gRenderOptions = &shaded_;
  }
  void TearDown() override {
    JournalStopPlayback();
    DataEntryBar_SetHandler(nullptr, 1);
    set_.DeselectAll(0);
    gSelect = savedSelect_;
    SolidRebuildGroupsTable() = saved_;
    gRenderOptions = savedOptions_;
    SolidToolTest::TearDown();
  }
  template <typename Entity = SolidClass>
  Entity* Listed(kern::BodyPtr body, std::uint8_t subtype) {
    auto* entity = new Entity;
    ReplaceAcisEntity(entity, body.release(), 1);
    entity->Header.SubType = subtype;
    gEntList->Append(entity);
    entity->ComputeExtents(17);
    return entity;
  }
  SolidClass* Block(const kern::Pt& low, const kern::Pt& high) {
    kern::BodyPtr body;
    EXPECT_TRUE(kern::Block(low, high, body).ok());
    return Listed(std::move(body), kBlockSubtype);
  }
  // Clicks at model points of the top view.
  void ClickAt(double x, double y) { Click(records_, static_cast<int>(x * 10), static_cast<int>(300 - y * 10)); }
  // A drag of the pick window between two model points.
  void DragAt(double x1, double y1, double x2, double y2) {
    time_ += 5000;
    const int sx1 = static_cast<int>(x1 * 10), sy1 = static_cast<int>(300 - y1 * 10);
    const int sx2 = static_cast<int>(x2 * 10), sy2 = static_cast<int>(300 - y2 * 10);
    Add(records_, plat::WM_MOUSEMOVE, sx1, sy1);
    Add(records_, plat::WM_LBUTTONDOWN, sx1, sy1, plat::MK_LBUTTON);
    for (int step = 1; step <= 4; ++step)
      Add(records_, plat::WM_MOUSEMOVE, sx1 + (sx2 - sx1) * step / 4, sy1 + (sy2 - sy1) * step / 4,
          plat::MK_LBUTTON);
    Add(records_, plat::WM_LBUTTONUP, sx2, sy2);
  }
  // Escape pressed: the input waited for ends without a pick.
  void EscapeKey() {
    time_ += 5000;
    records_.push_back(Record(plat::WM_CHAR, 0, 0, time_, 27));
  }
  // Plays the clicks given so far into one pass of the tool.
  short Play(short (*pass)()) {
    JournalPlayRecords(records_);
    records_.clear();
    const short made = pass();
    JournalStopPlayback();
    Drain();
    globals->EscapePressed = 0;
    return made;
  }
  std::vector<SolidClass*> Features(std::uint8_t subtype) const {
    std::vector<SolidClass*> out;
    for (SolidClass* s : Solids())
      if (s->Header.SubType == subtype) out.push_back(s);
    return out;
  }
  // The one entity of the subtype left listed, marked deleted.
  EntData* Dropped(std::uint8_t subtype) const {
    EntData* dropped = nullptr;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (e->GetEnt()->Header.SubType == subtype && e->GetEnt()->Header.Deleted) dropped = e->GetEnt();
    return dropped;
  }
  static std::vector<std::int32_t> RecordedFaces(const SolidClass* feature) {
    std::vector<std::int32_t> faces;
    for (const SolidFeature& record : feature->data.features) faces.push_back(record.featureId);
    return faces;
  }
  static double ValueOf(const SolidFeature& record) {
    double value = 0;
    record.GetParam(3, nullptr, &value);
    return value;
  }
  // The bar's texts of a commit, field by field.
  struct BarTexts {
    DataEntryTexts texts{};
  };
  static BarTexts Texts(std::initializer_list<const char*> fields) {
    BarTexts bar;
    int i = 0;
    for (const char* field : fields) std::strncpy(bar.texts[i++], field, kDataEntryTextSize - 1);
    return bar;
  }

  static constexpr std::uint8_t kShaded = 3;
  static constexpr std::uint8_t kBlockSubtype = 120;
  SolidRebuildGroups saved_;
  SelectSet set_;
  SelectSet* savedSelect_ = nullptr;
  std::vector<JournalRecord> records_;
  ShadedRenderOptions shaded_;
  ShadedRenderOptions* savedOptions_ = nullptr;
};
