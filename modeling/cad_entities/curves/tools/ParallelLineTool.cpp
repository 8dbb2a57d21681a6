// The parallel line tool: a dragged offset copy of a picked line, and typed
// distances that move it or add new ones.
#include <cmath>

#include "base/IString.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/CurveGeometry.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntUtils.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/tools/CircleTools.h"
#include "cad_entities/curves/tools/ParallelLines.h"
#include "display/view/View.h"
#include "math/Pt3DGeometry.h"
#include "misc/DataEntryNumber.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/ToolCursor.h"
#include "ui/commands/ToolInput.h"
#include "ui/zolEventPump.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

// The line last picked, from which typed distances are measured. It is set after a drag or a plain
// click and cleared when the tool starts.
LastLineRef gParallelSource;
// The last point the drag used; it gives typed parallels their side.
Pt3D gParallelCursor{0, 0, 0};

namespace {

constexpr int kNotALine = 314;
constexpr int kPrompt = 315;
constexpr std::uint32_t kParallelLineToolDistanceLabel = 222;
constexpr std::uint32_t kParallelLineToolDragUndoTitle = 302;
constexpr std::uint32_t kMoveUndoTitle = 305;
constexpr std::uint32_t kParallelLineToolTypedUndoTitle = 306;
constexpr short kParallelCursor = 66;
constexpr short kParallelLineToolLineCursor = 38;
constexpr double kParallelLineToolSame = 1e-6;
constexpr double kFlatNormal = 1e-4;

bool ParallelLineToolDiffer(const Pt3D& a, const Pt3D& b) {
  return std::fabs(a.x - b.x) >= kParallelLineToolSame || std::fabs(a.y - b.y) >= kParallelLineToolSame || std::fabs(a.z - b.z) >= kParallelLineToolSame;
}

Pt3D PlaneNormal() { return gWorkPlane ? gWorkPlane->GetNormal() : Pt3D{0, 0, 1}; }

// Takes null, so the bar's entity can be passed unchecked. The test for two points is what lets
// the callers read Pts[0] and Pts[1], and the test of the kind is what allows their casts to
// CurveClass.
bool ParallelLineToolIsLine(const EntData* e) {
  return e && !e->Header.Deleted && e->Header.Kind == EntKind::kLine && e->Pts && e->NumDefPts >= 2;
}

bool IsConstruction(const EntData* e) { return e->Header.SubType == LineSubType::kConstruction; }

void ParallelLineToolGroup(std::uint32_t title, EntData* entity, int action) {
  UndoManager* undo = gUndo;
  if (!undo) return;
  const LocalString text(title);
  undo->BeginGroup(text.c_str() ? text.c_str() : "", 1);
  entity->UndoAction(action, 0);
  undo->CloseGroup();
}

// A band of a construction line is drawn as an ordinary line, so that its
// inverted picture can be taken away again.
void DrawBand(EntData* band, short mode) {
  const std::uint8_t subType = band->Header.SubType;
  if (subType == LineSubType::kConstruction) band->Header.SetSubType(LineSubType::kPolyline);
  band->Draw(mode);
  // The real subtype is put back at once, because the same entity is later added to the document
  // as the finished line.
  band->Header.SetSubType(subType);
}

// One tool event: the cursor's model point and the buttons held.
Pt3D NextPoint(short* button) {
  short x = 0, y = 0, window = -1;
  std::uint8_t key = kNoKey;
  GetToolEvent(&x, &y, &key, button, kToolEventOne, &window);
  // With the assistant on, its point is used, which may be snapped; otherwise the plain cursor
  // position is converted.
  if (gSCData && gSCData->IsOn(0)) return gSCData->GetPoint();
  return SCData::CursorPoint(x, y, false);
}

// ParallelLineToolOnce takes any held button as a press, so without this wait a button still down
// would start another pass.
void ParallelLineToolWaitForRelease() {
  while (ToolChanged == 0 && PollMouse() != 0) {
  }
}

void ShowDistance(double distance) {
  const LocalString label(kParallelLineToolDistanceLabel);
  const char* labels[1] = {label.c_str() ? label.c_str() : ""};
  const double values[1] = {distance};
  const std::uint8_t kinds[1] = {DataEntryKind::kLength};
  DataEntryBar_SetFields(1, labels, values, kinds);
}

double FieldDistance() {
  double value = gParallelDistance;
  ReadDataEntryNumber(DataEntryBar_FieldText(0).c_str(), &value);
  return value;
}

// The bound parallel moved so that each end lies the distance from the
// source's matching end, on the side it was.
void MoveParallel(EntData* bound, EntData* source, double distance) {
  // Both new ends are worked out before the bound line is touched, so the early returns leave it
  // unchanged. With a source end at (0, 0, 0), the bound end at (0, 3, 0) and a distance of 5, the
  // new end is (0, 5, 0); a distance of -5 gives (0, -5, 0), across the source.
  Pt3D normal = PlaneNormal();
  if (!(normal.Length() > kFlatNormal)) return;
  normal = UnitVector(normal);
  EntData* guide = nullptr;
  Pt3D ends[2];
  for (int i = 0; i < 2; ++i) {
    const Pt3D away = bound->Pts[i] - source->Pts[i];
    // The ends coincide, for example, after a distance of 0 was typed; there is then no direction
    // to normalise.
    if (away.Length() > 1e-12) {
      ends[i] = source->Pts[i] + distance * UnitVector(away);
      continue;
    }
    // An end lying on the source's end has no side: the cursor's is taken.
    if (!guide)
      guide = static_cast<CurveClass*>(source)->MakeOffset(3, 0, 0, distance, &normal, &gParallelCursor);
    // The guide is made at most once and serves both ends; it never enters the entity list, so it
    // is deleted on every way out.
    if (!guide || guide->NumDefPts < 2) {
      delete guide;
      return;
    }
    ends[i] = guide->Pts[i];
  }
  delete guide;
  bound->Draw(4);
  // The group stays open while the ends change, which ParallelLineToolGroup cannot do because it
  // closes at once. The data has to be recorded before the old ends are overwritten.
  UndoManager* undo = gUndo;
  if (undo) {
    const LocalString text(kMoveUndoTitle);
    undo->BeginGroup(text.c_str() ? text.c_str() : "", 1);
    bound->UndoAction(6, 0);
  }
  bound->Pts[0] = ends[0];
  bound->Pts[1] = ends[1];
  bound->Regenerate();
  if (undo) undo->CloseGroup();
  bound->Draw(1);
}

void AddTypedParallel(EntData* source, double distance) {
  Pt3D normal = PlaneNormal();
  if (!(normal.Length() > kFlatNormal) || !gEntList) return;
  normal = UnitVector(normal);
  EntData* made = static_cast<CurveClass*>(source)->MakeOffset(3, 0, 0, distance, &normal, &gParallelCursor);
  if (!made) return;
  made->Header.SetSubType(LineSubType::kPolyline);
  // A parallel of a construction line also takes its source's layer and colour; other lines keep
  // what MakeOffset gave them.
  if (IsConstruction(source)) {
    made->Header.SetSubType(LineSubType::kConstruction);
    made->Header.LayerId = source->Header.LayerId;
    made->SetColor(source->GetColor());
  }
  // Until the list accepts the line it belongs to this function, which must delete it on refusal.
  // The undo step comes after that, so a refused line leaves none.
  if (!gEntList->Append(made)) {
    delete made;
    return;
  }
  made->Draw(1);
  ParallelLineToolGroup(kParallelLineToolTypedUndoTitle, made, 3);
}

}  // namespace

