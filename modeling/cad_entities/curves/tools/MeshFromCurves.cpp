// "From Curves": a mesh through two or more picked curves, rebuilt from
// them; a count typed into the bar rebuilds the mesh made last.
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "base/CLocaleNumbers.h"
#include "base/LastToolOptions.h"
#include "base/SystemLanguage.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/tools/MeshToolShared.h"
#include "cad_entities/curves/tools/MeshTools.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ToolCursor.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr int kMeshFromCurvesPickPrompt = 1390;
constexpr std::uint32_t kSpacingHelp = 1389;
constexpr std::uint32_t kMeshFromCurvesCountLabel = 1384;
constexpr std::uint32_t kCurvesMeshTitle = 1391;
constexpr std::uint32_t kCountChangeTitle = 1388;
constexpr std::uint8_t kSpacingChoices = 19;

void ShowCountField() {
  const std::string label = meshtools::Text(kMeshFromCurvesCountLabel);
  const char* labels[] = {label.c_str()};
  const double values[] = {static_cast<double>(gMeshSampleCount)};
  const std::uint8_t kinds[] = {DataEntryKind::kInteger};
  DataEntryBar_SetFields(1, labels, values, kinds);
}

void ShowSpacingField() {
  StatusLine* line = GetStatusLine();
  if (!line) return;
  const std::string help = meshtools::Text(kSpacingHelp);
  line->Init();
  line->SetField(kStatusChoiceBox, 0, 1, gCMeshOption, kSpacingChoices, "", help.c_str());
  line->ClearSelection();
  line->Draw();
}

// The spacing of the new mesh: the whole part of the option when it is 1
// to 4, else none (the mesh then takes equal spacing).
std::int16_t SpacingFromOption(double option) {
  if (!std::isfinite(option)) return 0;
  const double whole = std::trunc(option);
  return whole >= 1 && whole <= 4 ? static_cast<std::int16_t>(whole) : 0;
}

void EndTool() {
  if (StatusLine* line = GetStatusLine()) line->Clear();
  DataEntryBar_SetHandler(nullptr, 0);
}

}  // namespace

void LinkCurvesToMesh(MeshClass* mesh, const std::vector<EntData*>& curves) {
  if (!mesh) return;
  for (EntData* curve : curves)
    if (curve) LINK_AddLink(curve, mesh, LINK_MESH_CURVES, 0, 1);
}

short MeshFromCurvesOnce() {
  if (!gSelect) return 0;
  ShowStatusText(1, kMeshFromCurvesPickPrompt);
  SelectRequest request = gSelect->Mask;
  request.RequiredCount = 2;
  SetPickFilter(request.KindFilter, kFilterCurves, kFilterOnly);
  SetPickFilter(request.KindFilter, EntKind::kPoint, kFilterAllow);
  const bool picked = gSelect->SelectEntities(request, 0, 0) != 0;
  // A new spacing choice interrupts the pick; the next pass uses it.
  StatusLine::PollFieldChange();
  short made = 0;
  const std::vector<EntData*> curves = meshtools::PickedEntities();
  if (picked && !ToolChanged && curves.size() > 1) {
    auto* mesh = new (std::nothrow) MeshClass;
    if (!mesh) return -1;
    if (StatusLine* line = GetStatusLine()) line->GetField(0, &gCMeshOption, nullptr);
    mesh->Header.SetSubType(MeshSubtype::kCurvesSpaced);
    if (const std::int16_t spacing = SpacingFromOption(gCMeshOption)) mesh->Data.SpacingMode = spacing;
    LinkCurvesToMesh(mesh, curves);
    mesh->Data.RowCount = static_cast<double>(curves.size());
    mesh->Data.SampleCount = gMeshSampleCount;
    mesh->Regenerate();
    if (!gEntList || !gEntList->Append(mesh)) {
      LINK_RemoveLinks(mesh, false, false);
      delete mesh;
    } else {
      gSelect->DeselectAll(1);
      mesh->Draw(1);
      DataEntryBar_Update(mesh);
      meshtools::RecordStep(mesh, kCurvesMeshTitle, 3);
      made = 1;
    }
  }
  if (!made) gSelect->DeselectAll(1);
  return made;
}

void MeshFromCurvesTool() {
  ShowCountField();
  DataEntryBar_SetHandler(OnMeshCountValue, 1);
  ShowSpacingField();
  SetCursorIndex(meshtools::kIdleCursor);
  while (ToolChanged == 0)
    if (MeshFromCurvesOnce() < 0) break;
  EndTool();
}

void OnMeshCountValue(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  double typed = 0;
  const bool number = CScan(texts[0], "%lf", &typed) == 1;
  const int count = number ? MeshSampleCountFrom(typed) : 0;
  if (!count) {
    // Counts below 2 are ignored quietly; counts that cannot be taken are refused.
    if (!number || !std::isfinite(typed) || std::fabs(typed) >= 2) BeepTimes(1);
    ShowCountField();
    return;
  }
  gMeshSampleCount = count;
  if (flag) return;
  auto* mesh = dynamic_cast<MeshClass*>(DataEntryBar_GetEntity(1));
  if (mesh && mesh->Header.SubType == MeshSubtype::kCurvesSpaced) {
    mesh->Draw(4);
    const std::int32_t step = meshtools::RecordStep(mesh, kCountChangeTitle, 6);
    mesh->Data.SampleCount = count;
    if (mesh->Regenerate()) {
      mesh->Draw(1);
    } else if (step && gUndo && gUndo->TopUndoCmd() && gUndo->TopUndoCmd()->Number() == step) {
      // Only this change's own step is taken back, never an older one.
      DoUndoCommand(1);
    }
  }
  ShowCountField();
}
