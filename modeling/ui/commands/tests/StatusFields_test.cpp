// The status line's option fields on a real status window: where fields
// are laid out, what a press on each kind does to values, the pressed field
// and ToolChanged, and what the band shows.
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "preferences/SkinPrefs.h"
#include "base/IString.h"
#include "base/LanguageText.h"
#include "display/Win2D.h"
#include "plat/gdi.h"
#include "plat/surface_text.h"
#include "preferences/PrefsMgr.h"
#include "testing/english_texts.h"
#include "testing/test_env.h"
#include "ui/PopupMenuBuilder.h"
#include "ui/SkinPict.h"
#include "ui/commands/ChoiceLists.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/Progress.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/tests/StatusLineFixture.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/ShellGlobals.h"

namespace {

using statustest::StatusLineTest;

constexpr int kToolIcon = 5036;

using zoltest::LanguageFileBytes;

class StatusFieldsTest : public StatusLineTest {
 protected:
  void SetUp() override {
    StatusLineTest::SetUp();
    ToolChanged = 0;
    line = GetStatusLine();
    line->Init();
    globals->CurDrawWindow = StatusLineWindowIndex();  // any window will do
  }
  void TearDown() override {
    PopupMenuBuilder::SetTrackAnswerer(nullptr);
    ToolChanged = 0;
    globals->CurDrawWindow = -1;
    StatusLineTest::TearDown();
  }
  // The tool of the fixture: two check boxes of one group (the first
  // notifies), a choice box over list 75, two icon buttons in a row (the
  // first notifies).
  void DefineTool() {
    line->SetField(kStatusCheckBox, 0, 1, 0.0, 1, "Ab", "first box");
    line->SetField(kStatusCheckBox, 1, 0, 1.0, 1, "Cd", "second box");
    line->SetField(kStatusChoiceBox, 2, 1, 0.0, 75, "", "a list");
    line->SetField(kStatusIconButton, 3, 1, kToolIcon, 0, "", "first icon");
    line->SetField(kStatusIconButton, 4, 0, kToolIcon + 1, 0, "", "second icon");
    line->ClearSelection();
    line->Draw();
  }
  bool Press(int x, int y) { return line->OnClick(StatusLineWindowIndex(), static_cast<short>(x), static_cast<short>(y)); }
  int Mid() const { return (line->top + line->bottom) / 2; }

