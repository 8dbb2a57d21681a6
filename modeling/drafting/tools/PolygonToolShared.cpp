/*
 * Carries a drawing input from its first point to a committed or discarded polygon. A tool calls
 * StartDrawingTool, repeats RunDrawingInput while ToolChanged is 0, and then calls EndDrawingTool.
 * Each pass resets gPreview, gVariant and gInputBegun, which the track callbacks use to build and
 * redraw the preview. FinishPreview then passes the preview to CommitPolygon or erases and deletes
 * it. The remaining functions read typed text, supply plane axes and find the polygon that typed
 * values apply to.
 */
#include "drafting/tools/PolygonToolShared.h"

#include <cmath>
#include <new>

#include "base/LanguageText.h"
#include "base/LastToolOptions.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SketchState.h"
#include "drafting/PolyClass.h"
#include "drafting/tools/PolygonTools.h"
#include "drafting/tools/TextTools.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ToolCursor.h"
#include "windows/system/ShellGlobals.h"
#include "windows/system/Window.h"

namespace polytools {

PolyClass* gPreview = nullptr;
short gVariant = 0;
bool gInputBegun = false;

std::string Text(std::uint32_t id) { return LanguageText(id); }

bool LinesOutput() { return gPolySmartType == 1; }

void ShowOutputChoice(std::uint8_t field, std::uint32_t tip) {
  if (SketchModeActive()) {
    gPolySmartType = 1;
    return;
  }
  StatusLine* line = GetStatusLine();
  if (!line) return;
  const std::string help = Text(tip);
  line->SetField(kStatusChoiceBox, field, 1, gPolySmartType, kOutputChoiceList, "", help.c_str());
}

void ReadOutputChoice(std::uint8_t field) {
  if (SketchModeActive()) return;
  StatusLine* line = GetStatusLine();
  if (!line) return;
  // Preset to 1, which means lines output, in case GetField leaves the value untouched.
  double value = 1.0;
  line->GetField(field, &value, nullptr);
  // The range is tested before the cast because converting a double that does not fit an int16 is
  // undefined. A field value of 40000, or one that is not finite, gives 1.
  gPolySmartType = std::isfinite(value) && std::fabs(value) < 32768 ? static_cast<std::int16_t>(value) : 1;
}

bool ReadNumber(const char* text, double* value) {
  double parsed = 0;
  // The caller's value is written on success alone, so a failed read leaves it as it was.
  if (!ParseFieldNumber(text, &parsed) || !std::isfinite(parsed)) return false;
  *value = parsed;
  return true;
}

bool ReadCount(const char* text, int* value) {
  double parsed = 0;
  // 6 passes, 6.5 and 32768 fail. The limit keeps the result within an int16. Negative counts
  // pass, so a caller that needs a positive one must test for it.
  if (!ReadNumber(text, &parsed) || parsed != std::trunc(parsed) || std::fabs(parsed) > 32767) return false;
  *value = static_cast<int>(parsed);
  return true;
}

bool Differs(const Pt3D& a, const Pt3D& b) {
  // Compares axis by axis, not by distance: points 0.9e-6 apart on all three axes still count as
  // the same.
  return std::fabs(a.x - b.x) >= kSame || std::fabs(a.y - b.y) >= kSame || std::fabs(a.z - b.z) >= kSame;
}

Pt3D PlaneOrigin() { return gWorkPlane ? gWorkPlane->GetOrigin() : Pt3D{0, 0, 0}; }
Pt3D PlaneXAxis() { return gWorkPlane ? gWorkPlane->GetXAxis() : Pt3D{1, 0, 0}; }
Pt3D PlaneYAxis() { return gWorkPlane ? gWorkPlane->GetYAxis() : Pt3D{0, 1, 0}; }

Pt3D ScaledTo(const Pt3D& v, double length) {
  const double l = v.Length();
  if (l <= 0.0) return Pt3D{0, 0, 0};
  // A negative length turns the vector round: (0, 2, 0) at length -3 gives (0, -3, 0).
  return (length / l) * v;
}

PolyClass* NewPolygon(std::uint8_t subtype, bool clearFill) {
  auto* polygon = new (std::nothrow) PolyClass;
  if (!polygon) return nullptr;
  polygon->SetColor(0, 0, 0);
  polygon->Header.SubType = subtype;
  Pt3D frame[3];
  if (gSCData && gSCData->GetSnapFrame(frame)) {
    polygon->SetAxes(&frame[0], &frame[1]);
  } else {
    const Pt3D x = PlaneXAxis(), y = PlaneYAxis();
    polygon->SetAxes(&x, &y);
  }
  if (clearFill && !LinesOutput()) polygon->SetFillPattern(0);
  return polygon;
}

void ShowPreview(PolyClass* polygon, const std::vector<Pt3D>& points) {
  if (!polygon) return;
  // The old image must go while the polygon still has its old points, because drawing it again
  // inverted is what removes it. A polygon without points has no image yet.
  if (polygon->HasPoints()) polygon->Draw(-2);
  polygon->AssignPoints(points.data(), static_cast<int>(points.size()));
  polygon->Regenerate();
  polygon->Draw(2);
}

void FinishPreview(bool commit, bool erased) {
  PolyClass* preview = gPreview;
  // The global is cleared before the polygon is handed on or deleted, so it is not left pointing
  // at a deleted one.
  gPreview = nullptr;
  // The point tool's current polygon is its preview until the commit.
  if (gCurrentPolygon == preview && !commit) gCurrentPolygon = nullptr;
  if (!commit) {
    if (preview) {
      if (globals && globals->CurDrawWindow >= 0) Window::SetDrawPort(globals->CurDrawWindow, 0);
      // The band is an inverted picture: drawn inverting again it goes,
      // where an erase would paint the background's colour over a shaded
      // background.
      if (preview->HasPoints()) preview->Draw(-2);
      delete preview;
    }
    return;
  }
  if (preview) {
    if (preview->HasPoints() && !erased) preview->Draw(-2);
    if (globals) preview->SetColor(globals->GetPenColor());
  }
  // A null preview also fails here and leads to the message box; deleting null does nothing. After
  // success the entity list holds the polygon.
  if (!CommitPolygon(preview)) {
    if (gCurrentPolygon == preview) gCurrentPolygon = nullptr;
    delete preview;
    const std::string text = Text(kCommitFailed), title = Text(kCommitFailedTitle);
    ShowMessageBox(kMessageBoxInformation, text.c_str(), title.c_str());
  }
}

void RunDrawingInput(short points, void (*track)(InputEvent*, Pt3D, short), short variant, short cursor,
                     std::uint32_t prompt) {
  SetCursorIndex(cursor);
  ShowStatusText(1, static_cast<int>(prompt));
  InputEvent event;
  event.Init(points, points);
  event.callback = track;
  event.callbackData = variant;
  event.normal = gWorkPlane ? gWorkPlane->GetNormal() : Pt3D{0, 0, 1};
  gVariant = variant;
  gPreview = nullptr;
  gInputBegun = false;
  event.GetPlanarInputEvent(kInputUntilMinimum);
  // Commits when the input ended by itself with enough points. A two-point input stopped after one
  // point, or any pass ended by a tool change, discards its preview.
  FinishPreview(ToolChanged == 0 && event.count >= points);
  event.Destroy();
  gInputBegun = false;
  // Reset after FinishPreview, which needed the non-zero value to drop the preview. With 0
  // restored the tool's loop starts another pass instead of ending.
  if (ToolChanged == kTypedValuesInterrupt) ToolChanged = 0;
}

void EndBegunInputForTypedValues() {
  if (gInputBegun) ToolChanged = kTypedValuesInterrupt;
}

void StartDrawingTool(DataEntryBarHandler handler) {
  DataEntryBar_SetHandler(handler, 1);
  if (globals) globals->SetControlKeyHook(PolygonCtrlKeyHook);
}

void EndDrawingTool() {
  // Takes the hook off only if it is still this one, so a hook set by someone else stays.
  if (globals && globals->GetControlKeyHook() == PolygonCtrlKeyHook) globals->SetControlKeyHook(nullptr);
  DataEntryBar_SetHandler(nullptr, 1);
}

bool Listed(const PolyClass* polygon) { return polygon && gEntList && gEntList->Find(polygon); }

PolyClass* EditedPolygon(std::uint8_t first, std::uint8_t last) {
  auto fits = [&](PolyClass* p) {
    return p && p->Header.Kind == EntKind::kPolygon && p->Header.SubType >= first && p->Header.SubType <= last;
  };
  EntData* bound = DataEntryBar_GetEntity(0);
  // A polygon bound to the bar but of another subtype gives null; gCurrentPolygon is not tried in
  // its place. The fallback is for a bar bound to no polygon.
  if (auto* polygon = dynamic_cast<PolyClass*>(bound)) return fits(polygon) ? polygon : nullptr;
  // Listed must come first, because fits reads the polygon's header.
  return Listed(gCurrentPolygon) && fits(gCurrentPolygon) ? gCurrentPolygon : nullptr;
}

}  // namespace polytools
