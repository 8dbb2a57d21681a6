#include "cad_entities/core/draw/ViewRedraw.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "acis/AcisHiddenLine.h"
#include "base/Log.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntRedrawInfo.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/core/ListExtents.h"
#include "cad_entities/core/draw/ClipSurfaces.h"
#include "cad_entities/core/draw/DisplayHelpers.h"
#include "cad_entities/core/draw/FeedbackEntities.h"
#include "cad_entities/core/draw/SceneLineRuns.h"
#include "cad_entities/core/draw/ShadedFrame.h"
#include "cad_entities/core/draw/SymbolDraw.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/solids/SolidExplorerMark.h"
#include "dimensions/DimenClass.h"
#include "display/DrawUtil.h"
#include "display/ModelSun.h"
#include "display/ShadedDraw.h"
#include "display/Win2D.h"
#include "display/view/ModelWindowData.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "drafting/SheetLayers.h"
#include "drafting/PolyClass.h"
#include "drafting/views/AuxViewClass.h"
#include "math/gl/GLCaps.h"
#include "math/gl/GLContext.h"
#include "math/gl/GLDraw.h"
#include "math/gl/GLModuleState.h"
#include "math/gl/GLState.h"
#include "preferences/DrawingPrefs.h"
#include "plat/window.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/Window.h"

namespace {

constexpr int kViewRedrawAnnotationKind = 6;
constexpr std::uint8_t kAnnotationPoint1 = 50, kAnnotationPoint2 = 51;
constexpr std::uint8_t kViewRedrawClipSurface = 10;
constexpr int kPlaneSlots = 6;
constexpr double kHiddenLineTolerance = 0.1;

bool gTransparentPass = false;
bool gNoClip = false;
RedrawEndHook gRedrawEnd = nullptr;
PhotorealisticModeHook gPhotorealisticMode = nullptr;
// Set when the scene drew something that can cover a curve.
bool gSceneCovers = false;
// Set when the scene took a curve.
bool gSceneHasCurves = false;

// A scene drawn while another is (a view the drawing of an entity draws)
// leaves the other's findings as they were.
class SceneFindings {
 public:
  SceneFindings() : covers_(gSceneCovers), curves_(gSceneHasCurves) {
    gSceneCovers = false;
    gSceneHasCurves = false;
  }
  ~SceneFindings() {
    gSceneCovers = covers_;
    gSceneHasCurves = curves_;
  }
  SceneFindings(const SceneFindings&) = delete;
  SceneFindings& operator=(const SceneFindings&) = delete;

