#pragma once
// What a solid's clip cap asks of the drawing: the solid's pen selected for
// the mode, then a square of the clipping plane around its point filled, of
// which only the part the plane's stencil passes marked shows. The drawing
// layer installs it; without it no cap is drawn.
class EntData;

using ClipPlaneFillFn = bool (*)(EntData* clipPlane, EntData* solid, short mode, double size);
void SetClipPlaneFill(ClipPlaneFillFn fn);
