// Rotate: turns the selection, or copies of it, about an axis through a
// picked centre by the angle in the bar, or by the turn that three picked
// points describe; a value typed afterwards replaces the last rotation.
#include <array>

#include "base/LastToolOptions.h"
#include "cad_entities/core/XformState.h"
#include "cad_entities/core/commands/XformPalette.h"
#include "math/XformBuilders.h"
#include "misc/transform/XformEntities.h"
#include "misc/xform_tools/XformStep.h"
#include "misc/xform_tools/XformToolGeometry.h"
#include "misc/xform_tools/XformToolShared.h"
#include "misc/xform_tools/XformToolTexts.h"
#include "misc/xform_tools/XformTools.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ToolCursor.h"

using namespace xformtools;

double gRotateAngle = 45.0;
// Shared with the scale and path copy tools: each stores the base of its step here, and the bar
// handlers read it when they replace that step.
Pt3D gXformRefPoint{0, 0, 0};
// The axis of the last rotation that succeeded; the bars do not show it, so ReplaceRotation takes
// it from here.
Pt3D gRotateLastAxis{0, 0, 1};

namespace {

constexpr std::uint8_t kRotateModeList = 67;
constexpr std::uint8_t kRotateAxisList = 17;
constexpr int kTwoPointAxis = 5;

Xform3D Rotation(const Pt3D& centre, const Pt3D& axis, double degrees) {
  Xform3D t;
  Xform3DRotation(centre, axis, degrees, &t);
  return t;
}

// The field order, three coordinates and then the angle, is the order in which
// RotateAxisBarHandler reads the texts; change both together.
void ShowAxisBar(const Pt3D& centre) {
  DataEntryBar_SetMode(3);
  const std::string x = Text(text::kPointX), y = Text(text::kPointY), z = Text(text::kPointZ),
                    a = Text(text::kAngle);
  const char* labels[4] = {x.c_str(), y.c_str(), z.c_str(), a.c_str()};
  const double values[4] = {centre.x, centre.y, centre.z, gRotateAngle};
  const std::uint8_t kinds[4] = {DataEntryKind::kPointX, DataEntryKind::kPointY, DataEntryKind::kPointZ,
                                 DataEntryKind::kAngle};
  DataEntryBar_SetFields(4, labels, values, kinds);
}

// Besides showing the angle this stores it in gRotateAngle, so a turn found from three points
// becomes the current angle for both rotation modes.
void ShowAngleBar(double angle) {
  gRotateAngle = angle;
  const std::string a = Text(text::kAngle);
  const char* labels[1] = {a.c_str()};
  const double values[1] = {angle};
  DataEntryBar_SetFields(1, labels, values, nullptr);
  DataEntryBar_SetFieldType(0, DataEntryKind::kAngle);
}

void ShowStatusFields() {
  CopyFlag = 0;
  StatusLine* line = GetStatusLine();
  if (!line) return;
  line->Init();
  line->PressedField = static_cast<std::uint8_t>(gCopyType == 1 ? 1 : 0);
  const std::string entities = Text(4069), features = Text(5539), mode = Text(text::kRotateModeHelp),
                    axis = Text(text::kRotateAxisHelp);
  line->SetField(kStatusIconButton, 0, 1, kEntitiesPicture, 0, "", entities.c_str());
  line->SetField(kStatusIconButton, 1, 1, kFeaturesPicture, 0, "", features.c_str());
  // The list counts from 1 and LastRotateOption from 0, so option 0 is shown as 1;
  // ReadStatusOptions subtracts the 1 again. The axis list appears for option 0 alone, because
  // three picked points determine their own axis.
  line->SetField(kStatusChoiceBox, 2, 1, LastRotateOption + 1.0, kRotateModeList, "", mode.c_str());
  if (LastRotateOption == 0) line->SetField(kStatusChoiceBox, 3, 1, gRotateAxis, kRotateAxisList, "", axis.c_str());
  line->ClearSelection();
  line->Draw();
}

// The options the user chose in the status line.
void ReadStatusOptions() {
  // Only the field that was pressed is read. Values outside 1 to 2 for the mode or 1 to 5 for the
  // axis are dropped, and the previous choice stays.
  StatusLine* line = GetStatusLine();
  if (!line) return;
  double value = 0;
  switch (line->PressedField) {
    case 0:
    case 1: gCopyType = line->PressedField; break;
    case 2:
      line->GetField(2, &value, nullptr);
      if (value >= 1 && value <= 2) LastRotateOption = static_cast<std::uint8_t>(value - 1);
      break;
    case 3:
      line->GetField(3, &value, nullptr);
      if (value >= 1 && value <= kTwoPointAxis) gRotateAxis = static_cast<std::int16_t>(value);
      break;
    default: break;
  }
}

// A fixed axis needs no input; choice 5 takes the direction from the first to the second picked
// point, and any other value fails. On failure the caller's axis is left untouched.
bool GetAxis(Pt3D* axis) {
  if (const std::optional<Pt3D> fixed = FixedRotateAxis(gRotateAxis, WorkNormal())) {
    *axis = *fixed;
    return true;
  }
  if (gRotateAxis != kTwoPointAxis) return false;
  Prompt(text::kRotateAxisPoints);
  InputEvent event;
  event.Init(2, 2);
  event.GetInputEvent(kInputUntilMinimum);
  const bool got = !Interrupted() && event.count >= 2;
  Pt3D d = got ? event.GetPt(1) - event.GetPt(0) : Pt3D{};
  event.Destroy();
  // Two equal points give no direction. The false returned here ends the loop in RotateAboutAxis,
  // just as an interrupted input does.
  if (!got || d.Normalize() == 0 || d.Length() == 0) return false;
  *axis = d;
  return true;
}

// The count of points already down selects the prompt and cursor for the next one; calls for
// reasons other than a preview move are ignored.
void ThreePointHook(InputEvent* event, Pt3D, short reason) {
  if (!event || (reason != kPreviewMoved && reason != kPreviewMovedHeld)) return;
  if (event->count == 1) {
    Prompt(text::kRotateStart);
    SetCursorIndex(cursor::kRotateSecond);
  } else if (event->count == 2) {
    Prompt(text::kRotateEnd);
    SetCursorIndex(cursor::kRotateThird);
  }
}

void RotateAboutAxis() {
  InstallStepHooks();
  ShowAxisBar(gXformRefPoint);
  DataEntryBar_SetHandler(RotateAxisBarHandler, 1);
  SetCursorIndex(cursor::kRotate);
  // Drops any step left by an earlier tool, so an angle typed before the first rotation here does
  // not replace it.
  ForgetXformStep();
  while (!Interrupted()) {
    Prompt(text::kRotateCentre);
    InputEvent event;
    event.Init(1, 1);
    event.GetInputEvent(kInputUntilMinimum);
    const bool got = !Interrupted() && event.count >= 1;
    const Pt3D centre = got ? event.GetPt(0) : Pt3D{};
    event.Destroy();
    Pt3D axis;
    if (!got || !GetAxis(&axis)) break;
    RotateAxisStep(centre, axis);
  }
  EndXformTool();
}

// An interrupted input ends the loop, but points that describe no turn do not:
// RotateThreePointStep reports them, and the next round asks for all three again.
void RotateThreePoints() {
  InstallStepHooks();
  SetCursorIndex(cursor::kRotate);
  ShowAngleBar(gRotateAngle);
  DataEntryBar_SetHandler(RotateAngleBarHandler, 1);
  ForgetXformStep();
  while (!Interrupted()) {
    InputEvent event;
    event.Init(3, 3);
    event.callback = ThreePointHook;
    Prompt(text::kRotatePivot);
    event.GetInputEvent(kInputUntilMinimum);
    const bool got = !Interrupted() && event.count >= 3;
    const Pt3D p0 = got ? event.GetPt(0) : Pt3D{}, p1 = got ? event.GetPt(1) : Pt3D{},
               p2 = got ? event.GetPt(2) : Pt3D{};
    event.Destroy();
    if (!got) break;
    RotateThreePointStep(p0, p1, p2);
  }
  EndXformTool();
}

// Serves both bars. It combines the stored centre and axis with the current angle, so typing 30
// after a turn of 45 leaves the entities turned by 30, not 75.
void ReplaceRotation() {
  if (LastStep != kLastStepReplaceable) return;
  ReplaceLastXformStep(Rotation(gXformRefPoint, gRotateLastAxis, gRotateAngle), 0, text::kRotateAxisGroup);
}

}  // namespace

