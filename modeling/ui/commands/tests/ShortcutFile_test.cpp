// The shortcut file: text forms of keys and strokes, saving and loading sets,
// damaged files, and listing the saved sets.
#include <cstring>

#include "base/IniFile.h"
#include "testing/log_capture.h"
#include "ui/commands/tests/KeySetFixture.h"

namespace {

using ShortcutFileTest = KeySetFixture;

TEST(ShortcutKeyText, ReadsKeyTexts) {
  struct Case {
    const char* text;
    KeyCode key;
  };
  // The result 0 means no key. Function keys count up from 0xF0, so F10 is 0xF9 and F15, the last,
  // is 0xFE. A lone letter keeps its case, but with Ctrl it becomes a capital, and Shift with a
  // letter gives the capital without a shift bit. In "Ctrl++" the second plus is the key itself. A
  // repeated or unknown modifier spoils the whole text.
  const Case cases[] = {
      {"f1", 0xF0},  {"F1", 0xF0},  {"F10", 0xF9}, {"F15", 0xFE}, {"F01", 0},     {"F16", 0},
      {"F", 'F'},    {"h", 'h'},    {"H", 'H'},    {" ", ' '},    {"~", '~'},     {"ab", 0},
      {"", 0},       {"\x7F", 0},   {"\x1B", 0},   {"\x80", 0},   {"\xEF", 0},    {"\xFF", 0},
      {"\xF0", 0xF0}, {"\xC3\xA9", 0},
      // Keys with their modifiers, in any order and letter case.
      {"Ctrl+E", 'E' | kKeyCtrl}, {"ctrl+e", 'E' | kKeyCtrl}, {"Ctrl+Shift+E", 'E' | kKeyCtrl | kKeyShift},
      {"shift+CTRL+e", 'E' | kKeyCtrl | kKeyShift}, {"F9", 0xF8}, {"Shift+F9", 0xF8 | kKeyShift},
      {"Ctrl+F12", 0xFB | kKeyCtrl}, {"Alt+X", 'X' | kKeyAlt}, {"Shift+e", 'E'}, {"Ctrl++", '+' | kKeyCtrl},
      {"+", '+'}, {"Ctrl+", 0}, {"Ctrl+Ctrl+E", 0}, {"Ctrl+EE", 0}, {"Meta+E", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyFromText(c.text), c.key) << '"' << c.text << '"';
  EXPECT_EQ(KeyFromText(nullptr), 0);
}

TEST(ShortcutKeyText, EveryKeyRoundTrips) {
  for (int code = 0; code < 256; ++code) {
    const auto base = static_cast<std::uint8_t>(code);
    // Bytes that cannot be keys have no text form to read back, so they are passed over; the two
    // ends of the range are checked after the loop.
    if (!IsKeyCharacter(base)) continue;
    for (const KeyCode modifiers : {KeyCode{0}, kKeyCtrl, KeyCode(kKeyCtrl | kKeyShift), kKeyShift, kKeyAlt}) {
      // The comparison is with the key as MakeKeyCode builds it, not with the raw byte and
      // modifiers, since one key can be described in more than one way: Shift with 'e' is plain
      // 'E'.
      const KeyCode key = MakeKeyCode(base, modifiers);
      char text[kKeyTextBytes];
      KeyToText(key, text);
      EXPECT_EQ(KeyFromText(text), key) << code << " " << text;
    }
  }
  EXPECT_FALSE(IsKeyCharacter(0));
  EXPECT_FALSE(IsKeyCharacter(0xFF));
}

TEST(ShortcutKeyText, ReadsStrokeTexts) {
  struct Case {
    const char* text;
    std::uint32_t stroke;
  };
  // Leading blanks are skipped and reading stops at the first character that is no digit, so "
  // 34x" gives 34. The largest value is 4294967295; one more gives 0 instead of wrapping round,
  // and so does a minus sign.
  const Case cases[] = {
      {"12", 12},         {"  34x", 34},        {"abc", 0},        {"", 0},       {"-5", 0},
      {"4294967295", 0xFFFFFFFFu}, {"4294967296", 0}, {"99999999999999999999999", 0}, {"007", 7},
  };
  for (const Case& c : cases) EXPECT_EQ(StrokeFromText(c.text), c.stroke) << '"' << c.text << '"';
  char text[16];
  StrokeToText(0xFFFFFFFFu, text);
  EXPECT_STREQ(text, "4294967295");
}

TEST_F(ShortcutFileTest, SavedSetsLoadBack) {
  // Key 0 means none. The removal does not survive the file: after loading, the command has its
  // default 'H' again.
  gKeySet->SetKey(Row("HorzConst"), 0);  // a removed default comes back
  gKeySet->SetKey(Row("Draw:Line"), 'l');
  // Two commands whose names differ only in the numbers in brackets. They get different keys to
  // show that each keeps an entry of its own.
  gKeySet->SetKey(Row("Rotate Forward"), 0xF1);
  gKeySet->SetKey(Row("Rotate Forward (132:63)"), 0xF2);
  // The larger stroke goes first, so the checks below also show that the order of adding is kept
  // and nothing is sorted.
  gKeySet->AddStroke(Row("Arcs:Arc Center"), 4660);
  gKeySet->AddStroke(Row("Arcs:Arc Center"), 17);
  gKeySet->AddStroke(Row("Style Bold (180:2)"), 4294967295u);
  std::strcpy(gKeySet->Name, "Mine");
  ASSERT_TRUE(SaveKeySet(nullptr));
  {
    IniFile ini(path);
    EXPECT_EQ(ini.GetString("Shortcuts", "CurKeySetName"), "Mine");
    // Strokes have an entry of their own, the command's name with ":Strokes" added, and each
    // number is followed by a comma, the last one too.
    EXPECT_EQ(ini.GetString("Mine", "Arcs:Arc Center:Strokes"), "4660,17,");
    // The file holds the readable form: 0xF0 is F1, so 0xF1 is written as F2.
    EXPECT_EQ(ini.GetString("Mine", "Rotate Forward"), "F2");
    EXPECT_EQ(ini.GetString("Mine", "Rotate Forward (132:63)"), "F3");
  }
  // Rebuilt between saving and loading, so that the values checked next come from the file and not
  // from what was set above.
  BuildKeyCommands(1);
  EXPECT_TRUE(LoadKeySet(CurrentKeySetNameInFile().c_str()));
  EXPECT_EQ(At("HorzConst").Key, 'H');
  EXPECT_EQ(At("Draw:Line").Key, 'l');
  EXPECT_EQ(At("Rotate Forward").Key, 0xF1);
  EXPECT_EQ(At("Rotate Forward (132:63)").Key, 0xF2);
  EXPECT_EQ(At("Arcs:Arc Center").Strokes, (std::vector<std::uint32_t>{4660, 17}));
  EXPECT_EQ(At("Style Bold (180:2)").Strokes, (std::vector<std::uint32_t>{4294967295u}));
  // The stroke was given to the command with the numbers in its name and must not spill over to
  // the one without.
  EXPECT_TRUE(At("Style Bold").Strokes.empty());
}

TEST(ShortcutEntryNames, SeparatorsAreEscapedAndReadBack) {
  struct Case {
    const char* name;
    const char* entry;
  };
  // The characters [ ] = ; have a meaning in the file, so each becomes a percent sign and its two
  // hex digits, "[" being %5B. The percent sign is escaped too; otherwise a name that really
  // contains "%5B" would read back as "[". The colon stays as it is.
  const Case cases[] = {{"Draw:Line", "Draw:Line"},         {"A[1]", "A%5B1%5D"},
                        {"x=y;z", "x%3Dy%3Bz"},           {"100%", "100%25"},
                        {";lead", "%3Blead"},             {"%5B", "%255B"}};
  for (const Case& c : cases) {
    EXPECT_EQ(EncodeShortcutEntryName(c.name), c.entry);
    EXPECT_EQ(DecodeShortcutEntryName(c.entry), c.name);
  }
  // Entries written before the escaping read as they stand.
  for (const char* raw : {"50% off", "%", "a%2", "%zz", "%5b"})
    EXPECT_EQ(DecodeShortcutEntryName(raw), std::string(raw) == "%5b" ? "[" : raw) << raw;
}

TEST_F(ShortcutFileTest, NamesWithSeparatorsSurviveASaveAndLoad) {
  // The palette must exist before the commands are built, as its items become the rows that Row()
  // looks up.
  AddPalette(310, -1, -1, {"a=b", "c;d"}, "Sel[1]:", "Sel[1]:");
  BuildKeyCommands(1);
  gKeySet->SetKey(Row("Sel[1]:a=b"), 'q');
  gKeySet->AddStroke(Row("Sel[1]:c;d"), 4660);
  // The same characters as keys stand on the value side of an entry, where they must read back as
  // well.
  gKeySet->SetKey(Row("Draw:Line"), '=');
  gKeySet->SetKey(Row("Draw:Arc"), ';');
  std::strcpy(gKeySet->Name, "Mine");
  ASSERT_TRUE(SaveKeySet(nullptr));
  const std::string text = zoltest::ReadFile(path);
  EXPECT_NE(text.find("Sel%5B1%5D:a%3Db=q"), std::string::npos) << text;
  BuildKeyCommands(1);
  EXPECT_TRUE(LoadKeySet("Mine"));
  EXPECT_EQ(At("Sel[1]:a=b").Key, 'q');
  EXPECT_EQ(At("Sel[1]:c;d").Strokes, (std::vector<std::uint32_t>{4660}));
  EXPECT_EQ(At("Draw:Line").Key, '=');
  EXPECT_EQ(At("Draw:Arc").Key, ';');

  // The set's name becomes a section heading, which a bracket or a line break would tear apart, so
  // saving under such a name is refused.
  for (const char* bad : {"My]set", "[x", "two\nlines"}) {
    std::strcpy(gKeySet->Name, bad);
    EXPECT_FALSE(SaveKeySet(nullptr)) << bad;
  }
  IniFile ini(path);
  EXPECT_EQ(ini.GetString("Shortcuts", "CurKeySetName"), "Mine") << "a refused name leaves the file alone";
}

TEST_F(ShortcutFileTest, DamagedFilesLoadWhatIsValid) {
  // A run of 3000 digits is far too large for a stroke and is dropped, yet the 5 after it must
  // still be read. The second value puts 2100 blanks before its last number, which must not be
  // lost either.
  const std::string longValue = std::string(3000, '1') + ",5";
  const std::string cutStrokes = "12," + std::string(2100, ' ') + "34";
  const std::string cases[][2] = {
      {"Unknown=x\r\nDraw:Line=l\r\n", "Draw:Line key l"},
      {"Draw:Line=ll\r\nDraw:Arc=\x80\r\nDraw:Box=F99\r\n", "bad keys"},
      {"Draw:Line:Strokes=12,34\r\n", "no trailing comma"},
      {"Draw:Line:Strokes=7,7,7,\r\n", "repeated stroke"},
      {"Draw:Line:Strokes=abc,,8,99999999999\r\n", "non-digits and too large"},
      {"Draw:Line:Strokes=" + longValue + "\r\n", "long value"},
      {"Draw:Line:Strokes=" + cutStrokes + "\r\n", "past the old cut"},
      {"Gone:Tool:Strokes=5,\r\nGone:Tool=g\r\n", "unknown commands"},
      {"Draw:Line=H\r\nDraw:Arc=H\r\n", "later entry wins, default loses"},
  };
  // What loading should give for the damaged file at the same position in the list above. The two
  // lists are matched by index, so a new case needs its row in the same place.
  struct Want {
    bool applied;
    std::uint8_t line, arc, horz;
    std::vector<std::uint32_t> strokes;
  };
  // The load counts as applied once a single entry took effect, so the bad keys and the unknown
  // commands give false. A key belongs to one command only: with H given to Line and then to Arc,
  // Arc keeps it, and both Line and HorzConst end without a key.
  const Want wants[] = {
      {true, 'l', 0, 'H', {}},  {false, 0, 0, 'H', {}},       {true, 0, 0, 'H', {12, 34}},
      {true, 0, 0, 'H', {7}},   {true, 0, 0, 'H', {8}},       {true, 0, 0, 'H', {5}},
      {true, 0, 0, 'H', {12, 34}}, {false, 0, 0, 'H', {}},    {true, 0, 'H', 0, {}},
  };
  for (std::size_t i = 0; i < std::size(wants); ++i) {
    const std::string& what = cases[i][1];
    const std::string file = zoltest::MakeTempFolder("damaged") + "Shortcuts.ini";
    // The set shares its section with CurKeySetName. That entry is no command and must not count
    // as an applied one.
    ASSERT_TRUE(zoltest::WriteFile(file, "[Shortcuts]\r\nCurKeySetName=Shortcuts\r\n" + cases[i][0]));
    SetShortcutFilePathForTesting(file);
    zoltest::LogCapture log;
    EXPECT_EQ(LoadKeySet("Shortcuts"), wants[i].applied) << what;
    EXPECT_EQ(At("Draw:Line").Key, wants[i].line) << what;
    EXPECT_EQ(At("Draw:Arc").Key, wants[i].arc) << what;
    EXPECT_EQ(At("HorzConst").Key, wants[i].horz) << what;
    EXPECT_EQ(At("Draw:Line").Strokes, wants[i].strokes) << what;
    // Entries for unknown commands must not add rows: the count stays the same whatever the file
    // holds.
    EXPECT_EQ(gKeySet->Count, 5 + MenuKeyRowCount()) << what;
  }
}

TEST_F(ShortcutFileTest, MissingFileGivesTheDefaults) {
  SetShortcutFilePathForTesting(zoltest::MakeTempFolder("none") + "Shortcuts.ini");
  EXPECT_EQ(CurrentKeySetNameInFile(), "Shortcuts");
  // With no name and no file the result is false, but the set is still usable, with the default
  // keys and the default name.
  EXPECT_FALSE(LoadKeySet(nullptr));
  EXPECT_EQ(At("HorzConst").Key, 'H');
  EXPECT_STREQ(gKeySet->Name, "Shortcuts");
}

TEST_F(ShortcutFileTest, ListingAndDeletingSets) {
  ASSERT_TRUE(zoltest::WriteFile(path, "[Shortcuts]\r\nCurKeySetName=Two\r\n[One]\r\nDraw:Line=l\r\n[Two]\r\n"));
  struct Case {
    short ndx;
    bool found;
    const char* name;
  };
  // The default set is listed first although it is not the current one; the others follow in the
  // order of the file. Past the end the result is false, yet the buffer does not stay "untouched"
  // and holds "Two".
  const Case cases[] = {{0, true, "Shortcuts"}, {1, true, "One"}, {2, true, "Two"}, {3, false, "Two"},
                        {300, false, "Two"}};
  for (const Case& c : cases) {
    char buf[32] = "untouched";
    EXPECT_EQ(GetSavedKeySetName(c.ndx, buf, sizeof buf), c.found) << c.ndx;
    EXPECT_STREQ(buf, c.name) << c.ndx;
  }
  // Room for three characters and the closing zero, so the name is cut short but still ended
  // properly.
  char tiny[4] = "xyz";
  EXPECT_TRUE(GetSavedKeySetName(0, tiny, sizeof tiny));
  EXPECT_STREQ(tiny, "Sho");
  {
    zoltest::LogCapture log;
    // Unusable arguments, by contrast, must leave the buffer as it was.
    char buf[8] = "keep";
    EXPECT_FALSE(GetSavedKeySetName(-1, buf, sizeof buf));
    EXPECT_FALSE(GetSavedKeySetName(0, nullptr, 8));
    EXPECT_FALSE(GetSavedKeySetName(0, buf, 0));
    EXPECT_STREQ(buf, "keep");
    EXPECT_TRUE(log.Contains("Ndx >= 0"));
  }
  std::vector<std::string> visited;
  char buf[64];
  // Carries the position from one call to the next; the first call sets it and the loop only
  // passes it on.
  short it = 0;
  for (bool more = FirstSavedKeySetName(&it, buf, sizeof buf); more; more = NextSavedKeySetName(&it, buf, sizeof buf))
    visited.emplace_back(buf);
  EXPECT_EQ(visited, (std::vector<std::string>{"Shortcuts", "One", "Two"}));

  EXPECT_TRUE(DeleteKeySet("Two"));
  EXPECT_FALSE(DeleteKeySet(nullptr));
  EXPECT_EQ(CurrentKeySetNameInFile(), "Two") << "the current name is left as it is";
  EXPECT_FALSE(LoadKeySet("Two")) << "a deleted set loads the defaults";
  EXPECT_EQ(At("HorzConst").Key, 'H');
  // The current name is stored in this very section and goes with it, so the name falls back to
  // the default. Deleting "Two" above left it alone, being another section.
  EXPECT_TRUE(DeleteKeySet("Shortcuts"));
  EXPECT_EQ(CurrentKeySetNameInFile(), "Shortcuts");
}

TEST_F(ShortcutFileTest, StartUpLoadsTheCurrentSet) {
  ASSERT_TRUE(zoltest::WriteFile(path, "[Shortcuts]\r\nCurKeySetName=Other\r\n[Other]\r\nDraw:Box=b\r\n"));
  // The fixture's set is put aside because InstallKeySet() fills the global pointer and
  // ReleaseKeySet() gives up whatever it holds. It goes back at the end for the fixture to deal
  // with.
  KeySet* mine = gKeySet;
  gKeySet = nullptr;
  InstallKeySet();
  ASSERT_NE(gKeySet, nullptr);
  EXPECT_STREQ(gKeySet->Name, "Other");
  EXPECT_EQ(At("Draw:Box").Key, 'b');
  ReleaseKeySet();
  EXPECT_EQ(gKeySet, nullptr);
  gKeySet = mine;
}

}  // namespace
