#pragma once
// Pick requests of dialogs: a dialog asks the running tool's input loop to
// pick an entity (kind 1) or a point (kind 2) for it. The next pass of the
// loop serves the request, calls the dialog back and raises ToolChanged so
// that the running tool starts again cleanly.
#include <cstdint>

#include "math/pt3d.h"

struct InputEvent;
using InputCallback = void (*)(InputEvent* event, Pt3D point, short reason);

constexpr std::int32_t kPickEntity = 1;
constexpr std::int32_t kPickPoint = 2;

// Stored only for kind 1 or 2 with a callback; false (and nothing stored) otherwise.
bool RequestPick(std::int32_t kind, InputCallback callback, std::int32_t data);
void CancelPickRequest();
// 0 none, 1 or 2 pending, -1 or -2 while being served.
std::int32_t GetPickRequestState();
// Serves a pending request; true when one was served.
bool ServePickRequest();
