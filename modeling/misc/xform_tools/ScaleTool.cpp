// Scale: scales the selection, or copies of it, about a base point, by the
// ratio of two picked distances or by three typed factors; factors typed
// afterwards replace the last scale.
#include <cmath>

#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/XformState.h"
#include "misc/transform/XformEntities.h"
#include "misc/xform_tools/XformStep.h"
#include "misc/xform_tools/XformToolGeometry.h"
#include "misc/xform_tools/XformToolShared.h"
#include "misc/xform_tools/XformToolTexts.h"
#include "misc/xform_tools/XformTools.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ToolCursor.h"
#include "windows/system/ShellGlobals.h"

using namespace xformtools;

double gScaleMode = 1.0;
double gScaleFactor = 1.0;
// Three-point mode keeps all three equal to gScaleFactor; factor mode lets them differ.
double gScaleX = 1.0, gScaleY = 1.0, gScaleZ = 1.0;
// Becomes 1 when the first point of a three-point scale is down and is cleared when the next such
// input starts. ScaleBarHandler uses it to tell whether gXformRefPoint holds a base for a factor
// typed before the other two points.
std::int16_t ScaleBasePointSet = 0;

namespace {

constexpr std::uint8_t kScaleModeList = 18;
constexpr int kScaleThreePointMode = 1;
constexpr int kFactorMode = 2;

// Converting NaN or an infinity to int is undefined, so those give 0, which matches neither mode.
// Fractions are cut off: 1.9 counts as mode 1.
int Mode() { return std::isfinite(gScaleMode) ? static_cast<int>(gScaleMode) : 0; }

// The number of fields depends on the mode, and ScaleBarHandler reads one or three texts by the
// same test, so the bar has to be shown again after a mode change.
void ShowScaleBar() {
  if (Mode() == kScaleThreePointMode) {
    const std::string f = Text(text::kScaleFactor);
    const char* labels[1] = {f.c_str()};
    DataEntryBar_SetFields(1, labels, &gScaleFactor, nullptr);
  } else if (Mode() == kFactorMode) {
    const std::string x = Text(text::kPointX), y = Text(text::kPointY), z = Text(text::kPointZ);
    const char* labels[3] = {x.c_str(), y.c_str(), z.c_str()};
    const double values[3] = {gScaleX, gScaleY, gScaleZ};
    DataEntryBar_SetFields(3, labels, values, nullptr);
  }
}

void ShowScaleStatusField() {
  StatusLine* line = GetStatusLine();
  if (!line) return;
  line->Init();
  const std::string help = Text(text::kScaleModeHelp);
  line->SetField(kStatusChoiceBox, 0, 1, std::trunc(gScaleMode), kScaleModeList, "", help.c_str());
  line->ClearSelection();
  line->Draw();
}

// Accepts exactly 1 or 2 and otherwise keeps the mode. The scale functions call it again after
// their input, because the user may have changed the mode meanwhile.
void ReadScaleMode() {
  const StatusLine* line = GetStatusLine();
  if (!line) return;
  double value = gScaleMode;
  line->GetField(0, &value, nullptr);
  if (value == kScaleThreePointMode || value == kFactorMode) gScaleMode = value;
}

std::int16_t RunScale(const Pt3D& base, double sx, double sy, double sz) {
  CollectXformList();
  return RunXformStep(StepSources(), ScaleXformAbout(base, sx, sy, sz), CopyFlag, text::kScaleGroup);
}

void ScalePointHook(InputEvent* event, Pt3D, short reason) {
  if (!event || (reason != kPreviewMoved && reason != kPreviewMovedHeld)) return;
  if (event->count == 1) {
    if (globals) globals->SetShiftKeyHook(nullptr);
    ScaleBasePointSet = 1;
    // The base is stored while the input is still running, so that a factor typed now can scale
    // about it without waiting for the reference and target points.
    gXformRefPoint = event->GetPt(0);
    Prompt(CopyFlag ? text::kCopyScaleReference : text::kScaleReference);
    SetCursorIndex(cursor::kScaleReference);
  } else if (event->count == 2) {
    Prompt(CopyFlag ? text::kCopyScaleTarget : text::kScaleTarget);
    SetCursorIndex(cursor::kScaleTarget);
  }
}

void ScaleByThreePoints() {
  ScaleBasePointSet = 0;
  InputEvent event;
  event.Init(3, 3);
  event.callback = ScalePointHook;
  Prompt(text::kScaleBase);
  SetCursorIndex(cursor::kScaleBase);
  event.GetInputEvent(kInputUntilMinimum);
  ReadScaleMode();
  // Points count only if the mode is still the one they were asked for; after a switch to typed
  // factors they are dropped, and the loop in ScaleTool starts the other input.
  const bool got = !Interrupted() && event.count >= 3 && gScaleMode == kScaleThreePointMode;
  const Pt3D b = got ? event.GetPt(0) : Pt3D{}, r = got ? event.GetPt(1) : Pt3D{}, t = got ? event.GetPt(2) : Pt3D{};
  event.Destroy();
  if (got) ScaleThreePointStep(b, r, t);
}

void ScaleAboutPoint() {
  InputEvent event;
  event.Init(1, 1);
  Prompt(text::kScaleAbout);
  SetCursorIndex(cursor::kScaleAbout);
  event.GetInputEvent(kInputUntilMinimum);
  ReadScaleMode();
  const bool got = !Interrupted() && event.count >= 1 && gScaleMode == kFactorMode;
  const Pt3D p = got ? event.GetPt(0) : Pt3D{};
  event.Destroy();
  if (got) ScaleAboutPointStep(p);
}

}  // namespace

