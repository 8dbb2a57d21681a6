#include "cad_entities/solids/tools/ThinSolidTool.h"

#include <array>
#include <new>
#include <string>

#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/SystemLanguage.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/SolidShells.h"
#include "cad_entities/solids/tools/ExtrudeTool.h"
#include "cad_entities/solids/tools/ExtrusionValues.h"
#include "cad_entities/solids/tools/ProfilePick.h"
#include "cad_entities/solids/tools/SolidToolState.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/PointTracking.h"
#include "ui/commands/ToolCursor.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

std::int16_t gThinFirstRun = 1;

namespace {

constexpr std::uint32_t kThinSolidToolPickPrompt = 1058, kThinSolidToolPointsPrompt = 1059;
constexpr std::uint32_t kThinSolidToolCreateUndo = 1060, kThinSolidToolModifyUndo = 1057, kSideUndo = 4606;
constexpr short kThinSolidToolPointsCursor = 87, kThinSolidToolIdleCursor = 38;
constexpr int kThinSolidToolLengthField = 3, kThicknessField = 4;
// The side a new wall takes.
constexpr std::int16_t kFirstSide = 2;

bool ThinSolidToolStopped() { return ToolChanged != 0 || QuitRequested != 0; }

void ThinSolidToolPrompt(std::uint32_t text) {
  const std::string shown = LanguageText(text);
  ShowStatusMessage(1, 0, shown.c_str());
}

void Record(EntData* entity, std::uint32_t name, int action) {
  if (gUndo) gUndo->BeginGroup(LanguageText(name).c_str(), 1);
  entity->UndoAction(action, 0);
  if (gUndo) gUndo->CloseGroup();
}

// Links the selected curves to the wall; with sketchSurface set, a first
// curve made for a constraint sketch's surface links that surface alone.
void LinkSources(SolidClass* solid, bool sketchSurface) {
  if (!gSelect || gSelect->Count() == 0) return;
  EntData* first = gSelect->SelList().front().Entity;
  EntData* surface = nullptr;
  if (sketchSurface && first && LINK_GetCLink(first->Links, LINK_SKETCH, 1, &surface) && surface &&
      surface->Header.IsType(EntKind::kKernelSurface)) {
    LINK_AddLink(surface, solid, LINK_SOLID_THIN, 0, 1);
    return;
  }
  for (const PickRecord& record : gSelect->SelList())
    if (record.Entity) LINK_AddLink(record.Entity, solid, LINK_SOLID_THIN, 0, 1);
}

// Lists and builds the solid; false (unlinked, marked deleted) when it
// cannot be built.
bool ThinSolidToolCommit(SolidClass* solid) {
  const bool listed = gEntList && gEntList->Append(solid);
  if (listed && solid->Regenerate()) return true;
  LINK_RemoveLinks(solid, false, false);
  solid->Header.SetDeleted(2);
  if (!listed) delete solid;
  return false;
}

SolidClass* BoundWall() {
  auto* solid = dynamic_cast<SolidClass*>(DataEntryBar_GetEntity(1));
  return solid && !solid->Header.Deleted && solid->Header.SubType == kThinWallSubtype ? solid : nullptr;
}

void ThinSolidToolApplyFirstRunDefault() {
  if (!gThinFirstRun) return;
  gThinFirstRun = 0;
  const LengthUnit unit = GetDocumentUnit();
  if (unit == kUnitMillimetre) gThinThickness = UnitToInches(10, kUnitMillimetre);
  if (unit == kUnitCentimetre) gThinThickness = UnitToInches(1.0, kUnitCentimetre);
}

void PickCurves(SelectRequest* request) {
  *request = gSelect->Mask;
  SetPickFilter(request->KindFilter, kFilterCurves, kFilterOnly);
  request->LinkedFeatures = 1;
  request->OnePass = 0;
  request->UseSelection = SelectionHoldsProfileKind() == 1 ? 1 : 0;
}

// One pick of curves, two points, one wall.
void WallOnce(SolidClass*& last) {
  SelectRequest request;
  PickCurves(&request);
  if (!gSelect->SelectEntities(request, 1, 0)) return;
  DataEntryBar_Clear();
  SetCursorIndex(kThinSolidToolPointsCursor);
  ThinSolidToolPrompt(kThinSolidToolPointsPrompt);
  std::array<Pt3D, 2> points{};
  int count = 2;
  short button = 0;
  ToolTracking(&count, points, 1, &button, 0, nullptr);
  SetCursorIndex(kThinSolidToolIdleCursor);
  if (!ThinSolidToolStopped() && count == 2) {
    const Pt3D v = points[1] - points[0];
    SolidClass* solid = nullptr;
    if (v.Length() > 0) NewThinSolid(&solid, v, gThinThickness, kFirstSide);
    if (solid) {
      LinkSources(solid, true);
      if (ThinSolidToolCommit(solid)) {
        Record(solid, kThinSolidToolCreateUndo, 3);
        solid->Draw(1);
        ShowThinFields(v, gThinThickness);
        last = solid;
      } else {
        last = nullptr;
      }
    }
  }
  // The curves are used up: taken again they would make another wall.
  gSelect->DeselectAll(1);
}

}  // namespace

