// Pages of controls switched by a list box and by a tab strip.
#include <gtest/gtest.h>

#include <string>

#include "preferences/zolPrefsGroup.h"
#include "ui/DialogWindows.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolCtlPage.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolListControl.h"
#include "ui/zolTabPgMgrControl.h"

namespace {

using uitest::Box;

// A page that counts the settings calls it gets.
class CountingPage : public zolCtlPage {
 public:
  CountingPage(zolDialog* dialog, std::int32_t id, const char* name) : zolCtlPage(dialog, id, name, 0) {}
  void Restore() override { ++restored; }
  void Save() override { ++saved; }
  void Revert() override { ++reverted; }
  void Factory() override { ++factory; }
  int restored = 0, saved = 0, reverted = 0, factory = 0;
};

// A preference group with a page of its own on the preferences page list.
class GroupWithPage : public zolPrefsGroup {
 public:
  // The name given here is the one the last test selects the page by.
  GroupWithPage() : zolPrefsGroup(1, 40, "Paging", nullptr) {}
  void CreatePage(zolDialog* dialog, zolListPgMgrControl* pages) override {
    auto* page = new CountingPage(dialog, 7, GetSection());
    page->AddControl(new zolEditControl(dialog, 701, 0, "", uitest::Box(0, 0, 80, 20)), 1);
    // The list takes the page over from here, so nothing in the group deletes it.
    pages->AddPage(page);
  }
};

class ControlPagesTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    dialog = std::make_unique<uitest::RecordingDialog>(kDlgModal);
    ASSERT_NE(dialog->GetSysObj(), 0);
    // Shown, so that the controls' own visibility can be seen.
    WindowShow(dialog->GetSysObj(), true);
    uitest::Drain();
  }
  void TearDown() override {
    // The dialog's window goes while the toolkit is still up, so this comes before the base
    // teardown.
    dialog.reset();
    ToolkitTest::TearDown();
  }
  // A page holding one edit field with the given id.
  CountingPage* PageWithEdit(std::int32_t pageId, const char* name, std::int32_t editId) {
    auto* page = new CountingPage(dialog.get(), pageId, name);
    // Placed at the origin, so that after AddPage the field's position is the offset the page
    // manager applied.
    page->AddControl(new zolEditControl(dialog.get(), editId, 0, "", Box(0, 0, 80, 20)), 1);
    return page;
  }
  bool Shown(std::int32_t controlId) { return dialog->FindControlById(controlId)->IsShown() != 0; }
  // The user picks a list item: the selection, then its notice.
  void PickListItem(zolListPgMgrControl* list, int index) {
    // The qualified call moves the selection by the plain list's own code. The page is then
    // switched by the notice sent below, as it would be after a real pick.
    ASSERT_TRUE(list->zolListControl::SetSelection(index));
    zolEventList event(LIST_SELCHANGE, list);
    dialog->DispatchEvent(list->GetId(), &event);
  }
  void PickTab(zolTabPgMgrControl* tabs, int index) {
    // Setting the tab does not stand for a user's click here, so the change notice is dispatched
    // by hand.
    ASSERT_TRUE(TabSetCurSel(tabs->GetSysObj(), index));
    zolEventTabSet event(TAB_CHANGED);
    dialog->DispatchEvent(tabs->GetId(), &event);
  }
  std::unique_ptr<uitest::RecordingDialog> dialog;
};

