/*
 * Builds the transform palette, keeps one tool function per palette item and runs the selected
 * one. The item number ties everything together: it is the palette's selection, the row in the
 * item table and the slot in the tool table. A dispatch settles gCopyType, runs the tool or waits
 * for another choice, then reads the status-line buttons back into gCopyType. The Ctrl hook works
 * apart from that and drives CopyFlag and the prompt.
 */
#include "cad_entities/core/commands/XformPalette.h"

#include <array>
#include <cstring>
#include <string>

#include "base/IString.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/XformState.h"
#include "ui/commands/MainPalette.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ToolInput.h"
#include "windows/system/ShellGlobals.h"

PopUpClass* gXformPalette = nullptr;

namespace {

constexpr short kXformGroup = 12;
constexpr std::uint32_t kXformPaletteTitleText = 1004;
constexpr std::uint32_t kEntitiesHelpText = 4069;
constexpr std::uint32_t kFeaturesHelpText = 5539;
constexpr int kNotAvailableText = 874;
constexpr short kStatusKept = 1;
constexpr short kStatusTemporary = 4;
constexpr short kStatusRestore = 5;

struct XformPaletteItem {
  short icon;
  std::uint32_t statusText;
  std::uint32_t toolTipText;
  const char* name;
  // Whether the dispatcher shows the entities and features buttons.
  bool copyTypeChoice;
};

// Align's two texts are the program's own words, not language texts.
constexpr std::uint32_t kLiteralText = 0;
constexpr const char* kAlignText = "Align";

// The row position is the item number, so the rows must keep the order of XformItem. A missing row
// would be filled with zeros, and its statusText of 0 would be taken for kLiteralText.
constexpr std::array<XformPaletteItem, XformItem::kCount> kXformPaletteItems = {{
    {1451, 1005, 1006, "Translate", true},
    {1501, 1007, 1008, "Rotate", false},
    {222, 1009, 1010, "Scale", true},
    {1503, 1011, 1012, "Mirror", true},
    {1454, 4445, 968, "Path", true},
    {1453, 969, 4446, "Linear duplicate", false},
    {1553, 991, 4447, "Polar Duplicate", false},
    {990, 5503, 5504, "Spherical", true},
    {991, 5505, 5506, "Cylindrical", true},
    {291, kLiteralText, kLiteralText, "Align", false},
}};

std::array<XformTool, XformItem::kCount> gTools{};

// The Ctrl press the hook acted on last; -1 while Ctrl is up.
int gCopyKeyStamp = -1;

// Guards both item tables; the -1 that stands for no palette fails here too.
bool ValidItem(short item) { return item >= 0 && item < XformItem::kCount; }

PopUpClass* XformPaletteRegistered() {
  PopUpClass* p = nullptr;
  // A palette counts only while the group lookup still returns the very object gXformPalette
  // points to; otherwise BuildXformPalette creates a new one.
  return PopUpClass::Find(kXformGroup, &p) && p == gXformPalette ? p : nullptr;
}

// The tool of an item that is not part of the program yet.
void WaitForNextTool() {
  ShowStatusText(kStatusKept, kNotAvailableText);
  while (ToolChanged == 0 && QuitRequested == 0) GetToolEvent(nullptr, nullptr, nullptr, nullptr, kToolEventOne, nullptr);
}

// The prompt up to its first "[", where the options of a step begin.
std::string PromptHead() {
  const StatusLine* line = GetStatusLine();
  if (!line) return {};
  const char* prompt = line->prompt;
  // Bounded by the buffer size, so a prompt without a terminator is not read past its end.
  const std::size_t length = strnlen(prompt, StatusLine::kPromptSize - 1);
  const std::string whole(prompt, length);
  // "Pick a point [Copy]" gives "Pick a point "; a prompt without a bracket is returned whole.
  const std::size_t bracket = whole.find('[');
  return bracket == std::string::npos ? whole : whole.substr(0, bracket);
}

// The button the user left chosen in the status line, when it is one of
// the two of ShowCopyTypeChoice (or a tool's own field in their places).
bool ChosenCopyType(std::int32_t* type) {
  const StatusLine* line = GetStatusLine();
  if (!line) return false;
  // The field is unsigned, so the upper bound is the only range check needed before it indexes
  // inUse.
  const std::uint8_t chosen = line->PressedField;
  if (chosen > 1 || !line->inUse[chosen]) return false;
  *type = chosen;
  return true;
}

}  // namespace

