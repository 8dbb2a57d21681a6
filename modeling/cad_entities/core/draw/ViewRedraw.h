#pragma once
// Redrawing a drawing window through a view: the direct way, in which the
// display mode draws on the window's device, and the OpenGL way, which draws
// the model as a depth-buffered scene in up to three passes (opaque,
// selected see-through, see-through), the curves once more on top, and then
// the annotations the scene leaves out (texts in device fonts, fills,
// symbols, pictures) over the finished picture. ViewClass::RedrawInMode is
// the entry point.
#include <vector>

class EntData;
class ViewClass;

using EntityPassList = std::vector<EntData*>;

// The direct way: erase, overlays, then the entities in the mode; full also
// erases the window and draws the drawing views.
void DrawViewInMode(ViewClass* view, short mode, short full);
// Hidden-line modes 7 and 8 in the direct way.
void DrawHiddenLineMode(short mode);
// The OpenGL way.
void RedrawWithGL(ViewClass* view, short mode, short selectPort, EntData* drawingView);

// The scene passes. 0 nothing deferred, 1 annotations deferred, -1 drawing
// views met and nothing deferred, 2 both.
short DrawViewScene(ViewClass* view, short mode, EntityPassList* list);
// One pass over the list (the current entity list when null): with s and u
// both 0 every taken entity, with s the selected ones, with u the others;
// tp marks a see-through pass. 1 when an entity was left to the annotation
// pass.
short DrawEntityListGL(short selectedPass, short unselectedPass, short* drawingViewsMet, short* selectedMet,
                       short mode, short transparentPass, EntityPassList* list);
// Draws every listed curve again with the depth test off; the depth test is
// switched back on afterwards. Answers 1.
short DrawCurvesOnTop();
// Draws exactly what the scene left to the annotation pass.
void DrawAnnotationsOver();
// Clears the six OpenGL clip planes and registers those of the visible
// clipping surfaces, the first six in list order; answers their number.
// Every clipping surface it does not register keeps no plane index.
short SetupClipPlanes();
// Takes every clipping surface's plane index away (a redraw without clip
// planes).
void ForgetClipPlaneIndices();
// Appends to the list (not owning them) entities of the current list: mode 1
// texts, kind 6 and dimensions; mode 2 texts and hatches.
void CollectAnnotations(EntityPassList* list, short mode);
// Pulls the shaded drawing of a selected entity (not a solid, kernel surface
// or mesh) forward for its pass.
void BeginSelectedShadedPass(EntData* entity, short pass);

// Whether an entity takes part in a redraw: not deleted, not owned, not a
// group member, not left out of drawing (NoDraw), shown and on a shown
// layer. The OpenGL passes also take a
// selected solid that the design explorer marked.
bool IsListedForRedraw(const EntData* entity);
// Set while a see-through pass draws.
bool IsTransparentPass();
// Set while the scene being drawn has no clip planes, so drawing need not
// clip to them.
bool SceneHasNoClipPlanes();

// Called at the end of every redraw that drew: the shell clears the
// drafting assistant's transient feedback there, which the redraw painted
// over.
using RedrawEndHook = void (*)();
void SetRedrawEndHook(RedrawEndHook hook);

// Draws a window in a photorealistic display mode (21 to 27) through the
// renderer, which the shell installs; without it such a mode shows only
// the axis indicator and is reported once.
using PhotorealisticModeHook = void (*)(short mode);
void SetPhotorealisticModeHook(PhotorealisticModeHook hook);
