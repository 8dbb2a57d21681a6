// The GDT Callout tool.
#include "dimensions/tools/GdtCallout.h"

#include <cstring>
#include <string>

#include "base/LanguageText.h"
#include "base/TextEncoding.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SelectSet.h"
#include "dialogs/zolGDTDlgC.h"
#include "dimensions/BalloonDim.h"
#include "dimensions/DimCreation.h"
#include "dimensions/DimDefaults.h"
#include "dimensions/DimenClass.h"
#include "dimensions/GDTDim.h"
#include "drafting/TextClass.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

// Shows one icon button for each option and runs the command of the remembered option until the
// tool changes or the program quits. Each command loops over pairs of clicks; a pair becomes an
// annotation that is laid out, appended, given its own undo step, bound to the text bar and drawn.
// The two datum commands install a bar handler on entry and remove it on exit. In between, a bar
// edit changes the shared default texts and, with flag 0, the bound symbol too. Feature control
// frames take their content from a dialog instead, so they run without a bar handler.
std::uint8_t gGdtCalloutOption = 0;

namespace {

constexpr int kOptions = 3;
constexpr std::size_t kGdtCalloutLongestTypedText = 250;
constexpr struct {
  short icon;
  std::uint32_t tip;
} kOptionButtons[kOptions] = {{5045, 3733}, {5046, 3734}, {5047, 3735}};
constexpr int kFeaturePrompt = 3731, kTargetPrompt = 3732, kFramePrompt = 3263;
constexpr std::uint32_t kNewSymbolUndo = 450, kEditUndo = 3262, kNewFrameUndo = 3264;
constexpr std::uint32_t kGdtCalloutTextLabel = 439, kGdtCalloutUpperLabel = 440, kGdtCalloutLowerLabel = 441;
constexpr std::uint8_t kDatumFeature = 85, kDatumTarget = 90;
constexpr std::int16_t kFeatureArrow = 9, kTargetArrow = 11;

bool GdtCalloutInterrupted() { return ToolChanged != 0 || QuitRequested != 0; }

// Writes out only on success, so callers must not use the points after false. An interruption
// counts as failure even if both clicks had arrived, and the event is destroyed on either path.
bool TakeTwoPoints(int prompt, Pt3D out[2]) {
  ShowStatusText(1, prompt);
  InputEvent event;
  event.Init(2, 2);
  event.GetPlanarInputEvent(kInputUntilMinimum);
  const bool got = !GdtCalloutInterrupted() && event.count >= 2;
  if (got) {
    out[0] = event.GetPt(0);
    out[1] = event.GetPt(1);
  }
  event.Destroy();
  return got;
}

std::string FieldText(const DataEntryTexts& texts, int field) {
  // The length is bounded by the field size, so a field filled to its last byte without a
  // terminating zero is still read within its own storage.
  std::string text(texts[field], strnlen(texts[field], kDataEntryTextSize));
  text.resize(Utf8CutLength(text, kGdtCalloutLongestTypedText));
  return text;
}

// A datum symbol: a balloon of the symbol's subtype.
DimenClass* NewDatumSymbol(std::uint8_t subtype, const Pt3D points[2]) {
  auto* symbol = new (std::nothrow) BalloonDim(DefaultDimStyle);
  if (!symbol) return nullptr;
  // Without a work plane the symbol keeps the text plane it was constructed with.
  if (gWorkPlane) symbol->SetTextPlane(gWorkPlane->GetXAxis(), gWorkPlane->GetYAxis());
  AssignDimensionLayer(symbol);
  symbol->AssignPoints(points, 2);
  symbol->Header.SetSubType(subtype);
  return symbol;
}

// A new annotation appended as one undo step of its own, bound to the bar and drawn.
void AppendAsStep(DimenClass* annotation, std::uint32_t undoText) {
  AppendNewDimension(annotation);
  if (gUndo) {
    // BeginGroup may decline to open a group. The result is kept so that CloseGroup runs only for
    // a group opened here and never closes one that belongs to a caller.
    const bool grouped = gUndo->BeginGroup(LanguageText(undoText).c_str(), 1);
    annotation->UndoAction(3, 0);
    if (grouped) gUndo->CloseGroup();
  }
  DataEntryBar_Update(annotation);
  annotation->Draw(1);
}

void FinishSymbol(DimenClass* symbol, std::uint32_t undoText) {
  symbol->SetProportional(true);
  // The style and proportional settings come before Regenerate, because the geometry is computed
  // there and AppendAsStep draws the result without computing it again.
  symbol->Style.ArrowLeader = 0;
  symbol->Regenerate();
  AppendAsStep(symbol, undoText);
}

// The bound symbol takes the change as one step of its own.
template <class Change>
void EditBoundSymbol(Change change) {
  // The cast gives null both when nothing is bound and when the bound entity is no dimension; in
  // either case only the defaults keep the edit.
  auto* symbol = dynamic_cast<DimenClass*>(DataEntryBar_GetEntity(1));
  if (!symbol) return;
  if (gUndo) {
    const bool grouped = gUndo->BeginGroup(LanguageText(kEditUndo).c_str(), 1);
    // The undo action is recorded before the change, while the symbol still holds its old texts.
    // The Draw(4) call below likewise has to see the old shape, and Draw(1) the regenerated one.
    symbol->UndoAction(6, 0);
    if (grouped) gUndo->CloseGroup();
  }
  symbol->Draw(4);
  change(symbol);
  symbol->Regenerate();
  symbol->Draw(1);
}

// Labels come first in entries and the values follow: one field gives label, value; two fields
// give label 0, label 1, value 0, value 1. The arrays hold two fields, so count must not exceed 2.
// The label strings live in this function, so their pointers are good only until it returns.
void SetBarTexts(int count, const std::uint32_t* labelIds, const std::string* values) {
  std::string labels[2];
  const char* entries[4] = {};
  for (int i = 0; i < count; ++i) {
    labels[i] = LanguageText(labelIds[i]);
    entries[i] = labels[i].c_str();
    entries[count + i] = values[i].c_str();
  }
  const double numbers[2] = {0, 0};
  const std::uint8_t kinds[2] = {DataEntryKind::kText, DataEntryKind::kText};
  DataEntryBar_SetFields(count, entries, numbers, kinds);
}

void RunOption(int option) {
  switch (option) {
    case 1: DatumTargetCommand(); break;
    case 2: FeatureControlFrameCommand(); break;
    default: DatumFeatureCommand(); break;
  }
}

}  // namespace

