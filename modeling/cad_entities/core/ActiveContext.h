#pragma once
// The drawing context a window shows: the model, or the drawing views of a
// sheet. Entities made by a drawing view carry the drawing-view mark; the
// others belong to the model.
class EntData;

// Whether the entity belongs to the context shown now.
bool IsEntityInActiveContext(const EntData* entity);
// Set while the drawing views are the active context.
void SetDrawingContextActive(bool on);
bool IsDrawingContextActive();

// Puts a newly made entity into the drawing view being edited; nothing when no
// view is active. The drawing views install the real attachment.
using AttachToActiveViewFn = void (*)(EntData* entity);
void SetAttachToActiveViewHook(AttachToActiveViewFn fn);
void AttachToActiveView(EntData* entity);
