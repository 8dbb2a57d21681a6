#pragma once
// What the pen drawing files share: the output the application context
// selects and the mapping of projected view points to the 2D device.
#include <cmath>

#include "cad_entities/core/AppContext.h"
#include "display/view/View.h"
#include "math/pt3d.h"

namespace DrawUtil::Output {

inline bool InGL() { return globals && globals->DrawingInGL; }
inline bool Printing() { return globals && globals->Printing; }
inline bool PostScript() { return globals && globals->PostScriptOutput; }
inline void MarkDrawn() {
  if (globals) globals->DrewOnScreen = 1;
}
// The draw mode last selected on the 2D device.
inline short DeviceMode() { return globals ? globals->GdiPenStyle : 1; }
inline bool Finite(const Pt3D& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// A projected view point to its pixel on the 2D device.
inline void ToScreen(const Pt3D& p, short* x, short* y) { gCurView->ModelToScreen(p.x, p.y, p.z, x, y); }
// A model point to its pixel.
inline void ModelToScreen(const Pt3D& p, short* x, short* y) { gCurView->ModelToScreenPt(p.x, p.y, p.z, x, y); }
inline bool StrictlyInsideScreen(short x, short y) {
  return gCurView->screenLeft < x && x < gCurView->screenRight && gCurView->screenTop < y && y < gCurView->screenBottom;
}
// The direction the current view looks from, towards the eye.
inline Pt3D ViewNormal() { return gCurView->ViewDirection(); }

}  // namespace DrawUtil::Output

namespace DrawOut = DrawUtil::Output;
