#pragma once
// Mouse strokes: a quick movement drawn with the primary button while Ctrl
// and Shift are held in the current drawing window. The path is reduced to
// one 32-bit code (high half the start cell 1..9 of a 3 x 3 grid over the
// path, low half the sum of its region changes); a few codes act at once
// (tap, zoom in and out, previous view, axis lines), every other one goes to
// the shortcut manager, which runs the command bound to it. Each captured
// stroke is kept as a sample file in the user's own strokes folder.
#include "ui/commands/StrokeSample.h"

class EntData;

// The running box of the stored points.
struct StrokeFrame {
  std::int16_t left = 0, top = 0, right = 0, bottom = 0;
};

// Built-in codes.
constexpr std::uint32_t kStrokeTap = 0x50000;
constexpr std::uint32_t kStrokeZoomIn = 0x11111;
constexpr std::uint32_t kStrokeZoomOut = 0x31111;
constexpr std::uint32_t kStrokePreviousViewA = 0x71111, kStrokePreviousViewB = 0x91111;
constexpr std::uint32_t kStrokeVerticalA = 0x21010, kStrokeVerticalB = 0x81010;
constexpr std::uint32_t kStrokeHorizontalA = 0x40101, kStrokeHorizontalB = 0x60101;

// Follows one stroke while Ctrl and Shift are held; true when a stroke was
// captured or cancelled (secondary button: the outputs stay 0). first and
// last are the stroke's first and last points, code its code.
bool CaptureStroke(StrokePoint* first, StrokePoint* last, std::uint32_t* code);
// The stroke on screen while it is made, drawn by inversion on the current
// drawing window: drawing a mark or a frame twice removes it.
void MarkStrokePoint(StrokePoint point);
void DrawStrokeFrame(const StrokeFrame& frame);
// Widens the frame to take the point in.
void ExtendStrokeFrame(StrokePoint point, StrokeFrame* frame);

// A tap: the first visible entity under the point (an edge curve stands for
// the body it belongs to) has its defining points shown or hidden, as one
// undoable step. 1 when an entity was found and toggled.
short StrokeTap(StrokePoint point);
// The body that owns an edge curve, or the entity itself; the shell
// installs the finder, without one every entity stands for itself.
using StrokeOwnerFn = EntData* (*)(EntData* entity);
void SetStrokeOwnerFinder(StrokeOwnerFn finder);

// The axis-line gestures: axis 1 along the work plane's X axis, 2 along its
// Y axis, through the point under the stroke's start (client coordinates).
// Installed by the line tools; without one the gestures say they are not
// available.
using StrokeAxisLineFn = short (*)(short axis, short x, short y);
void SetStrokeAxisLineHandler(StrokeAxisLineFn handler);

// Runs the action of a code; its result, 0 when nothing ran.
short RunStroke(StrokePoint first, StrokePoint last, std::uint32_t code);
// The whole road of the Ctrl+Shift hook: capture, then run; true when a
// stroke was captured.
bool CaptureAndRunStroke();
