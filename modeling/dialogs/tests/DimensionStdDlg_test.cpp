// The standards dialog over a user standards file of the test's own: save
// as a new standard, replace one named in other letter case, update, and
// delete, each written to the file at once; names cut on a character
// boundary and refused when they cannot name a section.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "dialogs/zolDimensionStdDlgC.h"
#include "dialogs/zolInputStrDlgC.h"
#include "plat/message_box.h"
#include "plat/win32_values.h"
#include "testing/test_env.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"

namespace {

using Dlg = zolDimensionStdDlgC;

// Drives the standards dialog by events against a standards file in a temporary folder and reads
// the outcome in three places: the definitions in memory, the file opened afresh, and the dialog's
// own selection and captions. The name prompt and the question boxes are answered by callbacks, so
// a test sets the name or the answer first and presses the button after. The dialog is not handed
// standards_, yet its saves appear there, so the definitions have to exist before Open and outlast
// the dialog.
class DimensionStdDlgTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    UseDialogSettingsFile("");
    folder_ = zoltest::MakeTempFolder("std_dialog");
    user_ = folder_ + "StdDimen.ini";
    // Of the two paths only user_ is read back by the tests; the fixture never creates none.ini.
    standards_ = std::make_unique<DimStdDefs>(DimStdFiles{folder_ + "none.ini", user_, 1});
    // Reads answer_ at the moment a box comes up, so a test can change the reply between two
    // presses without installing a new callback.
    plat::SetMessageBoxAnswerer([this](const plat::MessageBoxRequest& r) {
      boxes_.push_back(r.text);
      return answer_;
    });
  }
  void TearDown() override {
    SetInputStrDlgAnswerer(nullptr);
    // The callback holds a pointer to this fixture and must not stay installed after it.
    plat::SetMessageBoxAnswerer(nullptr);
    standards_.reset();
    ToolkitTest::TearDown();
  }
  // The dialog is not run modally here, so the opened event is sent by hand. The callback given to
  // the constructor counts the rebuilds the dialog asks for.
  std::unique_ptr<Dlg> Open(const DimStyle& record) {
    auto d = std::make_unique<Dlg>(&record, 0, kDlgModal, [this] { ++rebuilt_; });
    zolEventDlg opened(DLG_OPENED);
    d->DispatchEvent(kIdDialog, &opened);
    return d;
  }
  // Sends the click event straight to the dialog with no sender, so it is told apart by its id
  // alone.
  static void Press(zolDialog& d, std::int32_t id) {
    zolEvent press(BTN_CLICKED, kGroupPushBtn, nullptr);
    d.DispatchEvent(id, &press);
  }
  // Sends no event itself; Drain lets the dialog deal with the text change before the caller looks
  // at it. A failed ASSERT leaves only this helper, and the test goes on.
  static void Type(zolDialog& d, std::int32_t id, const char* text) {
    ASSERT_TRUE(plat::SetWindowText(d.FindControlById(id)->GetSysObj(), text));
    uitest::Drain();
  }
  static void Select(zolDialog& d, const char* name) {
    auto* list = dynamic_cast<zolDropDownControl*>(d.FindControlById(Dlg::kList));
    std::int32_t index = -1;
    ASSERT_TRUE(list->FindText(name, &index)) << name;
    list->SetSelection(index);
    zolEventDropDown changed(LIST_SELCHANGE, list);
    d.DispatchEvent(Dlg::kList, &changed);
  }
  // The typed name is captured by value because the callback is called after this function has
  // returned. snprintf cuts at the size the prompt offers, leaving room for the terminator.
  void Name(const std::string& typed) {
    SetInputStrDlgAnswerer([typed](const char*, char* buffer, int size) {
      std::snprintf(buffer, static_cast<std::size_t>(size), "%s", typed.c_str());
      return std::int16_t{1};
    });
  }
  // Opens the file anew on each call, so it reports what has been written and not what the
  // definitions hold in memory. Each saved standard is a key of the index section.
  std::vector<std::string> Sections() const {
    IniFile file(user_);
    std::vector<std::string> keys;
    file.GetSectionEntries(DimStdDefs::kIndexSection, keys);
    return keys;
  }
  static std::string CancelCaption(zolDialog& d) {
    char text[64] = {};
    d.GetControlText(kIdCancel, text, sizeof text);
    return text;
  }
  std::string folder_, user_;
  std::unique_ptr<DimStdDefs> standards_;
  std::vector<std::string> boxes_;
  int answer_ = plat::IDYES;
  int rebuilt_ = 0;
};