void SetXformTool(short item, XformTool tool) {
  if (ValidItem(item)) gTools[static_cast<std::size_t>(item)] = tool;
}

XformTool GetXformTool(short item) { return ValidItem(item) ? gTools[static_cast<std::size_t>(item)] : nullptr; }

void BuildXformPalette() {
  if (XformPaletteRegistered()) return;
  gXformPalette = PopUpClass::Create(kHorizontalPalette, POPUP_SKINNED, 3, 1, 100, 100);
  if (!gXformPalette) return;
  gXformPalette->SetButtonSize(1, 30, 24);
  gXformPalette->AttachToMenu(kMainPaletteGroup, kXformGroup, kXformGroup);
  for (const XformPaletteItem& item : kXformPaletteItems) {
    if (item.statusText == kLiteralText) {
      gXformPalette->AddTool(item.icon, kAlignText, kAlignText, item.name);
      continue;
    }
    const LocalString status(item.statusText);
    const LocalString tip(item.toolTipText);
    gXformPalette->AddTool(item.icon, status.c_str(), tip.c_str(), item.name);
  }
  gXformPalette->Layout(0);
  const LocalString title(kXformPaletteTitleText);
  gXformPalette->Title = title.c_str() ? title.c_str() : "";
  gXformPalette->EnglishTitle = "XForm:";
}

void ShowCopyTypeChoice() {
  StatusLine* line = GetStatusLine();
  if (!line) return;
  line->Init();
  // The field numbers equal the gCopyType values, 0 for entities and 1 for features, which lets
  // ChosenCopyType hand the field back unchanged. A value other than 1 presses entities.
  line->PressedField = static_cast<std::uint8_t>(gCopyType == 1 ? 1 : 0);
  const LocalString entities(kEntitiesHelpText);
  const LocalString features(kFeaturesHelpText);
  line->SetField(kStatusIconButton, 0, 1, kEntitiesPicture, 0, "", entities.c_str() ? entities.c_str() : "");
  line->SetField(kStatusIconButton, 1, 1, kFeaturesPicture, 0, "", features.c_str() ? features.c_str() : "");
  line->ClearSelection();
  line->Draw();
}

void XformPaletteDispatch() {
  PopUpClass* palette = XformPaletteRegistered();
  const short item = palette ? palette->Selection : -1;
  gXformItem = item;
  // Without a selection gCopyType keeps the value of the previous run.
  if (CountSelected(1) != 0 && gSelect) gCopyType = gSelect->FeatureFacesMode ? 1 : 0;
  if (ValidItem(item) && kXformPaletteItems[static_cast<std::size_t>(item)].copyTypeChoice) ShowCopyTypeChoice();
  if (const XformTool tool = GetXformTool(item))
    tool();
  else
    WaitForNextTool();
  StatusLine::PollFieldChange();
  // Read before Clear below, while the line still holds the user's choice. If neither button is
  // chosen, gCopyType stays as it was.
  if (std::int32_t chosen = 0; ChosenCopyType(&chosen)) gCopyType = chosen;
  if (StatusLine* line = GetStatusLine()) line->Clear();
  if (gCopyType == 1 && gSelect) gSelect->DeselectAll(1);
}

// The time stamp tells a new press from a held key. With CtrlDownTime at 500 the first call sets
// CopyFlag and returns 2, and further calls at 500 return 0. A stamp of 900 is a new press even if
// no call saw the release between them. Stamps of 0 and -1, or missing globals, count as Ctrl up.
short XformCopyKeyHook(short) {
  const int stamp = globals ? globals->CtrlDownTime : -1;
  if (stamp == -1 || stamp == 0) {
    CopyFlag = 0;
    ShowStatusMessage(kStatusRestore, 0, "");
    gCopyKeyStamp = -1;
    return 0;
  }
  if (stamp == gCopyKeyStamp) return 0;
  gCopyKeyStamp = stamp;
  CopyFlag = 1;
  ShowStatusMessage(kStatusTemporary, 0, PromptHead().c_str());
  return 2;
}
