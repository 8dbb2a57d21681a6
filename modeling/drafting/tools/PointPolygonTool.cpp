// The point polygon tool: a polygon through clicked points, closed by
// clicking the first point again or by finishing the input; typed
// coordinates correct the last clicked point.
#include <new>

#include "base/SystemLanguage.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "drafting/PolyClass.h"
#include "drafting/tools/PolygonToolShared.h"
#include "drafting/tools/PolygonTools.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ToolCursor.h"
#include "windows/system/ShellGlobals.h"

// Builds closed polygons from clicked points, one per RunPass, until ToolChanged ends the tool.
// During a pass PointPolygonTrack receives the cursor and the clicks, keeps polytools::gPreview up
// to date and asks for the finish when the first point is clicked again; RunPass then closes the
// outline and hands it to FinishPreview. PointPolygonBarHandler works on the same input through
// this pointer, which is set only while a pass is reading points. gCurrentPolygon tells the
// handler which polygon typed values may reshape.
InputEvent* gPointPolygonInput = nullptr;

namespace {

constexpr std::uint8_t kOutputField = 1;
constexpr short kMaxPoints = 100;
constexpr std::uint32_t kFirstPrompt = 653, kNextPrompt = 651;

// Copies only the points counted as placed; the moving cursor point has to be added by the caller.
std::vector<Pt3D> Placed(InputEvent* event) {
  std::vector<Pt3D> points;
  for (int i = 0; i < event->count; ++i) points.push_back(event->GetPt(i));
  return points;
}

// The drafting assistant takes the placed points as its recent points.
void ShowAssistantPoints(InputEvent* event) {
  if (!gSCData) return;
  gSCData->ClearFeedback(1);
  const std::vector<Pt3D> points = Placed(event);
  gSCData->SetRecentPoints(points.data(), static_cast<int>(points.size()));
}

void RunPass() {
  ShowStatusText(1, kFirstPrompt);
  InputEvent event;
  event.Init(1, kMaxPoints);
  event.showMarkers = 0;
  event.finishOnSecondary = 1;
  event.callback = PointPolygonTrack;
  event.normal = gWorkPlane ? gWorkPlane->GetNormal() : Pt3D{0, 0, 1};
  // The event is local to this pass, so the shared pointer is cleared as soon as the input
  // returns.
  gPointPolygonInput = &event;
  polytools::gPreview = nullptr;
  event.GetPlanarInputEvent(kInputUntilFinish);
  // Keeps a finish requested by PointPolygonTrack from carrying over into the next pass.
  ClearInputFinish();
  gPointPolygonInput = nullptr;
  polytools::ReadOutputChoice(kOutputField);
  PolyClass* preview = polytools::gPreview;
  polytools::gPreview = nullptr;
  // Fewer than three points make no polygon; the preview then goes to FinishPreview with false.
  if (ToolChanged == 0 && event.count > 2) {
    std::vector<Pt3D> points = Placed(&event);
    // Clicks A, B, C become A, B, C, A, while A, B, C, A already ends on its start and gets no
    // second closing point.
    if (polytools::Differs(points.back(), points.front())) points.push_back(points.front());
    if (!preview) preview = polytools::NewPolygon(PolyClass::kSubtypePoints, false);
    if (preview) {
      if (preview->HasPoints()) preview->Draw(-2);
      if (globals) preview->SetColor(globals->GetPenColor());
      preview->AssignPoints(points.data(), static_cast<int>(points.size()));
      preview->Regenerate();
    }
    polytools::gPreview = preview;
    polytools::FinishPreview(true, true);
  } else {
    polytools::gPreview = preview;
    polytools::FinishPreview(false);
  }
  // A field change starts the next polygon; it does not end the tool.
  StatusLine::PollFieldChange();
  event.Destroy();
}

}  // namespace

void PointPolygonTool() {
  if (StatusLine* line = GetStatusLine()) {
    line->Init();
    polytools::ShowOutputChoice(kOutputField, polytools::kOutputTipPoints);
    line->ClearSelection();
    line->Draw();
  } else {
    polytools::ShowOutputChoice(kOutputField, polytools::kOutputTipPoints);
  }
  gPolygonLineList.clear();
  gCurrentPolygon = nullptr;
  // With no point clicked yet, null makes the fields show the work plane's origin.
  PointPolygonBarFields(nullptr);
  polytools::StartDrawingTool(PointPolygonBarHandler);
  while (ToolChanged == 0) RunPass();
  polytools::EndDrawingTool();
  if (StatusLine* line = GetStatusLine()) line->Clear();
  gCurrentPolygon = nullptr;
  gPointPolygonInput = nullptr;
}

