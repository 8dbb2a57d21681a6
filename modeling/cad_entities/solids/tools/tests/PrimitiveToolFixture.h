#pragma once
// The solid tool fixture with what the primitive tools' tests share: typed
// field texts, defining points, scripted Esc and Enter, and a base dragged
// with its height clicked.
#include <cstdio>
#include <vector>

#include "cad_entities/solids/tools/tests/SolidToolFixture.h"
#include "undo/UndoManager.h"

class PrimitiveToolTest : public SolidToolTest {
 protected:
  using Handler = void (*)(const DataEntryTexts&, const std::uint8_t*, std::uint8_t, std::int16_t);

  void SetUp() override {
    SolidToolTest::SetUp();
    DataEntryBar_Update(nullptr);
  }
  static void Texts(DataEntryTexts& texts, const std::vector<const char*>& fields) {
    for (int i = 0; i < kDataEntryFields; ++i)
      std::snprintf(texts[i], kDataEntryTextSize, "%s", i < static_cast<int>(fields.size()) ? fields[i] : "");
  }
  // Calls the handler with the texts as if field `changed` was edited last.
  static void Type(Handler handler, const std::vector<const char*>& fields, std::uint8_t changed = 3,
                   std::int16_t flag = 0) {
    DataEntryTexts texts;
    Texts(texts, fields);
    handler(texts, nullptr, changed, flag);
  }
  static Pt3D P(const SolidClass* s, int i) {
    Pt3D p;
    s->GetPts(&p, i);
    return p;
  }
  static double Shown(int field) { return GetDataEntryBar()->Values[static_cast<std::size_t>(field)]; }
  void Key(std::vector<JournalRecord>& r, std::uintptr_t key) {
    r.push_back(Record(plat::WM_CHAR, 0, 0, time_ += 40, key));
  }
  void Esc(std::vector<JournalRecord>& r) { Key(r, 27); }
  void Enter(std::vector<JournalRecord>& r) { Key(r, 13); }
  // Plays the records through run and clears the interrupt it leaves.
  void Play(const std::vector<JournalRecord>& r, void (*run)()) {
    JournalPlayRecords(r);
    run();
    JournalStopPlayback();
    ToolChanged = 0;
  }
  // Press at a, drag to b, release; click at the top point.
  void Drag(std::vector<JournalRecord>& r, const Pt3D& a, const Pt3D& b, const Pt3D& top) {
    int ax, ay, bx, by, tx, ty;
    Screen(a, &ax, &ay);
    Screen(b, &bx, &by);
    Screen(top, &tx, &ty);
    time_ += 5000;
    Add(r, plat::WM_MOUSEMOVE, ax, ay);
    Add(r, plat::WM_LBUTTONDOWN, ax, ay, plat::MK_LBUTTON);
    Add(r, plat::WM_MOUSEMOVE, bx, by, plat::MK_LBUTTON);
    Add(r, plat::WM_LBUTTONUP, bx, by);
    Add(r, plat::WM_MOUSEMOVE, tx, ty);
    time_ += 3000;
    Add(r, plat::WM_LBUTTONDOWN, tx, ty, plat::MK_LBUTTON);
    Add(r, plat::WM_LBUTTONUP, tx, ty);
  }
  // One solid made by the last step, and one undo taking it away.
  void ExpectOneUndoneSolid(std::uint8_t subtype) {
    const std::vector<SolidClass*> made = Solids();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->Header.SubType, subtype);
    EXPECT_NE(made[0]->data.body, nullptr);
    gUndo->PerformUndo(0);
    EXPECT_TRUE(Solids().empty()) << "one undo group takes the solid away";
  }
};