  StatusLine* line = nullptr;
};

TEST_F(StatusFieldsTest, FieldsFollowEachOtherAndButtonsInARowOverlap) {
  DefineTool();
  const auto& f = line->fields;
  struct Case {
    int index, left, right, top, bottom;
  };
  const Case cases[] = {
      {0, 5, 5 + 7 * 2 + 28, 2, 40},
      {1, 47, 47 + 42, 2, 40},
      {2, 89, 89 + 111, 2, 40},
      {3, 200, 200 + 35, 2, 41},
      {4, 235 - 5, 230 + 35, 2, 41},
  };
  for (const Case& c : cases) {
    const auto& box = f[static_cast<std::size_t>(c.index)];
    EXPECT_EQ(box.left, c.left) << c.index;
    EXPECT_EQ(box.right, c.right) << c.index;
    EXPECT_EQ(box.top, c.top) << c.index;
    EXPECT_EQ(box.bottom, c.bottom) << c.index;
  }
  EXPECT_EQ(line->fieldCount, 5);
  EXPECT_EQ(line->msgX, 265 + 7) << "messages start after the last field";
  EXPECT_EQ(line->listIds[2], 75);
  EXPECT_EQ(line->typedFocus, kNoTypedFocus);
  EXPECT_FALSE(line->OnTypedKey('a'));
  EXPECT_FALSE(line->OnTypedKey(9));

  line->Clear();
  EXPECT_EQ(line->fieldCount, 0);
  EXPECT_EQ(line->msgX, 5);
  EXPECT_EQ(line->values[1], 1.0) << "values stay for the tool to read";
  line->Init();
  EXPECT_EQ(line->values[1], 0.0);
}

TEST_F(StatusFieldsTest, FieldIndexesBeyondTheTenSlotsAreHarmless) {
  DefineTool();
  const auto before = line->fields;
  for (const int index : {10, 11, 99, 255}) {
    line->SetField(kStatusIconButton, static_cast<std::uint8_t>(index), 1, kToolIcon, 0, "x", "y");
    double value = -7.0;
    line->GetField(static_cast<std::uint8_t>(index), &value, nullptr);
    EXPECT_EQ(value, -7.0) << index;
    line->SetFieldValues(static_cast<std::uint8_t>(index), 3.0, nullptr);
  }
  EXPECT_EQ(line->fieldCount, 5);
  EXPECT_EQ(line->fields, before);

  // A tool defining its slots again and again never counts past ten, so the
  // next field still starts after a real one.
  for (int round = 0; round < 30; ++round)
    line->SetField(kStatusCheckBox, static_cast<std::uint8_t>(round % 10), 0, 0.0, 0, "abcdefghijklmnopqrstuvwxyz0123456789", "");
  EXPECT_EQ(line->fieldCount, StatusLine::kFields);
  EXPECT_STREQ(line->labels[0], "abcdefghijklmnopqrstuvwxyz012") << "labels keep 29 characters";
  line->Draw();
}

TEST_F(StatusFieldsTest, PressesActOnTheFieldUnderThePointer) {
  DefineTool();
  struct Case {
    const char* what;
    int x, y;
    bool taken;
    std::uint8_t changed;  // ToolChanged afterwards
    std::uint8_t pressed;  // 9: none was pressed
    double first, second;  // values of the two check boxes afterwards
  };
  // Before each press the first box is checked and the second is not. The
  // icon buttons share x 209 to 212 (their 4-pixel overlap).
  const Case cases[] = {
      {"first check box", 20, 20, true, 2, 0, 0.0, 0.0},
      {"second check box: the group drops the first", 50, 20, true, 0, 1, 0.0, 1.0},
      {"overlap of the two buttons: the later alone", 232, 20, true, 0, 4, 1.0, 0.0},
      {"first button", 215, 20, true, 2, 3, 1.0, 0.0},
      {"second button", 250, 20, true, 0, 4, 1.0, 0.0},
      {"on the edge between two fields", 47, 20, true, 0, 9, 1.0, 0.0},
      {"in the message area", 600, 20, true, 0, 9, 1.0, 0.0},
      {"below the band", 20, 60, false, 0, 9, 1.0, 0.0},
  };
  for (const Case& c : cases) {
    line->values[0] = 1.0;
    line->values[1] = 0.0;
    line->PressedField = 9;
    ToolChanged = 0;
    EXPECT_EQ(Press(c.x, c.y), c.taken) << c.what;
    EXPECT_EQ(ToolChanged, c.changed) << c.what;
    EXPECT_EQ(line->PressedField, c.pressed) << c.what;
    EXPECT_EQ(line->values[0], c.first) << c.what;
    EXPECT_EQ(line->values[1], c.second) << c.what;
  }
  EXPECT_FALSE(line->OnClick(-1, 20, 20)) << "another window";
  EXPECT_FALSE(line->OnClick(static_cast<short>(StatusLineWindowIndex() + 1), 20, 20));
}

TEST_F(StatusFieldsTest, IconButtonsTakeTheSkinsFaceOnlyForTheStatesItChanges) {
  zolSkinPrefsGroup skins;
  zolSkinPrefsGroup* const previous = PublishSkinGroup(&skins);
  const auto setSwitches = [&](std::uint32_t bits) {
    for (short n = 0; n < NUM_OF_SKIN_TYPES; ++n) skins.SetItemEnabled(n, ((bits >> n) & 1u) != 0);
  };
  SetBitmapResourceSource([](int number) { return number == kToolIcon || number == kToolIcon + 1 ? plat::CreateBitmap(24, 24) : 0; });
  struct Case {
    const char* what;
    std::uint32_t changed;
    std::uint8_t pressed;  // the pressed field; 9 none
    bool first, second;    // skinned pictures made for the two icons
  };
  const Case cases[] = {
      {"no skin face", 0, 9, false, false},
      {"raised buttons skinned", 1u << 2, 9, true, true},
      {"the pressed one keeps the built-in look", 1u << 2, 3, false, true},
      {"pressed buttons skinned", 1u << 5, 3, true, false},
  };
  for (const Case& c : cases) {
    setSwitches(0);
    DefineTool();
    ClearSkinPicts();
    setSwitches(c.changed);
    line->PressedField = c.pressed;
    line->Draw();
    EXPECT_EQ(HasSkinPict(kToolIcon, 0), c.first) << c.what;
    EXPECT_EQ(HasSkinPict(kToolIcon + 1, 0), c.second) << c.what;
  }
  ClearSkinPicts();
  SetBitmapResourceSource(nullptr);
  PublishSkinGroup(previous);
}

TEST_F(StatusFieldsTest, CheckBoxValuesOtherThanOneReadAsUnchecked) {
  DefineTool();
  line->values[0] = 0.5;
  line->Draw();
  const int x1 = line->fields[0].left + 10, y1 = line->textLine - 10;
  const std::uint32_t inkless = Pixel(x1 + 6, y1 + 7);
  ASSERT_NE(inkless, 0xFF000000u) << "no cross";
  Press(20, 20);
  EXPECT_EQ(line->values[0], 0.0) << "a press turns it off";
  Press(20, 20);
  EXPECT_EQ(line->values[0], 1.0);
  EXPECT_EQ(Pixel(x1 + 6, y1 + 7), 0xFF000000u) << "the cross of a checked box";
}

TEST_F(StatusFieldsTest, AChoiceBoxTakesTheChosenEntryAndAlwaysTellsTheTool) {
  DefineTool();
  int shown = -1;
  PopupMenuBuilder::SetTrackAnswerer([&shown](const zolMenu*, std::int32_t* menuId) {
    if (menuId) *menuId = 75;
    return shown;
  });
  struct Case {
    int answer;
    double value;
  };
  // List 75 has one entry: 1 is taken, a dismissal (0) and an item the
  // list does not have keep the value.
  for (const Case c : {Case{1, 1.0}, Case{0, 1.0}, Case{7, 1.0}, Case{255, 1.0}}) {
    shown = c.answer;
    ToolChanged = 0;
    EXPECT_TRUE(Press(100, 20));
    EXPECT_EQ(line->values[2], c.value) << c.answer;
    EXPECT_EQ(ToolChanged, kStatusFieldChanged) << c.answer;
    EXPECT_EQ(line->PressedField, 2);
  }
}

TEST_F(StatusFieldsTest, ChoiceBoxesShowTheChosenEntryAndNothingForAnyOtherValue) {
  const std::string path = zoltest::MakeTempFolder("strings") + "/choices.lng";
  ASSERT_TRUE(zoltest::WriteFile(path, LanguageFileBytes(2318, {{2318, "Wide"}})));  // list 75's only entry
  IString table;
  ASSERT_TRUE(table.LoadFile(path));
  IString* const previous = gStringTable;
  gStringTable = &table;
  DefineTool();
  auto boxPixels = [&](double value) {
    line->SetFieldValues(2, value, nullptr);
    line->Draw();
    const auto& box = line->fields[2];
    std::vector<std::uint32_t> out;
    for (int y = box.top; y < box.bottom; ++y)
      for (int x = box.left; x < box.right; ++x) out.push_back(Pixel(x, y));
    return out;
  };
  const std::vector<std::uint32_t> empty = boxPixels(0.0);
  const std::vector<std::uint32_t> first = boxPixels(1.0);
  EXPECT_NE(first, empty) << "the list's only entry is written in the box";
  // Every other value, however odd, shows an empty box.
  for (const double value : {2.0, -1.0, 0.5, 255.0, 256.0, 1e300, -1e300, std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity()})
    EXPECT_EQ(boxPixels(value), empty) << value;
  EXPECT_EQ(boxPixels(1.5), first) << "a fraction counts as its whole item";

  line->SetField(kStatusChoiceBox, 2, 1, 1.0, 200, "", "");  // no such list
  EXPECT_EQ(boxPixels(1.0), boxPixels(0.0)) << "a list that does not exist has no entry to show";
  gStringTable = previous;
}

// A choice box is as wide as its longest entry, with the room for its arrow,
// so that no entry is cut; one of short entries keeps the usual width.
TEST_F(StatusFieldsTest, ChoiceBoxesAreAsWideAsTheirLongestEntry) {
  const std::string path = zoltest::MakeTempFolder("strings") + "/wide.lng";
  const std::string longest = "Extrude along the vector of two points";
  ASSERT_TRUE(zoltest::WriteFile(
      path, LanguageFileBytes(4935, {{4931, "Along normal"}, {4932, longest}, {4933, "Both"}, {2318, "Wide"}})));
  IString table;
  ASSERT_TRUE(table.LoadFile(path));
  IString* const previous = gStringTable;
  gStringTable = &table;
  line->SetField(kStatusChoiceBox, 0, 1, 2.0, 56, "", "");  // the extrusion's ways
  line->SetField(kStatusChoiceBox, 1, 1, 1.0, 75, "", "");  // one short entry
  const auto& wide = line->fields[0];
  const int needed = plat::SurfaceTextExtent(longest.c_str(), 10, false).x;
  EXPECT_GE(wide.right - wide.left - 9 - 20, needed) << "the longest entry is shown whole";
  EXPECT_EQ(line->fields[1].left, wide.right) << "the next field follows it";
  EXPECT_EQ(line->fields[1].right - line->fields[1].left, 111);
  gStringTable = previous;
}

// The columns [first, last] from left to right (exclusive) where the band's
// picture differs from the one before; first > last where none does.
struct InkColumns {
  int first = 1 << 14, last = -1;
};
InkColumns ColumnsChanged(const std::vector<std::uint32_t>& before, const std::vector<std::uint32_t>& after, int width,
                          int left, int right) {
  InkColumns ink;
  for (std::size_t at = 0; at < after.size(); ++at) {
    const int x = static_cast<int>(at % static_cast<std::size_t>(width));
    if (x < left || x >= right || after[at] == before[at]) continue;
    ink.first = std::min(ink.first, x);
    ink.last = std::max(ink.last, x);
  }
  return ink;
}

// Every entry of every list, in English, drawn in its box as the box draws
// it: its ink is as wide as the same text written in the message area (so
// nothing of it is cut), and at least three clear columns stand between it
// and the box's arrow, found in the empty box's own pixels.
TEST_F(StatusFieldsTest, EveryEntryOfEveryListIsShownWholeClearOfTheArrow) {
  const zoltest::EnglishTextsShown english;
  std::vector<std::uint32_t> band;
  const auto paint = [&] {
    const int width = line->right, height = line->bottom;
    band.assign(static_cast<std::size_t>(width * height), 0);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) band[static_cast<std::size_t>(y * width + x)] = Pixel(x, y);
    return band;
  };
  int entries = 0;
  for (const std::uint8_t list : ChoiceListIds()) {
    const auto texts = ChoiceListEntries(list);
    for (std::size_t item = 1; item <= texts.size(); ++item) {
      const std::string text = LanguageText(texts[item - 1]);
      if (text.empty()) continue;
      SCOPED_TRACE(text);
      ++entries;
      // The text alone, in the message area of a line without fields.
      line->Init();
      line->Draw();
      line->ShowMessage(2, "");
      const std::vector<std::uint32_t> noMessage = paint();
      line->ShowMessage(2, text.c_str());
      const InkColumns written = ColumnsChanged(noMessage, paint(), line->right, 0, line->right);
      ASSERT_LT(written.last, line->right - 1) << "the message area holds the whole text";
      // The text in its box, against the empty box.
      line->Init();
      line->SetField(kStatusChoiceBox, 0, 1, 0.0, list, "", "");
      line->Draw();
      const std::vector<std::uint32_t> empty = paint();
      line->SetFieldValues(0, static_cast<double>(item), nullptr);
      const auto& box = line->fields[0];
      const InkColumns shown = ColumnsChanged(empty, paint(), line->right, box.left, box.right);
      EXPECT_EQ(shown.last - shown.first, written.last - written.first) << "list " << int{list};
      // The arrow: the first pixel right of the box's middle, in any row,
      // that is not the box's face.
      const int middle = (box.left + box.right) / 2, faceY = (box.top + box.bottom) / 2;
      const std::uint32_t face = empty[static_cast<std::size_t>(faceY * line->right + middle)];
      int arrow = box.right;
      for (int y = box.top + 12; y < box.top + 28; ++y) {
        int x = middle;
        while (x < box.right && empty[static_cast<std::size_t>(y * line->right + x)] == face) ++x;
        if (x > middle) arrow = std::min(arrow, x);
      }
      EXPECT_GE(arrow - shown.last - 1, 3) << "list " << int{list} << ": clear columns before the arrow at " << arrow;
    }
  }
  EXPECT_GT(entries, 100);
}

