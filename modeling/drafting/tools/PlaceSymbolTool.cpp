// Placing symbol instances by one or two points.
#include <array>
#include <string>

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/ActiveContext.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/commands/SymbolEditMode.h"
#include "dialogs/SymbolManagerDlg.h"
#include "drafting/SymbolClass.h"
#include "drafting/tools/SymbolTools.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/PointTracking.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

// Places an instance of the current symbol definition at one or two picked points. PlaceSymbolTool
// shows the prompt, tracks the points with PlaceSymbolCtrlHook installed, then checks the
// definition, appends the instance to the entity list, draws it and records it for undo. A Ctrl
// tap during tracking can open the symbol manager and ends the tool through ToolChanged, so
// nothing is placed in that run.
constexpr std::uint32_t kEditModePrompt = 600;
constexpr std::uint32_t kManagerPrompt = 688;
constexpr std::uint32_t kOnePointPrompt = 689, kTwoPointPrompt = 690;
constexpr std::uint32_t kCtrlHint = 691;
constexpr std::uint32_t kSelfHoldingText = 692, kSymbolsTitle = 693;
constexpr std::uint32_t kPlaceUndoName = 694;
constexpr std::uint32_t kNothingToPlaceText = 695;
constexpr short kPromptStatus = 1, kNoticeStatus = 4, kClearStatus = 5;
constexpr int kPointRoom = 10;

// The edit-mode prompt takes precedence over the one chosen by point count.
std::string Prompt(short pointCount, bool editing) {
  std::string prompt = LanguageText(editing ? kEditModePrompt : pointCount == 1 ? kOnePointPrompt : kTwoPointPrompt);
  SymbolClass* definition = nullptr;
  if (SymbolClass::GetDefinitionAt(&definition) && definition) {
    prompt += " ( ";
    prompt += definition->SymbolName();
    prompt += " ) ";
  }
  return prompt + LanguageText(kCtrlHint);
}

}  // namespace

short PlaceSymbolCtrlHook(short code) {
  if (!globals || !globals->CtrlTapped(code)) return 1;
  // Unhooked while the dialog runs, so a second Ctrl tap cannot come back in here.
  globals->SetControlKeyHook(nullptr);
  ShowStatusMessage(kNoticeStatus, 0, LanguageText(kManagerPrompt).c_str());
  if (!globals->SymbolEditMode && !SilentMessages()) RunSymbolManagerDlg();
  globals->SetControlKeyHook(PlaceSymbolCtrlHook);
  ShowStatusMessage(kClearStatus, 0, "");
  // Set even when edit mode or silent messages kept the dialog closed.
  ToolChanged = 1;
  return 0;
}

void PlaceSymbolTool(short pointCount) {
  if (pointCount != 1 && pointCount != 2) return;
  const bool editing = globals && globals->SymbolEditMode;
  // Edit mode always places the last definition: with 5 definitions the index is 4.
  if (editing) SymbolClass::SetDefinitionIndex(static_cast<short>(SymbolClass::CountDefinitions() - 1));
  ShowStatusMessage(kPromptStatus, 0, Prompt(pointCount, editing).c_str());

  std::array<Pt3D, kPointRoom> points{};
  // Goes in as the number of points wanted and is compared with pointCount afterwards; fewer means
  // the input was cut short.
  int count = pointCount;
  short button = 0;
  AppContext::KeyHook formerHook = globals ? globals->GetControlKeyHook() : nullptr;
  if (globals) globals->SetControlKeyHook(PlaceSymbolCtrlHook);
  ToolTracking(&count, points, 1, &button, 0, nullptr);
  // Restored ahead of the checks below, so no early return leaves this tool's hook installed.
  if (globals) globals->SetControlKeyHook(formerHook);
  if (ToolChanged != 0 || count < pointCount) return;

  SymbolClass* definition = nullptr;
  SymbolClass::GetDefinitionAt(&definition);
  // Any definition that holds the edited one, however deeply, would hold
  // itself once placed in it.
  if (editing && definition && SymbolClass::DefinitionContains(definition, EditedSymbolDefinition())) {
    ShowMessageBox(kMessageBoxInformation, LanguageText(kSelfHoldingText).c_str(), LanguageText(kSymbolsTitle).c_str());
    return;
  }
  if (!definition) {
    ShowMessageBox(kMessageBoxInformation, LanguageText(kNothingToPlaceText).c_str(),
                   LanguageText(kSymbolsTitle).c_str());
    return;
  }
  if (!gEntList) return;
  SymbolClass* instance =
      SymbolClass::NewInstance(definition, pointCount, points.data(), 0, Pt3D{1, 1, 1}, Pt3D{0, 0, 0});
  if (!instance) return;
  // The list has not taken the instance when Append fails, so it is still owned here and must be
  // deleted.
  if (!gEntList->Append(instance)) {
    delete instance;
    return;
  }
  AttachToActiveView(instance);
  instance->Regenerate();
  instance->Draw(1);
  // Recorded last, so a symbol that could not be created or appended never gets an undo step.
  if (gUndo && gUndo->BeginGroup(LanguageText(kPlaceUndoName).c_str(), 1)) {
    instance->UndoAction(3, 0);
    gUndo->CloseGroup();
  }
}
