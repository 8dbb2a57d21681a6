#include "cad_entities/solids/tools/PrimitiveToolFrame.h"

#include <new>

#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/tools/SolidToolState.h"
#include "ui/commands/PointTracking.h"
#include "ui/commands/StatusLine.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {
constexpr std::uint32_t kPrimitiveToolFrameNotNumberMessage = 7074, kPrimitiveTitle = 2388;
// Raised by typed values that finished the solid begun: the pass's input
// ends and the next pass begins, nothing else stops.
constexpr std::uint8_t kPrimitiveFromValues = 68;

// The bar's fields and the offered vector of the base-and-point pass being
// read, and whether its base is clicked.
struct PendingBase {
  PrimitiveFields* fields = nullptr;
  Pt3D offered;
  Pt3D* points = nullptr;
  bool clicked = false;
};
PendingBase gPendingBase;

void ShowClickedBase(int total) {
  if (total != 1 || !gPendingBase.fields) return;
  gPendingBase.clicked = true;
  gPendingBase.fields->SetPoint(0, gPendingBase.points[0]);
  gPendingBase.fields->SetPoint(3, gPendingBase.offered);
  ShowPrimitiveFields(*gPendingBase.fields);
}
}  // namespace

bool PrimitiveToolStopped() { return ToolChanged != 0 || QuitRequested != 0; }

void SetupPrimitiveModeButtons(std::uint8_t pressed, const short pictures[3], const std::uint32_t tips[3]) {
  StatusLine* line = GetStatusLine();
  if (!line) return;
  line->Init();
  line->PressedField = pressed;
  for (std::uint8_t i = 0; i < 3; ++i)
    line->SetField(kStatusIconButton, i, 1, pictures[i], 0, "", LanguageText(tips[i]).c_str());
  line->ClearSelection();
  line->Draw();
}

void RunPrimitiveModes(std::uint8_t& lastMode, std::uint8_t defaultMode, void (*run)(std::uint8_t mode)) {
  // A pass in a mode out of range would return at once and the loop would
  // spin without waiting for input.
  if (lastMode > 2) lastMode = defaultMode;
  for (;;) {
    run(lastMode);
    if (StatusLine* line = GetStatusLine(); line && line->PressedField <= 2) lastMode = line->PressedField;
    StatusLine::PollFieldChange();
    if (PrimitiveToolStopped()) break;
  }
  if (StatusLine* line = GetStatusLine()) line->Clear();
}

void PrimitiveFields::SetPoint(int first, const Pt3D& p) {
  const auto i = static_cast<std::size_t>(first);
  values[i] = p.x, values[i + 1] = p.y, values[i + 2] = p.z;
}

Pt3D PrimitiveFields::PointAt(int first) const {
  const auto i = static_cast<std::size_t>(first);
  return {values[i], values[i + 1], values[i + 2]};
}

PrimitiveFields PrimitiveModeFields(const PrimitiveModeSetup& setup) {
  PrimitiveFields f;
  f.count = setup.count;
  for (std::size_t i = 0; i < static_cast<std::size_t>(setup.count); ++i) {
    f.labels[i] = LanguageText(setup.labels[i]);
    f.kinds[i] = setup.kinds[i];
  }
  return f;
}

void ShowPrimitiveFields(const PrimitiveFields& f) {
  const char* labels[kDataEntryFields] = {};
  for (int i = 0; i < f.count; ++i) labels[i] = f.labels[static_cast<std::size_t>(i)].c_str();
  DataEntryBar_SetFields(f.count, labels, f.values.data(), f.kinds.data());
}

void StartPrimitiveBar(const PrimitiveModeSetup& setup, const PrimitiveFields& fields) {
  DataEntryBar_SetMode(setup.current);
  ShowPrimitiveFields(fields);
  DataEntryBar_SetHandler(setup.handler, 1);
}

bool ReadPrimitiveFields(const PrimitiveModeSetup& setup, const DataEntryTexts& texts, PrimitiveFields& shown,
                         PrimitiveFields& out) {
  out = PrimitiveModeFields(setup);
  for (int i = 0; i < setup.count; ++i) {
    if (texts[i][0] == '\0') continue;
    if (!ParseBarNumber(texts[i], kDataEntryTextSize, &out.values[static_cast<std::size_t>(i)])) {
      if (shown.count != setup.count || shown.kinds != out.kinds) shown = PrimitiveModeFields(setup);
      ShowPrimitiveFields(shown);
      PrimitiveMessage(kPrimitiveToolFrameNotNumberMessage, kPrimitiveTitle);
      return false;
    }
  }
  return true;
}

int ReadPrimitivePoints(int wanted, Pt3D points[3]) {
  int count = wanted;
  short button = 0;
  ToolTracking(&count, std::span<Pt3D>(points, 3), 1, &button, 0, nullptr);
  return PrimitiveToolStopped() ? 0 : count;
}

