// The set slope tool: one picked B-spline or kernel curve per pass, its
// slope changed by the method chosen in the data-entry bar.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/IString.h"
#include "base/LastToolOptions.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/SplineSlopes.h"
#include "cad_entities/curves/tools/SplineEditTools.h"
#include "misc/DataEntryNumber.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/ToolInput.h"
#include "base/Memory.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::uint32_t kMethodLabel = 364;
constexpr int kMethodPrompts[5] = {366, 367, 368, 369, 4132};
constexpr int kDirectionPickPrompt = 361;
constexpr std::uint32_t kAnglePrompt = 363;
constexpr std::uint32_t kSetSlopeTitle = 370;

std::string SlopeToolText(std::uint32_t id) {
  const LocalString text(id);
  return text.c_str() ? text.c_str() : "";
}

int MethodOf(double value) { return std::isfinite(value) ? static_cast<int>(std::trunc(value)) : 0; }

void ShowMethodField() {
  const std::string label = SlopeToolText(kMethodLabel);
  const char* labels[1] = {label.c_str()};
  const std::uint8_t kind = DataEntryKind::kInteger;
  DataEntryBar_SetFields(1, labels, &SlopeMethod, &kind);
}

// A typed method ends the pass waiting for a pick: the next one uses it.
void OnMethodTyped(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t) {
  double value = 0;
  if (!ReadDataEntryNumber(texts[0], &value) || MethodOf(value) < 1 || MethodOf(value) > 5) return;
  SlopeMethod = value;
}

// Picks the entity the slope takes its direction from, where it is
// clicked: a curve gives its tangent there in the sense of v. Surfaces
// give no direction yet.
bool PickSlopeDirection(const Pt3D& v, Pt3D* out) {
  if (!gSelect || !(v.Length() > 1e-14)) return false;
  const std::vector<PickRecord> before(gSelect->SelList().begin(), gSelect->SelList().end());
  SelectRequest request = gSelect->Mask;
  ShowStatusText(1, kDirectionPickPrompt);
  if (!gSelect->SelectEntities(request, 0, 0) || ToolChanged) return false;
  for (const PickRecord& record : gSelect->SelList()) {
    bool seen = false;
    for (const PickRecord& old : before) seen = seen || old.Entity == record.Entity;
    if (seen || !dynamic_cast<CurveClass*>(record.Entity)) continue;
    const Pt3D d = CurveDirectionAt(v, record.HitPoints[0], record.Entity);
    if (!(d.Length() > 0)) return false;
    *out = v.Length() * d;
    return true;
  }
  return false;
}

// The angle from the work plane's x axis, typed with the present one shown.
bool AskSlopeAngle(EntData* curve, const PickRecord& record) {
  const Pt3D x = gWorkPlane ? gWorkPlane->GetXAxis() : Pt3D{1, 0, 0};
  const Pt3D n = gWorkPlane ? gWorkPlane->GetNormal() : Pt3D{0, 0, 1};
  double degrees = 0;
  if (!CurrentSlopeAngle(curve, record, x, n, &degrees)) return false;
  if (!WaitButtonUp(SlopeToolText(kAnglePrompt).c_str(), &degrees)) return false;
  return SetSlopeAngle(curve, record, degrees, x, n);
}

}  // namespace

void ApplySlopeMethod(int method, EntData* curve, std::span<const PickRecord> records) {
  if (!curve || records.empty()) return;
  const bool grouped = gUndo && gUndo->BeginGroup(SlopeToolText(kSetSlopeTitle).c_str(), 1);
  // A B-spline's undo keeps whether each slope is fixed or free with its
  // points.
  curve->UndoAction(6, 0);
  bool changed = false;
  switch (method) {
    case 1: changed = ResetSlope(curve, records.front()); break;
    case 2: changed = SlopeFromDirection(curve, records.front().HitPoints[0], PickSlopeDirection); break;
    case 4: changed = AskSlopeAngle(curve, records.front()); break;
    case 3: changed = ReverseSlope(curve, records); break;
    case 5: changed = NormaliseBezierHandles(curve, records.front()); break;
    default: break;
  }
  if (grouped) gUndo->CloseGroup();
  if (changed) curve->Draw(1);
  LINK_MarkOutOfDate(0, curve);
}

void SetSlopeTool() {
  ShowMethodField();
  DataEntryBar_SetHandler(OnMethodTyped, 1);
  while (ToolChanged == 0 && gSelect) {
    const int method = MethodOf(SlopeMethod);
    if (method >= 1 && method <= 5) ShowStatusText(1, kMethodPrompts[method - 1]);
    SelectRequest request = gSelect->Mask;
    request.PickPoints = 1;
    request.AllHits = 1;
    request.CountPrompt = 0;
    request.PickGeometry = method != 1 ? 1 : 0;
    SetPickFilter(request.KindFilter, EntKind::kBSpline, kFilterOnly);
    SetPickFilter(request.KindFilter, EntKind::kKernelCurve, kFilterAllow);
    const bool picked = gSelect->SelectEntities(request, 0, 0) != 0;
    if (picked && !ToolChanged && !gSelect->SelList().empty()) {
      const std::vector<PickRecord> records(gSelect->SelList().begin(), gSelect->SelList().end());
      EntData* curve = records.front().Entity;
      curve->Draw(0);
      ApplySlopeMethod(method, curve, records);
      curve->Draw(1);
      gSelect->DeselectAll(1);
    }
  }
  DataEntryBar_SetHandler(nullptr, 1);
}