 private:
  bool covers_, curves_;
};

void NoteDrawn(const EntData* e) {
  if (!gSceneCovers && !CurveClass::IsCurve(e)) gSceneCovers = true;
}

bool LibraryUp() { return globals && globals->GLAvailable; }
bool DirectOnly() { return !LibraryUp() || globals->Printing || globals->PostScriptOutput; }
bool UseTransparency() { return gRenderOptions && gRenderOptions->UseTransparency; }
// The world axes stand at the model's origin: a drawing sheet is no place
// for them.
bool AxesShown() { return gGeneralPrefs && gGeneralPrefs->AxisShown && !CurrentLayerIsOnSheet(); }
bool TriadShown() { return CurrentGeneralPrefs().TriadShown != 0; }

bool PageShown() {
  const auto* page = globals ? static_cast<const PageSetup*>(globals->CurPageSetup) : nullptr;
  return page && page->pageShown;
}

bool ExplorerMarked(const EntData* e) {
  return e->Header.Kind == EntKind::kSolid && e->Header.Selected && GetSolidExplorerMark(e);
}

// The OpenGL passes take a marked selected solid even when it is deleted,
// owned, hidden or on a hidden layer.
bool TakenByScene(const EntData* e) { return IsListedForRedraw(e) || (ExplorerMarked(e) && !e->Header.Member); }

void ViewRedrawEntity(EntData* e) {
  if (ExplorerMarked(e))
    DrawSelectedFeatureSolid(e);
  else
    e->DrawGeometry(1);
}

template <class Visit>
void ForEachEntity(EntityPassList* list, Visit visit) {
  if (list) {
    for (EntData* e : *list)
      if (e) visit(e);
    return;
  }
  if (!gEntList) return;
  for (EntListElement* element = gEntList->Head(); element; element = element->Next())
    if (EntData* e = element->GetEnt()) visit(e);
}

bool IsFontTextInScene(const EntData* e) { return EntFontIndex(e) == kStrokeFontIndex; }

bool PolygonInScene(const EntData* e) {
  const auto* polygon = dynamic_cast<const PolyClass*>(e);
  return polygon && polygon->FillPattern() == 0 && polygon->Own.OutlineShown;
}

bool IsAnnotationPoint(const EntData* e) {
  return e->Header.SubType == kAnnotationPoint1 || e->Header.SubType == kAnnotationPoint2;
}

bool IsBodyKind(int kind) {
  return kind == EntKind::kSolid || kind == EntKind::kKernelSurface || kind == EntKind::kMesh;
}

// A pass over an entity of the general kinds: with see-through drawing on,
// it is drawn only in the pass that matches its transparency flag; a
// selected one (not a curve) takes the selection's alpha and counts as
// see-through while the selection alpha is below opaque.
void DrawGeneral(EntData* e, bool draw, short transparentPass) {
  gTransparentPass = transparentPass != 0;
  if (!UseTransparency()) {
    if (draw) {
      ViewRedrawEntity(e);
      NoteDrawn(e);
    }
    gTransparentPass = false;
    return;
  }
  std::uint8_t none = 0;
  std::uint8_t* flag = EntTransparencyFlag(e);
  if (!flag) flag = &none;
  const std::uint8_t ownFlag = *flag;
  const bool selectionAlpha = e->Header.Selected && !CurveClass::IsCurve(e) && GL_GetSPTransparencyAlpha() < 255;
  const std::uint8_t savedAlpha = GL_GetCurrentAlpha();
  if (selectionAlpha) {
    *flag = 1;
    gTransparentPass = true;
    GL_UseSPTransparency();
  }
  const bool matches = transparentPass ? *flag != 0 : *flag == 0;
  if (draw && matches) {
    ViewRedrawEntity(e);
    NoteDrawn(e);
  }
  if (selectionAlpha) {
    GL_FlushLines();  // the lines drawn so far keep the selection's alpha
    GL_ModuleState().currentAlpha = savedAlpha;
  }
  *flag = ownFlag;
  gTransparentPass = false;
}

// The world axes, the triad, the page and the work plane belong to the
// window's own view: a drawing view's camera shows its content alone.
bool ShowsWindowMarks(const ViewClass* view) { return view && !view->auxiliary; }

void DrawOverlays(ViewClass* view) {
  if (!ShowsWindowMarks(view)) return;
  if (AxesShown()) view->DrawWorldAxes(1);
  if (TriadShown()) view->DrawAxisTriad(1, -1, -1);
  if (PageShown()) view->DrawPageOutline(1);
}

void DrawModelBox() {
  double b[6];
  GetEntityListExtents(1, &b[0], &b[1], &b[2], &b[3], &b[4], &b[5], 0);
  if (b[0] > b[3]) return;
  const Pt3D lo{b[0], b[1], b[2]}, hi{b[3], b[4], b[5]};
  for (double z : {lo.z, hi.z}) {
    Pt3D ring[5] = {{lo.x, lo.y, z}, {hi.x, lo.y, z}, {hi.x, hi.y, z}, {lo.x, hi.y, z}, {lo.x, lo.y, z}};
    DrawUtil::DrawPolyline(5, ring, nullptr, 2);
  }
  for (double x : {lo.x, hi.x})
    for (double y : {lo.y, hi.y}) {
      Pt3D edge[2] = {{x, y, lo.z}, {x, y, hi.z}};
      DrawUtil::DrawPolyline(2, edge, nullptr, 2);
    }
}

short DrawScene(ViewClass* view, short mode, EntityPassList* list, EntityPassList* leftOut);
short DrawEntityPass(short selectedPass, short unselectedPass, short* drawingViewsMet, short* selectedMet, short mode,
                     short transparentPass, EntityPassList* list, EntityPassList* leftOut, bool curvesMayWait = false);
void DrawAnnotationsOf(EntityPassList* list);

void ReportOnce(bool& reported, const char* text) {
  if (!reported) Log::Warning(text);
  reported = true;
}

}  // namespace