PrimitiveBaseInput ReadPrimitiveBaseAndPoint(Pt3D points[3], PrimitiveFields& fields, const Pt3D& offered) {
  gPendingBase = {&fields, offered, points, false};
  int count = 2;
  short button = 0;
  ToolTracking(&count, std::span<Pt3D>(points, 3), 1, &button, 0, ShowClickedBase);
  gPendingBase = {};
  if (ToolChanged == kPrimitiveFromValues) {
    ToolChanged = 0;
    return PrimitiveBaseInput::kFinishedByValues;
  }
  if (PrimitiveToolStopped()) return PrimitiveBaseInput::kStop;
  return count == 2 ? PrimitiveBaseInput::kRead : count == 1 ? PrimitiveBaseInput::kShort : PrimitiveBaseInput::kNone;
}

int PrimitiveBaseAnswer(PrimitiveBaseInput read) {
  switch (read) {
    case PrimitiveBaseInput::kRead: return 1;
    case PrimitiveBaseInput::kShort:
    case PrimitiveBaseInput::kFinishedByValues: return 0;
    case PrimitiveBaseInput::kNone: ToolChanged = 1; return -1;
    case PrimitiveBaseInput::kStop: return -1;
  }
  return -1;
}

PrimitiveBaseValues TakePrimitiveBaseForValues() {
  if (!gPendingBase.clicked) return PrimitiveBaseValues::kNoBase;
  if (!DataEntryBar_IsEditing()) return PrimitiveBaseValues::kUntyped;
  gPendingBase.clicked = false;
  DataEntryBar_Update(nullptr);
  ToolChanged = kPrimitiveFromValues;
  return PrimitiveBaseValues::kFinish;
}

void BindPrimitiveMadeFromBase(bool fromBase, SolidClass* solid, bool built) {
  if (fromBase && built) DataEntryBar_Update(solid);
}

void RecordPrimitiveUndo(EntData* entity, std::uint32_t name, int action) {
  if (!gUndo) return;
  gUndo->BeginGroup(LanguageText(name).c_str(), 1);
  entity->UndoAction(action, 0);
  gUndo->CloseGroup();
}

void ShowPrimitive(SolidClass* solid) {
  solid->EnsureExtents();
  solid->Draw(1);
}

bool RebuildPrimitive(SolidClass* solid) {
  if (!solid->Regenerate()) {
    DoUndoCommand(1);
    return false;
  }
  ShowPrimitive(solid);
  return true;
}

bool AppendPrimitive(SolidClass* solid) {
  return solid && solid->data.body && gEntList && gEntList->Append(solid);
}

SolidClass* PrimitiveToChange(const PrimitiveModeSetup& setup, std::uint8_t subtype,
                              SolidClass* (*make)(std::uint8_t subtype), PrimitiveAxes axes, int eraseMode) {
  auto* bound = dynamic_cast<SolidClass*>(DataEntryBar_GetEntity(1));
  if (bound && bound->Header.SubType == subtype) {
    bound->Draw(static_cast<short>(eraseMode));
    RecordPrimitiveUndo(bound, setup.modifyUndo, 6);
    return bound;
  }
  SolidClass* solid = make(subtype);
  if (!solid || !gEntList || !gEntList->Append(solid)) {
    delete solid;
    return nullptr;
  }
  if (axes == kWorkPlaneAxes) {
    const Pt3D frame[2] = {WorkPlaneAxis(0), WorkPlaneAxis(1)};
    solid->SetAxes(frame);
  }
  RecordPrimitiveUndo(solid, setup.createUndo, 3);
  return solid;
}

double PrimitiveFirstRunSize(std::int16_t& firstRun) {
  if (!firstRun) return 0;
  firstRun = 0;
  const LengthUnit unit = GetDocumentUnit();
  if (unit == kUnitMillimetre) return UnitToInches(10, kUnitMillimetre);
  if (unit == kUnitCentimetre) return UnitToInches(1.0, kUnitCentimetre);
  return 0;
}

Pt3D WorkPlaneOrigin() { return gWorkPlane ? gWorkPlane->GetOrigin() : Pt3D{}; }

Pt3D WorkPlaneAxis(int which) {
  if (!gWorkPlane) return which == 0 ? Pt3D{1, 0, 0} : which == 1 ? Pt3D{0, 1, 0} : Pt3D{0, 0, 1};
  return which == 0 ? gWorkPlane->GetXAxis() : which == 1 ? gWorkPlane->GetYAxis() : gWorkPlane->GetNormal();
}

Pt3D VectorInWorkPlane(const Pt3D& v) { return gWorkPlane ? gWorkPlane->VectorToPlane(v) : v; }

Pt3D OntoWorkPlane(const Pt3D& p) {
  const Pt3D n = WorkPlaneAxis(2);
  return p - Pt3DDot(p - WorkPlaneOrigin(), n) * n;
}

void PrimitiveMessage(std::uint32_t text, std::uint32_t title) {
  ShowMessageBox(kMessageBoxInformation, LanguageText(text).c_str(), LanguageText(title).c_str());
}
