// The shortcut manager's services on the key set: cancellable edits, rows by
// the parts of their display names and walks over those parts.
#include <cstring>
#include <string>
#include <vector>

#include "ui/commands/KeySetEdit.h"
#include "ui/commands/tests/KeySetFixture.h"

namespace {

class KeySetEditTest : public KeySetFixture {
 protected:
  // Rows of their own display names, in the order given (as if sorted).
  void UseRows(const std::vector<const char*>& names) {
    // Clears the default rows of the fixture, so rows beyond the given names have no name and no
    // keys.
    for (KeyCommand& row : gKeySet->Commands) row = KeyCommand{};
    short i = 0;
    for (const char* name : names) {
      CopyKeyText(gKeySet->Commands[static_cast<std::size_t>(i)].Name, kKeyNameBytes, name);
      ++i;
    }
    // The rows are written directly and nothing sorts or counts them, so the count is set by hand
    // and the order is the caller's.
    gKeySet->Count = i;
  }
  std::vector<std::string> MenuParts() {
    std::vector<std::string> out;
    short it = 0;
    char buf[kKeyNameBytes];
    // The position in it carries the walk from one call to the next. Each step overwrites buf, so
    // the part is copied out at once.
    for (bool more = FirstCommandMenuName(&it, buf, sizeof buf); more; more = NextCommandMenuName(&it, buf, sizeof buf))
      out.emplace_back(buf);
    return out;
  }
  std::vector<std::string> ItemParts(const char* menu) {
    std::vector<std::string> out;
    short it = 0;
    char buf[kKeyNameBytes];
    // Only the first call gets the menu; the following calls must stay within it from the position
    // alone.
    for (bool more = FirstCommandItemName(&it, menu, buf, sizeof buf); more;
         more = NextCommandItemName(&it, buf, sizeof buf))
      out.emplace_back(buf);
    return out;
  }
};

TEST_F(KeySetEditTest, CancelGivesBackKeysAndStrokesOfTheStart) {
  KeyCommand& line = At("Draw:Line");
  // Key and stroke are set before the edit begins, so they and not the defaults are what a cancel
  // has to bring back.
  line.Key = 'Q';
  line.Strokes = {7};
  const std::vector<std::uint32_t> boxStrokes = At("Draw:Box").Strokes;
  ASSERT_TRUE(BeginKeySetEdit());
  EXPECT_FALSE(BeginKeySetEdit()) << "one edit at a time";
  EXPECT_FALSE(IsKeySetModified());
  ASSERT_TRUE(SetKeyByName("Draw", "Line", 'W'));
  ASSERT_TRUE(AddStrokeByName("Draw", "Box", 99));
  // Resets all bindings to their defaults in the middle of the edit. Cancel must still find the
  // start state, so a rebuild may not discard what was saved.
  BuildKeyCommands(0);
  EXPECT_TRUE(IsKeySetModified());
  EndKeySetEdit(false);
  EXPECT_EQ(At("Draw:Line").Key, 'Q');
  EXPECT_EQ(At("Draw:Line").Strokes, std::vector<std::uint32_t>{7});
  EXPECT_EQ(At("Draw:Box").Strokes, boxStrokes);
  EXPECT_FALSE(IsKeySetModified()) << "no edit runs";
}

TEST_F(KeySetEditTest, AStrokeAloneIsAChange) {
  const struct {
    bool addStroke;
    bool removeStroke;
    bool modified;
  } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}};
  for (const auto& c : cases) {
    // Set before the edit begins, so {5} is the start in each round; adding gives {5, 6} and
    // removing gives an empty list.
    At("Draw:Arc").Strokes = {5};
    ASSERT_TRUE(BeginKeySetEdit());
    if (c.addStroke) AddStrokeByName("Draw", "Arc", 6);
    // The list is changed directly in the row, past the editing functions. The change is still
    // noticed, so it has to be found by comparing with the saved start.
    if (c.removeStroke) At("Draw:Arc").Strokes.clear();
    EXPECT_EQ(IsKeySetModified(), c.modified) << c.addStroke << c.removeStroke;
    EndKeySetEdit(true);
    EXPECT_TRUE(At("Draw:Arc").SavedStrokes.empty()) << "a commit forgets the start";
  }
}

TEST_F(KeySetEditTest, RowsByTheirNameParts) {
  // The case table keeps pointers into these strings, so they must live as long as it does. 30 + 1
  // + 28 characters make 59, the longest name a row can hold; with 29 the joined name is one too
  // long and cannot match.
  const std::string thirty(30, 'm'), twentyNine(29, 'i'), twentyEight(28, 'i');
  UseRows({"Draw:Line", (thirty + ":" + twentyEight).c_str()});
  const struct {
    const char* menu;
    const char* item;
    bool found;
  } cases[] = {{"Draw", "Line", true},  {"Draw", "line", false}, {nullptr, "Line", false}, {"Draw", nullptr, false},
               {thirty.c_str(), twentyEight.c_str(), true}, {thirty.c_str(), twentyNine.c_str(), false}};
  for (const auto& c : cases) {
    short index = -1;
    EXPECT_EQ(gKeySet->FindByMenuItem(c.menu, c.item, &index), c.found)
        << (c.menu ? c.menu : "null") << ":" << (c.item ? c.item : "null");
  }

  const std::vector<std::uint32_t>* strokes = nullptr;
  // Hands out a pointer to the row's list, not a copy, so the stroke added next is visible through
  // it. No key or hint is asked for here.
  ASSERT_TRUE(GetStrokesByName("Draw", "Line", &strokes, nullptr, 0));
  AddStrokeByName("Draw", "Line", 42);
  ASSERT_EQ(strokes->size(), 1u) << "the row's own list";
  EXPECT_EQ((*strokes)[0], 42u);
}