bool IsListedForRedraw(const EntData* entity) {
  if (!entity) return false;
  const EntHeader& h = entity->Header;
  return !h.Deleted && !h.Owner && !h.Member && !h.NoDraw && h.Shown && EntLayerShown(h.LayerId);
}

bool IsTransparentPass() { return gTransparentPass; }
void SetRedrawEndHook(RedrawEndHook hook) { gRedrawEnd = hook; }
void SetPhotorealisticModeHook(PhotorealisticModeHook hook) { gPhotorealisticMode = hook; }
bool SceneHasNoClipPlanes() { return gNoClip; }

void ViewClass::RedrawInMode(short mode, short selectPort, short promote, EntData* drawingView) {
  ViewClass* const saved = gCurView;
  if (!globals || !globals->RedrawEnabled) return;
  if (promote && (mode == 1 || mode == 12)) mode = 16;
  gCurView = this;
  // A drawing view's picture drawn into the window's leaves the window's
  // mode as it was.
  const bool intoOpenPass = globals->DrawingInGL && auxiliary && !drawingView;
  const std::uint8_t windowMode = gRenderOptions ? gRenderOptions->CurrentMode : 0;
  if (gRenderOptions) gRenderOptions->CurrentMode = static_cast<std::uint8_t>(mode);
  {
    const EntLayerPass layers;
    if (mode == 1 || mode == 12 || mode == 33 || mode == 34) {
      DrawViewInMode(this, mode, 1);
    } else if (mode >= 21 && mode <= 27) {
      if (gPhotorealisticMode) {
        gPhotorealisticMode(mode);
      } else {
        static bool reported = false;
        ReportOnce(reported, "Photorealistic display modes are not available: the renderer is not installed");
      }
      if (AxesShown()) DrawAxisTriad(1, -1, -1);
    } else if (DirectOnly()) {
      if (mode == 7 || mode == 8) {
        DrawViewInMode(this, mode, 1);
      } else {
        DrawViewInMode(this, 1, 1);
        DrawViewInMode(this, 2, 0);
      }
    } else {
      RedrawWithGL(this, mode, selectPort, drawingView);
    }
  }
  gCurView = saved;
  if (intoOpenPass) {
    if (gRenderOptions) gRenderOptions->CurrentMode = windowMode;
    return;
  }
  if (gRedrawEnd) gRedrawEnd();
}

void DrawViewInMode(ViewClass* view, short mode, short full) {
  if (!globals || !view) return;
  const std::uint8_t doubleBuffer = gRenderOptions ? gRenderOptions->DoubleBuffer : 1;
  ViewClass* const saved = gCurView;
  gCurView = gWinView ? gWinView : view;
  const bool sceneShaded = LibraryUp() && (mode == 2 || mode == 3 || mode == 4);
  if (!sceneShaded && full)
    FillRectStyle(1, view->screenLeft, view->screenTop, view->screenRight, view->screenBottom, 0);
  if (gWorkPlane) gWorkPlane->UpdateDisplayFrame();
  if (!sceneShaded) {
    if (gWorkPlane && ShowsWindowMarks(view)) gWorkPlane->DrawPlane(1);
    DrawOverlays(view);
  }
  switch (mode) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 32:
    case 33:
    case 34:
      RenderViewShaded(mode);
      break;
    case 9:
      if (gRenderOptions) gRenderOptions->DoubleBuffer = 0;
      RenderViewShaded(9);
      break;
    case 7:
    case 8:
      DrawHiddenLineMode(mode);
      break;
    case 12:
      DrawAllEntities(3);
      break;
    case 13:
      DrawAllEntities(2);
      break;
    case 14:
      DrawModelBox();
      break;
    default:
      DrawAllEntities(1);
      break;
  }
  if (!sceneShaded) DrawFeedbackEntities();
  gCurView = saved;
  SetDrawColorIndex(0);
  SetPenStyle(1, 1, 1);
  if (gRenderOptions) gRenderOptions->DoubleBuffer = doubleBuffer;
}

