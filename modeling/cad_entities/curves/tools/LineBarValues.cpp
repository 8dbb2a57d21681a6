// Values typed into the eight line fields: they change the line bound to
// the bar (or the line committed last) or make a new one, each change one
// undo group; the fields then show the result.
#include <cmath>

#include "base/CLocaleNumbers.h"
#include "base/IString.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/tools/LineTools.h"
#include "misc/DataEntryBar.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::uint32_t kChangeUndoTitle = 305;
constexpr std::uint32_t kTypedUndoTitle = 306;
constexpr double kShortest = 1e-6;

// A text that is not a number reads as 0; false for a number that is not
// finite (the whole entry is refused).
bool ReadValue(const char* text, double* value) {
  double v = 0;
  if (!text || CScan(text, "%lf", &v) != 1) v = 0;
  if (!std::isfinite(v)) return false;
  *value = v;
  return true;
}

bool IsLine(const EntData* entity) { return entity && entity->Header.Kind == EntKind::kLine; }

void LineBarValuesRecordStep(EntData* entity, std::uint32_t titleId, int action) {
  if (UndoManager* undo = gUndo) {
    const LocalString title(titleId);
    undo->BeginGroup(title.c_str() ? title.c_str() : "", 1);
    entity->UndoAction(action, 0);
    undo->CloseGroup();
  }
}

// The new ends by the changed field, from the values and the line's present
// ends s0, t0 (a midpoint line turns about its middle m).
void NewEnds(std::uint8_t field, const std::array<double, kLineFieldCount>& v, const Pt3D& s0, const Pt3D& t0,
             const Pt3D* middle, Pt3D* s, Pt3D* t) {
  *s = {v[kStartX], v[kStartY], v[kStartZ]};
  *t = *s + Pt3D{v[kDeltaX], v[kDeltaY], v[kDeltaZ]};
  switch (field) {
    case kStartX:
    case kStartY:
    case kStartZ:
      *t = t0;
      break;
    case kLength: {
      const Pt3D along = t0 - s0;
      const double present = along.Length();
      if (middle) {
        // Without a direction yet the line runs the way the bar's angle shows.
        const Pt3D u = present > 1e-14 ? (1.0 / present) * along : LineAngleDirection(v[kAngle]);
        *s = *middle - (v[kLength] / 2) * u;
        *t = *middle + (v[kLength] / 2) * u;
      } else {
        // A line with no direction yet (the pointer has not moved since the
        // first click) runs the way the bar's angle shows.
        *s = s0;
        *t = present > 1e-14 ? s0 + (v[kLength] / present) * along : s0 + v[kLength] * LineAngleDirection(v[kAngle]);
      }
      break;
    }
    case kAngle: {
      const Pt3D u = LineAngleDirection(v[kAngle]);
      if (middle) {
        const double half = Pt3DDistance(s0, t0) / 2;
        *s = *middle - half * u;
        *t = *middle + half * u;
      } else {
        const double length = v[kLength] != 0 ? v[kLength] : Pt3DDistance(*s, t0);
        *t = *s + length * u;
      }
      break;
    }
    default:
      break;
  }
}

bool Finite(const Pt3D& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

}  // namespace

Pt3D LineAngleDirection(double degrees) {
  const Pt3D normal = gWorkPlane ? gWorkPlane->GetNormal() : Pt3D{0, 0, 1};
  const Pt3D xAxis = gWorkPlane ? gWorkPlane->GetXAxis() : Pt3D{1, 0, 0};
  const Pt3D yAxis = Pt3DCross(normal, xAxis);
  const double radians = degrees * M_PI / 180.0;
  return std::cos(radians) * xAxis + std::sin(radians) * yAxis;
}

