// "Extrude": for each picked curve or polygon a strip mesh swept along the
// vector of two clicked points, rebuilt from its profile; the vector and the
// count typed into the bar rebuild the meshes of the last pass.
#include <array>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "base/CLocaleNumbers.h"
#include "base/IString.h"
#include "base/SystemLanguage.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/tools/MeshToolShared.h"
#include "cad_entities/curves/tools/MeshTools.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/PointTracking.h"
#include "ui/commands/ToolCursor.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr int kMeshExtrudePickPrompt = 1385;
constexpr int kVectorPrompt = 1386;
constexpr std::uint32_t kMeshExtrudeExtrudeTitle = 1387;
constexpr std::uint32_t kBarChangeTitle = 1383;
constexpr std::uint32_t kMeshExtrudeVectorLabels[] = {150, 151, 152};
constexpr std::uint32_t kCountLabel = 1384;
constexpr short kVectorCursor = 87;
constexpr double kShortestVector = 0.0001;

// The meshes of the last pass, by id: the user may delete them between
// passes. Emptied when the tool ends, so that the bar changes no mesh then.
std::vector<std::int32_t> gLastExtrudedIds;

void MeshExtrudeShowFields(const Pt3D& vector, int count) {
  const std::string texts[] = {meshtools::Text(kMeshExtrudeVectorLabels[0]), meshtools::Text(kMeshExtrudeVectorLabels[1]),
                               meshtools::Text(kMeshExtrudeVectorLabels[2]), meshtools::Text(kCountLabel)};
  const char* labels[] = {texts[0].c_str(), texts[1].c_str(), texts[2].c_str(), texts[3].c_str()};
  const double values[] = {vector.x, vector.y, vector.z, static_cast<double>(count)};
  const std::uint8_t kinds[] = {DataEntryKind::kDirectionX, DataEntryKind::kDirectionY, DataEntryKind::kDirectionZ,
                                DataEntryKind::kInteger};
  DataEntryBar_SetFields(4, labels, values, kinds);
}

// The strip of one profile, appended and recorded in the open group; -1
// when it could not be allocated, 0 when the list refused it.
int Extrude(EntData* profile, const Pt3D& vector) {
  auto* mesh = new (std::nothrow) MeshClass;
  if (!mesh) return -1;
  mesh->Data.ExtrudeVector = vector;
  mesh->Header.SetSubType(MeshSubtype::kExtrusion);
  LINK_AddLink(profile, mesh, LINK_MESH_PROFILE, 0, 1);
  mesh->Data.SampleCount = gMeshSampleCount;
  MeshClass::BuildExtrusion(mesh, profile);
  if (!gEntList || !gEntList->Append(mesh)) {
    LINK_RemoveLinks(mesh, false, false);
    delete mesh;
    return 0;
  }
  gLastExtrudedIds.push_back(mesh->Header.EntityId);
  mesh->ComputeExtents(17);
  mesh->Draw(1);
  mesh->UndoAction(3, 0);
  return 1;
}

bool MeshExtrudeReadNumber(const char* text, double* value) { return CScan(text, "%lf", value) == 1 && std::isfinite(*value); }

}  // namespace

std::vector<MeshClass*> LastExtrudedMeshes() {
  std::vector<MeshClass*> out;
  for (const std::int32_t id : gLastExtrudedIds)
    if (MeshClass* mesh = meshtools::FindMesh(id)) out.push_back(mesh);
  return out;
}

