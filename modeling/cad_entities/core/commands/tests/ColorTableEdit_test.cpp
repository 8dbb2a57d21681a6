// Colour-table editing from the colour palettes' strip: fixed entries and
// duplicates refused, changes saved at once, and the strip's presses.
#include "cad_entities/core/commands/ColorTableEdit.h"

#include <string>
#include <vector>

#include <cstdlib>

#include "base/FolderResolver.h"
#include "base/IString.h"
#include "base/MessageBoxDlg.h"
#include "base/ShellFolders.h"
#include "base/TextLinePrompt.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/commands/PenPalettes.h"
#include "display/view/ColorPalette.h"
#include "plat/gdi.h"
#include "plat/shell.h"
#include "selection_command_fixture.h"
#include "testing/test_env.h"
#include "ui/commands/PopUpClass.h"
#include "test_paths.h"

namespace {

// The two resets after the variable is set make later folder lookups start afresh instead of using
// a folder remembered from before.
void UseProgramFolder(const std::string& folder) {
  setenv("ZOL_PROGRAM_DIR", folder.c_str(), 1);
  ResetExeFolder();
  FILE_ForgetFolderState();
}

class ColorTableEditTest : public zoltest::SelectionCommandTest {
 protected:
  // The old program folder is saved before it is replaced. The string table is loaded from the
  // staged one because the tests compare whole message texts.
  void SetUp() override {
    SelectionCommandTest::SetUp();
    if (const char* old = std::getenv("ZOL_PROGRAM_DIR")) savedProgramDir = old;
    UseProgramFolder(std::string(ZOL_STAGE_DIR) + "/bin/");
    ASSERT_EQ(LoadStringTable(), 1);
    ColorPalette::Create();
    // Gives each of these entries a colour and a name of its own, so that a clash in a test is a
    // deliberate one: entry 40 is (40, 10, 20), "Colour 40".
    for (int i = 9; i < 50; ++i)
      ColorPalette::Set(i, RGBColor{static_cast<std::uint8_t>(i), 10, 20}, ("Colour " + std::to_string(i)).c_str());
    file = zoltest::MakeTempFolder("colours") + "RGB.txt";
    // Edits are saved at once, so the path is moved to a temporary folder before any test changes
    // the table.
    ColorPalette::SetFilePathForTesting(file);
    SetMessageBoxDlgAnswerer([this](const char* text, const char*, int) {
      told.emplace_back(text);
      return 1;
    });
  }
  // Palettes are unregistered before they are deleted, and the answerers are cleared because they
  // refer to the fixture or to locals of a test. The program folder is put back after the palette
  // and the string table are released.
  void TearDown() override {
    for (PopUpClass* p : made) {
      p->Unregister();
      delete p;
    }
    SetMessageBoxDlgAnswerer({});
    SetTextLinePrompter({});
    plat::SetColorDialogAnswerer({});
    ColorPalette::SetFilePathForTesting("");
    ColorPalette::Destroy();
    FreeStringTable();
    UseProgramFolder(savedProgramDir);
    SelectionCommandTest::TearDown();
  }
  // The fixture keeps the palette in made and deletes it in TearDown, so a test must not delete
  // it.
  PopUpClass* Palette() {
    PopUpClass* p = CreateColorPopUp(kPenColorPalette, "Pen Color");
    made.push_back(p);
    return p;
  }
  std::string savedProgramDir;
  std::string file;
  std::vector<std::string> told;
  std::vector<PopUpClass*> made;
};

TEST_F(ColorTableEditTest, RedefineRefusesFixedEntriesAndTakenColours) {
  const struct {
    int entry;
    RGBColor color;
    ColorEdit result;
    // The entry that already holds the wanted colour, or -1 when the refusal has nothing to do
    // with another entry.
    int other;
  } cases[] = {
      {-1, {1, 171, 255}, ColorEdit::NoEntry, -1},   // no cell: nothing receives it
      {5, {1, 171, 255}, ColorEdit::Fixed, -1},
      {16, {1, 171, 255}, ColorEdit::Fixed, -1},
      {40, {255, 0, 0}, ColorEdit::Taken, 2},        // red is entry 2's
      {40, {40, 10, 20}, ColorEdit::Unchanged, -1},  // its own colour
      {40, {1, 171, 255}, ColorEdit::Changed, -1},
  };
  // The rows share one table and depend on their order. The change comes last: after it entry 40
  // holds (1, 171, 255), so the earlier rows would no longer find that colour free or (40, 10, 20)
  // unchanged.
  for (const auto& c : cases) {
    const ColorEditResult done = RedefineColorEntry(c.entry, c.color);
    EXPECT_EQ(done.result, c.result) << c.entry;
    EXPECT_EQ(done.other, c.other) << c.entry;
  }
  EXPECT_EQ(ColorPalette::Get(40)->color, (RGBColor{1, 171, 255}));
  EXPECT_EQ(ColorPalette::Get(40)->name, "Colour 40") << "the name stays";
  // A line of the file holds the three components padded to three digits, then the name.
  EXPECT_NE(zoltest::ReadFile(file).find("001 171 255 Colour 40\n"), std::string::npos) << "saved at once";
  EXPECT_EQ(ColorPalette::FindColor({1, 171, 255}, -1, 0), 40);
  // A grey of the ramp is named by its colour: the name follows a new one.
  ASSERT_EQ(ColorPalette::Get(60)->name, "60,60,60");
  EXPECT_EQ(RedefineColorEntry(60, {2, 3, 4}).result, ColorEdit::Changed);
  EXPECT_EQ(ColorPalette::Get(60)->name, "2,3,4");
  EXPECT_EQ(ColorPalette::FindName("60,60,60", -1), -1);
}

TEST_F(ColorTableEditTest, RenameComparesNamesWithoutCase) {
  const struct {
    int entry;
    const char* name;
    ColorEdit result;
    int other;
  } cases[] = {
      {-1, "Fresh", ColorEdit::NoEntry, -1},
      {3, "Fresh", ColorEdit::Fixed, -1},
      {40, "COLOUR 41", ColorEdit::Taken, 41},
      {40, "colour 40", ColorEdit::Unchanged, -1},
      // The colour file reads a name from its first character that is no
      // digit or blank, and takes a line with "!" for a comment.
      {40, "3D Blue", ColorEdit::BadName, -1},
      {40, " Blue", ColorEdit::BadName, -1},
      {40, "Blue!", ColorEdit::BadName, -1},
  };
  // Read back from the file, "3D Blue" would become "D Blue" and " Blue" would become "Blue",
  // while the line with "Blue!" would be lost as a comment. Such names are refused before anything
  // is stored.
  for (const auto& c : cases) {
    const ColorEditResult done = RenameColorEntry(c.entry, c.name);
    EXPECT_EQ(done.result, c.result) << c.name;
    EXPECT_EQ(done.other, c.other) << c.name;
  }
  // No file has been written up to this point, and ReadFile gives an empty string for it.
  EXPECT_EQ(zoltest::ReadFile(file), "") << "nothing changed, nothing saved";
  EXPECT_EQ(RenameColorEntry(40, "Fresh").result, ColorEdit::Changed);
  EXPECT_EQ(ColorPalette::Get(40)->name, "Fresh");
  EXPECT_NE(zoltest::ReadFile(file).find("040 010 020 Fresh\n"), std::string::npos);
}

TEST_F(ColorTableEditTest, DialogsSayWhyNothingChanged) {
  PopUpClass* p = Palette();
  ASSERT_NE(p, nullptr);
  int dialogs = 0;
  // The dialog answers with pure red, which entry 2 already has, so whenever it does open the edit
  // must end as a taken colour.
  plat::SetColorDialogAnswerer([&](std::uint32_t* color, std::uint32_t*) {
    ++dialogs;
    *color = plat::Rgb(255, 0, 0);
    return true;
  });
  p->SetSelection(5);
  RedefinePaletteColor(p);
  EXPECT_EQ(dialogs, 0) << "a fixed entry opens no dialog";
  ASSERT_EQ(told.size(), 1u);
  // These are entries 0 to 16, which is why 16 is refused in the redefine test while 40 is
  // accepted.
  EXPECT_EQ(told[0], "The first 17 colours of the table cannot be changed.");

  const short cell = static_cast<short>(40);
  p->SetSelection(cell);
  // A cell number on the palette is not necessarily an entry number of the table, so the checks go
  // through the mapped entry and not through 40.
  const int entry = p->TransposeIndex(cell);
  const RGBColor before = ColorPalette::Get(entry)->color;
  RedefinePaletteColor(p);
  EXPECT_EQ(dialogs, 1);
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[1], "Another color already has this value: " + ColorPalette::Get(2)->name + "(255,0,0)");
  EXPECT_EQ(ColorPalette::Get(entry)->color, before);

  // A press on the name box with no cell selected.
  p->SetSelection(-1);
  p->ClickX = 40;
  // The strip starts under the last row of cells, at NumRows * ButtonHeight; 25 - 10 puts the
  // press 15 below that edge.
  p->ClickY = static_cast<short>(p->NumRows * p->ButtonHeight + 25 - 10);
  // The strip returns -1 for the refused rename; the same press returns 0 once a cell is selected
  // and the name is changed.
  EXPECT_EQ(ColorInfoStripClick(p), -1);
  ASSERT_EQ(told.size(), 3u);
  EXPECT_EQ(told[2], "Select the color to rename first.");

  // The same press with a cell renames through the prompt.
  SetTextLinePrompter([](const char*, std::string* text, int) {
    *text = "Sky";
    return true;
  });
  p->SetSelection(cell);
  EXPECT_EQ(ColorInfoStripClick(p), 0);
  EXPECT_EQ(ColorPalette::Get(entry)->name, "Sky");
}

}  // namespace
