/*
 * Decides how an entity gets onto the screen: a draw request either marks an area for repainting
 * or goes on to the routine for the entity's kind. Kinds without a routine of their own end in the
 * plain line drawing, which sets the pen, supplies missing display points, draws the lines and
 * adds the marks last. The EntData methods for pens, markers and invalidation are shared by these
 * paths. Other code reaches them through a table of function pointers, which InstallEntityDrawing
 * must have set beforehand.
 */
#include <algorithm>
#include <vector>

#include "cad_entities/core/draw/EntityDrawing.h"

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/DCMClass.h"
#include "cad_entities/core/draw/ConstraintDraw.h"
#include "cad_entities/core/draw/DecalDraw.h"
#include "cad_entities/core/draw/EntLineCache.h"
#include "cad_entities/core/draw/EntityStrips.h"
#include "cad_entities/core/draw/SceneLineRuns.h"
#include "cad_entities/core/draw/SelectionHandles.h"
#include "cad_entities/core/draw/ViewRedraw.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/core/draw/KernelDrawing.h"
#include "cad_entities/core/draw/MeshDraw.h"
#include "cad_entities/core/draw/PlaneDraw.h"
#include "cad_entities/core/draw/HotButtonDraw.h"
#include "cad_entities/core/draw/PointDraw.h"
#include "cad_entities/core/draw/PictureDeviceDraw.h"
#include "cad_entities/core/draw/PolygonDraw.h"
#include "cad_entities/core/draw/DimenDraw.h"
#include "cad_entities/core/draw/SoundDraw.h"
#include "cad_entities/core/draw/SymbolDraw.h"
#include "cad_entities/core/draw/TextDraw.h"
#include "display/DisplaySettings.h"
#include "display/DrawOutput.h"
#include "display/DrawUtil.h"
#include "display/LightClass.h"
#include "display/PostScriptOut.h"
#include "display/ShadedDraw.h"
#include "display/ScopedDC.h"
#include "display/ViewDrawing.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "drafting/HotButtonClass.h"
#include "drafting/PictureDrawHooks.h"
#include "drafting/PolyClass.h"
#include "dimensions/DimenClass.h"
#include "drafting/SoundClass.h"
#include "drafting/SymbolClass.h"
#include "drafting/TextClass.h"
#include "cad_entities/surfaces/SurfClass.h"
#include "math/gl/GLContext.h"
#include "math/gl/GLState.h"
#include "plat/window.h"
#include "preferences/ColorPrefs.h"
#include "preferences/DrawingPrefs.h"


namespace {

constexpr std::uint8_t kRefKindPoint = 1;
constexpr short kRefMarker = 10;

// Kinds that DrawEntity leaves to a later repaint, unless the mode is 20 or direct drawing is on.
bool DefersDrawing(int kind) {
  return kind == EntKind::kMesh || kind == EntKind::kSolid || kind == EntKind::kKernelSurface ||
         kind == EntKind::kSymbol || kind == EntKind::kAuxView;
}

bool LayerColor(const EntData* entity, RGBColor* color) {
  return EntLayerColor(entity->GetLayer(), color);
}

void DrawStrips(EntData& e) {
  entity_strips::ForEachStrip(e, [](int n, Pt3D* points, const Pen* pen) {
    DrawUtil::DrawPolyline(n, points, pen, DrawUtil::kModelPoints);
  });
}

// Outside a paint, a tool's rubber bands (drawn inverting) go to the current
// drawing window's surface and show at once.
class ToolDrawingDevice {
 public:
  explicit ToolDrawingDevice(short mode) {
    // Each condition here leaves the handles at 0, so the destructor has nothing to release. An
    // existing current device is kept, because a paint already supplies one.
    if ((mode != 2 && mode != -2) || CurrentDC() || !globals || globals->DrawingInGL || globals->Printing ||
        globals->PostScriptOutput || globals->CurDrawWindow < 0)
      return;
    wnd_ = GetViewWindowHandle(globals->CurDrawWindow);
    dc_ = wnd_ ? plat::GetDC(wnd_) : 0;
    scoped_.Select(dc_);
  }
  ~ToolDrawingDevice() {
    // The device must be deselected before it is released. The member's own destructor would run
    // only after this body, when the device is already gone.
    scoped_.Restore();
    if (dc_) plat::ReleaseDC(wnd_, dc_);
  }
  // A copy would release the same device a second time.
  ToolDrawingDevice(const ToolDrawingDevice&) = delete;
  ToolDrawingDevice& operator=(const ToolDrawingDevice&) = delete;