short MeshExtrudeOnce() {
  if (!gSelect) return 0;
  ShowStatusText(1, kMeshExtrudePickPrompt);
  SelectRequest request = gSelect->Mask;
  request.SelectValue = 1;
  SetPickFilter(request.KindFilter, kFilterCurves, kFilterOnly);
  SetPickFilter(request.KindFilter, EntKind::kPolygon, kFilterAllow);
  SetPickFilter(request.KindFilter, EntKind::kPoint, kFilterRefuse);
  const bool picked = gSelect->SelectEntities(request, 0, 0) != 0;
  bool haveVector = false;
  Pt3D vector;
  if (picked && !ToolChanged) {
    SetCursorIndex(kVectorCursor);
    ShowStatusText(1, kVectorPrompt);
    std::array<Pt3D, 2> points{};
    int count = 2;
    short button = 0;
    ToolTracking(&count, points, 1, &button, 0, nullptr);
    // Input ended after one point makes nothing: no vector was given.
    if (!ToolChanged && count == 2) {
      vector = points[1] - points[0];
      haveVector = vector.Length() > kShortestVector;
      MeshExtrudeShowFields(vector, gMeshSampleCount);
    }
    SetCursorIndex(meshtools::kIdleCursor);
  }
  if (ToolChanged) return 0;
  gLastExtrudedIds.clear();
  short made = 0;
  const std::vector<EntData*> profiles = meshtools::PickedEntities();
  if (haveVector && !profiles.empty()) {
    const LocalString title(kMeshExtrudeExtrudeTitle);
    if (gUndo) gUndo->BeginGroup(title.c_str() ? title.c_str() : "", 1);
    for (EntData* profile : profiles) {
      const int result = Extrude(profile, vector);
      if (result < 0) {
        made = -1;
        break;
      }
      if (result > 0 && made == 0) made = 1;
    }
    if (gUndo) gUndo->CloseGroup();
  }
  gSelect->DeselectAll(1);
  for (MeshClass* mesh : LastExtrudedMeshes()) gSelect->Select(mesh, 0, 1, 1);
  return made;
}

void MeshExtrudeTool() {
  MeshExtrudeShowFields(gMeshExtrudeVector, gMeshSampleCount);
  DataEntryBar_SetHandler(OnMeshExtrudeBarValues, 1);
  gLastExtrudedIds.clear();
  SetCursorIndex(meshtools::kIdleCursor);
  while (ToolChanged == 0)
    if (MeshExtrudeOnce() < 0) break;
  DataEntryBar_SetHandler(nullptr, 0);
  gLastExtrudedIds.clear();
}

void OnMeshExtrudeBarValues(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  Pt3D vector = gMeshExtrudeVector;
  double typedCount = 0;
  const bool vectorRead = MeshExtrudeReadNumber(texts[0], &vector.x) && MeshExtrudeReadNumber(texts[1], &vector.y) &&
                          MeshExtrudeReadNumber(texts[2], &vector.z);
  const bool countRead = CScan(texts[3], "%lf", &typedCount) == 1;
  const int count = countRead ? MeshSampleCountFrom(typedCount) : 0;
  if (!vectorRead || (!count && (!countRead || !std::isfinite(typedCount) || std::fabs(typedCount) >= 2))) {
    // A vector that is not a number, or a count beyond what a mesh takes,
    // changes nothing.
    BeepTimes(1);
    MeshExtrudeShowFields(gMeshExtrudeVector, gMeshSampleCount);
    return;
  }
  gMeshExtrudeVector = vector;
  if (count) gMeshSampleCount = count;
  if (flag) return;
  if (vector.Length() > kShortestVector && count && !gLastExtrudedIds.empty()) {
    const LocalString title(kBarChangeTitle);
    if (gUndo) gUndo->BeginGroup(title.c_str() ? title.c_str() : "", 1);
    for (MeshClass* mesh : LastExtrudedMeshes()) {
      if (mesh->Header.SubType != MeshSubtype::kExtrusion) continue;
      mesh->Draw(4);
      mesh->UndoAction(6, 0);
      mesh->Data.ExtrudeVector = vector;
      mesh->Data.SampleCount = gMeshSampleCount;
      mesh->Regenerate();
      mesh->Draw(1);
    }
    if (gUndo) gUndo->CloseGroup();
    gLastExtrudedIds.clear();
    if (gSelect) gSelect->DeselectAll(1);
  }
  MeshExtrudeShowFields(gMeshExtrudeVector, gMeshSampleCount);
}
