/*
 * Runs the blend tools and holds the constant-radius one. BlendTool repeats a cycle: run the
 * remembered tool, take a status-line click as a new category or tool number, redraw, and run
 * again until another tool is chosen. Within the constant tool, ConstBlendPass collects picks and
 * BuildBlendFromPicks sends them to the builder that fits. The bar handler and the Ctrl options
 * dialog write to the shared SolidTools settings, which the builders read for the next blend.
 */
#include "cad_entities/solids/tools/BlendTool.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/LanguageText.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureCreate.h"
#include "cad_entities/solids/tools/BlendPicks.h"
#include "cad_entities/solids/tools/SolidToolState.h"
#include "cad_entities/solids/tools/TwoDistanceBlendTool.h"
#include "cad_entities/solids/tools/VariableBlendTools.h"
#include "dialogs/zolAdvBlendOptsDlgC.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ToolInput.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::uint8_t kConstantCategory = 0;
constexpr std::uint8_t kVariableCategory = 1;
constexpr int kConstantTools = 3;
constexpr int kVariableTools = 5;
// Packs category and tool into one number: category 1 with tool 3 gives 1 * 256 + 3 = 259, the
// value of kVariableWidthForm.
constexpr int kCategoryShift = 256;
constexpr std::uint8_t kToolNumberField = 2;
constexpr std::uint8_t kConstantBlendList = 27;
constexpr std::uint8_t kVariableBlendList = 28;
// ConstBlendBarHandler ignores a smaller radius, so a typed 0 does not reach the tools or a blend.
constexpr double kSmallestRadius = 1e-6;
constexpr std::uint32_t kEdgesAndFaces = 0x2 | 0x4;
constexpr std::int16_t kMostPicks = 1000;
constexpr std::uint8_t kBlendedEdgesSubtype = 235, kTwoFaceBlendSubtype = 236, kFaceEdgesBlendSubtype = 221;

// Has to run after each change of category or tool, because BuildBlendFromPicks passes filletType
// on as the blend form.
void RecomputeFilletType() {
  BlendLoopState& s = BlendLoop();
  const std::int16_t tool = s.lastFilletSelect == kConstantCategory ? s.constFilletType : s.varFilletType;
  s.filletType = static_cast<std::uint16_t>(s.lastFilletSelect * kCategoryShift + tool);
}

void RunRememberedTool() {
  const BlendLoopState& s = BlendLoop();
  if (s.lastFilletSelect == kConstantCategory && s.constFilletType == 0) {
    ConstBlendTool();
    return;
  }
  if (s.lastFilletSelect == kConstantCategory && s.constFilletType == 1) {
    TwoDistanceBlendTool();
    return;
  }
  if (s.lastFilletSelect == kConstantCategory && s.constFilletType == 2) {
    CornerBlendTool();
    return;
  }
  if (s.lastFilletSelect == kVariableCategory) {
    RunVariableBlendTool(s.varFilletType);
    return;
  }
  // A constant tool number outside 0 to 2 waits here; returning at once would make the loop in
  // BlendTool spin.
  if (s.lastFilletSelect == kConstantCategory) WaitForToolChange();
}

// The value of a typed field, non-negative; false for text that is no number.
bool ReadNonNegative(const char* text, double& value) {
  // Value is written only on success, so a caller can preset a default. The sign is dropped: -5 is
  // read as 5.
  double read = 0;
  if (!ReadToolValue(text, read)) return false;
  value = std::fabs(read);
  return true;
}

// The blend the bar shows; another solid bound to the bar (the block the
// user is about to round) is no blend whose radius the bar edits.
SolidClass* BoundBlend() {
  auto* solid = dynamic_cast<SolidClass*>(DataEntryBarExists() ? DataEntryBar_GetEntity(1) : nullptr);
  if (!solid) return nullptr;
  const std::uint8_t subtype = solid->Header.SubType;
  return subtype == kBlendedEdgesSubtype || subtype == kTwoFaceBlendSubtype || subtype == kFaceEdgesBlendSubtype
             ? solid
             : nullptr;
}

}  // namespace

BlendLoopState& BlendLoop() {
  static BlendLoopState state{gLastFilletSelect, gConstFilletType, gVarFilletType, gFilletType};
  return state;
}

