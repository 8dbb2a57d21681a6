/*
 * Gives a colour table entry a new colour or name, starting from a press in a palette's
 * information strip. ColorInfoStripClick works out which box was hit and passes the palette on to
 * RedefinePaletteColor or RenamePaletteColor. Those two find the selected cell's entry, run the
 * dialog or prompt and show the messages. RedefineColorEntry and RenameColorEntry hold the rules:
 * they check, store in the shared ColorPalette and save, show nothing themselves, and report
 * through a ColorEditResult.
 */
#include "cad_entities/core/commands/ColorTableEdit.h"

#include <cctype>
#include <cstdio>

#include "base/IString.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "base/TextLinePrompt.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/commands/PenPalettes.h"
#include "cad_entities/core/commands/PenTargets.h"
#include "display/view/ColorPalette.h"
#include "display/Win2D.h"
#include "ui/commands/PopUpClass.h"
#include "ui/zolEventPump.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/Window.h"

namespace {

constexpr std::uint32_t kFixedColorText = 943, kColorTitle = 944, kFixedNameText = 945, kNameTitle = 946,
                        kNamePrompt = 947, kNameTakenText = 4997, kColorTakenText = 4998, kNoCellText = 5341,
                        kBadNameText = 6692;
constexpr int kStrip = 25;
constexpr int kMouseDrainLimit = 100000;

// The text is copied into a std::string because the LocalString ends with this function; a null
// text becomes an empty string.
std::string Text(std::uint32_t id) {
  const LocalString text(id);
  return text.c_str() ? text.c_str() : "";
}

void Tell(std::uint32_t textId, std::uint32_t titleId) { RunMessageBoxDlg(Text(textId).c_str(), Text(titleId).c_str(), 1); }

// "<why>: <name>(r,g,b)" for the entry that already has the colour or name.
void TellTaken(std::uint32_t textId, std::uint32_t titleId, int other) {
  // The entry supplies the name and RGB shown; if it can't be fetched, no message appears. A line
  // longer than the 200-byte buffer is cut by snprintf.
  const ColorPalette::Entry* e = ColorPalette::Get(other);
  if (!e) return;
  char text[200];
  std::snprintf(text, sizeof text, "%s: %s(%d,%d,%d)", Text(textId).c_str(), e->name.c_str(), e->color.r, e->color.g,
                e->color.b);
  RunMessageBoxDlg(text, Text(titleId).c_str(), 1);
}

void DrawToPalette(const PopUpClass* p) { Window::SetDrawPort(p->WindowId, 0); }

// Selection is a cell position, which TransposeIndex turns into a table index. A negative
// selection becomes -1, which the callers treat as "no cell".
int SelectedEntry(const PopUpClass* p) { return p->Selection >= 0 ? p->TransposeIndex(p->Selection) : -1; }

// Unchanged here means "not refused", and the callers go on only with that result. Entry 16 gives
// Fixed, 17 passes, and -1 or kEntries gives NoEntry. The range test comes first, so a negative
// index is not reported as Fixed.
ColorEditResult Refusal(int entry) {
  if (entry < 0 || entry >= ColorPalette::kEntries) return {ColorEdit::NoEntry, -1};
  if (entry < kFixedColorEntries) return {ColorEdit::Fixed, -1};
  return {ColorEdit::Unchanged, -1};
}

}  // namespace

ColorEditResult RedefineColorEntry(int entry, RGBColor color) {
  if (const ColorEditResult refused = Refusal(entry); refused.result != ColorEdit::Unchanged) return refused;
  const ColorPalette::Entry* e = ColorPalette::Get(entry);
  if (!e) return {ColorEdit::NoEntry, -1};
  // The search covers the edited entry too, so finding that entry means the colour is already its
  // own and nothing is written. Another index is a clash and goes back in `other` for the message.
  const int other = ColorPalette::FindColor(color, -1, 0);
  if (other == entry) return {ColorEdit::Unchanged, -1};
  if (other >= 0) return {ColorEdit::Taken, other};
  // A name that was the old colour's RGB text follows the colour.
  const std::string name = e->name == FormatRGBName(e->color) ? FormatRGBName(color) : e->name;
  // The new name was worked out before this call, while e->color still held the old colour that
  // the name is compared with.
  ColorPalette::Set(entry, color, name.c_str());
  // NotSaved does not undo the edit: the table in memory already has the new colour, and only the
  // file write failed.
  return {ColorPalette::Save() ? ColorEdit::Changed : ColorEdit::NotSaved, -1};
}

