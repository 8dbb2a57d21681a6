#pragma once
// The interaction of the deform tool's push mode: while the push point is
// placed it is kept on the picked face, and after the feature is built its
// handle point can be grabbed and dragged; the feature follows through its
// link to the handle.
#include <cstdint>

#include "math/pt3d.h"

class EntData;
struct InputEvent;

// The face the push point is kept on while an input runs with
// TrackDeformPush as its preview callback.
void SetDeformPushFace(EntData* entity, std::int32_t face);
// The preview callback: once the push point is placed it is moved along
// the line of sight onto the face (left where it was when the face is not
// under it), and the prompt asks for the point to push to.
void TrackDeformPush(InputEvent* event, Pt3D point, short reason);

// A cursor is near a handle shown at (hx, hy) when it lies less than the
// aperture away from it both across and down.
bool NearDeformHandle(short hx, short hy, short x, short y, short aperture);

// After a push deform: the handle (the feature's second deform link) is
// bound to the bar and selected; a press near it drags it, a press away
// from it ends the loop, as does a change of tool.
void DeformHandleDrag(EntData* feature);
// One drag of the handle while the button is held, recorded as one undo
// step of its points; the features depending on it are rebuilt at the end.
void DragDeformHandle(EntData* handle);