TEST_F(ControlPagesTest, ListPicksShowOnePageAndTheLastOfTwoNames) {
  // The first box is the list itself, the second the area its pages fill. The origin of the
  // second, 70,10, is what page controls are moved by.
  auto* list = new zolListPgMgrControl(dialog.get(), 200, 0, Box(5, 5, 60, 120), Box(70, 10, 290, 190));
  ASSERT_TRUE(list->AddPage(PageWithEdit(1, "General", 301)));
  ASSERT_TRUE(list->AddPage(PageWithEdit(2, "Units", 302)));
  ASSERT_TRUE(list->AddPage(PageWithEdit(3, "Units", 303)));
  // Controls of an added page move by the page area's origin and stay hidden.
  zolRect r;
  ASSERT_TRUE(dialog->GetControlRect(301, &r));
  EXPECT_EQ(r.left, 70);
  EXPECT_EQ(r.top, 10);
  EXPECT_FALSE(Shown(301));

  PickListItem(list, 0);
  EXPECT_TRUE(Shown(301));
  EXPECT_FALSE(Shown(302));
  // The list holds "Units" twice; picking either shows the page added last.
  PickListItem(list, 1);
  EXPECT_EQ(list->Pages().GetCurrentPage()->GetId(), 3);
  EXPECT_FALSE(Shown(301));
  EXPECT_FALSE(Shown(302));
  EXPECT_TRUE(Shown(303));
  // A page id on a list of 3 items is 4.
  ASSERT_TRUE(list->CreatePageAuto("Extra", 0));
  EXPECT_NE(list->Pages().FindPage(4), nullptr);

  list->RestoreAll();
  list->SaveAll();
  list->FactoryAll();
  // With 0 only the page on show is reverted: page 3 counts one and General none. With 1, below,
  // General is reverted too although it is not on show.
  list->Revert(0);
  auto* general = static_cast<CountingPage*>(list->Pages().FindPage(1));
  auto* units = static_cast<CountingPage*>(list->Pages().FindPage(3));
  // One restore, one save and one factory call make 3.
  EXPECT_EQ(general->restored + general->saved + general->factory, 3);
  EXPECT_EQ(general->reverted, 0);
  EXPECT_EQ(units->reverted, 1);
  list->Revert(1);
  EXPECT_EQ(general->reverted, 1);
}

TEST_F(ControlPagesTest, SelectionRulesOnAList) {
  auto* single = new zolListControl(dialog.get(), 210, 0, Box(5, 5, 60, 120));
  auto* multiple = new zolListControl(dialog.get(), 211, kCtlMultiSelect, Box(65, 5, 120, 120));
  for (zolListControl* list : {single, multiple}) {
    ASSERT_TRUE(list->AddItem("one"));
    ASSERT_TRUE(list->AddItem("three"));
    // Inserted at row 1, it pushes "three" to row 2, the row the checks below use.
    ASSERT_TRUE(list->InsertItem(1, "two"));
  }
  EXPECT_TRUE(single->SetSelection(2));
  char text[8];
  EXPECT_TRUE(single->GetSelectedText(text, sizeof text));
  EXPECT_STREQ(text, "three");
  // On a single-selection list -1 clears the selection, after which GetSelection reports failure.
  EXPECT_TRUE(single->SetSelection(-1));
  std::int32_t at = 0;
  EXPECT_FALSE(single->GetSelection(&at, nullptr, 0));
  // "three" needs six bytes: five are refused, not cut.
  EXPECT_FALSE(single->GetItemText(2, text, 5));
  EXPECT_TRUE(single->GetItemText(2, text, 6));

  // The two kinds of list take different calls. A multiple-selection list refuses to set the one
  // selection by row or by text, and a single-selection list refuses to mark separate items.
  EXPECT_FALSE(multiple->SetSelection(-1));
  EXPECT_FALSE(multiple->SelectText("one"));
  EXPECT_FALSE(single->SetItemSelected(0, 1));
  EXPECT_TRUE(multiple->SetItemSelected(0, 1));
  EXPECT_TRUE(multiple->SetItemSelectedByText("three", 1));
  std::int16_t on = 0;
  // The return value says only that the item was found; whether it is selected comes back in the
  // second argument.
  EXPECT_TRUE(multiple->IsItemSelected(2, &on));
  EXPECT_EQ(on, 1);
  EXPECT_TRUE(multiple->IsItemSelectedByText("two", &on));
  EXPECT_EQ(on, 0);
}