void DrawHiddenLineMode(short mode) {
  // The bodies are in the picture through their hidden-line edges.
  ForEachEntity(nullptr, [](EntData* e) {
    const int kind = e->Header.Kind;
    if ((kind == EntKind::kSolid || kind == EntKind::kKernelSurface) && IsListedForRedraw(e)) e->Header.Drawn = 1;
  });
  DrawUtil::DrawHiddenLines(mode);
  ForEachEntity(nullptr, [](EntData* e) {
    if (!IsListedForRedraw(e)) return;
    const int kind = e->Header.Kind;
    if (kind == EntKind::kAuxView || kind == EntKind::kSolid || kind == EntKind::kKernelSurface) return;
    e->DrawGeometry(1);
  });
}

namespace {

// A drawing view's picture drawn into the window's picture while that is
// being made: through the view's camera, inside its frame, over what the
// window's scene drew there, and shown with the window's picture. A picture
// of its own, shown by itself, would take away what was drawn over the
// window's picture after it was shown (its texts, dimensions, frames).
void DrawPictureInOpenPass(ViewClass* camera, short mode) {
  GL_FlushLines();
  GLContextState& st = GL_ModuleState();
  const Pt3D viewDirection = st.viewDirection;
  const bool shadedPass = IsShadedPass();
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  if (GL_Control(1, camera, mode)) {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int left = camera->screenLeft, right = camera->screenRight;
    const int top = camera->screenTop, bottom = camera->screenBottom;
    glEnable(GL_SCISSOR_TEST);
    glScissor(left, viewport[3] - bottom, right - left > 0 ? right - left : 0, bottom - top > 0 ? bottom - top : 0);
    glClear(GL_DEPTH_BUFFER_BIT);
    SetShadedPass(FillsFaces(mode));
    // The texts and other annotations of the view go with its lines, over
    // the shown picture.
    EntityPassList leftOut;
    DrawScene(camera, mode, nullptr, &leftOut);
  }
  SetShadedPass(shadedPass);
  GL_FlushLines();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glPopAttrib();
  st.viewDirection = viewDirection;
}

}  // namespace

