// The eye dropper's filter palette and the object resolution dialog over
// real controls: the switches edited in place, undecided values left alone,
// equal U and V, and OK and Cancel.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "dialogs/zolEyeDropperFiltersDlgC.h"
#include "dialogs/zolObjectResDlgC.h"
#include "plat/message_box.h"
#include "plat/window.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolControl.h"
#include "ui/zolEvent.h"

namespace {

using uitest::Drain;

// The answerers are set through free functions and so outlast a test: every test here that sets
// one relies on the fixture to clear it.
class SelectionDialogsTest : public uitest::ToolkitTest {
 protected:
  // A null answerer puts the real windows back. Without this a lambda from one test would go on
  // answering dialogs in the next, and the message box one would still refer to a local string of
  // a finished test.
  void TearDown() override {
    plat::SetMessageBoxAnswerer(nullptr);
    SetEyeDropperFiltersAnswerer(nullptr);
    SetObjectResDlgAnswerer(nullptr);
    uitest::ToolkitTest::TearDown();
  }
  // The cast gives null when the id is missing or belongs to another kind of control, and callers
  // use the result unchecked, so pass only ids of check boxes.
  static zolCheckBtnControl* Box(zolDialog& d, std::int32_t id) {
    return dynamic_cast<zolCheckBtnControl*>(d.FindControlById(id));
  }
  // The user's click on a check box: its new state, then the click.
  static void ClickBox(zolDialog& d, std::int32_t id, std::int16_t state) {
    // The dialog hears of the click through the event alone, so the new state must be in the box
    // before the event goes out.
    Box(d, id)->SetChecked(state);
    zolEventCheckBtn click(CHK_CLICKED);
    d.DispatchEvent(id, &click);
  }
};

TEST_F(SelectionDialogsTest, TheFilterPaletteEditsTheSwitchesInPlaceAndShowsThemAgain) {
  // Slot 0 belongs to the pen box, 1 to color, 2 to material and 3 to layer. The dialog works on
  // this array through the pointer it is given, so the array has to outlive it.
  std::array<short, 4> switches{1, 0, 1, 1};
  {
    zolEyeDropperFiltersDlgC dialog(&switches);
    ASSERT_TRUE(dialog.GetSysObj());
    dialog.Show();
    EXPECT_TRUE(dialog.IsVisible());
    EXPECT_TRUE(dialog.IsShown()) << "modeless: shown at once";
    struct Case {
      std::int32_t box;
      short value;
    };
    for (const Case c : {Case{zolEyeDropperFiltersDlgC::kPenBox, 1}, Case{zolEyeDropperFiltersDlgC::kColorBox, 0},
                         Case{zolEyeDropperFiltersDlgC::kMaterialBox, 1},
                         Case{zolEyeDropperFiltersDlgC::kLayerBox, 1}})
      EXPECT_EQ(Box(dialog, c.box)->IsChecked(), c.value) << c.box;

    // Pen goes 1 to 0, color 0 to 1 and layer 1 to 0. Material is not clicked, so slot 2 keeps its
    // 1 and the array ends as 0, 1, 1, 0.
    ClickBox(dialog, zolEyeDropperFiltersDlgC::kPenBox, 0);
    ClickBox(dialog, zolEyeDropperFiltersDlgC::kColorBox, 1);
    ClickBox(dialog, zolEyeDropperFiltersDlgC::kLayerBox, 0);
    EXPECT_EQ(switches, (std::array<short, 4>{0, 1, 1, 0})) << "each box edits its own switch at once";

    // The close box hides it; the switches stay.
    plat::PostMessage(dialog.GetSysObj(), plat::WM_CLOSE, 0, 0);
    // PostMessage only queues the close request; until the queue is drained the palette would
    // still be visible.
    Drain();
    EXPECT_FALSE(dialog.IsVisible());
    EXPECT_EQ(switches, (std::array<short, 4>{0, 1, 1, 0}));

    std::string told;
    // The answerer stands in for the message box, so no window waits for a user. It writes to a
    // string of this block, so no message box may come up once the block has ended.
    plat::SetMessageBoxAnswerer([&](const plat::MessageBoxRequest& r) {
      told = r.text;
      return plat::IDOK;
    });
    dialog.Show();
    EXPECT_TRUE(dialog.IsShown()) << "shown again after the close box";
    dialog.MessageBox("first", "second");
    // The two arguments arrive as one text with a line feed between them.
    EXPECT_EQ(told, "first\nsecond");
    dialog.Hide();
  }
  // A new palette shows the switches as last set.
  zolEyeDropperFiltersDlgC again(&switches);
  // The first palette is destroyed by now, so these states can only come from the array.
  again.Show();
  EXPECT_EQ(Box(again, zolEyeDropperFiltersDlgC::kPenBox)->IsChecked(), 0);
  EXPECT_EQ(Box(again, zolEyeDropperFiltersDlgC::kColorBox)->IsChecked(), 1);
  EXPECT_EQ(Box(again, zolEyeDropperFiltersDlgC::kLayerBox)->IsChecked(), 0);
  again.Hide();
}

TEST_F(SelectionDialogsTest, AnAnswererTakesThePlaceOfThePalette) {
  std::array<short, 4> switches{1, 1, 1, 1};
  // The answerer gets the caller's own array by reference and runs inside Show, which is why the
  // switches have changed as soon as Show returns.
  SetEyeDropperFiltersAnswerer([](std::array<short, 4>& s) { s = {0, 0, 1, 0}; });
  zolEyeDropperFiltersDlgC dialog(&switches);
  dialog.Show();
  EXPECT_EQ(switches, (std::array<short, 4>{0, 0, 1, 0}));
  EXPECT_FALSE(dialog.IsShown()) << "no window while scripted";
}

// Drives the object resolution dialog without its modal loop: Open first, then typing, clicks and
// presses sent as events, then kIdOk or kIdCancel. What OK took is read from the ObjectResValues
// the dialog was built on.
class ObjectResDlgTest : public SelectionDialogsTest {
 protected:
  // ShowWindow only makes the window visible, so the opening event is sent by hand before a test
  // looks at the fields. The ASSERT leaves only this helper, not the test that called it.
  void Open(zolObjectResDlgC& dialog) {
    ASSERT_TRUE(dialog.GetSysObj());
    plat::ShowWindow(dialog.GetSysObj(), plat::SW_SHOW);
    zolEventDlg opening(DLG_OPENED);
    dialog.DispatchEvent(kIdDialog, &opening);
  }
  static void Press(zolDialog& d, std::int32_t id) {
    zolEventPushBtn click(BTN_CLICKED);
    d.DispatchEvent(id, &click);
  }
  // The user's typing: the field's text changes, its notice comes through.
  static void Type(zolDialog& d, std::int32_t id, const char* text) {
    Drain();  // the program's own changes first
    plat::SetWindowText(d.FindControlById(id)->GetSysObj(), text);
    // The second drain delivers the notice of the new text. Without it the dialog would not yet
    // know which field was typed into last.
    Drain();
  }
  static std::string Text(zolDialog& d, std::int32_t id) {
    // The buffer starts as zeros, so a field that gives no text reads as an empty string. Texts
    // have to fit 63 characters.
    char text[64] = {};
    d.GetControlText(id, text, sizeof text);
    return text;
  }
};

TEST_F(ObjectResDlgTest, UndecidedValuesShowEmptyAndStayUnlessTheUserSetsThem) {
  ObjectResValues values;
  // Offer feeds one entity's value at a time. Two different values leave the entry undecided
  // (level 3 and 4, U 5 and 7, fine faceting 0 and 1), while the same value twice keeps it decided
  // (V 6, mode 1).
  values.level.Offer(3);
  values.level.Offer(4);
  values.uCount.Offer(5);
  values.uCount.Offer(7);
  values.vCount.Offer(6);
  values.vCount.Offer(6);
  values.resolutionMode.Offer(1);
  values.resolutionMode.Offer(1);
  values.fineFaceting.Offer(0);
  values.fineFaceting.Offer(1);
  zolObjectResDlgC dialog(&values);
  Open(dialog);
  // -1 stands for an undecided level, which is why none of the five radios is on.
  EXPECT_EQ(dialog.Level(), -1);
  for (const std::int32_t id : {zolObjectResDlgC::kLevel1, zolObjectResDlgC::kLevel2, zolObjectResDlgC::kLevel3,
                                zolObjectResDlgC::kLevel4, zolObjectResDlgC::kLevel5})
    EXPECT_EQ(dialog.FindControlById(id)->GetRadioCheck(), 0) << "mixed levels: no radio on";
  EXPECT_EQ(Text(dialog, zolObjectResDlgC::kUField), "") << "mixed U counts: an empty field";
  EXPECT_EQ(Text(dialog, zolObjectResDlgC::kVField), "6");
  EXPECT_TRUE(Box(dialog, zolObjectResDlgC::kSilhouettes)->IsChecked());
  EXPECT_TRUE(Box(dialog, zolObjectResDlgC::kFine)->IsIndeterminate());
  EXPECT_FALSE(dialog.FindControlById(zolObjectResDlgC::kCurveOption)->IsShown()) << "no curve was fed";

  // A click on a grey box never leaves it grey.
  Box(dialog, zolObjectResDlgC::kFine)->SetChecked(-1);
  zolEventCheckBtn click(CHK_CLICKED);
  dialog.DispatchEvent(zolObjectResDlgC::kFine, &click);
  EXPECT_FALSE(Box(dialog, zolObjectResDlgC::kFine)->IsIndeterminate());

  // The text is worked out as an expression: 2*4 gives 8, which differs from the offered 6 and so
  // counts as a change.
  Type(dialog, zolObjectResDlgC::kVField, "2*4");
  Press(dialog, kIdOk);
  EXPECT_EQ(dialog.GetResult(), 1);
  EXPECT_FALSE(values.level.changed) << "an undecided level stays each entity's own";
  EXPECT_FALSE(values.uCount.changed);
  EXPECT_TRUE(values.vCount.changed);
  EXPECT_EQ(values.vCount.value, 8) << "the field is read as an expression";
  // Both entities had mode 1 and the box was not clicked, so OK finds the same value and marks
  // nothing.
  EXPECT_FALSE(values.resolutionMode.changed) << "left as it was";
  // The offered values were mixed, so a plain 0 from the clicked box is a decision and is marked
  // as changed.
  EXPECT_TRUE(values.fineFaceting.changed);
  EXPECT_EQ(values.fineFaceting.value, 0);
}

TEST_F(ObjectResDlgTest, LevelRadiosEqualUVAndCancel) {
  ObjectResValues values;
  // One offer for each entry makes all of them decided: level 2, U 4, V 9. Offering a curve bit at
  // all is what makes the curve option visible.
  values.level.Offer(2);
  values.uCount.Offer(4);
  values.vCount.Offer(9);
  values.curveBit.Offer(1);
  {
    zolObjectResDlgC dialog(&values);
    Open(dialog);
    EXPECT_EQ(dialog.FindControlById(zolObjectResDlgC::kLevel2)->GetRadioCheck(), 1);
    EXPECT_TRUE(dialog.FindControlById(zolObjectResDlgC::kCurveOption)->IsShown());
    struct Case {
      std::int32_t radio;
      int level;
    };
    // Level 2 is the opening level and is left out on purpose, so each click is a real change and
    // the level 2 radio must be off after every one.
    for (const Case c : {Case{zolObjectResDlgC::kLevel4, 4}, Case{zolObjectResDlgC::kLevel5, 5},
                         Case{zolObjectResDlgC::kLevel3, 3}, Case{zolObjectResDlgC::kLevel1, 1}}) {
      zolEventRadioBtn radio(RADIO_CLICKED);
      dialog.DispatchEvent(c.radio, &radio);
      EXPECT_EQ(dialog.Level(), c.level);
      EXPECT_EQ(dialog.FindControlById(c.radio)->GetRadioCheck(), 1);
      EXPECT_EQ(dialog.FindControlById(zolObjectResDlgC::kLevel2)->GetRadioCheck(), 0);
    }
    // Equal U and V: the field typed into last gives its value to the other.
    Type(dialog, zolObjectResDlgC::kUField, "12");
    // U was typed into last, so turning the switch on copies its 12 over the 9 in V, both in the
    // value and in the field's text.
    ClickBox(dialog, zolObjectResDlgC::kEqualUV, 1);
    EXPECT_EQ(dialog.V(), 12);
    EXPECT_EQ(Text(dialog, zolObjectResDlgC::kVField), "12");
    // V is now the field typed into last, so the copying runs the other way: V reads 0 and U drops
    // from 12 to 0.
    Type(dialog, zolObjectResDlgC::kVField, "nonsense");
    EXPECT_EQ(dialog.V(), 0) << "text that does not evaluate reads 0";
    EXPECT_EQ(dialog.U(), 0) << "and U follows while they are kept equal";
    Press(dialog, kIdCancel);
    EXPECT_EQ(dialog.GetResult(), 0);
  }
  // The level, U and V were all altered in the dialog, yet the record is written only on OK, so
  // the next block starts again from 2, 4 and 9.
  EXPECT_FALSE(values.AnyChanged()) << "Cancel changes nothing";

  {
    zolObjectResDlgC dialog(&values);
    Open(dialog);
    // Turned on with nothing typed: U takes V.
    ClickBox(dialog, zolObjectResDlgC::kEqualUV, 1);
    // With no field typed into, V is the source: U goes from 4 to 9.
    EXPECT_EQ(dialog.U(), 9);
    zolEventRadioBtn radio(RADIO_CLICKED);
    dialog.DispatchEvent(zolObjectResDlgC::kLevel5, &radio);
    // The curve bit was offered as 1, so clearing the box gives a decided 0 that OK must mark as
    // changed.
    ClickBox(dialog, zolObjectResDlgC::kCurveOption, 0);
    Press(dialog, kIdOk);
  }
  EXPECT_TRUE(values.level.changed);
  EXPECT_EQ(values.level.value, 5);
  EXPECT_TRUE(values.curveBit.changed);
  EXPECT_EQ(values.curveBit.value, 0);
  EXPECT_TRUE(values.uCount.changed);
  EXPECT_EQ(values.uCount.value, 9);
  // U moved from 4 to 9 and is marked, but V was 9 all along. Equal counts alone do not mark a
  // value that stayed the same.
  EXPECT_FALSE(values.vCount.changed);

  zolObjectResDlgC dialog(&values);
  Open(dialog);
  EXPECT_TRUE(dialog.EqualUV()) << "the switch kept by OK outlives the dialog";
  // The switch is kept outside the dialog, so it is turned off again with OK. Left on, it would
  // copy U into V in later tests, and the range test expects V to stay unchanged.
  ClickBox(dialog, zolObjectResDlgC::kEqualUV, 0);
  Press(dialog, kIdOk);
}

// Typed isoline counts are held to 0 to 1000, never wrapped into 16 bits.
TEST_F(ObjectResDlgTest, TypedCountsStayWithinTheirRange) {
  struct Case {
    const char* typed;
    // Held in 16 bits, 65535 would turn into -1 and 70000 into 4464, and 1e300 fits no integer at
    // all. All three must be cut to 1000 before they are narrowed.
    int taken;
  } cases[] = {{"4", 4}, {"6", 6}, {"1000", 1000}, {"65535", 1000}, {"70000", 1000}, {"1e300", 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ObjectResValues values;
    // Both counts start at 3, which none of the rows gives, so every row must mark U as changed
    // while V stays untouched.
    values.uCount.Offer(3);
    values.vCount.Offer(3);
    zolObjectResDlgC dialog(&values);
    Open(dialog);
    Type(dialog, zolObjectResDlgC::kUField, c.typed);
    Press(dialog, kIdOk);
    EXPECT_TRUE(values.uCount.changed);
    EXPECT_EQ(values.uCount.value, c.taken);
    EXPECT_FALSE(values.vCount.changed);
  }
}

TEST_F(ObjectResDlgTest, TheAnswerersValuesAreBroughtIntoRange) {
  ObjectResValues values;
  values.level.Offer(3);
  SetObjectResDlgAnswerer([](ObjectResValues& v) -> std::int16_t {
    // Each value lies outside its range: level 9 is cut to 5, U -4 is raised to 0 and the flag 7
    // becomes 1. Returning 1 stands for OK.
    v.level.Set(9);
    v.uCount.Set(-4);
    v.fineFaceting.Set(7);
    return 1;
  });
  // The limits are applied after the answerer has returned, so a scripted answer keeps to the same
  // ranges as typed input.
  EXPECT_EQ(RunObjectResDlg(values), 1);
  EXPECT_EQ(values.level.value, 5);
  EXPECT_EQ(values.uCount.value, 0);
  EXPECT_EQ(values.fineFaceting.value, 1);
}

}  // namespace