// Field 0 or 1 chooses the category; another field carries a tool number counted from 1. In the
// constant category 2 becomes tool 1 and 7 is capped at 3, giving tool 2; in the variable category
// 7 is capped at 5, giving tool 4.
void ApplyBlendStatusChoice(std::uint8_t field, double number) {
  BlendLoopState& s = BlendLoop();
  if (field == kConstantCategory || field == kVariableCategory) {
    // The tool numbers stay as they are, so each category comes back with the tool it last had.
    s.lastFilletSelect = field;
  } else {
    if (!(number >= 1.0)) number = 1.0;  // below 1, and no number at all, is the first tool
    if (s.lastFilletSelect == kConstantCategory)
      s.constFilletType = static_cast<std::int16_t>(std::min(number, double{kConstantTools}) - 1);
    else if (s.lastFilletSelect == kVariableCategory)
      s.varFilletType = static_cast<std::int16_t>(std::min(number, double{kVariableTools}) - 1);
  }
  RecomputeFilletType();
}

void SetupBlendStatusLine() {
  RecomputeFilletType();
  if (!gStatusLine) return;
  StatusLine& line = *gStatusLine;
  line.Init();
  const std::string constant = LanguageText(kConstantBlendsText);
  const std::string variable = LanguageText(kVariableBlendsText);
  line.SetField(kStatusIconButton, 0, 1, kConstantBlendsPicture, 0, "", constant.c_str());
  line.SetField(kStatusIconButton, 1, 1, kVariableBlendsPicture, 0, "", variable.c_str());
  // The tool of the category, by its number in the category's list.
  const BlendLoopState& s = BlendLoop();
  const bool firstCategory = s.lastFilletSelect == 0;
  const std::string number = LanguageText(firstCategory ? kConstantBlendNumberText : kVariableBlendNumberText);
  // The list counts from 1 while the stored tool counts from 0; ApplyBlendStatusChoice takes the 1
  // off again.
  line.SetField(kStatusChoiceBox, kToolNumberField, 1, (firstCategory ? s.constFilletType : s.varFilletType) + 1,
                firstCategory ? kConstantBlendList : kVariableBlendList, "", number.c_str());
  line.PressedField = BlendLoop().lastFilletSelect;
  line.ClearSelection();
  line.Draw();
}

void BlendTool() {
  gEditedFeature = nullptr;
  SetupBlendStatusLine();
  SolidToolState_Reset();
  for (;;) {
    RunRememberedTool();
    // A click on the status line is no tool change.
    if (ToolChanged == kStatusFieldChanged) ToolChanged = 0;
    // Zero at this point means a status-line click or a tool that simply returned; both read the
    // line again and go round once more.
    if (ToolChanged) break;
    if (gStatusLine) {
      const std::uint8_t field = gStatusLine->PressedField;
      double number = 0;
      // Fields 0 and 1 are the category buttons and have no number to read.
      if (field >= kToolNumberField) gStatusLine->GetField(field, &number, nullptr);
      ApplyBlendStatusChoice(field, number);
    }
    SetupBlendStatusLine();
  }
  if (gStatusLine) gStatusLine->Clear();
}

short AskBlendPoint(Pt3D& point) {
  ShowStatusText(1, static_cast<int>(kBlendPointPrompt));
  InputEvent event;
  event.Init(1, 1);
  event.GetInputEvent(kInputOnePoint);
  // The point is written only when one was given, and the event is destroyed in either case.
  const bool given = !ToolChanged && event.count >= 1;
  if (given) point = event.GetPt(0);
  event.Destroy();
  return given ? 1 : 0;
}

// Classification has already shown its message when it refuses the picks, so a 0 from here needs
// no further report for them.
short BuildBlendFromPicks(std::span<const PickRecord> picks, const BlendPointAsker& askPoint) {
  short code = 0;
  if (!ClassifyBlendPicks(picks, code)) return 0;
  Pt3D point{};
  if (code == kBlendPickFaceFace || code == kBlendPickEdgeFace) {
    // When either pick is a kernel surface the user is not asked, and the builder gets the default
    // point. Otherwise a missing or cancelled point means nothing is built.
    const bool onSheet = picks[0].Entity->Header.IsType(EntKind::kKernelSurface) ||
                         picks[1].Entity->Header.IsType(EntKind::kKernelSurface);
    if (!onSheet && !(askPoint && askPoint(point))) return 0;
  }
  switch (code) {
    case kBlendPickEdges: return CreateEdgeBlend(picks, 0, BlendLoop().filletType);
    case kBlendPickFaceFace: return CreateFaceFaceBlend(picks, point);
    case kBlendPickEdgeFace: return CreateEdgeFaceBlend(picks, point);
    case kBlendPickFaceEdges: return CreateFaceEdgesBlend(picks);
    // Uses the edge builder too, but the 1 makes it take the edges from the solid instead of from
    // the picks.
    case kBlendPickAllFaces: return CreateEdgeBlend(picks, 1, BlendLoop().filletType);
    default: return 0;
  }
}

