#pragma once
// Older input helpers next to InputEvent: a series of clicked points into an
// array the tool owns (each marked with a tick), the same flattened onto a
// plane, and a rubber-band rectangle dragged in the current drawing window.
// All wait through GetToolEvent and end on ToolChanged.
#include <cstdint>
#include <span>

#include "math/pt3d.h"

using TrackingCallback = void (*)(int total);

// Collects points into points[start], points[start + 1], ... A positive
// *count is the index at which the input ends; zero or less sets no limit
// but Enter and ToolChanged. Either way it stops when the array is full. In
// mode 1 it loops, in other modes it takes one event. On return *count is
// the index after the last stored point; *button the last event's buttons.
void ToolTracking(int* count, std::span<Pt3D> points, short mode, short* button, short start,
                  TrackingCallback callback);
// ToolTracking, then the collected points after the first are flattened onto
// the plane through the first one parallel to the work plane.
void ToolTrackingPlanar(int* count, std::span<Pt3D> points, short mode, short* button, short start,
                        TrackingCallback callback);
// One event turned into a model point; out is left alone when the event
// gives none.
void GetInputPoint(short mode, short* button, std::uint8_t* key, Pt3D* out);
// True while ToolTracking runs.
bool IsToolTracking();

// A rectangle dragged in the current drawing window, normalised (left <=
// right, top <= bottom). mode 1 first waits for the buttons to be released;
// mode 2 starts at the current position without a press. A drag under 4
// pixels both ways gives the "PickBoxSize" square centred on the press and
// *single = 1. False when ToolChanged ended it first.
bool GetRubberBandRect(short* left, short* top, short* right, short* bottom, short mode, short* single);
// The rectangle dragged from (x, y) by TrackRubberRect, normalised; a drag
// under 4 pixels both ways gives the "PickBoxSize" square centred on (x, y)
// and *single = 1. False when ToolChanged ended it.
bool DragRubberBandFrom(short x, short y, bool held, short* left, short* top, short* right, short* bottom,
                        short* single);
// Follows the mouse from (x, y) with an inverted frame until the release
// (held: a button is down at the start; else until the next click); the
// opposite corner.
void TrackRubberRect(short x, short y, bool held, short* right, short* bottom);
// Enter typed in a drawing window, or Enter the last special key.
bool IsEnterPending();