TEST_F(StatusFieldsTest, PollFieldChangeConsumesOnlyAFieldChange) {
  struct Case {
    std::uint8_t before, answer, after;
  };
  for (const Case c : {Case{0, 0, 0}, Case{1, 1, 1}, Case{2, 2, 0}, Case{123, 123, 123}}) {
    ToolChanged = c.before;
    EXPECT_EQ(StatusLine::PollFieldChange(), c.answer);
    EXPECT_EQ(ToolChanged, c.after);
  }
}

TEST_F(StatusFieldsTest, PromptsAreKeptAndShownAgain) {
  ShowStatusMessage(1, 0, "Pick a point");
  EXPECT_STREQ(line->prompt, "Pick a point");
  ShowStatusMessage(2, 1, "Working");
  EXPECT_STREQ(line->prompt, "Pick a point") << "a message is only shown";
  EXPECT_STREQ(line->message, "Working");
  ShowStatusMessage(5, 2, "ignored");
  EXPECT_STREQ(line->message, "Pick a point");
  EXPECT_STREQ(LastStatusMessage(), "Pick a point");
  ShowStatusMessage(1, 0, nullptr);
  EXPECT_STREQ(line->prompt, "") << "no message is the empty prompt";

  globals->Printing = 1;
  ShowStatusMessage(1, 0, "While printing");
  EXPECT_STREQ(line->prompt, "");
  globals->Printing = 0;
  globals->CurDrawWindow = -1;
  ShowStatusMessage(1, 0, "No window");
  EXPECT_STREQ(line->prompt, "") << "without a drawing window a prompt is not kept";

  const std::string longText(600, 'w');
  globals->CurDrawWindow = StatusLineWindowIndex();
  ShowStatusMessage(1, 0, longText.c_str());
  EXPECT_EQ(std::string(line->prompt), longText.substr(0, StatusLine::kPromptSize - 1));
}

