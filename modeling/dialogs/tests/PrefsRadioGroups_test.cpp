// Every page of the preferences dialog shares one dialog window: a click on a
// radio button must leave the radio buttons of the other pages as they were.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "dialogs/tests/prefs_page_fixture.h"
#include "plat/test.h"
#include "ui/zolButtons.h"

namespace {

class PrefsRadioGroupsTest : public prefstest::PageFixture {};

TEST_F(PrefsRadioGroupsTest, AClickOnARadioChangesOnlyItsOwnPage) {
  auto dialog = std::make_unique<zolPrefsDlgC>(prefs_.get());
  WindowShow(dialog->GetSysObj(), true);
  zolEventDlg opened(DLG_OPENED);
  dialog->DispatchEvent(kIdDialog, &opened);
  zolListPgMgrControl* list = dialog->PageList();
  std::int32_t count = 0;
  ASSERT_TRUE(list->GetCount(&count));
  // Every radio of the dialog with the page it sits on.
  std::map<zolRadioBtnControl*, std::string> radios;
  for (int i = 0; i < count; ++i) {
    char name[64] = {};
    list->GetItemText(i, name, sizeof name);
    for (zolControl* c : list->Pages().FindPageByName(name)->Controls())
      if (auto* radio = dynamic_cast<zolRadioBtnControl*>(c)) radios[radio] = name;
  }
  ASSERT_GE(radios.size(), 10u);
  int clicked = 0;
  for (const auto& [radio, page] : radios) {
    ASSERT_TRUE(list->SelectPageByName(page.c_str()));
    std::map<zolRadioBtnControl*, std::int16_t> before;
    for (const auto& [other, otherPage] : radios) before[other] = other->GetRadioCheck();
    plat::test::Mouse(radio->GetSysObj(), plat::WM_LBUTTONDOWN, {5, 5}, plat::MK_LBUTTON);
    plat::test::Mouse(radio->GetSysObj(), plat::WM_LBUTTONUP, {5, 5}, 0);
    uitest::Drain();
    EXPECT_EQ(radio->GetRadioCheck(), 1) << page << " " << radio->GetId();
    clicked += radio->GetRadioCheck();
    for (const auto& [other, otherPage] : radios) {
      if (otherPage == page) continue;
      EXPECT_EQ(other->GetRadioCheck(), before[other])
          << "a click on " << page << " " << radio->GetId() << " changed " << otherPage << " " << other->GetId();
    }
  }
  EXPECT_EQ(clicked, static_cast<int>(radios.size()));
  Press(*dialog, kIdCancel);
}

}  // namespace