std::int16_t RotateAxisStep(const Pt3D& centre, const Pt3D& axis) {
  CollectXformList();
  const std::int16_t ok = RunXformStep(StepSources(), Rotation(centre, axis, gRotateAngle), CopyFlag, text::kRotateAxisGroup);
  // The centre and axis are stored only after success, so a failed step does not change what a
  // typed angle would act about.
  if (ok) {
    gXformRefPoint = centre;
    gRotateLastAxis = axis;
    ShowAxisBar(gXformRefPoint);
  }
  return ok;
}

// The first point is the centre, and the work plane's normal is passed along for finding the axis.
// Points without a turn are reported before anything is collected or changed.
std::int16_t RotateThreePointStep(const Pt3D& p0, const Pt3D& p1, const Pt3D& p2) {
  const std::optional<ThreePointTurn> turn = TurnFromThreePoints(p0, p1, p2, WorkNormal());
  if (!turn) {
    Tell(text::kRotateSamePoints, text::kRotateSamePointsTitle);
    return 0;
  }
  CollectXformList();
  const std::int16_t ok =
      RunXformStep(StepSources(), Rotation(p0, turn->axis, turn->degrees), CopyFlag, text::kRotateThreePointGroup);
  if (ok) {
    ShowAngleBar(turn->degrees);
    gRotateLastAxis = turn->axis;
    gXformRefPoint = p0;
  }
  return ok;
}

void RotateAxisBarHandler(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  // The typed centre and angle are stored for every flag, but the last rotation is made again only
  // for flag 0. The stored centre also fills the bar the next time the axis mode starts.
  gXformRefPoint = {BarNumber(texts[0]), BarNumber(texts[1]), BarNumber(texts[2])};
  gRotateAngle = BarNumber(texts[3]);
  if (flag == 0) ReplaceRotation();
}

void RotateAngleBarHandler(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  gRotateAngle = BarNumber(texts[0]);
  if (flag == 0) ReplaceRotation();
}

void RotateTool() {
  // Values an edited options file may hold fall back to the defaults.
  if (LastRotateOption > 1) LastRotateOption = 1;
  // Must come before ShowStatusFields, which passes both values straight to the status line.
  if (gRotateAxis < 0 || gRotateAxis > kTwoPointAxis) gRotateAxis = 1;
  while (!Interrupted()) {
    ShowStatusFields();
    if (!StartXformTool(text::kRotateSelect)) {
      ReadStatusOptions();
      EndXformTool();
      if (StatusLine* line = GetStatusLine()) line->Clear();
      return;
    }
    if (LastRotateOption == 0)
      RotateAboutAxis();
    else
      RotateThreePoints();
    // Choices made in the status line can be what interrupted the input, so they are read and the
    // fields redrawn to match, including whether the axis list is present.
    if (Interrupted()) {
      ReadStatusOptions();
      ShowStatusFields();
    }
  }
  EndXformTool();
}
