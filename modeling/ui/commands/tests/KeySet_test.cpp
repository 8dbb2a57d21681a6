// The key set: its default rows, running keys and strokes, conflicts, reset
// and the preference that silences shortcuts.
#include <strings.h>

#include <cstring>
#include <set>

#include "ui/commands/KeySetEdit.h"
#include "ui/commands/tests/KeySetFixture.h"

namespace {

using KeySetTest = KeySetFixture;

TEST_F(KeySetTest, DefaultRowsStayApartAndSorted) {
  // Five tools and every row of the menu table, none merged with another.
  EXPECT_EQ(gKeySet->Count, 5 + MenuKeyRowCount());
  // A set keeps equal names once, so a size equal to Count proves that no two rows share a name.
  std::set<std::string> names, commands;
  for (short i = 0; i < gKeySet->Count; ++i) {
    const KeyCommand& row = gKeySet->Commands[static_cast<std::size_t>(i)];
    EXPECT_NE(std::strcmp(row.Name, ":"), 0) << "display name without wording, row " << i;
    names.insert(row.Name);
    commands.insert(row.CommandName);
    if (i > 0) {
      EXPECT_LE(strcasecmp(gKeySet->Commands[static_cast<std::size_t>(i - 1)].Name, row.Name), 0) << i;
    }
  }
  EXPECT_EQ(names.size(), static_cast<std::size_t>(gKeySet->Count)) << "display names must differ";
  EXPECT_EQ(commands.size(), static_cast<std::size_t>(gKeySet->Count)) << "stored names must differ";

  // A tool in a sub-palette is stored under its parent: Arc Center has group 300, item 1 and
  // sub-item 1, not group 301. A tool directly on a palette has sub-item -1, a menu row 0.
  struct Want {
    const char* command;
    short group, item, sub, tool;
    KeyCode key;
  };
  // Where two menu rows have the same wording, one has its group and item added, as in "Rotate
  // Forward (132:63)", so that each can be found by name.
  const Want wants[] = {
      {"Draw:Line", 300, 0, -1, 1, 0},        {"Arcs:Arc Center", 300, 1, 1, 1, 0},
      {"HorzConst", 166, 2, 0, 0, 'H'},       {"VertConst", 166, 3, 0, 0, 'V'},
      {"Zoom In", 132, 22, 0, 0, ']'},        {"Isolate Layer", 131, 1, 0, 0, 'i'},
      {"Rotate Forward", 132, 61, 0, 0, 0},   {"Rotate Forward (132:63)", 132, 63, 0, 0, 0},
      {"Style Plain", 146, 1, 0, 0, 0},       {"Style Plain (180:1)", 180, 1, 0, 0, 0},
      {"Work Plane (166:19)", 166, 19, 0, 0, 0},
      {"Verify Surface Analysis, Zebra", 204, 1, 0, 0, 0},
  };
  for (const Want& w : wants) {
    const KeyCommand& row = At(w.command);
    EXPECT_EQ(row.Group, w.group) << w.command;
    EXPECT_EQ(row.Item, w.item) << w.command;
    EXPECT_EQ(row.SubItem, w.sub) << w.command;
    EXPECT_EQ(row.IsTool, w.tool) << w.command;
    EXPECT_EQ(row.Key, w.key) << w.command;
  }
  EXPECT_STREQ(At("Draw:Box").Hint, "Box tip");
  short h = -1;
  // Keys are compared with their case, so a binding to H does not answer to h.
  EXPECT_FALSE(RunShortcutKey('h')) << "only capital H is bound";
  EXPECT_TRUE(gKeySet->Find("HorzConst", &h));
}

TEST_F(KeySetTest, KeysAndStrokesRunToolRows) {
  gKeySet->SetKey(Row("Arcs:Arc 3 Pts"), 'q');
  gKeySet->AddStroke(Row("Draw:Box"), 77);
  struct Case {
    bool stroke;
    std::uint32_t code;
    bool ran;
    short group, item, sub;
  };
  // Box has sub-item -1, which arrives in CommandSubItem as 0xFF. Code 0 stands for no binding and
  // must run nothing, although many rows have key 0.
  const Case cases[] = {
      {false, 'q', true, 300, 1, 0}, {true, 77, true, 300, 2, 0xFF},
      {false, 0, false, 0, 0, 0},    {false, 'Q', false, 0, 0, 0},
      {true, 0, false, 0, 0, 0},     {true, 78, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Cleared in each round, so that the values checked below can only come from this run.
    globals->CommandGroup = globals->CommandItem = 0;
    ToolChanged = 0;
    const bool ran = c.stroke ? RunShortcutStroke(c.code) : RunShortcutKey(static_cast<std::uint8_t>(c.code));
    EXPECT_EQ(ran, c.ran) << c.code;
    if (!c.ran) {
      EXPECT_EQ(ToolChanged, 0) << c.code;
      continue;
    }
    EXPECT_EQ(ToolChanged, 1) << c.code;
    EXPECT_EQ(globals->CommandGroup, c.group) << c.code;
    EXPECT_EQ(globals->CommandItem, c.item) << c.code;
    EXPECT_EQ(globals->CommandSubItem, c.sub) << c.code;
  }
  KeyCode key = 0;
  // The arguments are group, sub-item, item, which is not the order of the row's fields: (300, 0,
  // 1) is the first tool under item 1.
  EXPECT_TRUE(GetToolShortcutKey(300, 0, 1, &key));
  EXPECT_EQ(key, 'q');
  EXPECT_FALSE(GetToolShortcutKey(300, -1, 0, &key)) << "a tool without a key";
  EXPECT_FALSE(GetToolShortcutKey(300, 0, 1, nullptr));
}

TEST_F(KeySetTest, PreferenceOffSilencesKeysStrokesAndTips) {
  gKeySet->SetKey(Row("Draw:Line"), 'l');
  gKeySet->AddStroke(Row("Draw:Line"), 5);
  prefs.ShortCutKeys = 0;
  KeyCode key = 0;
  EXPECT_FALSE(RunShortcutKey('l'));
  EXPECT_FALSE(RunShortcutStroke(5));
  EXPECT_FALSE(GetToolShortcutKey(300, -1, 0, &key));
  EXPECT_EQ(ToolChanged, 0);
  EXPECT_EQ(At("Draw:Line").Key, 'l') << "bindings stay";
  // The preference is looked up at each key press, so the old binding works again without a
  // rebuild.
  prefs.ShortCutKeys = 1;
  EXPECT_TRUE(RunShortcutKey('l'));
}

TEST_F(KeySetTest, ConflictsAskAndTake) {
  struct Case {
    const char* what;
    // ask decides whether the user is shown a message, take whether the present holder may lose
    // the binding. A result of true means the code is free for its new owner.
    short ask, take;
    int answer;
    bool result;
    bool holderKeeps;
    std::size_t questions;
  };
  // Without ask, take alone decides. With ask, the holder loses the binding only if take is set
  // and the answer is yes; in the last case a yes changes nothing.
  const Case cases[] = {
      {"free to take without asking", 0, 1, 0, true, false, 0},
      {"just asking whether bound", 0, 0, 0, false, true, 0},
      {"answered no", 1, 1, 0, false, true, 1},
      {"answered yes", 1, 1, 1, true, false, 1},
      {"told, never taken", 1, 0, 1, false, true, 1},
  };
  for (const Case& c : cases) {
    // Gives H back to its row and removes the strokes left by the round before.
    BuildKeyCommands(0);
    gKeySet->AddStroke(Row("HorzConst"), 9);
    // The second stroke shows that taking 9 removes that stroke only and leaves 10 with its row.
    gKeySet->AddStroke(Row("HorzConst"), 10);
    asked.clear();
    answer = c.answer;
    EXPECT_EQ(CheckKeyConflict('H', c.ask, c.take), c.result) << c.what;
    EXPECT_EQ(At("HorzConst").Key == 'H', c.holderKeeps) << c.what;
    EXPECT_EQ(CheckStrokeConflict(9, c.ask, c.take), c.result) << c.what;
    EXPECT_EQ(At("HorzConst").Strokes, (c.holderKeeps ? std::vector<std::uint32_t>{9, 10}
                                                      : std::vector<std::uint32_t>{10}))
        << c.what;
    // The key check and the stroke check each ask on their own, hence twice the number.
    EXPECT_EQ(asked.size(), 2 * c.questions) << c.what;
    if (!asked.empty()) {
      EXPECT_NE(asked[0].find(At("HorzConst").Name), std::string::npos) << c.what;
    }
  }
  EXPECT_TRUE(CheckKeyConflict('#', 1, 1)) << "an unbound key is free";
  EXPECT_TRUE(CheckStrokeConflict(12345, 1, 1));
}

TEST_F(KeySetTest, RebuildReturnsDefaultsAndKeepsRows) {
  const short count = gKeySet->Count;
  gKeySet->SetKey(Row("HorzConst"), 0);
  gKeySet->SetKey(Row("Draw:Arc"), 'x');
  gKeySet->AddStroke(Row("Zoom All"), 3);
  // With 0 the rows stay and only the bindings return to their defaults; with 1, as in SetUp, the
  // rows are made anew from the palettes and menus.
  BuildKeyCommands(0);
  EXPECT_EQ(gKeySet->Count, count);
  EXPECT_EQ(At("HorzConst").Key, 'H');
  EXPECT_EQ(At("Draw:Arc").Key, 0);
  EXPECT_TRUE(At("Zoom All").Strokes.empty());
}

TEST_F(KeySetTest, LongTextsAreCutToTheirFields) {
  const std::string longName(200, 'n');
  // A two-byte character straddling the cut must not be split.
  const std::string accented = std::string(58, 'a') + "\xC3\xA9" + "tail";
  // The stored name holds 59 bytes. 58 letters and a two-byte character make 60, so the cut would
  // fall inside that character and it is dropped whole, leaving 58.
  AddKeyCommand(400, 1, -1, 0, 0, longName.c_str(), accented.c_str(), std::string(300, 'h').c_str(), 1);
  // An added row goes to the end without sorting, so the newest is at Count - 1.
  const KeyCommand& row = gKeySet->Commands[static_cast<std::size_t>(gKeySet->Count - 1)];
  EXPECT_EQ(std::strlen(row.Name), 59u);
  EXPECT_EQ(std::strlen(row.CommandName), 58u);
  EXPECT_EQ(std::strlen(row.Hint), 99u);
  AddKeyCommand(401, 1, -1, 0, 0, "", "empty", "", 1);
  EXPECT_FALSE(gKeySet->Find("empty", nullptr)) << "a row without a display name is dropped";
}

// Colour and pattern cells have no names of their own: as rows they would
// crowd the menu commands out of the table. A palette whose shown title has
// no colon still gives "palette:tool" names.
TEST_F(KeySetTest, OnlyNamedToolsGetRowsNamedByPaletteAndTool) {
  AddPalette(302, -1, -1, {"Lens", "Bolt"}, "Parts", "Parts:");
  AddPalette(303, -1, -1, {"", "", ""}, "Pen Color", "Pen Color");
  BuildKeyCommands(1);
  // The five tools of the fixture and the two named ones make 7; the three cells without names add
  // nothing.
  EXPECT_EQ(gKeySet->Count, 7 + MenuKeyRowCount());
  // The shown title is "Parts" without a colon, yet the row is found as "Parts:Bolt".
  EXPECT_EQ(At("Parts:Bolt").Group, 302);
  char menu[kKeyNameBytes] = {}, item[kKeyNameBytes] = {};
  ASSERT_TRUE(SplitCommandName(Row("Parts:Lens"), menu, sizeof menu, item, sizeof item));
  EXPECT_STREQ(menu, "Parts");
  EXPECT_STREQ(item, "Lens");
  short row = -1;
  EXPECT_FALSE(gKeySet->Find("Pen Color", &row));
}

TEST_F(KeySetTest, RowsPastTheTableEndAreDropped) {
  // Tries five rows more than fit. The names carry the row index, so the first one dropped is the
  // one numbered kKeySetRows.
  for (short i = gKeySet->Count; i < kKeySetRows + 5; ++i) {
    const std::string name = "Extra:" + std::to_string(i);
    AddKeyCommand(500, i, -1, 0, 0, name.c_str(), name.c_str(), "", 1);
  }
  EXPECT_EQ(gKeySet->Count, kKeySetRows);
  EXPECT_FALSE(gKeySet->Find(("Extra:" + std::to_string(kKeySetRows)).c_str(), nullptr));
}

TEST_F(KeySetTest, NoSetNoAction) {
  // The pointer is set to null as well, since TearDown deletes it again.
  delete gKeySet;
  gKeySet = nullptr;
  KeyCode key = 0;
  EXPECT_FALSE(RunShortcutKey('H'));
  EXPECT_FALSE(RunShortcutStroke(1));
  EXPECT_FALSE(GetToolShortcutKey(300, -1, 0, &key));
  EXPECT_FALSE(CheckKeyConflict('H', 0, 1));
  EXPECT_FALSE(LoadKeySet("Shortcuts"));
  EXPECT_FALSE(SaveKeySet(nullptr));
  // These two return nothing to check; the test passes if they come back without a set to work on.
  BuildKeyCommands(1);
  RunKeyCommand(0);
}

}  // namespace