// The base is stored even if the points give no factor, in which case nothing is scaled and the
// factors keep their values. A factor that is found goes into all four variables, so the bar and a
// later typed value start from it.
std::int16_t ScaleThreePointStep(const Pt3D& base, const Pt3D& reference, const Pt3D& target) {
  gXformRefPoint = base;
  const std::optional<double> factor = ScaleFactorFromPoints(base, reference, target);
  if (!factor) return 0;
  gScaleFactor = gScaleX = gScaleY = gScaleZ = *factor;
  const std::int16_t ok = RunScale(base, *factor, *factor, *factor);
  ShowScaleBar();
  return ok;
}

std::int16_t ScaleAboutPointStep(const Pt3D& point) {
  // Zero, negative and NaN factors all fail these tests, and the step returns 0 without a message.
  if (!(gScaleX > 0) || !(gScaleY > 0) || !(gScaleZ > 0)) return 0;
  if (gScaleX == gScaleY && gScaleY == gScaleZ) {
    const std::string question = Text(text::kScaleUniform) + "\n" + Text(text::kScaleUniformAsk);
    // A notice: the scale goes on whatever the answer.
    ShowMessageBox(kMessageBoxOkCancel, question.c_str(), Text(text::kScaleUniformTitle).c_str());
  }
  gXformRefPoint = point;
  return RunScale(point, gScaleX, gScaleY, gScaleZ);
}

// All values are checked before any is stored, so one bad factor leaves the whole set as it was.
// In factor mode gScaleFactor follows X: typing 2, 3 and 4 sets it to 2.
void ScaleBarHandler(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  if (Mode() == kScaleThreePointMode) {
    const double f = BarNumber(texts[0]);
    if (!(f > 0)) return;
    gScaleFactor = gScaleX = gScaleY = gScaleZ = f;
  } else if (Mode() == kFactorMode) {
    const double x = BarNumber(texts[0]), y = BarNumber(texts[1]), z = BarNumber(texts[2]);
    if (!(x > 0) || !(y > 0) || !(z > 0)) return;
    gScaleX = x;
    gScaleY = y;
    gScaleZ = z;
    gScaleFactor = x;
  } else {
    return;
  }
  if (flag != 0) return;
  // Replacing comes first: typing 2 after a scale by 3 leaves a scale by 2, not 6. Only when there
  // was no step to replace does the base point case below run, which keeps one typed factor from
  // scaling twice.
  if (ReplaceLastXformStep(ScaleXformAbout(gXformRefPoint, gScaleX, gScaleY, gScaleZ), 0, text::kScaleGroup)) return;
  // A factor typed once the base point is down scales about it at once.
  if (ScaleBasePointSet == 1 && Mode() == kScaleThreePointMode) RunScale(gXformRefPoint, gScaleFactor, gScaleFactor, gScaleFactor);
}

void ScaleTool() {
  if (!StartXformTool(text::kScaleSelect)) {
    EndXformTool();
    return;
  }
  // Has to precede ShowScaleBar, which shows no fields for an unknown mode.
  if (Mode() != kScaleThreePointMode && Mode() != kFactorMode) gScaleMode = kScaleThreePointMode;
  ShowScaleBar();
  DataEntryBar_SetHandler(ScaleBarHandler, 1);
  CopyFlag = 0;
  ForgetXformStep();
  while (!Interrupted()) {
    InstallStepHooks();
    ShowScaleStatusField();
    ReadScaleMode();
    if (Mode() == kScaleThreePointMode)
      ScaleByThreePoints();
    else
      ScaleAboutPoint();
    if (StatusLine* line = GetStatusLine()) line->PressedField = static_cast<std::uint8_t>(gCopyType == 1 ? 1 : 0);
    if (Interrupted()) {
      // The handler is detached while the fields are refilled for the current mode, so the refill
      // cannot reach ScaleBarHandler and be taken for typed factors.
      DataEntryBar_SetHandler(nullptr, 1);
      ShowScaleBar();
      DataEntryBar_SetHandler(ScaleBarHandler, 1);
    }
  }
  if (StatusLine* line = GetStatusLine()) line->Clear();
  EndXformTool();
}