TEST_F(StatusFieldsTest, WithoutFieldsMessagesStartAtSevenAndNoDividerIsDrawn) {
  line->Draw();
  ShowStatusMessage(1, 0, "IIIIIIII");
  bool inked = false;
  for (int x = 7; x < 12 && !inked; ++x)
    for (int y = line->top + 3; y < line->bottom - 3; ++y) inked = inked || Pixel(x, y) != (StatusLine::kBackground | 0xFF000000u);
  EXPECT_TRUE(inked) << "the text starts at x 7";
  for (int x = 0; x < 7; ++x) EXPECT_EQ(Pixel(x, Mid()), StatusLine::kBackground) << x;

  DefineTool();
  EXPECT_NE(Pixel(line->msgX - 6, Mid()), StatusLine::kBackground) << "fields and messages are divided";
}

TEST_F(StatusFieldsTest, HelpTextsBecomeToolTipsWhileThePointerRests) {
  DefineTool();
  short sx = 20, sy = 20;
  ViewClientToScreen(StatusLineWindowIndex(), &sx, &sy);
  line->OnMouseMove(sx, sy);
  EXPECT_STREQ(LastToolTip(), "first box");
  sx = 210;
  sy = 20;
  ViewClientToScreen(StatusLineWindowIndex(), &sx, &sy);
  line->OnMouseMove(sx, sy);
  EXPECT_STREQ(LastToolTip(), "first icon");
  // Off the fields, over the prompt: the tooltip goes.
  short px = static_cast<short>(line->msgX + 40), py = 20;
  ViewClientToScreen(StatusLineWindowIndex(), &px, &py);
  line->OnMouseMove(px, py);
  EXPECT_STREQ(LastToolTip(), "");
  line->OnMouseMove(sx, sy);
  EXPECT_STREQ(LastToolTip(), "first icon") << "and comes back over its field";

  HideToolTip(0);
  line->FreeHelpTexts();
  line->OnMouseMove(static_cast<short>(sx + 20), sy);
  EXPECT_STREQ(LastToolTip(), "") << "a slot without a help buffer shows nothing";
  DefineTool();  // and takes no help text
}