TEST_F(KeySetEditTest, PartsOfNamesWithAndWithoutAColon) {
  UseRows({"Alone", "Edit:Copy:Special"});
  char menu[kKeyNameBytes] = "untouched", item[kKeyNameBytes] = "untouched";
  // Without a colon the whole name is the menu part and the item buffer is not written, so a
  // caller must fill it beforehand to tell the cases apart.
  ASSERT_TRUE(SplitCommandName(0, menu, sizeof menu, item, sizeof item));
  EXPECT_STREQ(menu, "Alone");
  EXPECT_STREQ(item, "untouched");
  ASSERT_TRUE(SplitCommandName(1, menu, sizeof menu, item, sizeof item));
  EXPECT_STREQ(menu, "Edit");
  EXPECT_STREQ(item, "Copy:Special") << "only the first colon splits";
  // Four bytes hold three characters and the terminator. A part that is not wanted may be passed
  // as null with size 0.
  char small[4];
  ASSERT_TRUE(SplitCommandName(1, small, sizeof small, nullptr, 0));
  EXPECT_STREQ(small, "Edi");
  EXPECT_FALSE(SplitCommandName(2, menu, sizeof menu, item, sizeof item)) << "a row without a name";
  EXPECT_FALSE(SplitCommandName(512, menu, sizeof menu, item, sizeof item));
  EXPECT_FALSE(SplitCommandName(-1, menu, sizeof menu, item, sizeof item));
}

TEST_F(KeySetEditTest, WalksOverMenuAndItemParts) {
  // EDIT and Edit differ only in case yet count as two menus, so Undo does not appear among the
  // items of Edit.
  UseRows({"Draw:Arc", "Draw:Box", "EDIT:Undo", "Edit:Copy", "Edit:Paste", "View:Top"});
  EXPECT_EQ(MenuParts(), (std::vector<std::string>{"Draw", "EDIT", "Edit", "View"})) << "exact comparison";
  EXPECT_EQ(ItemParts("Edit"), (std::vector<std::string>{"Copy", "Paste"}));
  EXPECT_EQ(ItemParts("View"), (std::vector<std::string>{"Top"}));
  EXPECT_TRUE(ItemParts("Pen").empty());
  // A menu name of 59 characters leaves no room for a colon and an item, so the walk ends at once.
  EXPECT_TRUE(ItemParts(std::string(59, 'x').c_str()).empty());
}

TEST_F(KeySetEditTest, DisplayNameSearchGivesTheLastMatch) {
  UseRows({"Same:Name", "Other:Row", "Same:Name"});
  // Rows 0 and 2 share a name but have different keys, which shows that both the key and the hint
  // come from row 2.
  gKeySet->Commands[0].Key = 'A';
  gKeySet->Commands[2].Key = 'B';
  CopyKeyText(gKeySet->Commands[2].Hint, kKeyHintBytes, "second");
  KeyCode key = 0;
  char hint[kKeyHintBytes] = {};
  ASSERT_TRUE(FindKeyByDisplayName("Same:Name", &key, hint, sizeof hint));
  EXPECT_EQ(key, 'B');
  EXPECT_STREQ(hint, "second");
  EXPECT_FALSE(FindKeyByDisplayName("Missing", &key, hint, sizeof hint));
  EXPECT_FALSE(FindKeyByDisplayName(nullptr, &key, hint, sizeof hint));
}

TEST_F(KeySetEditTest, SetNamesAreCutAndDefaulted) {
  char name[kKeySetNameBytes];
  const struct {
    std::string given;
    bool null;
    // A null name falls back to the default, and 80 characters are cut to 63. The separate flag is
    // needed because a std::string cannot be null.
    std::string kept;
  } cases[] = {{"Mine", false, "Mine"}, {"", true, "Shortcuts"}, {std::string(80, 'n'), false, std::string(63, 'n')}};
  for (const auto& c : cases) {
    SetKeySetName(c.null ? nullptr : c.given.c_str());
    ASSERT_TRUE(GetKeySetName(name, sizeof name));
    EXPECT_EQ(std::string(name), c.kept);
  }
  SetKeySetName(nullptr);
  char tiny[3];
  ASSERT_TRUE(GetKeySetName(tiny, sizeof tiny));
  EXPECT_STREQ(tiny, "Sh");
  // The set is only put aside, so that the fixture can still delete it at the end. With no set
  // there is neither a name to read nor an edit to begin.
  KeySet* kept = gKeySet;
  gKeySet = nullptr;
  EXPECT_FALSE(GetKeySetName(name, sizeof name));
  EXPECT_FALSE(BeginKeySetEdit());
  gKeySet = kept;
}

}  // namespace
