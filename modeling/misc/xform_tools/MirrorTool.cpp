// Mirror: reflects the selection, or reflected copies of it, in a plane
// given by one of five input modes chosen in the status line.
#include <array>
#include <optional>

#include "base/LastToolOptions.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/XformState.h"
#include "cad_entities/core/commands/XformPalette.h"
#include "misc/transform/XformEntities.h"
#include "misc/xform_tools/XformStep.h"
#include "misc/xform_tools/XformToolGeometry.h"
#include "misc/xform_tools/XformToolShared.h"
#include "misc/xform_tools/XformToolTexts.h"
#include "misc/xform_tools/XformTools.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ToolCursor.h"
#include "ui/commands/ToolInput.h"
#include "windows/system/ShellGlobals.h"

using namespace xformtools;

namespace {

constexpr std::uint8_t kMirrorModeList = 12;
constexpr int kLineMode = 1;
constexpr int kThreePointMode = 5;

// Both fields are filled from the same input: the normal comes from the mode or the picked points,
// and the point is the first one picked, so the plane passes through it.
struct Plane {
  Pt3D normal, point;
};

// The numbers given to SetField are the ones ReadMirrorOptions later compares with PressedField: 0
// and 1 for the copy type, 2 for the mode list. The texts are kept in named strings so that their
// c_str pointers stay valid until the line is drawn.
void ShowMirrorOptions() {
  StatusLine* line = GetStatusLine();
  if (!line) return;
  line->Init();
  line->PressedField = static_cast<std::uint8_t>(gCopyType == 1 ? 1 : 0);
  const std::string entities = Text(4069), features = Text(5539), help = Text(text::kMirrorPlaneHelp);
  line->SetField(kStatusIconButton, 0, 1, kEntitiesPicture, 0, "", entities.c_str());
  line->SetField(kStatusIconButton, 1, 1, kFeaturesPicture, 0, "", features.c_str());
  line->SetField(kStatusChoiceBox, 2, 1, gMirrorMode, kMirrorModeList, "", help.c_str());
  line->ClearSelection();
  line->Draw();
}

// Fields 0 and 1 are stored directly as the copy type. A mode from field 2 is kept only if
// MirrorModeOf accepts it, so a bad entry leaves gMirrorMode as it was. The selection is dropped
// whichever field was pressed.
void ReadMirrorOptions() {
  StatusLine* line = GetStatusLine();
  if (!line) return;
  if (line->PressedField <= 1) {
    gCopyType = line->PressedField;
  } else if (line->PressedField == 2) {
    double value = gMirrorMode;
    line->GetField(2, &value, nullptr);
    if (MirrorModeOf(value)) gMirrorMode = static_cast<int>(value);
  }
  if (gSelect) gSelect->DeselectAll(1);
}

void LinePointHook(InputEvent* event, Pt3D, short reason) {
  if (!event || event->count < 1 || (reason != kPreviewMoved && reason != kPreviewMovedHeld)) return;
  Prompt(text::kMirrorLineSecond);
  SetCursorIndex(cursor::kMirrorLine);
}

// The points of one input; none when it was interrupted.
std::optional<std::array<Pt3D, 3>> InputPoints(short count, std::uint32_t prompt, InputEvent::Callback hook) {
  // The points are copied out before Destroy, which runs whether or not the input succeeded; an
  // early return added between Init and Destroy would skip it.
  Prompt(prompt);
  InputEvent event;
  event.Init(count, count);
  event.callback = hook;
  event.GetInputEvent(kInputUntilMinimum);
  std::optional<std::array<Pt3D, 3>> points;
  if (!Interrupted() && event.count >= count) {
    points.emplace();
    for (short i = 0; i < count; ++i) (*points)[static_cast<std::size_t>(i)] = event.GetPt(i);
  }
  event.Destroy();
  return points;
}

// Line mode asks again here until the two points give a plane. Three-point mode reports the
// failure once and returns nothing, and the loop in MirrorTool then starts a new input.
std::optional<Plane> InputMirrorPlane() {
  SetCursorIndex(cursor::kMirrorPlane);
  const std::optional<int> mode = MirrorModeOf(gMirrorMode);
  if (!mode) return std::nullopt;
  if (*mode == kLineMode) {
    while (!Interrupted()) {
      const auto points = InputPoints(2, text::kMirrorLineFirst, LinePointHook);
      if (!points) return std::nullopt;
      // Two points fix only a line, so the work plane's normal is passed in to settle which plane
      // through it is meant.
      if (const auto normal = MirrorNormalFromLine((*points)[0], (*points)[1], WorkNormal()))
        return Plane{*normal, (*points)[0]};
      Tell(text::kMirrorNoLinePlane, text::kMirrorBoxTitle);
    }
    return std::nullopt;
  }
  if (*mode == kThreePointMode) {
    const auto points = InputPoints(3, text::kMirrorThreePoints, nullptr);
    if (!points) return std::nullopt;
    if (const auto normal = MirrorNormalFromPoints((*points)[0], (*points)[1], (*points)[2]))
      return Plane{*normal, (*points)[0]};
    Tell(text::kMirrorNoPointsPlane, text::kMirrorBoxTitle);
    return std::nullopt;
  }
  const auto points = InputPoints(1, text::kMirrorPoint, nullptr);
  if (!points) return std::nullopt;
  // The result is dereferenced without a test: MirrorNormalOfMode must have a normal for every
  // mode that MirrorModeOf accepts, apart from 1 and 5, which returned above. A new mode needs one
  // too, or its own branch.
  return Plane{*MirrorNormalOfMode(*mode), (*points)[0]};
}

// A stored mode out of range asks for a choice in the status line instead
// of an input.
void WaitForModeChoice() {
  // With a bad mode InputMirrorPlane returns at once without waiting for an event, so the loop in
  // MirrorTool would spin; waiting here until the interruption prevents that.
  Prompt(text::kBadMode);
  while (!Interrupted()) GetToolEvent(nullptr, nullptr, nullptr, nullptr, kToolEventOne, nullptr);
}

}  // namespace

std::int16_t MirrorStep(const Pt3D& normal, const Pt3D& point) {
  CollectXformList();
  return RunXformStep(StepSources(), MirrorXformAbout(normal, point), CopyFlag, text::kMirrorGroup);
}

void MirrorTool() {
  ShowMirrorOptions();
  if (!StartXformTool(text::kMirrorSelect)) {
    // The options are read while the line still holds its fields, before Clear; the exit at the
    // end of the tool keeps the same order.
    if (ToolChanged == kStatusFieldChanged) ReadMirrorOptions();
    if (StatusLine* line = GetStatusLine()) line->Clear();
    EndXformTool();
    return;
  }
  InstallStepHooks();
  ForgetXformStep();
  if (!MirrorModeOf(gMirrorMode)) WaitForModeChoice();
  while (!Interrupted()) {
    if (const std::optional<Plane> plane = InputMirrorPlane()) MirrorStep(plane->normal, plane->point);
  }
  if (ToolChanged == kStatusFieldChanged) ReadMirrorOptions();
  if (StatusLine* line = GetStatusLine()) line->Clear();
  EndXformTool();
}