ColorEditResult RenameColorEntry(int entry, const std::string& name) {
  if (const ColorEditResult refused = Refusal(entry); refused.result != ColorEdit::Unchanged) return refused;
  const ColorPalette::Entry* e = ColorPalette::Get(entry);
  if (!e || name.empty()) return {e ? ColorEdit::Unchanged : ColorEdit::NoEntry, -1};
  // The cast matters for names with bytes above 127: std::isdigit is undefined for a negative char
  // value other than EOF.
  const unsigned char first = static_cast<unsigned char>(name.front());
  if (std::isdigit(first) || first == ' ' || first == '\t' || name.find('!') != std::string::npos)
    return {ColorEdit::BadName, -1};
  const int other = ColorPalette::FindName(name.c_str(), -1);
  if (other == entry) return {ColorEdit::Unchanged, -1};
  if (other >= 0) return {ColorEdit::Taken, other};
  // Renaming must keep the colour, and Set takes both, so the current colour is copied out first
  // and passed back in.
  const RGBColor color = e->color;
  ColorPalette::Set(entry, color, name.c_str());
  return {ColorPalette::Save() ? ColorEdit::Changed : ColorEdit::NotSaved, -1};
}

void RedefinePaletteColor(PopUpClass* p) {
  if (!p) return;
  const int entry = SelectedEntry(p);
  // With no cell there is no entry to take the colour: refused as for the
  // fixed entries.
  if (entry < kFixedColorEntries) {
    Tell(kFixedColorText, kColorTitle);
    DrawToPalette(p);
    return;
  }
  const ColorPalette::Entry* e = ColorPalette::Get(entry);
  if (!e) return;
  RGBColor color = e->color;
  // The dialog works on a local copy, so dismissing it leaves the table as it was.
  if (ChooseColorDialog(-1, &color, GetViewWindowHandle(p->WindowId))) {
    const ColorEditResult done = RedefineColorEntry(entry, color);
    if (done.result == ColorEdit::Taken) TellTaken(kColorTakenText, kColorTitle, done.other);
    if (done.result == ColorEdit::NotSaved) Log::Warning("The colour file could not be written: " + ColorPalette::FilePath());
    // NotSaved is applied as well, because the entry in memory has changed even though the file
    // has not. Taken and Unchanged leave the entry as it was, so there is nothing to apply.
    if ((done.result == ColorEdit::Changed || done.result == ColorEdit::NotSaved) && !p->InPopOut) ColorPopUpApply(p);
  }
  // Calls ToolkitTrackMouse until it answers zero. The limit of 100000 rounds makes the loop end
  // even if that answer never comes.
  for (int i = 0; i < kMouseDrainLimit && ToolkitTrackMouse(); ++i) {
  }
  DrawToPalette(p);
}

// Returns -1 solely for a missing cell. A fixed entry, a dismissed prompt, a refused name and a
// finished rename all return 0, so the result does not tell whether the name changed.
short RenamePaletteColor(PopUpClass* p) {
  if (!p) return 0;
  const int entry = SelectedEntry(p);
  if (entry < 0) {
    Tell(kNoCellText, kNameTitle);
    DrawToPalette(p);
    return -1;
  }
  if (entry < kFixedColorEntries) {
    Tell(kFixedNameText, kNameTitle);
    DrawToPalette(p);
    return 0;
  }
  const ColorPalette::Entry* e = ColorPalette::Get(entry);
  if (!e) return 0;
  // The prompt edits this copy; the table keeps the old name until RenameColorEntry has accepted
  // the new one.
  std::string name = e->name;
  if (PromptForTextLine(Text(kNamePrompt).c_str(), &name, kColorNameChars)) {
    const ColorEditResult done = RenameColorEntry(entry, name);
    if (done.result == ColorEdit::Taken) TellTaken(kNameTakenText, kNameTitle, done.other);
    if (done.result == ColorEdit::BadName) Tell(kBadNameText, kNameTitle);
    if (done.result == ColorEdit::NotSaved) Log::Warning("The colour file could not be written: " + ColorPalette::FilePath());
  }
  return 0;
}

short ColorInfoStripClick(PopUpClass* p) {
  if (!p) return 0;
  // Presses are in client pixels of a palette W wide and H high.
  const int width = p->NumCols * p->ButtonWidth + 1, height = p->NumRows * p->ButtonHeight + kStrip;
  // Presses down to the top edge of the last cell row are left alone, without even setting the
  // draw port. With 4 rows of 20 pixels, height is 4 * 20 + 25 = 105 and this limit is 60.
  const int lastCellTop = (p->NumRows - 1) * p->ButtonHeight;
  const int x = p->ClickX, y = p->ClickY;
  if (y <= lastCellTop) return 0;
  // The boxes lie in a band near the bottom edge. With height 105 it covers y 84 to 102; the
  // swatch takes x 3 to 19, and in a palette 201 pixels wide the name box takes x 23 to 198.
  // Presses between the boxes just reset the draw port.
  const bool inRow = y > height - 22 && y < height - 2;
  if (inRow && x > 2 && x < 20) {
    RedefinePaletteColor(p);
  } else if (inRow && x > 22 && x < width - 2) {
    // The early return skips the DrawToPalette below, but RenamePaletteColor has already made that
    // call on its -1 path.
    if (RenamePaletteColor(p) == -1) return -1;
  }
  DrawToPalette(p);
  return 0;
}