void PointPolygonTrack(InputEvent* event, Pt3D point, short code) {
  if (!event) return;
  // A redraw request only draws the existing preview again and must not touch points or fields.
  if (code == kPreviewRedraw) {
    if (polytools::gPreview && polytools::gPreview->HasPoints()) polytools::gPreview->Draw(2);
    return;
  }
  if (code == kPreviewMovedHeld) {
    ShowStatusText(1, kNextPrompt);
    UnselectPolygonLines();
  }
  const int count = event->count;
  if (count == 0) return;
  // One point gives no edge to show, so only the coordinate fields are filled.
  if (count == 1) {
    const Pt3D first = event->GetPt(0);
    PointPolygonBarFields(&first);
    return;
  }
  if (!polytools::gPreview) {
    polytools::gPreview = polytools::NewPolygon(PolyClass::kSubtypePoints, false);
    if (!polytools::gPreview) return;
    event->toolObject = 1;
  }
  const Pt3D last = event->GetPt(count - 1);
  // A cursor still on the last point would add an edge of no length. The count limit matters
  // because the moving point goes into slot count: with 100 points placed, that would be index
  // 100, one past the last.
  if (polytools::Differs(point, last) && count < kMaxPoints) {
    event->SetPt(count, point);
    std::vector<Pt3D> points = Placed(event);
    points.push_back(point);
    polytools::ShowPreview(polytools::gPreview, points);
    // The fields show the last clicked point and not the cursor, since that is the point typed
    // values correct.
    PointPolygonBarFields(&last);
  }
  // More than two points are required, so clicking the first point twice in a row does not close
  // anything.
  if (code == kPreviewMovedHeld && count > 2 && !polytools::Differs(last, event->GetPt(0))) {
    // The first point clicked again closes the polygon.
    FinishInput();
    BeepTimes(1);
  }
  // Lets PointPolygonBarHandler recognise the preview as the polygon it may reshape.
  gCurrentPolygon = polytools::gPreview;
}

void PointPolygonBarFields(const Pt3D* point) {
  const std::string x = polytools::Text(polytools::kX), y = polytools::Text(polytools::kY), z = polytools::Text(polytools::kZ);
  const char* labels[3] = {x.c_str(), y.c_str(), z.c_str()};
  const Pt3D p = point ? *point : polytools::PlaneOrigin();
  const double values[3] = {p.x, p.y, p.z};
  const std::uint8_t kinds[3] = {DataEntryKind::kPointX, DataEntryKind::kPointY, DataEntryKind::kPointZ};
  DataEntryBar_SetFields(3, labels, values, kinds);
}

void PointPolygonBarHandler(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t,
                            std::int16_t pending) {
  if (pending) return;
  double v[3];
  // All three texts must read as numbers before anything changes; one bad field beeps and leaves
  // the point where it was.
  for (int i = 0; i < 3; ++i)
    if (!polytools::ReadNumber(texts[i], &v[i])) {
      BeepTimes(1);
      return;
    }
  const Pt3D p{v[0], v[1], v[2]};
  InputEvent* input = gPointPolygonInput;
  // Typed coordinates move the last clicked point; they never add one.
  if (input && input->count > 0) {
    input->SetPt(input->count - 1, p);
    ShowAssistantPoints(input);
    PolyClass* polygon = gCurrentPolygon;
    // gCurrentPolygon must be the preview of this input, otherwise the placed points would be
    // written into some other polygon.
    if (polygon && polygon == polytools::gPreview && polygon->NumDefPts > 1) {
      polygon->Draw(-2);
      // Holds the clicked points only, so the edge to the cursor is missing until the next move
      // brings it back.
      const std::vector<Pt3D> points = Placed(input);
      polygon->AssignPoints(points.data(), static_cast<int>(points.size()));
      polygon->Regenerate();
      polygon->Draw(-2);
    }
  }
  // Runs even when no point has been placed, so the fields then simply show the typed values
  // again.
  PointPolygonBarFields(&p);
}