EntData* PickLineForParallel(const Pt3D& point) {
  // The curve under the point goes first and the assistant's hit is the fallback. No hit or a
  // deleted one ends quietly, while any other entity that is not a line shows the message.
  EntData* hit = CurveUnderPoint(point);
  if (!hit && gSCData) hit = gSCData->GetHitEntity();
  if (!hit || hit->Header.Deleted) return nullptr;
  if (!ParallelLineToolIsLine(hit)) {
    ShowStatusText(4, kNotALine);
    return nullptr;
  }
  return hit;
}

// Returns the last band, still drawn on screen and owned by the caller, who has to take its
// picture away and then append or delete it. A press without movement gives null, since the first
// point is compared with the press itself.
EntData* DragParallel(EntData* line, const Pt3D& press, double* distance) {
  EntData* band = nullptr;
  Pt3D last = press;
  short button = 1;
  while (button != 0 && ToolChanged == 0) {
    Pt3D q = NextPoint(&button);
    if (button == 0 || ToolChanged != 0 || !ParallelLineToolDiffer(q, last)) continue;
    Pt3D normal = PlaneNormal();
    if (gSCData && gSCData->GetSnapKind() == 0 && gCurView) {
      // Free cursor points are taken along the line of sight onto the
      // line's own plane.
      const Pt3D sight = gCurView->ViewDirection();
      // When the view looks along the plane, the line of sight does not meet it in a usable point,
      // and q stays as it is. The copy of q keeps the input apart from the output, which is q too.
      if (std::fabs(Pt3DDot(sight, normal)) > 1e-9) Pt3DLinePlaneIntersect(&q, Pt3D(q), sight, normal, line->Pts[0]);
    }
    const double normalLength = normal.Length();
    if (!(normalLength > kFlatNormal)) continue;
    normal = (1.0 / normalLength) * normal;
    gParallelCursor = q;
    // The old band is taken away before the next is drawn, so at most one is on screen.
    if (band) {
      DrawBand(band, -2);
      delete band;
      band = nullptr;
    }
    band = static_cast<CurveClass*>(line)->MakeOffset(4, 0, 0, 0, &normal, &q);
    if (band) {
      CopyEntityData(line, band);
      // The band is dragged in this colour; ParallelLineToolOnce gives it the line's own colour
      // before adding it.
      band->SetColor(0, 0, 0);
      band->Header.SetSubType(line->Header.SubType);
      DrawBand(band, 2);
    }
    // MakeOffset was given the point and no distance, so the distance is measured here: for a line
    // along X and q at (4, 3, 0) above it, the foot is (4, 0, 0) and the bar shows 3.
    Pt3D foot;
    static_cast<CurveClass*>(line)->ClosestPoint(0, q, &foot, nullptr, nullptr);
    if (distance) *distance = Pt3DDistance(q, foot);
    ShowDistance(Pt3DDistance(q, foot));
    last = q;
  }
  return band;
}