 private:
  plat::Wnd wnd_ = 0;
  plat::Dc dc_ = 0;
  ScopedDC scoped_;
};

}  // namespace

// Modes 0 and 5 and the deferred kinds only invalidate; the remaining modes reach DrawGeometry
// unless OpenGL draws only in passes. The entity must not be null, since it is dereferenced at
// once.
void DrawEntity(EntData* entity, short mode) {
  EntData& e = *entity;
  const bool deferred = mode != 20 && !IsDirectDrawingMode() && DefersDrawing(e.Header.Kind);
  if (deferred || mode == 5) {
    EntData::InvalidateEntityArea(entity);
    return;
  }
  // Mode 20 has done its work by getting past the deferral test and is an ordinary draw from here
  // on.
  if (mode == 20) mode = 1;
  // Drawing outside a pass would have no effect in this state, so a repaint is requested instead.
  if ((mode == 1 || mode == 10) && GL_DrawsOnlyInPasses()) {
    if (globals) InvalidateViewRect(globals->CurDrawWindow, 0, 0, -1, -1);
    return;
  }
  const bool hasRefs = e.NumPointRefs > 0;
  const std::uint8_t selected = e.Header.Selected;
  // With references to single points, only those points should appear selected. Clearing the flag
  // keeps DrawLineGeometry from turning mode 1 into 10 and DrawEntityMarks from adding handles on
  // account of it. No return may be added between here and the restore below, or the entity would
  // lose its selection.
  if (hasRefs) e.Header.Selected = 0;
  if (mode == 0) {
    EntData::InvalidateEntityArea(entity);
  } else {
    // The device object must live until DrawGeometry returns; its destructor releases the window's
    // surface.
    const ToolDrawingDevice device(mode);
    e.DrawGeometry(mode);
  }
  if (hasRefs) e.Header.Selected = selected;
}

// The kind is tested first and the cast then confirms the class. For most kinds a failed cast
// falls through to the tests below and, in the end, to the line drawing. Constraints and hot
// buttons return either way and then draw nothing.
void DrawEntityGeometry(EntData* entity, short mode) {
  if (entity->Header.Kind == EntKind::kMesh) {
    if (auto* mesh = dynamic_cast<MeshClass*>(entity)) {
      DrawMeshGeometry(mesh, mode);
      return;
    }
  }
  if (entity->Header.Kind == EntKind::kPoint) {
    // Mode 4 is turned into 0 here for points, hot buttons and lights; DrawConstraintGeometry and
    // DrawLineGeometry do it themselves and get the mode unchanged.
    DrawPointGeometry(entity, mode == 4 ? 0 : mode);
    return;
  }
  if (entity->Header.Kind == EntKind::kConstraint) {
    if (auto* constraint = dynamic_cast<DCMClass*>(entity)) DrawConstraintGeometry(constraint, mode);
    return;
  }
  if (entity->Header.Kind == EntKind::kHotButton) {
    if (auto* button = dynamic_cast<HotButtonClass*>(entity)) DrawHotButtonGeometry(button, mode == 4 ? 0 : mode);
    return;
  }
  if (entity->Header.Kind == EntKind::kText) {
    if (auto* text = dynamic_cast<TextClass*>(entity)) {
      DrawTextGeometry(text, mode);
      return;
    }
  }
  if (entity->Header.Kind == EntKind::kSound) {
    if (auto* sound = dynamic_cast<SoundClass*>(entity)) {
      DrawSoundGeometry(sound, mode);
      return;
    }
  }
  if (entity->Header.Kind == EntKind::kDimension) {
    if (auto* dimension = dynamic_cast<DimenClass*>(entity)) {
      DrawDimensionGeometry(dimension, mode);
      return;
    }
  }
  if (entity->Header.Kind == EntKind::kPolygon) {
    if (auto* polygon = dynamic_cast<PolyClass*>(entity)) {
      DrawPolygonGeometry(polygon, mode);
      return;
    }
  }
  if (entity->Header.Kind == EntKind::kSymbol) {
    if (auto* symbol = dynamic_cast<SymbolClass*>(entity)) {
      DrawSymbolGeometry(symbol, mode);
      return;
    }
  }
  if (entity->Header.Kind == EntKind::kLight) {
    if (auto* light = dynamic_cast<LightClass*>(entity)) {
      short lightMode = mode == 4 ? 0 : mode;
      if (lightMode == 1 && light->Header.Selected) lightMode = 10;
      // A light's own colour (white by default) is the colour it shines
      // in; its symbol takes the foreground colour.
      const RGBColor foreground = gColorPrefs ? gColorPrefs->Foreground : zolColorPrefsGroup{}.Foreground;
      EntData::SetDrawPen(entity, lightMode, &foreground);
      DrawLightGeometry(light, lightMode);
      DrawEntityMarks(entity, lightMode);
      return;
    }
  }
  if (entity->Header.Kind == EntKind::kRenderDecal) {
    DrawDecalGeometry(entity, mode);
    return;
  }
  if (entity->Header.Kind == EntKind::kSurface) {
    if (auto* surface = dynamic_cast<SurfClass*>(entity)) {
      DrawSurfClassGeometry(surface, mode);
      return;
    }
  }
  // This test goes by the presence of facets and not by kind, so it stands after the kinds with
  // their own routines. A hatch with facets would be taken here too.
  if (KernelEntityFacets(entity)) {
    DrawKernelEntityGeometry(entity, mode);
    return;
  }
  if (entity->Header.Kind == EntKind::kHatch) {
    // Hatch lines lie on the faces they hatch: the shaded pass pulls them
    // towards the viewer so that they win the depth test.
    const short display = CurrentDisplayMode();
    BeginShadedDraw(0, display, entity, 1);
    DrawLineGeometry(entity, mode);
    BeginShadedDraw(1, display, entity, 1);
    return;
  }
  DrawLineGeometry(entity, mode);
}