TEST_F(DimensionStdDlgTest, SaveAsReplaceInOtherCaseAndDeleteGoToTheFileAtOnce) {
  DimStyle record;
  InitStdStyle(record, 1);
  auto d = Open(record);
  EXPECT_EQ(d->SelectedCode(), 1) << "the record matches the built-in standard";
  EXPECT_FALSE(plat::IsWindowEnabled(d->FindControlById(Dlg::kUpdate)->GetSysObj())) << "a system standard";
  // Taken before the first save, because saving changes the button's caption and the test needs
  // both texts to compare.
  const std::string cancel = CancelCaption(*d);

  Type(*d, Dlg::kTextOffset, "0.2");
  Name("Shop");
  Press(*d, Dlg::kSaveAs);
  const DimStdEntry* shop = standards_->FindByName("Shop");
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->Editable, 1);
  EXPECT_GT(shop->Code(), DimStdDefs::kLastBuiltIn);
  EXPECT_DOUBLE_EQ(shop->Style.TextOffset, 0.2);
  EXPECT_EQ(Sections(), std::vector<std::string>{"Shop"});
  EXPECT_EQ(d->SelectedCode(), shop->Code());
  EXPECT_EQ(CancelCaption(*d), LanguageText(2221));
  EXPECT_NE(CancelCaption(*d), cancel);
  EXPECT_EQ(rebuilt_, 1);
  // Kept as a number since the entry is looked up again after each change and is gone after the
  // delete.
  const int code = shop->Code();

  // The same name in other letter case replaces it and keeps name and code.
  Type(*d, Dlg::kTextOffset, "0.3");
  Name("SHOP");
  Press(*d, Dlg::kSaveAs);
  shop = standards_->FindByName("shop");
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->Name(), "Shop");
  EXPECT_EQ(shop->Code(), code);
  EXPECT_DOUBLE_EQ(shop->Style.TextOffset, 0.3);
  EXPECT_EQ(Sections().size(), 1u);
  {
    // The block ends this reader before the dialog writes the file again.
    IniFile file(user_);
    EXPECT_DOUBLE_EQ(file.GetDFLOAT("Shop", "TextOffset", 0.0), 0.3);
  }

  // Update writes the controls over the selected user standard.
  Type(*d, Dlg::kTolSize, "0");
  Type(*d, Dlg::kExtensionGap, "0.1");
  Press(*d, Dlg::kUpdate);
  shop = standards_->FindByCode(code);
  EXPECT_DOUBLE_EQ(shop->Style.ExtensionGap, 0.1);
  EXPECT_DOUBLE_EQ(shop->Style.TolTextSizePct, 1.0) << "a size of 0 is stored as 100 %";

  // A refused question changes nothing; Yes deletes it from list and file.
  answer_ = plat::IDNO;
  Press(*d, Dlg::kDelete);
  EXPECT_NE(standards_->FindByCode(code), nullptr);
  answer_ = plat::IDYES;
  Press(*d, Dlg::kDelete);
  EXPECT_EQ(standards_->FindByCode(code), nullptr);
  EXPECT_TRUE(Sections().empty());
  EXPECT_NE(d->SelectedCode(), -1) << "the item before the deleted last one is selected";
  // The count stood at 1 after the first save, so the replace, the update and the two presses of
  // delete add two between them, not one each.
  EXPECT_EQ(rebuilt_, 3);
}

TEST_F(DimensionStdDlgTest, NamesAreCutOnACharacterBoundaryAndBadNamesSaveNothing) {
  // 31 letters and a two-byte character: the cut keeps 31 bytes.
  const std::string longName = std::string(31, 'a') + "\xC3\xA9" + "tail";
  struct Case {
    std::string typed;
    std::string saved;  // empty: nothing saved
  };
  // A bracket, an equals sign, a semicolon or a line break would upset the lines of an ini file,
  // where the name is both a section and a key. The long name has its two-byte character at bytes
  // 32 and 33, so a cut after 32 would leave half of it.
  const Case cases[] = {{longName, std::string(31, 'a')}, {"", ""},          {"a]b", ""},
                        {"a=b", ""},                      {"a;b", ""},        {"two\nlines", ""},
                        {"ISO", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // ISO comes through the name check unchanged but saves nothing below, so that refusal comes
    // from Save As and not from this function.
    EXPECT_EQ(StandardNameFromTyped(c.typed), c.typed == "ISO" ? "ISO" : c.saved);
  }
  DimStyle record;
  InitStdStyle(record, 3);
  auto d = Open(record);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Read in each pass, since the long name in the first row really is saved and raises the count
    // for the rows after it.
    const int before = standards_->Count();
    boxes_.clear();
    Name(c.typed);
    Press(*d, Dlg::kSaveAs);
    EXPECT_EQ(standards_->Count(), before + (c.saved.empty() ? 0 : 1));
    if (!c.saved.empty()) {
      EXPECT_NE(standards_->FindByName(c.saved.c_str()), nullptr);
    } else {
      EXPECT_EQ(boxes_.size(), 1u) << "the user is told why";
    }
  }
}

}  // namespace