void RedrawWithGL(ViewClass* view, short mode, short selectPort, EntData* drawingView) {
  if (!globals || !view) return;
  if (globals->DrawingInGL && view->auxiliary && !drawingView) {
    DrawPictureInOpenPass(view, mode);
    return;
  }
  const bool noClip = gNoClip;
  const short window = globals->CurDrawWindow;
  if (selectPort && window >= 0) {
    Window::SetDrawPort(window, 0);
    // The pass goes into the current drawing window's own context: outside
    // a paint the library would draw into the window whose context was made
    // last, hidden behind the one the user works in.
    const plat::Wnd handle = GetViewWindowHandle(window);
    if (handle && plat::GetWindowLong(handle, kGLContextWindowSlot) != 0) GL_SetCurrentWindow(handle);
  }
  if (gWorkPlane) gWorkPlane->UpdateDisplayFrame();
  if (gRenderOptions && gRenderOptions->UseClipPlanes)
    gNoClip = SetupClipPlanes() == 0;
  else
    ForgetClipPlaneIndices();
  short r = 0;
  // The entities the scene of the whole document left to the annotations.
  EntityPassList leftOut;
  bool leftOutCollected = false;
  if (GL_Control(1, view, mode)) {
    globals->DrawingInGL = 1;
    SetShadedPass(FillsFaces(mode));
    if (drawingView) {
      EntityPassList list;
      CollectAnnotations(&list, 1);
      r = DrawViewScene(view, mode, &list);
      list.clear();
      drawingView->DrawGeometry(1);
      CollectAnnotations(&list, 2);
      r = DrawViewScene(view, mode, &list);
    } else {
      // The analysis display draws itself when it can; the faceting it
      // needs, stopped by the user, leaves the view undrawn.
      const short analysis = mode == 9 ? RenderViewShaded(9) : 0;
      if (analysis == 0) {
        r = DrawScene(view, mode, nullptr, &leftOut);
        leftOutCollected = true;
      }
      if (mode == 7 || mode == 8) {
        GL_SetLightingForMode(1);
        AcisHiddenLineView(view, mode, kHiddenLineTolerance, ViewClass::IsPerspective(view) ? 1 : 0, nullptr,
                           nullptr, 0);
      }
      if (TriadShown() && ShowsWindowMarks(view)) view->DrawAxisTriad(1, -1, -1);
    }
    // The drawing views' pictures go into the window's picture.
    if (mode != 9 && (r == -1 || r == 2) && !view->auxiliary) RedrawAuxViews(30);
    SetShadedPass(false);
    globals->DrawingInGL = 0;
    GL_Control(2, view, mode);
    GL_Control(3, view, mode);
    // Feedback the new picture does not show again is drawn afresh by its owners.
    if (!GL_LastSwapKeptFeedback()) globals->CallDrawAllHook(1);
  }
  const ModelSunLight* sun = RENU_GetModelSunLight();
  if (sun && sun->drawCompass && sun->isOn) view->DrawSunCompass(1, -1, -1);
  // The annotations go over every scene that left some out, however fast
  // the scene was drawn.
  if (mode != 9) {
    if (r > 0) DrawAnnotationsOf(leftOutCollected ? &leftOut : nullptr);
    if ((r == -1 || r == 2) && !view->auxiliary) {
      // The drawing views' line content, frames and labels over the shown
      // picture, which holds their pictures. They change what the model box
      // holds.
      RedrawAuxViews(31);
      globals->ModelBoundsValid = 0;
      gCurView = view;
    }
  }
  SetDrawColorIndex(0);
  SetPenStyle(1, 1, 1);
  if (selectPort && window >= 0) Window::SetDrawPort(window, 0);
  gNoClip = noClip;
}

short DrawViewScene(ViewClass* view, short mode, EntityPassList* list) { return DrawScene(view, mode, list, nullptr); }

