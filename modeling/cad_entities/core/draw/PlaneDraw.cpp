/*
 * Draws clip planes and sketch planes, and supplies the clip-surface code with the queries it
 * needs about them. DrawSurfClassGeometry first caps the solids cut by an active clip plane, then
 * switches the GL clip planes off for the rest of its run and draws handles, the plane itself and
 * selection marks. A clip plane appears as a translucent sized square or as a small symbol, a
 * sketch plane as three axis arrows. InstallPlaneDrawing registers the query functions, which
 * share the plane's ClipOn flag and stored index.
 */
#include "cad_entities/core/draw/PlaneDraw.h"

#include <GL/gl.h>

#include "cad_entities/core/draw/ClipCaps.h"
#include "cad_entities/core/draw/ClipSurfaces.h"
#include "cad_entities/core/draw/SelectionHandles.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/SketchState.h"
#include "cad_entities/surfaces/SurfClass.h"
#include "display/DrawOutput.h"
#include "display/DrawUtil.h"
#include "display/ShadedDraw.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "math/gl/GLDraw.h"
#include "math/gl/GLModuleState.h"
#include "math/gl/GLState.h"
#include "math/XformBuilders.h"
#include "preferences/DrawingPrefs.h"

namespace {

constexpr int kPlaneDrawClipPlaneSlots = 6;
constexpr short kHighlight = 10;
constexpr double kHeadLength = 0.3;
constexpr double kHeadWidth = 0.15;
constexpr int kTriadSpans = 6;
// X, Y and Z of a sketch plane: pale, and full while sketch mode is on.
constexpr RGBColor kAxisColors[3] = {{255, 100, 100}, {100, 100, 255}, {100, 255, 100}};
constexpr RGBColor kSketchModeAxisColors[3] = {{255, 0, 0}, {0, 0, 255}, {0, 255, 0}};

// A line from the start along the direction, length long, with a two-stroke
// head turned towards the viewer.
void DrawArrowLine(const Pt3D& start, const Pt3D& direction, double length) {
  Pt3D along = direction;
  // A zero direction or a length that is not positive draws nothing; DrawTriad relies on this for
  // axes whose points are missing.
  if (along.Normalize() == 0 || !(length > 0)) return;
  const Pt3D tip = start + length * along;
  Pt3D line[2] = {start, tip};
  DrawUtil::DrawPolyline(2, line, nullptr, 2);
  const Pt3D view = gCurView ? gCurView->ViewDirection() : Pt3D{0, 0, 1};
  // The head's strokes spread at right angles to both the line and the line of sight. When the
  // line points straight along the sight the cross product vanishes, and a perpendicular built
  // from the line alone is used instead.
  Pt3D side = Pt3DCross(along, view);
  if (side.Normalize() == 0) {
    Pt3D other;
    Pt3DAxesFromDirection(along, &side, &other);
  }
  // For a length of 10 the strokes run from the tip to points 3 units back and 1.5 units to either
  // side.
  const Pt3D back = tip - kHeadLength * length * along;
  for (const double s : {1.0, -1.0}) {
    Pt3D head[2] = {tip, back + s * kHeadWidth * length * side};
    DrawUtil::DrawPolyline(2, head, nullptr, 2);
  }
}

// Remembers which of the six clip planes are on and turns them off, so
// that the plane and its decorations are not cut; puts them back on.
class ClipPlanesOff {
 public:
  ClipPlanesOff() {
    // Outside GL output no plane is recorded as on, so the destructor then has nothing to enable.
    if (!DrawUtil::Output::InGL()) return;
    for (int i = 0; i < kPlaneDrawClipPlaneSlots; ++i) {
      on_[i] = GL_IsClipPlaneEnabled(i);
      if (on_[i]) GL_DisableClipPlane(i);
    }
  }
  ~ClipPlanesOff() {
    for (int i = 0; i < kPlaneDrawClipPlaneSlots; ++i)
      if (on_[i]) GL_EnableClipPlane(i);
  }
  ClipPlanesOff(const ClipPlanesOff&) = delete;
  ClipPlanesOff& operator=(const ClipPlanesOff&) = delete;