TEST_F(StatusFieldsTest, TheProgressBarStandsAfterThePrompt) {
  ShowStatusMessage(1, 0, "Wait");
  EXPECT_EQ(ProgressBarRect(*line).left, 5 + 6 * 4);
  DefineTool();
  EXPECT_EQ(ProgressBarRect(*line).left, line->msgX + 6 * 4);
}

// The cursor point shown last is not drawn again, (0, 0) is no point, and
// redrawing the labels leaves the remembered point alone.
TEST_F(StatusFieldsTest, CoordinatesShowEachNewCursorPointOnce) {
  PrefsMgr prefs;
  prefs.unitPrefs.DisplayDecimalDigits = 2;
  const auto shownX = [this] { return std::string(line->coordinates[0]); };
  gSCData->SetPoint({1, 2, 3});
  line->ShowCoordinates(10, 0, 0);
  EXPECT_EQ(shownX(), "");
  line->ShowCoordinates(10, 40, 50);
  EXPECT_NE(shownX().find("1.00"), std::string::npos) << shownX();
  gSCData->SetPoint({4, 5, 6});
  line->ShowCoordinates(10, 40, 50);
  EXPECT_NE(shownX().find("1.00"), std::string::npos) << "the same point once";
  line->ShowCoordinates(2, 0, 0);
  EXPECT_NE(shownX().find("1.00"), std::string::npos);
  line->ShowCoordinates(10, 40, 50);
  EXPECT_NE(shownX().find("1.00"), std::string::npos) << "the labels did not forget the point";
  line->ShowCoordinates(10, 41, 50);
  EXPECT_NE(shownX().find("4.00"), std::string::npos) << shownX();
}