// The fallback for entities that are just lines, also called by the decal and hatch drawing. The
// pen is set before any line is drawn, and the marks come last so that they lie over the lines.
void DrawLineGeometry(EntData* entity, short mode) {
  EntData& e = *entity;
  if (mode == 4) mode = 0;
  if (mode == 1 && e.Header.Selected) mode = 10;
  EntData::SetDrawPen(entity, mode, nullptr);
  // Display points are built on first use. Points and lines are exempt and go on without them.
  if (!e.DispPts && e.Header.Kind != EntKind::kPoint && e.Header.Kind != EntKind::kLine) e.BuildDisplayPoints(2, 0, 0);
  // Lines already kept for the entity are drawn from there and noted for the scene's runs; the
  // strips are walked only when that fails.
  if (DrawKeptEntityLines(e))
    scene_runs::NotePlainLines(e, mode);
  else
    DrawStrips(e);
  DrawEntityMarks(entity, mode);
}

void DrawEntityMarks(EntData* entity, short mode) {
  EntData& e = *entity;
  if (e.Header.DisplayFlags & 0x01) e.DrawPointMarkers(2, mode);
  // Handles show selection only when colour does not. Modes 10 and -10 ask for them even if the
  // entity's flag is clear, as it is while DrawEntity has it suspended.
  if (!CurrentSelectPrefs().SelectByColor && (mode == 10 || mode == -10 || e.Header.Selected))
    DrawSelectionHandles(entity, mode);
  if (e.NumPointRefs > 0) EntData::DrawRefPoints(entity, mode);
}

namespace {

bool DrawPostScriptArc(EntData* entity, short mode, const Pt3D& centre, double radius, double startAngle,
                       double endAngle) {
  if (!entity) return false;
  EntData& e = *entity;
  if (mode == 4) mode = 0;
  if (mode == 1 && e.Header.Selected) mode = 10;
  EntData::SetDrawPen(entity, mode, nullptr);
  // False tells the caller that no arc was written. The pen has been set by then, but nothing is
  // marked as drawn and no marks are added.
  if (!PSWriteArc(centre, radius, startAngle, endAngle)) return false;
  DrawUtil::Output::MarkDrawn();
  DrawEntityMarks(entity, mode);
  return true;
}

void DrawCurveMark(int count, const Pt3D* points) {
  if (count < 1 || !points) return;
  GL_SetLineWidth(1);
  // DrawPolyline takes points it may change, so the caller's const points are copied.
  std::vector<Pt3D> copy(points, points + count);
  DrawUtil::DrawPolyline(count, copy.data(), nullptr, 2);
}

void DrawCurveMarker(const Pt3D& point, short markerMode) { DrawUtil::DrawMarker(point, markerMode); }

void SetEntityPen(EntData* entity, short mode) { EntData::SetDrawPen(entity, mode, nullptr); }

void DrawArrowHead(const Pt3D& point) { DrawUtil::DrawArrowAt(&point); }

// Wire-frame modes draw every entity in one pass.
int SeeThroughPass() {
  const std::uint8_t displayMode = CurrentDisplayMode();
  const bool onePass = displayMode == 1 || displayMode == 12 || !gRenderOptions || !gRenderOptions->UseTransparency;
  if (onePass) return -1;
  return IsTransparentPass() ? 1 : 0;
}

}  // namespace