Pt3D LineBandEndHeld(const Pt3D& start, const Pt3D& pointer, double lengthFactor) {
  double length = 0, angle = 0;
  const bool heldLength = DataEntryBar_HeldNumber(kLength, &length) && length > kShortest;
  const bool heldAngle = DataEntryBar_HeldNumber(kAngle, &angle);
  const Pt3D reach = pointer - start;
  Pt3D end = pointer;
  if (heldAngle) {
    const Pt3D u = LineAngleDirection(angle);
    end = start + (heldLength ? length / lengthFactor : Pt3DDot(reach, u)) * u;
  } else if (heldLength && reach.Length() > 1e-14) {
    end = start + (length / lengthFactor / reach.Length()) * reach;
  }
  return end;
}

void LineBar_OnValue(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t field, std::int16_t quiet) {
  std::array<double, kLineFieldCount> values{};
  for (int i = 0; i < kLineFieldCount; ++i)
    if (!ReadValue(texts[i], &values[static_cast<std::size_t>(i)])) return;
  gLineValues = values;
  if (values[kDeltaX] == 0 && values[kDeltaY] == 0 && values[kDeltaZ] == 0 && values[kLength] == 0) return;
  if (quiet || field >= kLineFieldCount) return;

  EntData* target = DataEntryBar_GetEntity(1);
  if (EntData* last = gLastLine.Get(); target && IsLine(last)) {
    if (last != target) target->Draw(4);
    target = last;
  }
  auto* line = IsLine(target) ? dynamic_cast<LineClass*>(target) : nullptr;
  if (line && (!line->Pts || line->NumDefPts < 2)) line = nullptr;

  // A mid-point line being drawn keeps its middle where it was clicked.
  LineClass* band = line ? nullptr : LineBand();
  if (band && (band->Header.SubType != LineSubType::kMidpoint || !band->Pts || band->NumDefPts < 3)) band = nullptr;
  LineClass* shaped = line ? line : band;
  const Pt3D start{values[kStartX], values[kStartY], values[kStartZ]};
  const Pt3D s0 = shaped ? shaped->Pts[0] : start;
  const Pt3D t0 = shaped ? shaped->Pts[1] : start + Pt3D{values[kDeltaX], values[kDeltaY], values[kDeltaZ]};
  const bool midpoint = shaped && shaped->Header.SubType == LineSubType::kMidpoint && shaped->NumDefPts >= 3;
  Pt3D s, t;
  NewEnds(field, values, s0, t0, midpoint ? &shaped->Pts[2] : nullptr, &s, &t);
  // A line of no length, or one that cannot be computed, is never made.
  if (!Finite(s) || !Finite(t) || Pt3DDistance(s, t) < kShortest) return;

  if (line) {
    DataEntryBar_ShowEntity(0);
    line->Draw(4);
    LineBarValuesRecordStep(line, kChangeUndoTitle, 6);
    if (midpoint) {
      const Pt3D points[3] = {s, t, 0.5 * (s + t)};
      line->AssignPoints(points, 3);
    } else {
      const Pt3D points[2] = {s, t};
      line->AssignPoints(points, 2);
    }
    line->Regenerate();
  } else {
    line = LineClass::ConstructEmpty();
    if (!line) return;
    if (midpoint) {
      line->Header.SetSubType(LineSubType::kMidpoint);
      const Pt3D points[3] = {s, t, 0.5 * (s + t)};
      line->AssignPoints(points, 3);
    } else {
      const Pt3D ends[2] = {s, t};
      line->AssignPoints(ends, 2);
    }
    if (globals) line->SetColor(globals->GetPenColor());
    if (!gEntList || !gEntList->Append(line)) {
      delete line;
      return;
    }
    line->Regenerate();
    LineBarValuesRecordStep(line, kTypedUndoTitle, 3);
  }
  line->Draw(1);
  LineBar_FillFromLine(line);
  // The values finished the line being drawn: its band must not become a
  // second one at the next click.
  if (LineBand()) ToolChanged = kLineFromValuesInterrupt;
}

void LineBar_BindLine(LineClass* line) {
  gLastLine.Clear();
  if (!line) return;
  LineBar_FillFromLine(line);
  DataEntryBar_SetHandler(LineBar_OnValue, 1);
  DataEntryBar_SetMode(6);
  DataEntryBar_Update(line);
}
