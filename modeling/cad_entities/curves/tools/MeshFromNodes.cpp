// "3 Nodes" and "4 Nodes": one flat face on the clicked nodes.
#include <array>
#include <new>

#include "cad_entities/core/EntList.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/tools/MeshToolShared.h"
#include "cad_entities/curves/tools/MeshTools.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/PointTracking.h"
#include "ui/commands/ToolCursor.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr int kThreeNodesPrompt = 1380;
constexpr int kFourNodesPrompt = 1381;
constexpr std::uint32_t kNodeMeshTitle = 1382;

}  // namespace

// -1 when the mesh could not be allocated: the tool ends.
short MeshFromNodesOnce(short nodes) {
  if (nodes != 3 && nodes != 4) return 0;
  SetCursorIndex(meshtools::kIdleCursor);
  ShowStatusText(1, nodes == 3 ? kThreeNodesPrompt : kFourNodesPrompt);
  std::array<Pt3D, 4> points{};
  int count = nodes;
  short button = 0;
  ToolTracking(&count, points, 1, &button, 0, nullptr);
  // Input ended before a third node makes nothing; a four-node pass ended
  // after three makes a triangle.
  if (ToolChanged || count < 3) return 0;
  auto* mesh = new (std::nothrow) MeshClass(points.data(), count);
  if (!mesh) return -1;
  if (!gEntList || !gEntList->Append(mesh)) {
    delete mesh;
    return 0;
  }
  mesh->Draw(1);
  meshtools::RecordStep(mesh, kNodeMeshTitle, 3);
  if (gSelect) gSelect->Select(mesh, 1, 1, 1);
  return 1;
}

void MeshFromNodesTool(short nodes) {
  while (ToolChanged == 0)
    if (MeshFromNodesOnce(nodes) < 0) break;
}
