// The distant, spot and point light tools: one light per cycle from clicked
// points until the tool changes.
#include <array>
#include <new>
#include <string>

#include "base/LanguageText.h"
#include "base/SystemLanguage.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LightClass.h"
#include "cad_entities/core/light_tools/LightToolShared.h"
#include "cad_entities/core/light_tools/LightTools.h"
#include "math/Pt3DGeometry.h"
#include "ui/commands/DraftingAssistant.h"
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

// Said before the next prompt when a light was lifted off a face.
constexpr std::uint32_t kLiftedText = 10184;

// The face snaps of the running input's points, by index.
struct FaceSnaps {
  const InputEvent* event = nullptr;
  std::array<LightFaceSnap, 2> at{};
} gFaceSnaps;

// Once after each accepted point, and where a drag ended, the assistant
// still holds the snap that made the point.
void RecordFaceSnap(InputEvent* event, Pt3D point, short reason) {
  if (!event || gFaceSnaps.event != event || event->count < 1) return;
  const auto index = static_cast<std::size_t>(event->count - 1);
  if (index >= gFaceSnaps.at.size()) return;
  if (reason != kPreviewMovedHeld && reason != kPreviewDragEnded) return;
  if (!Pt3DAlmostEqual(point, event->GetPt(static_cast<int>(index)))) return;
  gFaceSnaps.at[index] = LightFaceSnapOf(point);
}

void ShowPrompt(const PointTool& tool, bool lifted) {
  if (!lifted) {
    ShowStatusText(1, tool.prompt);
    return;
  }
  const std::string text = LanguageText(kLiftedText) + " " + LanguageText(static_cast<std::uint32_t>(tool.prompt));
  ShowStatusMessage(1, 0, text.c_str());
}

void RunPointTool(const PointTool& tool) {
  bool lifted = false;
  do {
    ShowPrompt(tool, lifted);
    lifted = false;
    InputEvent event;
    event.Init(tool.points, tool.points);
    gFaceSnaps = {&event, {}};
    event.callback = RecordFaceSnap;
    event.GetInputEvent(kInputUntilMinimum);
    const LightFaceSnap snap = tool.kind == LightKind::kDistant ? LightFaceSnap{} : gFaceSnaps.at[0];
    gFaceSnaps = {};
    if (ToolChanged == 0 && event.count >= tool.points)
      lifted = PlacePointLight(tool.kind, event.GetPt(0), tool.points > 1 ? event.GetPt(1) : Pt3D{}, snap) != 0 &&
               snap.onFace;
    event.Destroy();
  } while (ToolChanged == 0);
}

}  // namespace

std::int16_t PlacePointLight(std::uint8_t kind, const Pt3D& clicked, const Pt3D& target, const LightFaceSnap& snap) {
  const PointTool* tool = ToolOf(kind);
  if (!tool) return 0;
  const bool lift = kind != LightKind::kDistant && snap.onFace && snap.lift > 0 && snap.normal.Length() > 0;
  const Pt3D p0 = lift ? clicked + snap.lift * snap.normal.Normalized() : clicked;
  // A point light's second defining point stays at the origin; a spot light
  // lifted off its face without a target of its own looks back at the point
  // clicked.
  const bool ownTarget = (target - clicked).Length() > kSpotMinDirection;
  const Pt3D p1 = kind == LightKind::kPoint ? Pt3D{} : lift && !ownTarget ? clicked : target;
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