namespace {

short DrawScene(ViewClass* view, short mode, EntityPassList* list, EntityPassList* leftOut) {
  GL_SetLightingForMode(1);
  if (gWorkPlane && ShowsWindowMarks(view)) gWorkPlane->DrawPlane(1);
  if (ShowsWindowMarks(view)) {
    if (AxesShown()) view->DrawWorldAxes(1);
    if (PageShown()) view->DrawPageOutline(1);
  }
  short drawingViews = 0, selected = 0;
  const SceneFindings findings;
  const bool curvesOnTop = !gRenderOptions || !gRenderOptions->ZBufCurves;
  // Curves drawn again over the scene with the depth test off, opaque and
  // without smoothing, show alone where they lie: their drawing in the
  // scene can wait for that pass (only the depth they leave differs, and
  // nothing reads it).
  const bool curvesMayWait =
      !list && curvesOnTop && !UseTransparency() && !(gRenderOptions && gRenderOptions->AntiAlias);
  short r = DrawEntityPass(0, 0, &drawingViews, &selected, mode, 0, list, leftOut, curvesMayWait);
  const short displayMode = CurrentDisplayMode();
  if (selected && UseTransparency()) {
    BeginShadedDraw(2, displayMode, nullptr, 1);
    GL_SetBlending(0);
    const short t = DrawEntityListGL(1, 0, &drawingViews, &selected, mode, 1, list);
    GL_SetBlending(1);
    BeginShadedDraw(3, displayMode, nullptr, 1);
    if (r == 0) r = t;
  }
  if (UseTransparency()) {
    GL_SetBlending(0);
    const short t = DrawEntityListGL(0, 1, &drawingViews, &selected, mode, 1, list);
    GL_SetBlending(1);
    if (r == 0) r = t;
  }
  // Curves go over the scene again only where something could have covered
  // them; over lines and curves alone a second drawing changes no pixel. A
  // pass over the whole document that took no curve has none to draw again.
  const bool curvesToDraw = list || gSceneHasCurves;
  if (curvesOnTop && gSceneCovers && curvesToDraw) DrawCurvesOnTop();
  if (!list) DrawFeedbackEntities();
  if (drawingViews) return r == 0 ? -1 : 2;
  return r;
}

// leftOut, when given, collects the entities the pass leaves to the
// annotations over the scene.
short DrawEntityPass(short selectedPass, short unselectedPass, short* drawingViewsMet, short* selectedMet, short mode,
                     short transparentPass, EntityPassList* list, EntityPassList* leftOut, bool curvesMayWait) {
  short deferred = 0;
  // Set by a kept frame whose curves are drawn again over it.
  bool holdCurves = false;
  // Set when the entity last passed was left to the annotations.
  bool left = false;
  const bool firstPass = !selectedPass && !unselectedPass && !transparentPass;
  const auto leaveTo = [&](EntData* e) {
    deferred = 1;
    left = true;
    if (leftOut) leftOut->push_back(e);
  };
  // Answers whether the entity went the way of the general kinds.
  const auto passOne = [&](EntData* e) -> bool {
    left = false;
    if (!TakenByScene(e)) return false;
    const auto leave = [&] { leaveTo(e); };
    if (firstPass && !gSceneHasCurves && CurveClass::IsCurve(e)) gSceneHasCurves = true;
    const bool selected = e->Header.Selected != 0;
    if (selected && selectedMet) *selectedMet = 1;
    e->Header.Drawn = 1;
    const bool draw = ((!selectedPass && !unselectedPass) || (selectedPass && selected) || (unselectedPass && !selected)) &&
                      !(holdCurves && CurveClass::IsCurve(e));
    const int kind = e->Header.Kind;
    switch (kind) {
      case EntKind::kText:
        if (!IsFontTextInScene(e))
          leave();
        else if (draw)
          e->DrawGeometry(1);
        break;
      case kViewRedrawAnnotationKind:
      case EntKind::kSymbol:
      case EntKind::kHotButton:
      case EntKind::kSound:
        leave();
        break;
      case EntKind::kPolygon:
        if (!PolygonInScene(e))
          leave();
        else if (draw)
          e->DrawGeometry(1);
        break;
      case EntKind::kPoint:
        if (IsAnnotationPoint(e))
          leave();
        else if (draw)
          e->DrawGeometry(1);
        break;
      case EntKind::kLine:
        if (draw) e->DrawGeometry(1);
        return true;
      case EntKind::kPicture:
        if (e->GetNumDefPoints() == 4 && firstPass) {
          const bool inGL = globals && globals->DrawingInGL;
          if (inGL) GL_PushMatrix();
          BeginShadedDraw(2, CurrentDisplayMode(), nullptr, 1);
          e->DrawGeometry(1);
          if (inGL) GL_PopMatrix();
          gSceneCovers = true;
        }
        leave();
        break;
      case EntKind::kAuxView:
        if (drawingViewsMet) *drawingViewsMet = 1;
        break;
      case EntKind::kDimension:
        if (!DimenClass::HasStrokeFontText(e))
          leave();
        else if (draw)
          e->DrawGeometry(1);
        break;
      default:
        if ((mode == 7 || mode == 8) && IsBodyKind(kind)) {
          if (draw) {
            ViewRedrawEntity(e);
            gSceneCovers = true;
          }
          break;
        }
        DrawGeneral(e, draw, transparentPass);
        if (kind == EntKind::kGroup) leave();
        return true;
    }
    return false;
  };
  if (list || !firstPass || !scene_runs::Usable(mode)) {
    ForEachEntity(list, passOne);
    return deferred;
  }
  scene_runs::Findings found;
  if (scene_runs::Replay(scene_runs::Pass::kScene, mode, passOne, &found, curvesMayWait ? &holdCurves : nullptr,
                         leaveTo)) {
    if (found.curves) gSceneHasCurves = true;
    if (found.covers) gSceneCovers = true;
    if (found.selected && selectedMet) *selectedMet = 1;
    return deferred;
  }
  scene_runs::Recording recording(scene_runs::Pass::kScene, mode);
  ForEachEntity(nullptr, [&](EntData* e) {
    recording.Begin(e);
    const bool plain = passOne(e);
    recording.End(e, plain, left);
  });
  recording.Covered(gSceneCovers);
  return deferred;
}

}  // namespace