// A coordinate left over from rounding reads as the zero it stands for, in
// every unit and with either decimal mark; a value the places can show stays
// (with its unit's label, if any).
TEST_F(StatusFieldsTest, CoordinatesBelowTheUnitsResolutionShowAsZero) {
  PrefsMgr prefs;
  prefs.unitPrefs.DisplayDecimalDigits = 3;
  struct Case {
    short unit;
    double x;
    const char* dotted;
  };
  const Case cases[] = {
      {1, 5.684e-14, "X     0.0"}, {2, -5.684e-14, "X     0.0"}, {3, 5.684e-14, "X     0.0"},
      {3, -1e-9, "X     0.0"},     {4, 1e-5, "X     0.0"},       {5, -1e-5, "X     0.0"},
      {6, 3e-12, "X     0.0"},     {7, -2e-4, "X     0.0"},      {8, 1e-13, "X     0.0"},
      {9, 1e-13, "X     0.0"},     {10, 1e-13, "X     0.0"},     {4, 0.0254, "X   0.645"},
  };
  short cursorX = 40;
  for (const bool comma : {false, true}) {
    prefs.localPrefs.CommaAsDecimal = comma;
    for (const Case& c : cases) {
      prefs.unitPrefs.UnitType = c.unit;
      gSCData->SetPoint({c.x, 0, 0});
      line->ShowCoordinates(10, ++cursorX, 50);
      std::string expected = c.dotted;
      if (comma) expected[expected.find('.')] = ',';
      EXPECT_EQ(std::string(line->coordinates[0]).substr(0, expected.size()), expected)
          << "unit " << c.unit << ", x " << c.x;
      EXPECT_EQ(std::string(line->coordinates[1]), comma ? "Y     0,0" : "Y     0.0");
    }
  }
}

TEST(CoordinateBoxes, EachBoxFitsItsDecimalsAndTheNextFollowsIt) {
  struct {
    const char* what;
    std::int16_t places;
    std::int16_t firstRight;
  } cases[] = {
      {"no decimals", 0, 325 + 60},
      {"two decimals", 2, 325 + 80},
      {"six decimals", 6, 325 + 120},
      {"a negative count takes none", -4, 325 + 60},
      {"a huge count is capped", 3000, 325 + 140},
  };
  for (const auto& c : cases) {
    const auto boxes = CoordinateBoxesFor(c.places);
    EXPECT_EQ(boxes[0].left, 325) << c.what;
    EXPECT_EQ(boxes[0].right, c.firstRight) << c.what;
    const int width = boxes[0].right - boxes[0].left;
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_EQ(boxes[axis].top, 27) << c.what;
      EXPECT_EQ(boxes[axis].bottom, 42) << c.what;
      EXPECT_EQ(boxes[axis].right - boxes[axis].left, width) << c.what;
      if (axis > 0) {
        EXPECT_EQ(boxes[axis].left, boxes[axis - 1].right + 3 + 20) << c.what;
      }
    }
  }
}

