#include "cad_entities/core/draw/ShadedFrame.h"

#include <algorithm>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "display/ShadedDraw.h"
#include "drafting/SheetLayers.h"
#include "display/ShadedEntityDraw.h"
#include "display/SoftwareShading.h"
#include "display/Win2D.h"
#include "display/view/PageSetup.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "math/gl/GLContext.h"
#include "math/gl/GLDraw.h"
#include "math/gl/GLState.h"
#include "preferences/DrawingPrefs.h"
#include "windows/system/Window.h"

namespace {

constexpr short kPointKind = EntKind::kPoint;
constexpr short kAnnotationKind = 6;
constexpr short kAnalysisMode = 9;
constexpr short kPhongMode = 5;
constexpr std::uint8_t kShowDefiningPoints = 0x01;

// The grow step of the collected list: the count the last pass found.
std::size_t gLastCollected = 10;

bool IsBody(const EntData* e) {
  const int kind = e->Header.Kind;
  return kind == EntKind::kSolid || kind == EntKind::kKernelSurface || kind == EntKind::kMesh;
}

bool Printing() { return globals && (globals->Printing || globals->PostScriptOutput); }
bool Draw3D() { return globals && globals->GLAvailable; }

template <class Visit>
void ForEachListed(Visit visit) {
  if (!gEntList) return;
  for (EntListElement* element = gEntList->Head(); element; element = element->Next())
    if (EntData* e = element->GetEnt(); e && IsListedForRedraw(e))
      if (!visit(e)) return;
}

bool HasFacets(EntData* e) {
  if (auto* solid = dynamic_cast<SolidClass*>(e)) return solid->data.faceList.HasFaces();
  if (auto* surface = dynamic_cast<ASurfClass*>(e)) return surface->Facets.HasFaces();
  if (auto* mesh = dynamic_cast<MeshClass*>(e)) return mesh->Data.NumFaces > 0 && mesh->IndicesValid();
  return false;
}

// Sets both marks of a shaded OpenGL pass for its lifetime.
class ShadedPassMarks {
 public:
  explicit ShadedPassMarks(short mode) : inGL_(globals ? globals->DrawingInGL : 0), shaded_(IsShadedPass()) {
    if (globals) globals->DrawingInGL = 1;
    SetShadedPass(FillsFaces(mode));
  }
  ~ShadedPassMarks() {
    SetShadedPass(shaded_);
    if (globals) globals->DrawingInGL = inGL_;
  }
  ShadedPassMarks(const ShadedPassMarks&) = delete;
  ShadedPassMarks& operator=(const ShadedPassMarks&) = delete;

 private:
  short inGL_;
  bool shaded_;
};

void DrawDefiningPoints(EntData* e) {
  if (!(e->Header.DisplayFlags & kShowDefiningPoints)) return;
  for (int i = 0; i < e->GetNumDefPoints(); ++i)
    if (const Pt3D* p = e->AccessPts(i)) GL_DrawPointMarker(3, *p);
}

void DrawDefiningPolyline(EntData* e) {
  const int n = e->GetNumDefPoints();
  if (n <= 0) return;
  if (const Pt3D* first = e->AccessPts(0)) GL_DrawPolyline(first, n);
}

ShadedInterruptByte gInterruptByte = nullptr;

}  // namespace

void SetShadedInterruptHook(ShadedInterruptByte hook) { gInterruptByte = hook; }

ShadedViewChoice ChooseShadedViewRoute(short mode, bool printing, bool draw3D, bool interrupted) {
  using R = ShadedViewRoute;
  if ((mode == 33 || mode == 34) && interrupted) return {R::kNone, mode};
  const bool hiddenLines = mode == 7 || mode == 8;
  if (printing) return {hiddenLines ? R::kHiddenLines : R::kPainter, mode};
  if (draw3D && (mode == 2 || mode == 3 || mode == 4 || mode == kAnalysisMode)) return {R::kOpenGL, mode};
  if (mode >= 2 && mode <= 6) return {R::kScanLine, kPhongMode};
  if (hiddenLines) return {R::kHiddenLines, mode};
  if (mode >= 32 && mode <= 34) return {R::kScanLine, mode};
  return {R::kNone, mode};
}

short RenderViewShaded(short mode) {
  const bool interrupted = gInterruptByte && gInterruptByte() != 0;
  const ShadedViewChoice choice = ChooseShadedViewRoute(mode, Printing(), Draw3D(), interrupted);
  switch (choice.route) {
    case ShadedViewRoute::kPainter:
      return PaintTrianglesView(choice.mode);
    case ShadedViewRoute::kHiddenLines:
      DrawHiddenLineMode(choice.mode);
      return 1;
    case ShadedViewRoute::kOpenGL:
      return RenderViewGL(choice.mode);
    case ShadedViewRoute::kScanLine:
      return ScanRenderView(choice.mode);
    case ShadedViewRoute::kNone:
      break;
  }
  return 0;
}

