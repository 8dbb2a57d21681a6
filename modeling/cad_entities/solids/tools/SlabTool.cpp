/*
 * Collects planar outlines in a loop and turns each one into a slab that is appended to the entity
 * list, drawn, recorded for undo and bound to the data-entry bar. Values typed in the bar arrive
 * in SlabTool_OnValues, which updates gSlabValues for later slabs and, when a slab is bound,
 * rebuilds that slab too. Both paths share gSlabValues, kept as inches and degrees. The bar
 * handler and the event hook are in place only while the loop runs.
 */
#include "cad_entities/solids/tools/SlabTool.h"

#include <new>
#include <vector>

#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "cad_entities/solids/tools/PrimitiveToolFrame.h"
#include "cad_entities/solids/tools/SolidToolState.h"
#include "math/PlaneQueries.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

SlabToolValues gSlabValues;
std::int16_t gSlabFirstRun = 1;

namespace {

constexpr std::uint32_t kThicknessLabel = 1139, kSlabToolAngleLabel = 1030, kSlabToolPrompt = 1140;
constexpr std::uint32_t kChangeUndo = 1137, kSlabToolCreateUndo = 1138;
constexpr std::uint32_t kSlabToolTitle = 2388, kSlabToolNotNumberMessage = 7074;

// The names are pointers into the label strings, so the strings are held in a local array that
// outlives the call to DataEntryBar_SetFields.
void SlabToolShowFields(double thickness, double angle) {
  const std::string labels[2] = {LanguageText(kThicknessLabel), LanguageText(kSlabToolAngleLabel)};
  const char* names[2] = {labels[0].c_str(), labels[1].c_str()};
  const double values[2] = {thickness, angle};
  const std::uint8_t kinds[2] = {DataEntryKind::kLength, DataEntryKind::kAngle};
  DataEntryBar_SetFields(2, names, values, kinds);
}

void SlabToolRecordGroup(EntData* entity, std::uint32_t name, int action) {
  if (!gUndo) return;
  gUndo->BeginGroup(LanguageText(name).c_str(), 1);
  entity->UndoAction(action, 0);
  gUndo->CloseGroup();
}

// A millimetre document starts with 10 mm and a centimetre one with 1 cm, both stored as about
// 0.3937 inches; other units keep 1.0. The flag drops before the unit is read, so a later change
// of unit never overwrites a remembered thickness.
void ApplyFirstRunDefault() {
  if (!gSlabFirstRun) return;
  gSlabFirstRun = 0;
  const LengthUnit unit = GetDocumentUnit();
  if (unit == kUnitMillimetre) gSlabValues.thickness = UnitToInches(10, kUnitMillimetre);
  if (unit == kUnitCentimetre) gSlabValues.thickness = UnitToInches(1.0, kUnitCentimetre);
}

// The event the application reports ends the outline being clicked.
short EndOutline(short) { return FinishInput(); }

}  // namespace

bool MakeSlabFromOutline(const Pt3D* points, int count) {
  if (!points || count < 1 || count > kMostSlabPoints) return false;
  // Duplicates are removed in place, so the work is done on a copy and the caller's points stay as
  // they were. Four points that shrink to kept == 3 still make a slab; two do not.
  std::vector<Pt3D> outline(points, points + count);
  int kept = count;
  Pt3DRemoveDuplicates(outline.data(), count, &kept);
  Pt3D normal;
  if (kept < 3 || !Pt3DPolygonNormal(outline.data(), kept, &normal)) return false;
  auto* slab = new (std::nothrow) SlabClass(kept, outline.data(), gSlabValues.thickness, gSlabValues.angle);
  // Append is tested last, so the delete below only ever meets a slab that the list did not
  // accept.
  if (!slab || !slab->data.body || !gEntList || !gEntList->Append(slab)) {
    delete slab;
    return false;
  }
  slab->EnsureExtents();
  slab->Draw(1);
  SlabToolRecordGroup(slab, kSlabToolCreateUndo, 3);
  DataEntryBar_Update(slab);
  return true;
}

void SlabTool() {
  ApplyFirstRunDefault();
  SlabToolShowFields(gSlabValues.thickness, gSlabValues.angle);
  DataEntryBar_SetHandler(SlabTool_OnValues, 1);
  const AppContext::WindowInputHookFn previous = globals ? globals->GetEventHook() : nullptr;
  if (globals) globals->SetEventHook(EndOutline);
  while (!PrimitiveToolStopped()) {
    ShowStatusText(1, static_cast<int>(kSlabToolPrompt));
    InputEvent input;
    input.Init(3, kMostSlabPoints);
    input.GetPlanarInputEvent(kInputUntilFinish);
    // The finish belongs to this outline, not to the next tool's input.
    ClearInputFinish();
    // An outline cut short by a change of tool is dropped, not built.
    if (!PrimitiveToolStopped() && input.count > 0) MakeSlabFromOutline(input.points.data(), input.count);
    input.Destroy();
  }
  DataEntryBar_SetHandler(nullptr, 1);
  if (globals) globals->SetEventHook(previous);
}

// Both texts are parsed before anything is stored, so one bad number leaves the remembered values
// and the slab untouched. A blank text is taken as 0.0.
void SlabTool_OnValues(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  double values[2] = {0.0, 0.0};
  for (int i = 0; i < 2; ++i) {
    if (texts[i][0] == '\0') continue;
    if (!ParseBarNumber(texts[i], kDataEntryTextSize, &values[i])) {
      SlabToolShowFields(gSlabValues.thickness, gSlabValues.angle);
      ShowMessageBox(kMessageBoxInformation, LanguageText(kSlabToolNotNumberMessage).c_str(),
                     LanguageText(kSlabToolTitle).c_str());
      return;
    }
  }
  gSlabValues = {values[0], values[1]};
  if (flag != 0) return;
  // The subtype is checked because params[0] and params[1] are written below as thickness and
  // angle, which holds for a slab.
  auto* slab = dynamic_cast<SolidClass*>(DataEntryBar_GetEntity(1));
  if (!slab || slab->Header.SubType != primitive_subtypes::kSlab) return;
  slab->Draw(4);
  // Recorded before the parameters change, so the undo group holds the old slab.
  SlabToolRecordGroup(slab, kChangeUndo, 6);
  slab->data.params[0] = values[0];
  slab->data.params[1] = values[1];
  // A change the slab cannot be rebuilt from is taken back at once.
  if (slab->Regenerate()) {
    slab->EnsureExtents();
    slab->Draw(1);
  } else {
    DoUndoCommand(1);
  }
  // Read back from the slab, so the bar shows what it holds after the rebuild or the undo.
  SlabToolShowFields(slab->data.params[0], slab->data.params[1]);
}