// The coordinates stand in boxes of the status area, not on the line.
TEST_F(StatusFieldsTest, CoordinatesAreWrittenIntoTheStatusAreaBoxes) {
  PrefsMgr prefs;
  prefs.unitPrefs.DisplayDecimalDigits = 2;
  short area = -1;
  ASSERT_TRUE(Window::New(0, 100, 900, 142, kStatusAreaWindow, 0, &area));
  plat::ShowWindow(GetViewWindowHandle(area), plat::SW_SHOWNORMAL);
  uitest::Drain();
  const auto areaPixel = [area](int x, int y) {
    return plat::GetSurface(GetViewWindowHandle(area)).Pixel(x, y) | 0xFF000000u;
  };
  RGBColor window;
  GetSysColorRGB(1, &window);
  const std::uint32_t blank = plat::Rgb(window.r, window.g, window.b) | 0xFF000000u;
  // The box's inner pixels that differ from the ground, as a picture to compare.
  const auto picture = [&](const StatusLine::Box& box, std::uint32_t ground) {
    std::vector<int> inked;
    for (int x = box.left + 2; x < box.right - 1; ++x)
      for (int y = box.top + 2; y < box.bottom - 2; ++y)
        if (areaPixel(x, y) != ground) inked.push_back(x * 100 + y);
    return inked;
  };
  gSCData->SetPoint({0, 0, 0});
  line->ShowCoordinates(10, 40, 50);
  line->ShowCoordinates(2, 0, 0);
  const auto& boxes = line->coordinateBoxes;
  ASSERT_EQ(boxes[0], CoordinateBoxesFor(2)[0]);
  EXPECT_EQ(areaPixel(302, 35), 0xFFC0C0C0u) << "the strip left of the labels";
  EXPECT_EQ(areaPixel(boxes[2].right + 30, 35), 0xFFC0C0C0u) << "the strip right of the boxes";
  const StatusLine::Box label{305, 325, 27, 42};
  EXPECT_FALSE(picture(label, 0xFFC0C0C0u).empty()) << "the X= label";
  std::vector<int> zero[3];
  for (int axis = 0; axis < 3; ++axis) {
    zero[axis] = picture(boxes[axis], blank);
    EXPECT_FALSE(zero[axis].empty()) << "the point shown: " << axis;
  }

  gSCData->SetPoint({1, -2, 3});
  line->ShowCoordinates(10, 41, 50);
  for (int axis = 0; axis < 3; ++axis) EXPECT_NE(picture(boxes[axis], blank), zero[axis]) << "a new value: " << axis;
  const std::string before = line->message;
  line->Draw();
  EXPECT_EQ(std::string(line->message), before);
  EXPECT_EQ(Pixel(line->right - 20, Mid()), StatusLine::kBackground | 0xFF000000u)
      << "the line's right end stays clear";
}

// Texts 49 and 50 of the language: the first occurrence of the one in a
// message becomes the other.
TEST_F(StatusFieldsTest, EveryMessageHasTheFirstMarkReplaced) {
  const std::string path = zoltest::MakeTempFolder("strings") + "/marks.lng";
  ASSERT_TRUE(zoltest::WriteFile(path, LanguageFileBytes(50, {{49, "%%"}, {50, "="}})));
  IString table;
  ASSERT_TRUE(table.LoadFile(path));
  IString* const previous = gStringTable;
  gStringTable = &table;
  struct Case {
    const char *message, *shown;
  };
  for (const Case c : {Case{"a %% b %% c", "a = b %% c"}, Case{"%%", "="}, Case{"plain", "plain"}, Case{"", ""}}) {
    ShowStatusMessage(1, 0, c.message);
    EXPECT_STREQ(line->prompt, c.shown) << c.message;
  }
  gStringTable = previous;
  ShowStatusMessage(1, 0, "a %% b");
  EXPECT_STREQ(line->prompt, "a %% b") << "without texts the message stays";
}

}  // namespace