TEST_F(ControlPagesTest, DropDownListSelectsAndRefusesShortBuffers) {
  auto* drop = new zolDropDownControl(dialog.get(), 213, kCtlItemData, Box(5, 5, 120, 25));
  ASSERT_TRUE(drop->AddItem("millimetre", 7));
  ASSERT_TRUE(drop->AddItem("inch", 9));
  std::int32_t count = 0;
  ASSERT_TRUE(drop->GetCount(&count));
  EXPECT_EQ(count, 2);
  ASSERT_TRUE(drop->SelectText("inch"));
  std::int32_t data = 0, index = -1;
  ASSERT_TRUE(drop->GetSelectedData(&data, &index));
  EXPECT_EQ(index, 1);
  EXPECT_EQ(data, 9);
  char text[5];
  EXPECT_FALSE(drop->GetItemText(0, text, sizeof text));  // "millimetre" does not fit: refused, not cut
  // Four letters and the terminator fill the five bytes exactly.
  EXPECT_TRUE(drop->GetItemText(1, text, sizeof text));
  EXPECT_STREQ(text, "inch");
  ASSERT_TRUE(drop->DeleteItemAndData(0));
  // The data moves with its item: 9 was at row 1 and is found at row 0 once the first item is
  // gone.
  ASSERT_TRUE(drop->FindItemData(9, &index));
  EXPECT_EQ(index, 0);
}

TEST_F(ControlPagesTest, OwnerDrawnListsReportEachDeletedItem) {
  auto* list = new zolListControl(dialog.get(), 212, kListOwnerDrawn, Box(5, 5, 60, 120));
  for (const char* text : {"a", "b", "c"}) ASSERT_TRUE(list->AddItem(text));
  // Counts over everything the dialog has recorded so far, so the numbers add up: one for
  // DeleteItem, then two more when Clear drops the remaining items.
  const auto deletions = [&] {
    int n = 0;
    for (const auto& seen : dialog->seen) n += seen.id == 212 && seen.reason == LIST_DELETE ? 1 : 0;
    return n;
  };
  ASSERT_TRUE(list->DeleteItem(1));
  EXPECT_EQ(deletions(), 1);
  ASSERT_TRUE(list->Clear());
  EXPECT_EQ(deletions(), 3);
}

TEST_F(ControlPagesTest, TabsShowPagesByNameAndTheFirstOfTwoIds) {
  auto* tabs = new zolTabPgMgrControl(dialog.get(), 220, 0, Box(5, 5, 295, 195));
  ASSERT_TRUE(tabs->AddNewPageAuto("First", 0));
  ASSERT_TRUE(tabs->AddNewPageAuto("Second", 0));
  // Automatic ids follow the count of tabs, so the second page gets id 2.
  EXPECT_NE(tabs->Pages().FindPage(2), nullptr);
  ASSERT_TRUE(tabs->AddPage(PageWithEdit(7, "Seven", 401)));
  ASSERT_TRUE(tabs->AddPage(PageWithEdit(7, "Also seven", 402)));
  // The controls sit inside the strip's display area.
  zolRect r;
  ASSERT_TRUE(dialog->GetControlRect(401, &r));
  // The strip starts at 5 and its row of tabs takes some height, which depends on the platform's
  // font and theme, so only the direction is checked.
  EXPECT_GT(r.top, 5);
  EXPECT_FALSE(Shown(401));

  // The tab of either page with id 7 shows the page added first.
  PickTab(tabs, 3);
  EXPECT_TRUE(Shown(401));
  EXPECT_FALSE(Shown(402));
  // The argument is a page id, not a tab index: 2 is "Second", at index 1.
  EXPECT_TRUE(tabs->ShowPage(2));
  EXPECT_FALSE(Shown(401));
  EXPECT_EQ(tabs->Pages().GetCurrentPage()->GetId(), 2);

  const std::vector<zolCtlPage*> removed = tabs->ClearPages();
  EXPECT_EQ(removed.size(), 4u);
  EXPECT_EQ(tabs->Pages().GetCurrentPage(), nullptr);
  int count = -1;
  ASSERT_TRUE(TabGetCount(tabs->GetSysObj(), &count));
  EXPECT_EQ(count, 0);
  // The pages are the caller's again, still usable, and back at origin.
  ASSERT_TRUE(dialog->GetControlRect(401, &r));
  EXPECT_EQ(r.left, 0);
  // ClearPages hands the pages back, so they must be deleted here, while the dialog that holds
  // their controls is still alive.
  for (zolCtlPage* page : removed) delete page;
}