void DatumFeatureBar_SetFields() {
  const std::uint32_t labels[1] = {kGdtCalloutTextLabel};
  const std::string values[1] = {gDimDefaultTexts.BalloonFirst};
  SetBarTexts(1, labels, values);
}

void DatumTargetBar_SetFields() {
  const std::uint32_t labels[2] = {kGdtCalloutUpperLabel, kGdtCalloutLowerLabel};
  const std::string values[2] = {gDimDefaultTexts.DatumTargetFirst, gDimDefaultTexts.DatumTargetSecond};
  SetBarTexts(2, labels, values);
}

void DatumFeatureBar_OnEdit(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  // The default changes whatever the flag is, so the next symbol placed uses the new text even
  // when no bound symbol is touched.
  gDimDefaultTexts.BalloonFirst = FieldText(texts, 0);
  if (flag != 0) return;
  EditBoundSymbol([](DimenClass* symbol) { symbol->SetItem(DimenClass::kSlotValue, gDimDefaultTexts.BalloonFirst); });
}

void DatumTargetBar_OnEdit(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  gDimDefaultTexts.DatumTargetFirst = FieldText(texts, 0);
  gDimDefaultTexts.DatumTargetSecond = FieldText(texts, 1);
  if (flag != 0) return;
  EditBoundSymbol([](DimenClass* symbol) {
    symbol->SetItem(0, gDimDefaultTexts.DatumTargetFirst);
    symbol->SetItem(1, gDimDefaultTexts.DatumTargetSecond);
  });
}