short DrawEntityListGL(short selectedPass, short unselectedPass, short* drawingViewsMet, short* selectedMet,
                       short mode, short transparentPass, EntityPassList* list) {
  return DrawEntityPass(selectedPass, unselectedPass, drawingViewsMet, selectedMet, mode, transparentPass, list,
                        nullptr);
}

short DrawCurvesOnTop() {
  const bool inGL = globals && globals->DrawingInGL;
  const bool depthWasOn = inGL && GL_DisableCap(GL_DEPTH_TEST);
  const auto passOne = [](EntData* e) {
    if (!IsListedForRedraw(e) || !CurveClass::IsCurve(e)) return false;
    e->Header.Drawn = 1;
    e->DrawGeometry(1);
    return true;
  };
  // The runs of this pass are told apart from the scene's by their pass;
  // the display mode does not change what it draws.
  constexpr short kAnyMode = 0;
  if (!scene_runs::Usable(kAnyMode)) {
    ForEachEntity(nullptr, passOne);
  } else if (!scene_runs::Replay(scene_runs::Pass::kCurvesOnTop, kAnyMode, passOne, nullptr)) {
    scene_runs::Recording recording(scene_runs::Pass::kCurvesOnTop, kAnyMode);
    ForEachEntity(nullptr, [&](EntData* e) {
      recording.Begin(e);
      recording.End(e, passOne(e));
    });
  }
  if (depthWasOn) GL_EnableCap(GL_DEPTH_TEST);
  return 1;
}

void DrawAnnotationsOver() { DrawAnnotationsOf(nullptr); }

namespace {

// What the scene leaves to the annotations drawn over it, groups aside.
bool DeferredToAnnotations(const EntData* e);

// Of a group's members, drawn in the scene with the group, those the scene
// cannot show: a fill drawn over the shown picture would show nowhere.
bool GroupMemberDeferred(const EntData* e) { return e->Header.Kind != EntKind::kPolygon && DeferredToAnnotations(e); }

bool DeferredToAnnotations(const EntData* e) {
  switch (e->Header.Kind) {
    case EntKind::kText: return !IsFontTextInScene(e);
    case kViewRedrawAnnotationKind:
    case EntKind::kSymbol:
    case EntKind::kHotButton:
    case EntKind::kSound: return true;
    case EntKind::kPolygon: return !PolygonInScene(e);
    case EntKind::kPoint: return IsAnnotationPoint(e);
    case EntKind::kPicture: return e->GetNumDefPoints() == 2;
    case EntKind::kDimension: return !DimenClass::HasStrokeFontText(e);
    default: return false;
  }
}

void DrawAnnotationsOf(EntityPassList* list) {
  const SymbolMembersKept kept;
  ForEachEntity(list, [](EntData* e) {
    if (!IsListedForRedraw(e)) return;
    e->Header.Drawn = 1;
    if (e->Header.Kind != EntKind::kGroup) {
      if (DeferredToAnnotations(e)) e->DrawGeometry(1);
      return;
    }
    // The scene drew the group's lines and fills: of its members only
    // those it leaves to the annotations are drawn again.
    if (auto* group = dynamic_cast<GroupClass*>(e))
      group->DrawPickedMembers(1, GroupMemberDeferred);
    else
      e->DrawGeometry(1);
  });
}

}  // namespace

