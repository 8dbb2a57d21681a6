// The catalogue of the status line's choice lists and ChooseFromList with
// the staged English texts: shown lists, dismissals, drawn entries and ids
// outside the catalogue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/IString.h"
#include "plat/test.h"
#include "ui/PopupMenuBuilder.h"
#include "ui/commands/ChoiceLists.h"
#include "ui/zolMenu.h"
#include "test_paths.h"

namespace {

// Swaps the global string table for the staged English one and answers pop-up menus by itself, so
// no menu waits for a user.
class ChoiceListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(plat::test::EnsureApplication());
    ASSERT_TRUE(table_.LoadFile(std::string(ZOL_STAGE_DIR) + "/Strings/win/Strings_English USA.lng"));
    previous_ = gStringTable;
    gStringTable = &table_;
  }
  void TearDown() override {
    // The answerer captures the fixture, so it must be gone before the fixture is.
    PopupMenuBuilder::SetTrackAnswerer(nullptr);
    gStringTable = previous_;
  }
  // The next shown list answers |item| and tells its id and item count.
  void Answer(int item) {
    // Stands in for the user's click. The answer is given whatever the menu holds, which lets a
    // test choose an item that the list lacks.
    PopupMenuBuilder::SetTrackAnswerer([this, item](const zolMenu* menu, std::int32_t*) {
      shownItems_ = menu ? menu->GetItemCount() : -1;
      return item;
    });
  }
  static std::string Text(std::uint16_t id) {
    const LocalString text(id);
    // A text that is not found may come as a null pointer; the empty string keeps the comparisons
    // valid.
    return text.c_str() ? text.c_str() : "";
  }

  IString table_;
  IString* previous_ = nullptr;
  int shownItems_ = -1;
};

TEST_F(ChoiceListsTest, TheCatalogueHoldsItsListsInOrderAndEveryEntryIsWorded) {
  struct Case {
    int id;
    std::vector<std::uint16_t> entries;
  };
  // Lists that share texts differ by one entry added, dropped or swapped.
  const Case cases[] = {
      {10, {1840, 1841, 1842, 1843, 1844, 1845, 1846, 1847, 1848}},
      {13, {2256, 2257, 2258, 2259, 2260, 2261, 2262}},
      {20, {5899, 2310, 2311, 2312}},
      {64, {2310, 4933, 2321}},
      {68, {5508, 5509, 5510, 5511, 5512}},
      {69, {5508, 5509, 5510, 5511, 5512, 5514}},
      {70, {5508, 5509, 2296, 2297, 2298, 5514}},
      {73, {5900, 2310, 2311, 2312}},
      {75, {2318}},
      {76, {5899, 2310, 2312}},
  };
  for (const Case& c : cases) {
    const auto entries = ChoiceListEntries(c.id);
    EXPECT_EQ(std::vector<std::uint16_t>(entries.begin(), entries.end()), c.entries) << c.id;
  }
  const auto ids = ChoiceListIds();
  ASSERT_EQ(ids.size(), 36u);
  EXPECT_EQ(ids.front(), 10);
  EXPECT_EQ(ids.back(), 76);
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (i > 0) {
      // Strictly ascending ids also rule out duplicates.
      EXPECT_LT(ids[i - 1], ids[i]);
    }
    ASSERT_FALSE(ChoiceListEntries(ids[i]).empty()) << int{ids[i]};
    for (const std::uint16_t entry : ChoiceListEntries(ids[i]))
      EXPECT_FALSE(Text(entry).empty()) << "list " << int{ids[i]} << ", text " << entry;
  }
  // 15 lies between the first and last id and still has no list, so the range alone does not
  // decide. -10 is refused here, although ChooseFromList takes it as list 10 drawn without a menu.
  for (const int outside : {0, 9, 15, 77, 255, 256, -10, 1000})
    EXPECT_TRUE(ChoiceListEntries(outside).empty()) << outside;
}

// A positive id shows the menu and stores the answer in the choice, with 0 for a dismissal or an
// item the list lacks. A negative id shows nothing, keeps the choice and gives its text: -10 with
// choice 3 gives the third entry of list 10, text 1842.
TEST_F(ChoiceListsTest, AShownListGivesTheChosenItemAndItsText) {
  struct Case {
    const char* what;
    int list, answer;
    int start;  // *choice before
    int choice;
    int shown;  // the items of the shown menu, -1 when none was shown
    std::string text;
  };
  const Case cases[] = {
      {"second entry", 10, 2, 0, 2, 9, Text(1841)},
      {"the single entry of list 75", 75, 1, 0, 1, 1, Text(2318)},
      {"dismissed", 10, 0, 5, 0, 9, ""},
      {"an item the list does not have", 18, 9, 1, 0, 2, ""},
      {"a list outside the catalogue", 42, 1, 3, 0, 0, ""},
      {"drawn, not shown", -10, 7, 3, 3, -1, Text(1842)},
      {"drawn with 0", -10, 7, 0, 0, -1, ""},
      {"drawn beyond the list", -22, 7, 3, 3, -1, ""},
      {"drawn with a negative item", -22, 7, -4, -4, -1, ""},
      {"id 0 shows nothing", 0, 7, 2, 2, -1, ""},
  };
  for (const Case& c : cases) {
    Answer(c.answer);
    // Reset so that -1 means no menu was shown, as opposed to the 0 items of the empty menu shown
    // for list 42.
    shownItems_ = -1;
    int choice = c.start;
    // The old text must be replaced even when nothing is chosen, so a caller never sees a stale
    // entry.
    char text[255] = "old";
    ChooseFromList(c.list, 100, 100, &choice, text, sizeof text);
    EXPECT_EQ(choice, c.choice) << c.what;
    EXPECT_EQ(shownItems_, c.shown) << c.what;
    EXPECT_EQ(std::string(text), c.text) << c.what;
  }
}

TEST_F(ChoiceListsTest, TextBuffersAreNeverOverrun) {
  Answer(1);
  int choice = 1;
  // The buffer is declared to the function as 4 long; the fifth character is there to reveal a
  // write past the end.
  char small[5] = {'x', 'x', 'x', 'x', 'x'};
  ChooseFromList(-10, 0, 0, &choice, small, 4);
  // A size of 4 leaves room for three characters and the terminator.
  EXPECT_EQ(std::string(small), Text(1840).substr(0, 3));
  EXPECT_EQ(small[4], 'x');

  ChooseFromList(10, 0, 0, nullptr, small, 4);  // no choice: nothing shown or written
  EXPECT_EQ(small[4], 'x');
  // A missing buffer or a size of 0 leaves out the text, while the choice is still made.
  ChooseFromList(10, 0, 0, &choice, nullptr, 255);
  ChooseFromList(10, 0, 0, &choice, small, 0);
  EXPECT_EQ(choice, 1);
}

}  // namespace