 private:
  bool on_[kPlaneDrawClipPlaneSlots] = {};
};

void DrawSymbol(SurfClass& plane) {
  Pt3D square[5];
  plane.ComputePlaneCorners(square, 1.0);
  DrawUtil::DrawPolyline(5, square, nullptr, 2);
  Pt3D centre;
  // Corners 0 and 2 are diagonal, so their midpoint is the centre from which the normal's arrow
  // starts.
  Pt3DLerp(0.5, square[0], square[2], &centre);
  DrawArrowLine(centre, plane.Normal, SurfClass::PixelSpan());
}

// The square filled with the pen's colour at the clip-plane transparency,
// seen from both sides, writing no depth.
void FillTranslucentSquare(const Pt3D* p) {
  if (!DrawUtil::Output::InGL()) return;
  // Pending lines go out before the state changes, so that they are not drawn with the square's
  // blending and depth settings.
  GL_FlushLines();
  GLContextState& st = GL_ModuleState();
  // currentAlpha is the GL layer's own record, which glPopAttrib does not restore, so it is kept
  // here and put back by hand at the end.
  const std::uint8_t alpha = st.currentAlpha;
  GL_UseClipPlaneTransparency();
  const RGBColor c = GL_GetCurrentColor();
  glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_CURRENT_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthFunc(GL_LEQUAL);
  // The depth test stays as it was but nothing is written, so the translucent square does not hide
  // what is drawn behind it later.
  glDepthMask(GL_FALSE);
  glColor4ub(c.r, c.g, c.b, st.currentAlpha);
  glBegin(GL_QUADS);
  for (int i = 1; i <= 4; ++i) glVertex3d(p[i].x, p[i].y, p[i].z);
  glEnd();
  glPopAttrib();
  st.currentAlpha = alpha;
}

void DrawSizedPlane(SurfClass& plane) {
  // Point 0 carries the normal's arrow, points 1 to 4 are the corners in order, and 5 to 8 are
  // joined crosswise, 5 with 7 and 6 with 8. The caller has checked that the plane has
  // kPlanePoints points.
  const Pt3D* p = plane.Pts;
  FillTranslucentSquare(p);
  Pt3D outline[5] = {p[1], p[2], p[3], p[4], p[1]};
  DrawUtil::DrawPolyline(5, outline, nullptr, 2);
  Pt3D across[2] = {p[5], p[7]};
  DrawUtil::DrawPolyline(2, across, nullptr, 2);
  Pt3D along[2] = {p[6], p[8]};
  DrawUtil::DrawPolyline(2, along, nullptr, 2);
  DrawArrowLine(p[0], plane.Normal, Pt3DDistance(p[1], p[2]) / 4);
}

void DrawTriad(SurfClass& plane, short mode) {
  const Pt3D origin = plane.Pts[0];
  // The first two axes are only directions taken from points 1 and 2; a missing point leaves a
  // zero vector. All arrows get the same length, however far those points lie from the origin.
  const Pt3D axes[3] = {plane.NumDefPts > 1 ? plane.Pts[1] - origin : Pt3D{},
                        plane.NumDefPts > 2 ? plane.Pts[2] - origin : Pt3D{}, plane.Normal};
  const double length = kTriadSpans * SurfClass::PixelSpan();
  const RGBColor* colors = SketchModeActive() ? kSketchModeAxisColors : kAxisColors;
  for (int i = 0; i < 3; ++i) {
    // In highlight mode the axes keep the pen colour already set by SetDrawPen.
    if (mode != kHighlight) SetPenColor(colors[i]);
    DrawArrowLine(origin, axes[i], length);
  }
}

// The plane's handle the user works on: its only referenced point, or the
// active handle; -1 none.
int ChosenHandle(const SurfClass& plane) {
  int chosen = plane.NumPointRefs == 1 && plane.PointRefs ? plane.PointRefs[0].index : -1;
  // A valid active handle takes precedence over the single referenced point; an index outside the
  // points is ignored.
  if (plane.ActiveHandle >= 0 && plane.ActiveHandle < plane.NumDefPts) chosen = plane.ActiveHandle;
  return chosen;
}

void DrawPlaneHandles(SurfClass& plane, short mode) {
  if (plane.GetSizeMode() == 0 || plane.NumDefPts < SurfClass::kPlanePoints) {
    const int count = plane.NumDefPts;
    // A plane drawn as a symbol shows a marker at its first point alone. The count is lowered for
    // that call and restored at once, since the drawing that follows tests it again.
    plane.NumDefPts = plane.NumDefPts > 0 ? 1 : 0;
    plane.DrawPointMarkers(2, mode);
    plane.NumDefPts = count;
    return;
  }
  plane.DrawPointMarkers(2, mode);
  if (plane.NumPointRefs > 0)
    EntData::DrawRefPoints(&plane, mode);
  else if (plane.ActiveHandle >= 0 && plane.ActiveHandle < plane.NumDefPts)
    DrawUtil::DrawMarker(plane.Pts[plane.ActiveHandle], mode);
  const int chosen = ChosenHandle(plane);
  // The glyphs below are for GL output only, and appear when the plane is selected or one of its
  // handles is chosen.
  if ((!plane.Header.Selected && chosen < 0) || !DrawUtil::Output::InGL()) return;
  const Pt3D* p = plane.Pts;
  const Pt3D normal = plane.Normal.Normalized();
  for (int i = 1; i <= 4; ++i) {
    // The next corner wraps round: i = 4 gives 4 % 4 + 1 = 1.
    const Pt3D edge = p[i % 4 + 1] - p[i];
    const double length = edge.Length();
    // The glyph sizes follow the edge: a length of 192 gives arrows of 8 along the normal, one to
    // each side, with a radius argument of 1, or 2 at the chosen corner.
    const Pt3D a = (length / 24) * normal;
    const double r = (i == chosen ? 2 : 1) * length / 192;
    GL_DrawArrowGlyph(p[i], edge, a, r);
    GL_DrawArrowGlyph(p[i], edge, -1.0 * a, r);
  }
  // Entry i - 5 names the point across the square, so point 5 takes its direction from 7 and point
  // 8 from 6.
  constexpr int kOpposite[4] = {7, 8, 5, 6};
  for (int i = 5; i <= 8; ++i) {
    const Pt3D g = p[i] - p[kOpposite[i - 5]];
    const double r = (i == chosen ? 2 : 1) * g.Length() / 24;
    GL_DrawTurnArrowGlyph(p[i], g, normal, r / 2);
  }
}

int ClipPlaneOf(const EntData* surface);

// Only a plane that this redraw gave a clip plane cuts and caps.
void CapVisibleSolids(SurfClass& plane, short mode) {
  if (plane.CapColorMode == 0 || !DrawUtil::Output::InGL() || ClipPlaneOf(&plane) < 0) return;
  const short display = CurrentDisplayMode();
  if (plane.Header.Selected) BeginShadedDraw(3, display, nullptr, 1);
  DrawClipCaps(&plane, mode);
  if (plane.Header.Selected) BeginShadedDraw(2, display, nullptr, 1);
}

// Gives -1 for anything but a clip plane that is switched on and holds an index from 0 to 5, so
// callers can test for a negative result.
int ClipPlaneOf(const EntData* surface) {
  const SurfClass* plane = AsClipPlaneSurface(surface);
  if (!plane || !plane->ClipOn) return -1;
  const int index = plane->ClipPlaneIndex;
  return index >= 0 && index < kPlaneDrawClipPlaneSlots ? index : -1;
}

// Unlike ClipPlaneOf this does not look at the stored index, so a plane that has no index yet
// still reports that it clips. The direction is written only on success and only if asked for.
bool PlaneClips(const EntData* surface, Pt3D* direction) {
  const SurfClass* plane = AsClipPlaneSurface(surface);
  if (!plane || !plane->ClipOn) return false;
  if (direction) *direction = plane->Normal;
  return true;
}

void StorePlaneIndex(EntData* surface, int index) {
  if (SurfClass* plane = AsClipPlaneSurface(surface)) plane->ClipPlaneIndex = index;
}

}  // namespace