namespace {

// The surfaces of the current list in its order, as it was at its revision:
// every redraw looks through them for the clipping ones, and walking a long
// list for them each time costs more than drawing it. Their subtypes are
// read as they are now.
const std::vector<EntData*>& ListedSurfaces() {
  static const EntListClass* list = nullptr;
  static std::uint64_t revision = 0;
  static std::vector<EntData*> surfaces;
  if (list != gEntList || revision != gEntList->Revision()) {
    surfaces.clear();
    for (EntListElement* element = gEntList->Head(); element; element = element->Next()) {
      EntData* e = element->GetEnt();
      if (e && e->Header.Kind == EntKind::kSurface) surfaces.push_back(e);
    }
    list = gEntList;
    revision = gEntList->Revision();
  }
  return surfaces;
}

}  // namespace

void ForgetClipPlaneIndices() {
  const ClipSurfaceSetup& setup = GetClipSurfaceSetup();
  if (!setup.storeIndex || !gEntList) return;
  for (EntData* e : ListedSurfaces())
    if (e->Header.SubType == kViewRedrawClipSurface) setup.storeIndex(e, -1);
}

short SetupClipPlanes() {
  // A plane keeps only the index this set-up gives it.
  ForgetClipPlaneIndices();
  if (!LibraryUp()) return 0;
  const double none[4] = {0, 0, 0, 0};
  GL_SetClipPlane(0, none, 0);
  const ClipSurfaceSetup& setup = GetClipSurfaceSetup();
  if (!setup.clips || !gEntList) return 0;
  short count = 0;
  for (EntData* e : ListedSurfaces()) {
    if (count >= kPlaneSlots) break;
    if (e->Header.Kind != EntKind::kSurface || e->Header.SubType != kViewRedrawClipSurface || !e->IsVisible()) continue;
    if (gCurView && !gCurView->auxiliary && e->Header.TestBits(EntBits::kDrawingViewMark, 0)) continue;
    Pt3D direction;
    if (!setup.clips(e, &direction) || !e->HasPoints()) continue;
    Pt3D normal{-direction.x, -direction.y, -direction.z};
    if (normal.Normalize() == 0) continue;
    Pt3D origin;
    e->GetPts(&origin, 0);
    const double plane[4] = {normal.x, normal.y, normal.z, -Pt3DDot(normal, origin)};
    GL_SetClipPlane(count, plane, 1);
    if (setup.storeIndex) setup.storeIndex(e, count);
    ++count;
  }
  return count;
}

void CollectAnnotations(EntityPassList* list, short mode) {
  if (!list || !gEntList) return;
  for (EntListElement* element = gEntList->Head(); element; element = element->Next()) {
    EntData* e = element->GetEnt();
    if (!e) continue;
    const int kind = e->Header.Kind;
    const bool wanted = mode == 1   ? kind == kViewRedrawAnnotationKind || kind == EntKind::kDimension || kind == EntKind::kText
                        : mode == 2 ? kind == EntKind::kHatch || kind == EntKind::kText
                                    : false;
    if (wanted) list->push_back(e);
  }
}

void BeginSelectedShadedPass(EntData* entity, short pass) {
  if (!entity || !entity->Header.Selected || IsBodyKind(entity->Header.Kind)) return;
  BeginShadedDraw(pass, CurrentDisplayMode(), entity, 1);
}
