#pragma once
// The shaded displays that are not drawn entity by entity in the scene
// passes: which renderer draws a view in such a mode (OpenGL, the scan-line
// renderer, the painter's renderer for printing and PostScript, the
// hidden-line drawing), and the OpenGL road itself, which makes sure every
// visible body has its facets (Esc stops it), collects the bodies and the
// members of shown groups and draws them in one frame with the plane,
// axes, triad, page outline and the wire entities.
#include <cstdint>

#include "cad_entities/core/draw/ViewRedraw.h"

// What the OpenGL road answers when the user stopped the faceting: the view
// stays undrawn and the next redraw starts afresh.
constexpr short kShadedViewStopped = -1;

// The shell's interrupt byte (raised when the user changes the tool); the
// stripe displays are not drawn while it is. Without a hook it reads 0.
using ShadedInterruptByte = std::uint8_t (*)();
void SetShadedInterruptHook(ShadedInterruptByte hook);

// Who draws a view in a display mode: nobody, the painter's renderer, the
// hidden-line drawing, the OpenGL road or the scan-line renderer (in the
// mode given).
enum class ShadedViewRoute : std::uint8_t { kNone, kPainter, kHiddenLines, kOpenGL, kScanLine };
struct ShadedViewChoice {
  ShadedViewRoute route = ShadedViewRoute::kNone;
  short mode = 0;
  bool operator==(const ShadedViewChoice&) const = default;
};
// Printing and PostScript go to the painter's renderer (the hidden-line
// modes 7 and 8 to their drawing); with OpenGL the modes 2, 3, 4 and 9 to
// the OpenGL road; otherwise 2 to 6 to the scan-line renderer's Phong
// shading (5), 7 and 8 to the hidden lines, 32 to 34 to the scan-line
// renderer in their own mode. The stripes (33, 34) are not drawn while the
// interrupt byte is raised.
ShadedViewChoice ChooseShadedViewRoute(short mode, bool printing, bool draw3D, bool interrupted);

// Draws the current view in the display mode: 1 when drawn, 0 when nothing
// drew it (the caller may draw it its own way), kShadedViewStopped.
short RenderViewShaded(short mode);
// The OpenGL road: 1 drawn, 0 not, kShadedViewStopped.
short RenderViewGL(short mode);
// Every visible entity gets its display facets; 0 as soon as the user
// stopped the kernel (the stop is reset), else 1.
short ForEachVisibleEntityAbortable();
// Collects and draws the shaded entities; 1 when a frame was drawn.
short DrawAllShaded(short mode);
// Appends the visible entities with at least one facet, then the live
// members of shown groups; the number appended.
int CollectShadedEntities(EntityPassList& list, short mode);
void CollectGroupMembers(EntityPassList& list);
// In the open frame: the work plane, axes, triad and page outline as shown,
// the listed entities shaded, then the wire entities.
void DrawShadedFrame(const EntityPassList& list, int count, short mode);
void DrawWireEntities();
void DrawWireEntity(EntData* entity);