void InstallEntityDrawing() {
  EntityDrawing drawing;
  drawing.draw = DrawEntity;
  drawing.drawGeometry = DrawEntityGeometry;
  drawing.polyline = DrawCurveMark;
  drawing.marker = DrawCurveMarker;
  drawing.postScriptArc = DrawPostScriptArc;
  drawing.forget = ForgetEntityLines;
  drawing.pen = SetEntityPen;
  drawing.marks = DrawEntityMarks;
  drawing.boxEdges = DrawUtil::DrawBoxEdges;
  drawing.arrow = DrawArrowHead;
  drawing.seeThroughPass = SeeThroughPass;
  // The table is handed over once its fields are set; a new entry has to be filled in above this
  // call.
  SetEntityDrawing(drawing);
  InstallPlaneDrawing();
  InstallPictureDeviceDrawing(DrawPictureOnDevice);
  SetViewEntitiesDrawer([](ViewClass* view, short mode) { DrawViewScene(view, mode, nullptr); });
}

// Modes 1 and 3 draw only the marked point, and mode 3 ignores markerType in favour of 2. Modes 2
// and 4 draw all defining points. The calls in the drawing routines pass 2 here and their draw
// mode as markerType.
void EntData::DrawPointMarkers(short mode, short markerType) {
  if (!Pts || NumDefPts <= 0) return;
  // MarkedPoint may be negative or left over from a longer point list, so it is checked before it
  // is used as an index.
  const bool marked = Header.MarkedPoint >= 0 && Header.MarkedPoint < NumDefPts;
  switch (mode) {
    case 1:
      if (gEntList && marked) DrawUtil::DrawMarker(Pts[Header.MarkedPoint], markerType);
      break;
    case 2:
    case 4:
      for (int i = 0; i < NumDefPts; ++i) DrawUtil::DrawMarker(Pts[i], markerType);
      break;
    case 3:
      if (gEntList && marked) DrawUtil::DrawMarker(Pts[Header.MarkedPoint], 2);
      break;
    default:
      break;
  }
}

// Picks the line width in pixels and sends it to OpenGL or to the pen. A positive weight is taken
// as pixels and truncated, with 1 as the minimum: 2.7 gives 2 and 0.4 gives 1. It is tested first,
// so it holds even when printing or with single width on; only zero and negative weights are
// reduced to 1 there or else converted by WidthToPixels.
void EntData::SetDrawWidth(EntData* entity, short mode) {
  if (!entity) return;
  const zolSelectPrefsGroup& select = CurrentSelectPrefs();
  short penMode = 1;
  int width = 1;
  const int extra = select.SelectSize;
  if (mode == 0 || mode == 4) penMode = 0;
  if (mode == 2 || mode == -2) penMode = mode;
  const float weight = entity->Header.Pen.Weight;
  const bool plain = globals && globals->Printing;
  const bool single = gDisplaySettings && gDisplaySettings->SingleWidth;
  if (weight > 0)
    width = std::max(1, static_cast<int>(weight));
  else if (plain || single)
    width = 1;
  else
    width = DrawUtil::WidthToPixels(weight);
  if (mode == 10) width += extra;
  // Erasing uses a wider stroke than highlighting, so that it covers what mode 10 drew. With
  // weight 3 and SelectSize 2, mode 10 draws 5 pixels and mode 0 draws 9.
  if ((mode == 0 || mode == 4) && !IsDirectDrawingMode()) width += extra + 4;
  if (globals && globals->DrawingInGL)
    GL_SetLineWidth(static_cast<short>(width));
  else
    SetPenStyle(penMode, static_cast<short>(width), 1);
}

// Sets width and colour together. The starting colour is the argument or else the entity's own;
// the layer's colour or the selection colour may then replace it, depending on the mode. Unlisted
// modes keep the starting colour.
void EntData::SetDrawPen(EntData* entity, short mode, const RGBColor* color) {
  if (!entity) return;
  RGBColor c = color ? *color : entity->Header.Pen.Color;
  SetDrawWidth(entity, mode);
  const zolSelectPrefsGroup& select = CurrentSelectPrefs();
  switch (mode) {
    case 1:
    case -10:
    case 100:
    case 3:
    case 2:
    case -2:
      LayerColor(entity, &c);
      break;
    case 0:
    case 4:
      c = select.SelectColor;
      break;
    case 10:
      if (select.SelectByColor)
        c = select.SelectColor;
      else
        LayerColor(entity, &c);
      break;
    default:
      break;
  }
  // Fading comes after the choice of colour, so it also applies to layer and selection colours.
  if (gWorkPlane) gWorkPlane->FadeColor(entity, &c);
  // White lines would not show on white paper. The test follows the fading, so a colour that faded
  // to pure white is caught as well.
  if (globals && globals->Printing && c == RGBColor{255, 255, 255})
    SetDrawColorIndex(0);
  else
    SetPenColor(c);
}

