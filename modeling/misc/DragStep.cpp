#include "misc/DragStep.h"

#include <cmath>
#include <cstdint>

#include "cad_entities/core/AppContext.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/ToolInput.h"
#include "ui/zolEventPump.h"
#include "windows/system/ShellGlobals.h"

namespace {
constexpr double kMoveEpsilon = 0.0001;
}  // namespace

bool NextDragStep(DragStep* step) {
  while (!ToolChanged) {
    short x = 0, y = 0, button = 0, window = -1;
    std::uint8_t key = kNoKey;
    GetToolEvent(&x, &y, &key, &button, kToolEventOne, &window);
    if (ToolChanged) break;
    if (window == -1 || !globals || window != globals->CurDrawWindow) continue;
    step->point = SCData::CursorPoint(x, y, gSCData->IsFlagSet(SnapKind::kGrid));
    step->x = x;
    step->y = y;
    step->released = button == 0;
    return true;
  }
  return false;
}

bool DragMoved(const Pt3D& a, const Pt3D& b) {
  return std::fabs(a.x - b.x) > kMoveEpsilon || std::fabs(a.y - b.y) > kMoveEpsilon ||
         std::fabs(a.z - b.z) > kMoveEpsilon;
}
