#pragma once
// Drawing of a view's entities into the current OpenGL context.
class ViewClass;

// Opaque pass, then the transparent passes. Entities cannot draw themselves
// yet, so nothing is drawn.
void DrawViewEntities(ViewClass* view, short mode, short flag);