TEST_F(ControlPagesTest, ManagerMovesFocusesAndNamesPages) {
  zolCtlPageMgr manager(dialog.get(), Box(10, 20, 200, 200), 1);
  auto* page = new zolCtlPage(dialog.get(), 1, nullptr, 0);
  page->AddControl(new zolCheckBtnControl(dialog.get(), 501, 0, "Check", Box(0, 0, 60, 20), nullptr), 1);
  page->AddControl(new zolEditControl(dialog.get(), 502, 0, "text", Box(0, 30, 60, 50)), 1);
  ASSERT_TRUE(manager.AddPage(page));
  // The page's id is 1, so 0 is not matched as an id and still yields this page.
  EXPECT_EQ(manager.FindPage(0), page);
  ASSERT_EQ(manager.SelectPage(1), page);
  // The focus lands in the edit field, although the check box was added before it.
  EXPECT_TRUE(dialog->FindControlById(502)->HasFocus());

  zolRect before, after;
  ASSERT_TRUE(dialog->GetControlRect(501, &before));
  // This is the origin the manager was made with, so the shift is zero and nothing may move.
  manager.MoveTo({10, 20});
  ASSERT_TRUE(dialog->GetControlRect(501, &after));
  EXPECT_TRUE(before.Equals(after));
  // Controls move by the difference of the origins: 15 - 10 = 5 across and 17 - 20 = -3 down.
  manager.MoveTo({15, 17});
  ASSERT_TRUE(dialog->GetControlRect(501, &after));
  EXPECT_EQ(after.left - before.left, 5);
  EXPECT_EQ(after.top - before.top, -3);

  // Names are cut to 63 bytes, never inside a character.
  page->SetName(std::string(70, 'n').c_str());
  EXPECT_EQ(std::string(page->GetName()), std::string(63, 'n'));
  std::string accented(62, 'a');
  // Each accented letter takes two bytes, so a plain cut at 63 would keep 62 letters and half of
  // the next character. The whole character is dropped and 62 bytes remain.
  accented += "\xC3\xA9\xC3\xA9";
  page->SetName(accented.c_str());
  EXPECT_EQ(std::string(page->GetName()), std::string(62, 'a'));
}

TEST_F(ControlPagesTest, PreferenceGroupsAddTheirOwnPagesAndTheBaseAddsNone) {
  auto* list = new zolListPgMgrControl(dialog.get(), 220, 0, Box(5, 5, 60, 120), Box(70, 10, 290, 190));
  zolPrefsGroup plain(1, 41, "Plain", nullptr);
  GroupWithPage paged;
  // The casts give both pointers one type, which a braced list in a range for needs.
  for (zolPrefsGroup* group : {static_cast<zolPrefsGroup*>(&plain), static_cast<zolPrefsGroup*>(&paged)})
    group->CreatePage(dialog.get(), list);
  std::int32_t count = 0;
  ASSERT_TRUE(list->GetCount(&count));
  EXPECT_EQ(count, 1) << "a group without a page has no list entry";
  // Selecting by name shows the page at once; no list notice has to follow.
  EXPECT_TRUE(list->SelectPageByName("Paging"));
  EXPECT_EQ(list->Pages().GetCurrentPage()->GetId(), 7);
  EXPECT_TRUE(Shown(701));
}

}  // namespace
