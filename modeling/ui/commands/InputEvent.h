#pragma once
// The record through which a drawing tool collects its points: the tool sets
// the minimum and maximum number of points, may install a preview callback,
// and calls GetInputEvent, which runs its own loop over GetToolEvent, snaps
// each cursor position through the drafting assistant, marks accepted
// points, takes press-drag-release as two points and returns when the count,
// a finish request or ToolChanged says so. Destroy frees the points.
#include <cstdint>
#include <vector>

#include "math/pt3d.h"

class EntData;
struct InputEvent;

// Reasons of the preview callback.
constexpr short kPreviewMoved = 0;        // tracked position on another pixel, no button
constexpr short kPreviewMovedHeld = 1;    // the same with a button held; once after each accepted point
constexpr short kPreviewDragged = 2;      // dragged position on another pixel
constexpr short kPreviewDragEnded = 3;    // end of a step that was a drag
constexpr short kPreviewClickEnded = 4;   // end of a step that was a click
constexpr short kPreviewRedraw = 20;      // full redraw or finish, with a tool object

// Modes of GetInputEvent.
constexpr short kInputUntilMinimum = 1;
constexpr short kInputUntilFinish = 2;
constexpr short kInputOnePoint = 3;

// Index of AccessPt that names the whole array.
constexpr int kWholePointArray = -99;

// Drag thresholds: held more than 15 ticks (sixtieths of a second) and moved
// by 7 pixels or more horizontally or vertically.
constexpr int kDragTicks = 15;
constexpr int kDragPixels = 6;

struct InputEvent {
  using Callback = void (*)(InputEvent* event, Pt3D point, short reason);

  InputEvent() { Init(1, 1); }
  ~InputEvent() = default;
  InputEvent(const InputEvent&) = delete;
  InputEvent& operator=(const InputEvent&) = delete;

  // 0 free points; -1 take the plane at the first press (then 1); other
  // values project every tracked position onto the plane through point 0
  // whose normal is the work plane's.
  short planeMode = 0;
  Pt3D normal{0, 0, 1};
  std::int32_t count = 0;
  short minPoints = 1;
  short maxPoints = 1;
  // Allocated point slots, not counting the 3 spare ones.
  short capacity = 20;
  std::vector<Pt3D> points;
  Pt3D current;
  short currentX = -1, currentY = -1;
  short currentSnapKind = -1;
  std::int32_t currentToolEntity = 0;
  // The tool's own object (its preview entity); only tested for non-zero.
  std::int32_t toolObject = 0;
  short dragMovesLast = 0;
  // A drag moves the pressed point from the first point on (else only once
  // the record held points when the input began).
  std::uint8_t dragMovesPressed = 0;
  std::uint8_t showMarkers = 1;
  std::uint8_t finishOnSecondary = 0;
  Callback callback = nullptr;
  std::int32_t callbackData = 0;
  std::int32_t highlightFaceId = -1;
  EntData* highlightEntity = nullptr;
  std::uint8_t clearAssistantFilter = 1;

  void Init(short minimum, short maximum);
  void Destroy();

  // Element access: an index below 0 or at or above maxPoints is reported
  // to the log and answered with a zero point, a shared zero point, null or
  // nothing; an index beyond capacity grows the array.
  Pt3D GetPt(int index);
  Pt3D& RefPt(int index);
  Pt3D* AccessPt(int index);
  void SetPt(int index, const Pt3D& value);

  // Runs the input; 1 when it ended by a finish request.
  short GetInputEvent(short mode);
  // GetInputEvent, then every point from index 3 on is flattened onto the
  // plane of the first three.
  short GetPlanarInputEvent(short mode);

  bool EnsureIndex(int index);
  // Accepts the tracked slot; whether a point was added.
  bool AppendSlot();

 private:
  short Step(short* dragged);
  bool TrackMotion();
  short TrackDrag();
  short NextEvent(Pt3D* out);
  void ApplyPlaneConstraint(short button);
  void Call(const Pt3D& point, short reason);
  bool Grow(int index);

  // The last event was a point typed in Input XYZ.
  bool typedPoint_ = false;
};

// An input record is collecting points (a number key then asks for one).
bool IsCollectingInputEvent();

// Asks the running input to finish; answers 1.
short FinishInput();
// The finish flag of the running input (shared by every record).
short InputFinishRequested();
void ClearInputFinish();
// Growth of point arrays fails beyond this many slots (tests); 0 removes the limit.
void SetInputPointLimit(int slots);
