#pragma once
// Drawing of a view's entities into the current OpenGL context, for output
// that draws the scene without a window (printing into a bitmap). The entity
// drawing installs the scene; until then nothing is drawn.
class ViewClass;

using ViewEntitiesDrawer = void (*)(ViewClass* view, short mode);
void SetViewEntitiesDrawer(ViewEntitiesDrawer drawer);

void DrawViewEntities(ViewClass* view, short mode, short flag);