void EntData::InvalidateEntityArea(EntData* entity) {
  if (!entity || !globals) return;
  const short window = globals->CurDrawWindow;
  // Outside direct drawing no rectangle is worked out: the call covers the window as a whole,
  // provided the entity has or can get extents.
  if (!IsDirectDrawingMode()) {
    if (entity->EnsureExtents()) InvalidateViewRect(window, 0, 0, -1, -1);
    return;
  }
  if (!entity->Extents) return;
  const Pen& pen = entity->Header.Pen;
  // The margin m allows for what the extents leave out: the pen's width and, with an arrow flag
  // set, twice the larger arrowhead dimension.
  int m = 0;
  if (pen.Weight > 1)
    m = static_cast<int>(pen.Weight);
  else if (pen.Weight < 0)
    m = DrawUtil::WidthToPixels(pen.Weight);
  if (pen.GetFlag2() || pen.GetFlag3())
    m = std::max({m, static_cast<int>(DrawUtil::WidthToPixels(2 * pen.ArrowLength)),
                  static_cast<int>(DrawUtil::WidthToPixels(2 * pen.ArrowWidth))});
  const EntExtents& x = *entity->Extents;
  int left = x.ScreenMinX - m, right = x.ScreenMaxX + m;
  // The two y values are compared because either may be the smaller on screen.
  int top = std::min(x.ScreenMinY, x.ScreenMaxY) - m, bottom = std::max(x.ScreenMinY, x.ScreenMaxY) + m;
  int p = (entity->Header.DisplayFlags & 0x01) ? 10 : 5;
  // A text with extents 100-200 by 40-60 and weight 3 first grows to 97-203 by 37-63. Then p = 5 +
  // 26 / 5 = 10, which gives 87-213 by 27-73.
  if (entity->Header.Kind == EntKind::kText || entity->Header.Kind == EntKind::kDimension) p += (bottom - top) / 5;
  left -= p;
  right += p;
  top -= p;
  bottom += p;
  // With either of these bits set, the rectangle from the extents is dropped for the view's whole
  // screen area.
  if ((entity->Header.DisplayFlags & 0x06) && gCurView) {
    left = gCurView->screenLeft;
    right = gCurView->screenRight;
    top = gCurView->screenTop;
    bottom = gCurView->screenBottom;
  }
  InvalidateViewRect(window, static_cast<short>(std::max(left, 0)), static_cast<short>(std::max(top, 0)),
                     static_cast<short>(right), static_cast<short>(bottom));
}

void EntData::DrawRefPoints(EntData* entity, short mode) {
  // The first reference decides for the whole list: if it is not a point reference, nothing is
  // drawn.
  if (!entity || entity->NumPointRefs <= 0 || entity->PointRefs[0].kind != kRefKindPoint) return;
  for (int i = 0; i < entity->NumPointRefs; ++i) {
    const int index = entity->PointRefs[i].index;
    Pt3D point;
    // Mesh references index the display points, those of other kinds the defining points. Either
    // list may have become shorter, so an index out of range is skipped.
    if (entity->Header.Kind == EntKind::kMesh) {
      if (!entity->DispPts || index < 0 || index >= entity->NumDispPts) continue;
      point.FromFloat(entity->DispPts[index]);
    } else {
      if (!entity->Pts || index < 0 || index >= entity->NumDefPts) continue;
      point = entity->Pts[index];
    }
    // Erasing only invalidates a small square, 4 pixels to each side of the point.
    if (mode == 0) {
      if (!gCurView || !globals) continue;
      short sx = 0, sy = 0;
      ViewClass::ModelToScreen(gCurView, point, &sx, &sy);
      InvalidateViewRect(globals->CurDrawWindow, static_cast<short>(sx - 4), static_cast<short>(sy - 4),
                         static_cast<short>(sx + 4), static_cast<short>(sy + 4));
    } else if (mode == 1 || mode == 2 || mode == -2 || mode == 10) {
      if (globals) SetPenColor(globals->GetDefaultFillColor());
      // The marker moves along the view direction by 0.015 of the view's depth, 1.5 units at depth
      // 100, so that it stands clear of the geometry. Only the local copy moves, not the entity's
      // point.
      if (gCurView) point = point + (0.0075 * 2 * gCurView->depth) * gCurView->ViewDirection();
      DrawUtil::DrawMarker(point, kRefMarker);
    }
  }
}