// Returns -1 when nothing was picked or the tool changed, 1 when a blend was built, and 0 when the
// picks led to none. In that last case the selection is cleared so that the next pass starts
// afresh.
short ConstBlendPass() {
  if (!gSelect) return -1;
  SelectRequest request = gSelect->Mask;
  request.PickFlags = kEdgesAndFaces;
  request.MaxCount = kMostPicks;
  for (std::uint8_t& kind : request.KindFilter) kind = 0;
  request.KindFilter[EntKind::kSolid] = 1;
  request.KindFilter[EntKind::kKernelSurface] = 1;
  ShowStatusText(1, static_cast<int>(kBlendPickPrompt));
  gSelect->SelectEntities(request, 0, 0);
  if (ToolChanged || gSelect->Count() == 0) return -1;
  if (BuildBlendFromPicks(gSelect->SelList(), AskBlendPoint)) return 1;
  gSelect->DeselectAll(1);
  return 0;
}

void AttachConstBlendBar() {
  SetConstBlendBarFields(nullptr);
  // Live: a value typed before the first pick is taken by the click itself,
  // not lost to it.
  if (DataEntryBarExists()) DataEntryBar_SetHandler(ConstBlendBarHandler, 1);
}

void ConstBlendTool() {
  if (globals) globals->SetControlKeyHook(BlendOptionsHook);
  AttachConstBlendBar();
  // Without pick input every pass would end at once: wait for another tool
  // instead of spinning.
  const PickLoopHooks hooks = GetPickLoopHooks();
  if (!hooks.nextEvent || !hooks.dragRect) {
    WaitForToolChange();
  } else {
    // A pass that picked nothing is followed by the next until the tool changes.
    while (ToolChanged == 0) ConstBlendPass();
  }
  // Both branches end here, so the handler, the selection and the Ctrl hook last no longer than
  // the tool.
  if (DataEntryBarExists()) DataEntryBar_SetHandler(nullptr, 1);
  if (gSelect) gSelect->DeselectAll(1);
  if (globals) globals->SetControlKeyHook(nullptr);
}

// Shows the values of the given solid, or the tools' own when it is null. The order, radius then
// setback, is the one ConstBlendBarHandler reads back.
void SetConstBlendBarFields(SolidClass* solid) {
  if (!DataEntryBarExists()) return;
  const std::string radius = LanguageText(kBlendRadiusLabel);
  const std::string setback = LanguageText(kBlendSetbackLabel);
  const char* labels[] = {radius.c_str(), setback.c_str()};
  const double values[] = {solid ? solid->data.params[0] : SolidTools().chainDist,
                           solid ? solid->data.params[1] : SolidTools().setback};
  const std::uint8_t kinds[] = {DataEntryKind::kLength, DataEntryKind::kLength};
  DataEntryBar_SetFields(2, labels, values, kinds);
}

void ConstBlendBarHandler(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  double radius = SolidTools().chainDist, setback = SolidTools().setback;
  // The radius is required: if it is unreadable or too small, nothing is stored, not even a valid
  // setback. An unreadable setback just keeps its current value.
  if (!ReadNonNegative(texts[0], radius)) return;
  if (radius < kSmallestRadius) return;
  ReadNonNegative(texts[1], setback);
  SolidTools().chainDist = radius;
  SolidTools().setback = setback;
  // With the flag set, the typed values serve later blends and no existing one is touched.
  if (flag) return;
  // A feature opened for editing goes before the blend that is bound to the bar.
  SolidClass* feature = gEditedFeature;
  if (!feature) feature = BoundBlend();
  if (!feature) return;
  ApplyBlendEdit(feature, LanguageText(kBlendEditText).c_str(), [setback](SolidClass& s) { s.data.params[1] = setback; });
}

short RunBlendOptions(short state, int mode) {
  // The dialog runs modally; a Ctrl press while it is open must not open
  // another. It opens on a tap of Ctrl, not on the press that may begin
  // Ctrl+A in the bar's field, nor when a shortcut's Ctrl is let go.
  static bool open = false;
  if (open || !globals || !globals->CtrlTapped(state)) return 1;
  open = true;
  SolidToolState& tools = SolidTools();
  // The dialog works on a copy, so the tools keep their settings when it returns false.
  AdvBlendOptions options{tools.smoothChain, tools.blendCurve, tools.remoteInts};
  if (RunAdvBlendOptionsDialog(options, mode)) {
    tools.smoothChain = options.smoothChain;
    tools.remoteInts = options.remoteInts;
    // In another mode the stored guide-curve choice stays, whatever the copy holds.
    if (mode == kBlendOptionsOfBlends) tools.blendCurve = options.blendCurve;
  }
  // Without this reset the dialog could not be opened a second time.
  open = false;
  return 1;
}

short BlendOptionsHook(short state) { return RunBlendOptions(state, kBlendOptionsOfBlends); }