short ParallelLineToolOnce() {
  ShowStatusText(1, kPrompt);
  short button = 0;
  Pt3D press;
  while (ToolChanged == 0 && button == 0) press = NextPoint(&button);
  if (ToolChanged != 0) return 0;
  EntData* line = PickLineForParallel(press);
  if (!line) {
    ParallelLineToolWaitForRelease();
    return 0;
  }
  double distance = FieldDistance();
  EntData* band = DragParallel(line, press, &distance);
  // The assistant's snap feedback goes with the drag.
  if (gSCData) gSCData->ClearFeedback(1);
  // A tool change during the drag discards the band and leaves the remembered source as it was.
  if (ToolChanged != 0) {
    if (band) {
      DrawBand(band, -2);
      delete band;
    }
    return 0;
  }
  DataEntryBar_ShowEntity(0);
  // The source is remembered even when nothing was dragged, so a plain click on a line is enough
  // for a typed distance to add a parallel to it.
  gParallelSource.Set(line);
  if (!band) return 0;
  // The picture has to go while the band still has its drag colour; only then is it recoloured and
  // drawn as a normal entity.
  DrawBand(band, -2);
  band->SetColor(line->GetColor());
  if (!gEntList || !gEntList->Append(band)) {
    delete band;
    return 0;
  }
  band->Draw(1);
  ParallelLineToolGroup(kParallelLineToolDragUndoTitle, band, 3);
  ParallelLineToolWaitForRelease();
  // The bar now holds the new line, so the next typed distance moves it instead of adding another.
  DataEntryBar_Update(band);
  return 1;
}

void ParallelBar_Setup() {
  ShowDistance(gParallelDistance);
  DataEntryBar_SetHandler(ParallelBar_OnValue, 1);
}

void ParallelBar_OnValue(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t quiet) {
  double value = 0;
  const bool number = ReadDataEntryNumber(texts[0], &value);
  if (number) gParallelDistance = value;
  // A quiet call only stores the number. Otherwise a bound line other than the source is moved,
  // and without one a new parallel is added; with no valid source the value waits in
  // gParallelDistance.
  if (number && !quiet) {
    EntData* source = gParallelSource.Get();
    EntData* bound = DataEntryBar_GetEntity(0);
    if (source && ParallelLineToolIsLine(source) && ParallelLineToolIsLine(bound) && bound != source)
      MoveParallel(bound, source, gParallelDistance);
    else if (source && ParallelLineToolIsLine(source))
      AddTypedParallel(source, gParallelDistance);
  }
  // The field is refilled in every case, so text that is not a number gives way to the last good
  // distance.
  ShowDistance(gParallelDistance);
}

void ParallelLineTool() {
  const short wasOn = gSCData ? gSCData->IsOn(0) : 0;
  ParallelBar_Setup();
  // Forgetting the source keeps a distance typed before the first pick from acting on a line of an
  // earlier run.
  gParallelSource.Clear();
  SetCursorIndex(kParallelCursor);
  if (globals) globals->SetControlKeyHook(nullptr);
  if (gSCData) gSCData->SetOn(0, 1);
  while (ToolChanged == 0) ParallelLineToolOnce();
  // The assistant was switched on for the drag and returns to the state it had before the tool.
  if (gSCData) gSCData->SetOn(0, wasOn);
  SetCursorIndex(kParallelLineToolLineCursor);
  if (globals) globals->SetControlKeyHook(nullptr);
  DataEntryBar_SetHandler(nullptr, 1);
}