short ForEachVisibleEntityAbortable() {
  bool stopped = false;
  ForEachListed([&stopped](EntData* e) {
    if (IsBody(e)) EnsureEntityFacets(e);
    if (globals && globals->KernelInterrupt == kErrorInterrupted) {
      globals->KernelInterrupt = 0;
      stopped = true;
      return false;
    }
    return true;
  });
  return stopped ? 0 : 1;
}

short RenderViewGL(short mode) {
  if (!ForEachVisibleEntityAbortable()) return kShadedViewStopped;
  GL_SetLightingForMode(mode);
  const short drawn = DrawAllShaded(mode);
  {
    const ShadedPassMarks marks(mode);
    GL_Control(3, gCurView, mode);
  }
  return drawn;
}

int CollectShadedEntities(EntityPassList& list, short) {
  const std::size_t before = list.size();
  ForEachListed([&list](EntData* e) {
    if (HasFacets(e)) list.push_back(e);
    return true;
  });
  CollectGroupMembers(list);
  return static_cast<int>(list.size() - before);
}

void CollectGroupMembers(EntityPassList& list) {
  if (!gEntList) return;
  for (EntListElement* element = gEntList->Head(); element; element = element->Next()) {
    auto* group = dynamic_cast<GroupClass*>(element->GetEnt());
    if (!group || !group->Header.Shown || group->Header.Deleted || !EntLayerShown(group->Header.LayerId)) continue;
    group->ForEachLiveMember([&list](EntData* member) {
      list.push_back(member);
      return true;
    });
  }
}

short DrawAllShaded(short mode) {
  EntityPassList list;
  list.reserve(gLastCollected);
  const int count = CollectShadedEntities(list, mode);
  gLastCollected = count > 0 ? static_cast<std::size_t>(count) : 10;
  // The false-colour analysis draws its list without a frame of its own;
  // it is not part of this display yet, and the scene draws the view.
  if (mode == kAnalysisMode) return 0;
  if (!globals || !gCurView) return 0;
  if (globals->CurDrawWindow >= 0) Window::SetDrawPort(globals->CurDrawWindow, 0);
  if (!GL_Control(1, gCurView, mode)) return 0;
  {
    const ShadedPassMarks marks(mode);
    DrawShadedFrame(list, count, mode);
  }
  GL_Control(2, gCurView, mode);
  return 1;
}

void DrawShadedFrame(const EntityPassList& list, int count, short mode) {
  if (gWorkPlane) gWorkPlane->DrawPlane(1);
  if (gCurView) {
    if (gGeneralPrefs && gGeneralPrefs->AxisShown && !CurrentLayerIsOnSheet()) gCurView->DrawWorldAxes(1);
    if (CurrentGeneralPrefs().TriadShown) gCurView->DrawAxisTriad(1, -1, -1);
    const auto* page = globals ? static_cast<const PageSetup*>(globals->CurPageSetup) : nullptr;
    if (page && page->pageShown) gCurView->DrawPageOutline(1);
  }
  const int n = std::min(count, static_cast<int>(list.size()));
  for (int i = 0; i < n; ++i) DrawShadedEntity(list[static_cast<std::size_t>(i)], mode);
  DrawWireEntities();
}

void DrawWireEntities() {
  ForEachListed([](EntData* e) {
    DrawWireEntity(e);
    return true;
  });
}

void DrawWireEntity(EntData* e) {
  if (!e) return;
  SetPenColor(e->Header.Selected ? CurrentSelectPrefs().SelectColor : e->GetColor());
  const int kind = e->Header.Kind;
  if (kind == kPointKind) {
    DrawDefiningPolyline(e);
    return;
  }
  if (kind == EntKind::kLine) {
    DrawDefiningPolyline(e);
    DrawDefiningPoints(e);
    return;
  }
  const short block = e->HasCurveBlock();
  if (block == 1 || block == 7) {
    if (e->DispPts && e->NumDispPts > 1) GL_DrawPolylineF(e->DispPts, e->NumDispPts);
    DrawDefiningPoints(e);
    return;
  }
  if (kind == EntKind::kText || kind == kAnnotationKind || kind == EntKind::kDimension) {
    ShadedRenderOptions* options = gRenderOptions;
    const auto staticMode = options ? options->StaticMode : 1;
    if (options) options->StaticMode = 1;
    e->DrawGeometry(1);
    if (options) options->StaticMode = staticMode;
    return;
  }
  if (auto* group = dynamic_cast<GroupClass*>(e)) {
    group->ForEachLiveMember([](EntData* member) {
      DrawWireEntity(member);
      return true;
    });
  }
}