void DrawSurfClassGeometry(SurfClass* plane, short mode) {
  if (!plane) return;
  SurfClass& s = *plane;
  if (mode == 4) mode = 0;
  const bool clipping = s.IsClipPlane() && s.ClipOn;
  // The caps have to come before the guard below, while the clip planes are still enabled. The
  // guard then lasts to the end of the function and restores them on the early return as well.
  if (clipping) CapVisibleSolids(s, mode);
  const ClipPlanesOff unclipped;
  if (mode == 1 && s.Header.Selected) mode = kHighlight;
  EntData::SetDrawPen(plane, mode, nullptr);
  if (!s.HasPoints()) return;
  if (s.Header.DisplayFlags & 0x01) {
    if (s.IsClipPlane())
      DrawPlaneHandles(s, mode);
    else
      s.DrawPointMarkers(2, mode);
  }
  if (s.IsClipPlane()) {
    // The sized drawing reads points up to index 8, so a plane with too few points falls back to
    // the symbol.
    if (s.GetSizeMode() != 0 && s.NumDefPts >= SurfClass::kPlanePoints)
      DrawSizedPlane(s);
    else
      DrawSymbol(s);
  } else if (s.IsSketchPlane()) {
    DrawTriad(s, mode);
  }
  if (!CurrentSelectPrefs().SelectByColor && (mode == kHighlight || mode == -kHighlight || s.Header.Selected))
    DrawSelectionHandles(plane, mode);
  if (s.NumPointRefs > 0) EntData::DrawRefPoints(plane, mode);
}

void InstallPlaneDrawing() {
  // Both registrations are needed: one answers which clip plane a surface holds, the other tells
  // whether it clips and stores the index given to it.
  SetClipSurfacePlaneQuery(ClipPlaneOf);
  ClipSurfaceSetup setup;
  setup.clips = PlaneClips;
  setup.storeIndex = StorePlaneIndex;
  SetClipSurfaceSetup(setup);
}
