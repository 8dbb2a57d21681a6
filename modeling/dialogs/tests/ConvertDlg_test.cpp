// The Change Type dialog over real controls: the group box text and the
// targets of the gathered category, both boxes checked at every opening,
// the choice remembered by its text, OK running the chosen conversion and
// a selection with nothing to convert ending the dialog as it opens.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/StatusMessage.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/CurveKernel.h"
#include "dialogs/ConvertDlg.h"
#include "dialogs/ConvertEntities.h"
#include "dialogs/tests/document_dialog_fixture.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolButtons.h"
#include "undo/UndoManager.h"

namespace {

using uitest::PressButton;
using ChangeType = zolConvertDlgC;

// Gives each test its own settings file and undo manager on top of the document, so the remembered
// choice and the conversions never touch anything shared.
class ConvertDlgTest : public dialogtest::DocumentDialogTest {
 protected:
  void SetUp() override {
    DocumentDialogTest::SetUp();
    InstallCurveKernelServices();
    settings_ = ::testing::TempDir() + "convert_dlg_test.ini";
    // A file left by an earlier run would supply a remembered choice, and the first opening must
    // find none.
    std::remove(settings_.c_str());
    UseDialogSettingsFile(settings_);
    gUndo = &undo_;
  }
  void TearDown() override {
    gUndo = nullptr;
    UseDialogSettingsFile("");
    std::remove(settings_.c_str());
    DocumentDialogTest::TearDown();
  }
  // Makes a unit circle at (x, 0, 0), selected before it is listed, so that a dialog opened
  // afterwards gathers it. Regenerate gives it the display points.
  CircleClass* SelectedCircle(double x) {
    CircleClass* c = CircleClass::ConstructCenterRadiusXY(Pt3D(x, 0, 0), 1);
    c->Regenerate();
    c->Header.SetSelected(1);
    list_.Append(c);
    return c;
  }
  static std::string Text(zolDialog& d, std::int32_t id) {
    char text[128] = {};
    d.GetControlText(id, text, sizeof text);
    return text;
  }
  // A missing box reads as unchecked, so an EXPECT_TRUE on this also proves that the control
  // exists.
  static bool Checked(zolDialog& d, std::int32_t id) {
    auto* box = dynamic_cast<zolCheckBtnControl*>(d.FindControlById(id));
    return box && box->IsChecked();
  }
  static void SetChecked(zolDialog& d, std::int32_t id, bool on) {
    dynamic_cast<zolCheckBtnControl*>(d.FindControlById(id))->SetChecked(on ? 1 : 0);
  }

  std::string settings_;
  UndoManager undo_;
};

// Two openings share one settings file. The first stores the second target and converts; the
// second must find that target again but forget the box states.
TEST_F(ConvertDlgTest, OpensOnTheGatheredCurvesAndRunsTheRememberedChoice) {
  CircleClass* a = SelectedCircle(0);
  SelectedCircle(3);
  {
    ChangeType dialog(0, 1);
    uitest::OpenShown(dialog);
    const std::string curve = LanguageText(2167);
    // The caption is the count, the category text without its last character, and an "s" for more
    // than one.
    EXPECT_EQ(Text(dialog, ChangeType::kGroup), "2 " + curve.substr(0, curve.size() - 1) + "s");
    EXPECT_EQ(Text(dialog, ChangeType::kFirstTarget + 1), LanguageText(2169));
    EXPECT_TRUE(Checked(dialog, ChangeType::kDeleteBox));
    EXPECT_TRUE(Checked(dialog, ChangeType::kCurrentLayerBox));
    EXPECT_TRUE(dialog.FindControlById(ChangeType::kFirstTarget)->GetRadioCheck()) << "nothing stored: the first";
    // The polyline target, the sources kept.
    dialog.FindControlById(ChangeType::kFirstTarget)->SetRadioCheck(0);
    // The first radio was switched off by hand just before, so that one target is on when OK reads
    // them.
    dialog.FindControlById(ChangeType::kFirstTarget + 1)->SetRadioCheck(1);
    SetChecked(dialog, ChangeType::kDeleteBox, false);
    SetChecked(dialog, ChangeType::kCurrentLayerBox, false);
    PressButton(dialog, kIdOk);
    EXPECT_EQ(dialog.GetResult(), 1);
  }
  // Two circles kept plus two polylines made give 4; separate lines instead of polylines would
  // give far more.
  EXPECT_EQ(list_.Count(), 4) << "one polyline per circle";
  EXPECT_EQ(a->Header.Deleted, 0);
  EXPECT_EQ(gConvertUseCurrentLayer, 0);
  const IniFile file(settings_, false);
  // The text of the button is stored, not its position, which lets the choice be found again where
  // another category lists its targets in a different order.
  EXPECT_EQ(file.GetString("Change Type", "CurSelection"), LanguageText(2169));

  ChangeType again(0, 1);
  uitest::OpenShown(again);
  EXPECT_TRUE(again.FindControlById(ChangeType::kFirstTarget + 1)->GetRadioCheck()) << "the stored text is found";
  EXPECT_TRUE(Checked(again, ChangeType::kDeleteBox)) << "the boxes open checked every time";
  EXPECT_TRUE(Checked(again, ChangeType::kCurrentLayerBox));
  PressButton(again, kIdCancel);
  // Cancel ends with 1 just as OK does, so the result does not tell them apart. A result of 0
  // belongs to the dialog that found nothing to convert.
  EXPECT_EQ(again.GetResult(), 1);
  EXPECT_EQ(list_.Count(), 4) << "Cancel converts nothing";
}

// The circle is selected but not shown, and a hidden object is not gathered. The dialog is thus
// done right after its opening event, with no button pressed.
TEST_F(ConvertDlgTest, NothingConvertibleEndsTheDialogAsItOpens) {
  CircleClass* hidden = SelectedCircle(0);
  hidden->Header.Shown = 0;
  ChangeType dialog(0, 1);
  uitest::OpenShown(dialog);
  EXPECT_TRUE(dialog.IsDone());
  EXPECT_EQ(dialog.GetResult(), 0);
}

// At namespace scope because the status hook captures nothing.
std::vector<std::string> gStatus;

TEST_F(ConvertDlgTest, TheCommandSaysWhyNothingHappens) {
  gStatus.clear();
  SetStatusMessageHook([](short, const char* text) { gStatus.push_back(text ? text : ""); });
  int asked = 0;
  SetConvertDlgAnswerer([&](int, const std::vector<std::uint32_t>&) {
    ++asked;
    // The -1 stands for no target chosen, that is, a cancelled dialog.
    return ConvertDlgAnswer{-1, true, true};
  });
  // Three runs: with nothing selected, with a selected but hidden circle, and with that circle
  // shown. The first two stop at a status message before the dialog is asked for, so the answerer
  // runs once.
  ConvertDlgCommand();
  CircleClass* hidden = SelectedCircle(0);
  hidden->Header.Shown = 0;
  ConvertDlgCommand();
  hidden->Header.Shown = 1;
  ConvertDlgCommand();
  // The answerer refers to the local count, so it must go before the test returns.
  SetConvertDlgAnswerer(nullptr);
  SetStatusMessageHook(nullptr);
  EXPECT_EQ(gStatus, (std::vector<std::string>{LanguageText(696), LanguageText(2939)}))
      << "no selection, then nothing convertible; a cancelled run says nothing";
  EXPECT_EQ(asked, 1);
}

}  // namespace
