// The distant, spot and point light tools: one light per cycle from clicked
// points until the tool changes.
#include <new>

#include "base/SystemLanguage.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LightClass.h"
#include "cad_entities/core/light_tools/LightToolShared.h"
#include "cad_entities/core/light_tools/LightTools.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/Palettes.h"
#include "windows/system/ShellGlobals.h"

namespace {

struct PointTool {
  std::uint8_t kind;
  int prompt;
  std::uint32_t undoText;
  short points;
};

constexpr PointTool kDistant{LightKind::kDistant, 3318, 3319, 2};
constexpr PointTool kSpot{LightKind::kSpot, 3320, 3321, 2};
constexpr PointTool kPoint{LightKind::kPoint, 3323, 3324, 1};

const PointTool* ToolOf(std::uint8_t kind) {
  switch (kind) {
    case LightKind::kDistant: return &kDistant;
    case LightKind::kSpot: return &kSpot;
    case LightKind::kPoint: return &kPoint;
    default: return nullptr;
  }
}

void RunPointTool(const PointTool& tool) {
  do {
    ShowStatusText(1, tool.prompt);
    InputEvent event;
    event.Init(tool.points, tool.points);
    event.GetInputEvent(kInputUntilMinimum);
    if (ToolChanged == 0 && event.count >= tool.points) 
      PlacePointLight(tool.kind, event.GetPt(0), tool.points > 1 ? event.GetPt(1) : Pt3D{});
    event.Destroy();
  } while (ToolChanged == 0);
}

}  // namespace

std::int16_t PlacePointLight(std::uint8_t kind, const Pt3D& p0, const Pt3D& target) {
  const PointTool* tool = ToolOf(kind);
  if (!tool) return 0;
  // A point light's second defining point stays at the origin.
  const Pt3D p1 = kind == LightKind::kPoint ? Pt3D{} : target;
  const Pt3D direction = kind == LightKind::kPoint ? Pt3D{} : p1 - p0;
  if (kind == LightKind::kSpot && !(direction.Length() > kSpotMinDirection)) {
    BeepTimes(1);
    ShowLightMessage(LightText::kNoDirection, LightText::kNoDirectionTitle);
    return 0;
  }
  auto* light = new (std::nothrow) LightClass(kind, p0, direction, kLightToolIntensity);
  if (!light) return 0;
  if (!gEntList || !gEntList->Append(light)) {
    delete light;
    return 0;
  }
  const Pt3D points[2] = {p0, p1};
  light->AssignPoints(points, 2);
  light->Regenerate();
  SelectNewLight(light);
  light->Draw(1);
  const bool opened = OpenLightUndo(tool->undoText);
  light->UndoAction(3, 0);
  CloseLightUndo(opened);
  return 1;
}

void CreateDistantLight() { RunPointTool(kDistant); }
void CreateSpotLight() { RunPointTool(kSpot); }
void CreatePointLight() { RunPointTool(kPoint); }
