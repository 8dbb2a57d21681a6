#pragma once
// The drawing context a window shows: the sheet, or the drawing view being
// edited. An entity belongs to a drawing view when its owner id is the
// view's entity id, to the sheet when it has no owner.
class EntData;

// Whether the entity belongs to the context shown now: without an active
// view the entities without owner, with one only that view's own (none
// while the active view is marked deleted).
bool IsEntityInActiveContext(const EntData* entity);
// Whether a drawing view is being edited.
bool IsDrawingContextActive();

// Puts a newly made entity into the drawing view being edited; nothing when no
// view is active. The drawing views install the real attachment.
using AttachToActiveViewFn = void (*)(EntData* entity);
void SetAttachToActiveViewHook(AttachToActiveViewFn fn);
void AttachToActiveView(EntData* entity);