void DatumFeatureCommand() {
  if (gSelect) gSelect->DeselectAll(1);
  DatumFeatureBar_SetFields();
  DataEntryBar_SetHandler(DatumFeatureBar_OnEdit, 0);
  while (!GdtCalloutInterrupted()) {
    Pt3D points[2];
    if (!TakeTwoPoints(kFeaturePrompt, points)) break;
    DimenClass* symbol = NewDatumSymbol(kDatumFeature, points);
    // A failed allocation drops this pair of clicks and asks for a new one; the command itself
    // goes on.
    if (!symbol) continue;
    double size = gDefaultBalloonSize;
    if (TextClass* letter = symbol->SetItem(0, gDimDefaultTexts.BalloonFirst)) {
      double ascent = 0, descent = 0;
      letter->SplitAscentDescent(&ascent, &descent, true);
      // The balloon is sized from the letter: an ascent of 3.5 gives a size of 7. With no text
      // entity, or an ascent of zero, the default balloon size stays.
      if (ascent > 0) size = 2 * ascent;
    }
    symbol->SetBalloonSize(size);
    symbol->Style.ArrowType = kFeatureArrow;
    FinishSymbol(symbol, kNewSymbolUndo);
  }
  // Taken out on every way out of the loop, so that later bar edits no longer reach this command's
  // handler.
  DataEntryBar_SetHandler(nullptr, 0);
}

void DatumTargetCommand() {
  if (gSelect) gSelect->DeselectAll(1);
  DatumTargetBar_SetFields();
  DataEntryBar_SetHandler(DatumTargetBar_OnEdit, 0);
  while (!GdtCalloutInterrupted()) {
    Pt3D points[2];
    if (!TakeTwoPoints(kTargetPrompt, points)) break;
    DimenClass* symbol = NewDatumSymbol(kDatumTarget, points);
    if (!symbol) continue;
    symbol->SetItem(0, gDimDefaultTexts.DatumTargetFirst);
    symbol->SetItem(1, gDimDefaultTexts.DatumTargetSecond);
    symbol->SetBalloonSize(gDefaultBalloonSize);
    symbol->Style.ArrowType = kTargetArrow;
    FinishSymbol(symbol, kNewSymbolUndo);
  }
  DataEntryBar_SetHandler(nullptr, 0);
}

GDTDim* PlaceFeatureControlFrame(zolGDTDlgC& dialog, const Pt3D points[2]) {
  // A null here leaves nothing behind, since the frame is appended and recorded only at the end of
  // this function.
  GDTDim* frame = dialog.MakeDimension(nullptr);
  if (!frame) return nullptr;
  if (gWorkPlane) frame->SetTextPlane(gWorkPlane->GetXAxis(), gWorkPlane->GetYAxis());
  AssignDimensionLayer(frame);
  frame->AssignPoints(points, 2);
  frame->Regenerate();
  AppendAsStep(frame, kNewFrameUndo);
  return frame;
}

// Each pair of points opens the tolerance dialog on a fresh record; its
// callout is placed there when the dialog is accepted.
void FeatureControlFrameCommand() {
  if (gSelect) gSelect->DeselectAll(1);
  DataEntryBar_SetHandler(nullptr, 0);
  while (!GdtCalloutInterrupted()) {
    Pt3D points[2];
    if (!TakeTwoPoints(kFramePrompt, points)) break;
    zolGDTDlgC dialog(nullptr, 0, kDlgModal | kDlgToolWindow);
    // Without a system window the dialog cannot run, so the command ends instead of asking for
    // more points.
    if (!dialog.GetSysObj()) break;
    if (dialog.Run() == 1) PlaceFeatureControlFrame(dialog, points);
  }
  DataEntryBar_SetHandler(nullptr, 0);
}

void GDTCalloutCommand() {
  // The option is a global other code can set; a value of 3 or more would select no button, so it
  // falls back to the datum feature.
  if (gGdtCalloutOption >= kOptions) gGdtCalloutOption = 0;
  StatusLine* line = GetStatusLine();
  if (line) {
    line->Init();
    for (int i = 0; i < kOptions; ++i) {
      const std::string tip = LanguageText(kOptionButtons[i].tip);
      line->SetField(kStatusIconButton, static_cast<std::uint8_t>(i), 1, kOptionButtons[i].icon, 0, "", tip.c_str());
    }
    line->PressedField = gGdtCalloutOption;
    line->ClearSelection();
    line->Draw();
  }
  // The remembered option runs once before anything is read, even when the
  // tool is entered already interrupted.
  do {
    RunOption(gGdtCalloutOption);
    StatusLine::PollFieldChange();
    // PressedField is read after the poll, so a newly pressed button takes effect on the next
    // pass. A value outside 0 to 2 is no option and leaves the remembered one as it is. Without a
    // status line the same option simply runs again.
    if (line && line->PressedField < kOptions) gGdtCalloutOption = line->PressedField;
  } while (ToolChanged == 0 && QuitRequested == 0);
  if (line) line->Clear();
}
