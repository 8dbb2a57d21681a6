#pragma once
// Pick requests of dialogs: a dialog asks the running tool's input loop to
// pick an entity (kind 1), a point (kind 2) or a face tracked under the
// cursor (kind 3) for it. The next pass of the
// loop serves the request, calls the dialog back and raises ToolChanged so
// that the running tool starts again cleanly.
#include <cstdint>

#include "math/pt3d.h"

class EntData;

struct InputEvent;
using InputCallback = void (*)(InputEvent* event, Pt3D point, short reason);

constexpr std::int32_t kPickEntity = 1;
constexpr std::int32_t kPickPoint = 2;
constexpr std::int32_t kPickFaceTrack = 3;

// What lies under the cursor in the drawing window while kinds 1 and 3 are
// served: the nearest body the view's ray meets, its face and the face's
// surface parameters there, the hit point and the ray's direction. The
// callback of kind 3 hears 1 (over a face) or 2 (over none) as the cursor
// moves, and both kinds hear 3 for the final pick: a click, or the release
// of a button held since the request, in the drawing window. Escape, a tool
// change or a cancelled request end it with 3 and no hit.
struct PickRequestHit {
  EntData* entity = nullptr;
  std::int32_t faceId = -1;
  double u = 0, v = 0;
  Pt3D point, direction;
};
// The object under the client point of the current view as a whole (face
// -1), as the selection picks it: what an object pick takes where no kernel
// body lies under the cursor. False over nothing.
bool PickWholeEntityAt(short x, short y, PickRequestHit* hit);
// False when the request being served has no hit.
bool CurrentPickRequestHit(PickRequestHit* hit);

// Stored only for kinds 1 to 3 with a callback; false (and nothing stored) otherwise.
bool RequestPick(std::int32_t kind, InputCallback callback, std::int32_t data);
void CancelPickRequest();
// 0 none, 1 or 2 pending, -1 or -2 while being served.
std::int32_t GetPickRequestState();
// Serves a pending request; true when one was served.
bool ServePickRequest();