void ShowThinFields(const Pt3D& vector, double thickness) {
  static constexpr std::uint32_t kLabels[5] = {150, 151, 152, 236, 222};
  static constexpr std::uint8_t kKinds[5] = {8, 9, 10, 11, 11};
  std::string texts[5];
  const char* labels[5] = {};
  for (int i = 0; i < 5; ++i) {
    texts[i] = LanguageText(kLabels[i]).substr(0, 254);
    labels[i] = texts[i].c_str();
  }
  gExtrudeVector = vector;
  gExtrudeLength = vector.Length();
  gThinThickness = thickness;
  const double values[5] = {vector.x, vector.y, vector.z, gExtrudeLength, thickness};
  DataEntryBar_SetFields(5, labels, values, kKinds);
}

void NewThinSolid(SolidClass** solid, const Pt3D& vector, double thickness, std::int16_t side) {
  if (!solid) return;
  *solid = new (std::nothrow) SolidClass();
  if (!*solid) return;
  SolidData& d = (*solid)->data;
  (*solid)->Header.SetSubType(kThinWallSubtype);
  d.params[0] = vector.Length();
  d.params[1] = thickness;
  d.params[4] = vector.x, d.params[5] = vector.y, d.params[6] = vector.z;
  d.S1 = side;
}

void ThinSolidTool() {
  ThinSolidToolApplyFirstRunDefault();
  AppContext* context = globals;
  if (context) context->SetControlKeyHook(ThinSolidTool_OnCtrl);
  ShowThinFields(gExtrudeVector, gThinThickness);
  DataEntryBar_SetHandler(ThinSolidTool_OnValues, 1);
  gExtrudeToolActive = 1;
  SolidClass* last = nullptr;
  while (!ThinSolidToolStopped() && gSelect) {
    ThinSolidToolPrompt(kThinSolidToolPickPrompt);
    if (last && !last->Header.Deleted) DataEntryBar_Update(last);
    WallOnce(last);
    if (ToolChanged == kSolidFromValuesInterrupt) {
      last = gEntList ? dynamic_cast<SolidClass*>(gEntList->LastEntity()) : nullptr;
      ToolChanged = 0;
    }
  }
  gExtrudeToolActive = 0;
  DataEntryBar_SetHandler(nullptr, 1);
  if (context) context->SetControlKeyHook(nullptr);
}

void ThinSolidTool_OnValues(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t changed,
                            std::int16_t pending) {
  // A text that reads as no number keeps the value it replaces.
  Pt3D v = gExtrudeVector;
  double length = gExtrudeLength, thickness = gThinThickness;
  double* fields[5] = {&v.x, &v.y, &v.z, &length, &thickness};
  for (int i = 0; i < 5; ++i) {
    double value = 0;
    if (ParseBarNumber(texts[i], kDataEntryTextSize, &value)) *fields[i] = value;
  }
  gExtrudeVector = v;
  gExtrudeLength = length;
  gThinThickness = thickness;
  if ((v.x == 0 && v.y == 0 && v.z == 0) || (changed == kThinSolidToolLengthField && length == 0)) {
    BeepTimes(1);
    return;
  }
  if (pending) return;
  if (changed == kThinSolidToolLengthField)
    v = (length / v.Length()) * v;
  else
    gExtrudeLength = v.Length();
  SolidClass* target = BoundWall();
  if (!target) {
    if (gExtrudeToolActive == 1) {
      gExtrudeLength = changed == kThinSolidToolLengthField || changed == kThicknessField ? length : v.Length();
      ThinSolidTool_CreateFromValues();
    }
    return;
  }
  target->Draw(4);
  Record(target, kThinSolidToolModifyUndo, 6);
  SolidData& d = target->data;
  d.params[0] = gExtrudeLength;
  d.params[1] = gThinThickness;
  d.params[4] = v.x, d.params[5] = v.y, d.params[6] = v.z;
  if (!target->Regenerate()) {
    DoUndoCommand(1);
    return;
  }
  target->Draw(1);
  ShowThinFields(v, gThinThickness);
}

void ThinSolidTool_CreateFromValues() {
  if (CountSelected(1) <= 0) return;
  Pt3D d = gExtrudeVector;
  if (d.Length() >= 1e-14) d = (gExtrudeLength / d.Length()) * d;
  SolidClass* solid = nullptr;
  NewThinSolid(&solid, d, gThinThickness, kFirstSide);
  if (!solid) return;
  LinkSources(solid, false);
  if (!ThinSolidToolCommit(solid)) return;
  Record(solid, kThinSolidToolCreateUndo, 3);
  solid->Draw(1);
  ShowThinFields(gExtrudeVector, gThinThickness);
  DataEntryBar_Update(solid);
  ToolChanged = kSolidFromValuesInterrupt;
}

short ThinSolidTool_OnCtrl(short state) {
  // Only the release of a lone Ctrl press moves the side on.
  if (!globals || !globals->CtrlTapped(state)) return 1;
  // Only walls have sides: another bound solid keeps its options.
  SolidClass* solid = BoundWall();
  if (!solid) return 1;
  solid->Draw(4);
  if (gUndo) gUndo->BeginGroup(LanguageText(kSideUndo).c_str(), 1);
  solid->UndoAction(6, 0);
  std::int16_t& side = solid->data.S1;
  side = side == 2 ? 3 : side == 3 ? 1 : 2;
  if (gUndo) gUndo->CloseGroup();
  if (!solid->Regenerate()) {
    DoUndoCommand(1);
    return 1;
  }
  solid->Draw(1);
  DataEntryBar_Update(solid);
  return 1;
}
