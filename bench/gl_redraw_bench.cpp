// Redrawing a linked document of 100,000 entities, with nothing selected and
// with every entity selected (their handles drawn too): through the entity
// draw path in one GL pass, and through the view's redraw in wireframe
// promoted to the OpenGL scene, with its passes and overlays, from the kept
// lines and with the lines made afresh; and one step
// of the dynamic zoom, pan and rotation with the screen extents it refreshes
// and that redraw; and a sheet of eight drawing views of 10,000 lines of
// content each, drawn by the window redraw's two view passes, against the
// same 80,000 lines drawn as entities of the sheet. The baseline of the
// document's redraw: a bare GL program drawing its segments from one vertex
// buffer. The shaded faces of a
// kernel surface of 1,000,000 triangles, with its normals turned towards
// the viewer or not, and of 10,000 solids of 100 triangles, drawn from
// their triangle arrays against facet by facet, face by face. And a
// designer's drawing imported from DXF (bench/designer_dxf.h: twenty layers
// of their own colours and line types, a dozen kinds, own colours, blocks)
// of 455 and 4,545 cells (10,010 and 99,990 entities), and the second and
// third designer drawings (bench/designer_sheet_dxf.h,
// bench/designer_plan_dxf.h) of 22,000 and 220,000 entities, redrawn
// through the view in wireframe, against a bare GL program drawing the
// same lines and fills the frame sends to OpenGL from one vertex buffer,
// width by width (the texts and block references the redraw draws over the
// picture on the window's 2D device are left out of it); the redraw of
// 100,000 entities should reach 60 frames a second. The redraw rows time
// steady frames, the first frame after the import and the first drawn from
// what it kept drawn before; the first frame after an import is a row of
// its own, the import outside its timing. Needs an X display (run it under
// xvfb-run); without one it skips itself.
// glGenBuffers and its kin are declared only with the extension prototypes.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_document.h"
#include "designer_dxf.h"
#include "designer_plan_dxf.h"
#include "designer_sheet_dxf.h"
#include "dxf_import_round.h"

#include "cad_entities/core/ListExtents.h"
#include "cad_entities/core/draw/EntLineCache.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/draw/EntityDrawing.h"
#include "cad_entities/core/draw/SceneLineRuns.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "display/ShadedDraw.h"
#include "display/ShadedEntityDraw.h"
#include "math/FaceList.h"
#include "math/gl/GLDraw.h"
#include "math/gl/GLKeptLines.h"
#include "display/view/ShadedRenderOptions.h"
#include "drafting/SymbolClass.h"
#include "drafting/views/ActiveView.h"
#include "drafting/views/AuxViewClass.h"
#include "drafting/views/draw/DrawingViewDrawing.h"
#include "gl_bench_window.h"
#include "linked_document.h"
#include "ui/commands/DynamicViewTools.h"

#ifndef ZOL_BENCH_MIN
#define ZOL_BENCH_MIN 2
#endif
namespace {

// Runs redraw once per iteration over the document in an 800 x 600 window.
template <class Redraw>
void RunRedraw(benchmark::State& state, const char* windowClass, bool selected, Redraw redraw) {
  bench::GLBenchWindow window(windowClass);
  if (window.Error()) {
    state.SkipWithError(window.Error());
    return;
  }
  ViewClass view = bench::GLBenchWindow::View({-10, -10, 0}, {1010, 60, 0});
  view.depth = 100;
  gCurView = gWinView = &view;
  window.context.CurDrawWindow = 0;
  ShadedRenderOptions options;
  gRenderOptions = &options;
  InstallEntityDrawing();
  {
    bench::LinkedDocument document;
    for (EntData* e : document.entities) e->Header.Selected = selected ? 1 : 0;
    GL_Control(4, &view, 0);
    for (auto _ : state) redraw(view, window.context);
    state.SetItemsProcessed(state.iterations() * bench::kEntities);
  }
  gRenderOptions = nullptr;
  gCurView = gWinView = nullptr;
}

void BM_GLRedrawDocument(benchmark::State& state) {
  RunRedraw(state, "ZolGLRedrawBench", state.range(0) != 0, [](ViewClass& view, AppContext& context) {
    GL_Control(1, &view, 1);
    context.DrawingInGL = 1;
    DrawAllEntities(1);
    GL_Control(2, &view, 1);
    context.DrawingInGL = 0;
  });
}
BENCHMARK(BM_GLRedrawDocument)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_GLRedrawInMode(benchmark::State& state) {
  RunRedraw(state, "ZolGLRedrawInModeBench", state.range(0) != 0,
            [](ViewClass& view, AppContext&) { view.RedrawInMode(1, 0, 1, nullptr); });
}
BENCHMARK(BM_GLRedrawInMode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same with every entity's lines made afresh in each redraw instead of
// sent from the kept ones: the baseline of the kept lines.
void BM_GLRedrawInModeAfresh(benchmark::State& state) {
  const bool was = SetEntityLineKeeping(false);
  BM_GLRedrawInMode(state);
  SetEntityLineKeeping(was);
}
BENCHMARK(BM_GLRedrawInModeAfresh)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same drawn entity by entity in every redraw, without the runs of
// plain lines kept from one frame to the next: the baseline of the runs.
void BM_GLRedrawInModeEntityByEntity(benchmark::State& state) {
  const bool was = scene_runs::SetKeeping(false);
  BM_GLRedrawInMode(state);
  scene_runs::SetKeeping(was);
}
BENCHMARK(BM_GLRedrawInModeEntityByEntity)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The view's window on the whole screen and a white clear colour, as the
// program's own frames set them up.
void LoadViewProjection(const ViewClass& view) {
  glViewport(0, 0, view.screenRight, view.screenBottom);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(view.windowMin.x, view.windowMax.x, view.windowMin.y, view.windowMax.y, -100, 100);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClearColor(1, 1, 1, 1);
}

// The baselines' frame: the segments of the vertices (three floats each)
// drawn from one vertex buffer in one call, with the clear and buffer swap
// of the redraws' frames.
void DrawFromOneBuffer(benchmark::State& state, const ViewClass& view, const std::vector<GLfloat>& vertices) {
  const auto count = static_cast<GLsizei>(vertices.size() / 3);
  GLuint buffer = 0;
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GLfloat)), vertices.data(),
               GL_STATIC_DRAW);
  LoadViewProjection(view);
  glColor3ub(0, 0, 0);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, nullptr);
  GL_Control(4, nullptr, 0);
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDrawArrays(GL_LINES, 0, count);
    GL_SwapBuffers();
  }
  glDisableClientState(GL_VERTEX_ARRAY);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glDeleteBuffers(1, &buffer);
}

// The baseline of the redraws above: a bare GL program drawing the same
// segments from one vertex buffer of floats in one call, in the same
// window, with the same clear and buffer swap per frame.
void BM_BareGLOneVertexBuffer(benchmark::State& state) {
  bench::GLBenchWindow window("ZolBareGLOneBufferBench");
  if (window.Error()) {
    state.SkipWithError(window.Error());
    return;
  }
  const ViewClass view = bench::GLBenchWindow::View({-10, -10, 0}, {1010, 60, 0});
  std::vector<GLfloat> vertices;
  {
    bench::LinkedDocument document;
    for (EntData* e : document.entities)
      for (int i = 0; i < e->GetNumDefPoints(); ++i) {
        const Pt3D& p = *e->RefPts(i);
        vertices.insert(vertices.end(), {GLfloat(p.x), GLfloat(p.y), GLfloat(p.z)});
      }
  }
  DrawFromOneBuffer(state, view, vertices);
  state.SetItemsProcessed(state.iterations() * bench::kEntities);
}
BENCHMARK(BM_BareGLOneVertexBuffer)->Unit(benchmark::kMillisecond);

// 20,000 curves of 50 display points each (arcs and splines as the display
// draws them), from the kept lines (1) or made afresh (0).
void BM_GLRedrawCurves(benchmark::State& state) {
  constexpr int kCurves = 20000, kPoints = 50;
  bench::GLBenchWindow window("ZolGLRedrawCurvesBench");
  if (window.Error()) {
    state.SkipWithError(window.Error());
    return;
  }
  ViewClass view = bench::GLBenchWindow::View({-10, -10, 0}, {210, 110, 0});
  view.depth = 100;
  gCurView = gWinView = &view;
  window.context.CurDrawWindow = 0;
  ShadedRenderOptions options;
  gRenderOptions = &options;
  InstallEntityDrawing();
  const bool was = SetEntityLineKeeping(state.range(0) != 0);
  {
    EntListClass list;
    gEntList = &list;
    std::vector<Pt3D> points(kPoints);
    for (int i = 0; i < kCurves; ++i) {
      auto* curve = new EntData;
      curve->Header.SetKind(EntKind::kUnclassed);
      const double x = (i % 200) * 1.0, y = (i / 200) * 1.0;
      for (int k = 0; k < kPoints; ++k)
        points[static_cast<std::size_t>(k)] = {x + 0.5 * std::cos(k * 0.1), y + 0.5 * std::sin(k * 0.1), 0};
      curve->AssignPoints(points.data(), 1);
      curve->AssignDisplayPoints(points.data(), kDispPolyline, kPoints);
      list.Append(curve);
    }
    GL_Control(4, &view, 0);
    for (auto _ : state) view.RedrawInMode(1, 0, 1, nullptr);
    state.SetItemsProcessed(state.iterations() * kCurves * (kPoints - 1));
    list.DeleteAll();
    gEntList = nullptr;
  }
  SetEntityLineKeeping(was);
  gRenderOptions = nullptr;
  gCurView = gWinView = nullptr;
}
BENCHMARK(BM_GLRedrawCurves)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 10,000 instances of a definition of 100 lines (1) against the same
// 1,000,000 lines drawn as entities of their own (0), on a grid of 100 by
// 100 cells, each cell holding the same picture either way.
void BM_GLRedrawSymbols(benchmark::State& state) {
  constexpr int kCells = 100, kLines = 100;
  bench::GLBenchWindow window("ZolGLRedrawSymbolsBench");
  if (window.Error()) {
    state.SkipWithError(window.Error());
    return;
  }
  ViewClass view = bench::GLBenchWindow::View({-1, -1, 0}, {kCells + 1.0, kCells + 1.0, 0});
  view.depth = 100;
  gCurView = gWinView = &view;
  window.context.CurDrawWindow = 0;
  ShadedRenderOptions options;
  gRenderOptions = &options;
  InstallEntityDrawing();
  {
    EntListClass list;
    gEntList = &list;
    // The cell's lines: a fan of short strokes inside the unit square.
    auto line = [&](const Pt3D& at, int k) {
      auto* e = new EntData;
      e->Header.SetKind(EntKind::kLine);
      const double t = k * 0.0628;
      const Pt3D ends[2] = {at + Pt3D{0.5, 0.5, 0}, at + Pt3D{0.5 + 0.45 * std::cos(t), 0.5 + 0.45 * std::sin(t), 0}};
      e->AssignPoints(ends, 2);
      list.Append(e);
      return e;
    };
    if (state.range(0) == 0) {
      for (int cell = 0; cell < kCells * kCells; ++cell)
        for (int k = 0; k < kLines; ++k) line(Pt3D{double(cell % kCells), double(cell / kCells), 0}, k);
    } else {
      SymbolClass* definition = nullptr;
      SymbolClass::NewDefinition(&definition, Pt3D{0, 0, 0}, "Fan");
      definition->Header.LayerId = kSymbolStoreLayer;
      definition->Header.Member = 1;
      for (int k = 0; k < kLines; ++k) {
        EntData* member = line(Pt3D{0, 0, 0}, k);
        member->Header.LayerId = kSymbolStoreLayer;
        member->Header.Member = 1;
        LINK_AddLink(member, definition, LINK_SYMBOL, 0, 3);
      }
      for (int cell = 0; cell < kCells * kCells; ++cell) {
        const Pt3D at{double(cell % kCells), double(cell / kCells), 0};
        SymbolClass* instance = SymbolClass::NewInstance(definition, 1, &at, 0, Pt3D{1, 1, 1}, Pt3D{0, 0, 0});
        list.Append(instance);
        instance->Regenerate();
      }
    }
    GL_Control(4, &view, 0);
    for (auto _ : state) view.RedrawInMode(1, 0, 1, nullptr);
    state.SetItemsProcessed(state.iterations() * kCells * kCells * kLines);
    list.DeleteAll();
    gEntList = nullptr;
  }
  gRenderOptions = nullptr;
  gCurView = gWinView = nullptr;
}
BENCHMARK(BM_GLRedrawSymbols)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Zoom (0), pan (1) or a trackball turn (2), back and forth, as the
// dynamic view tools step while the button is held: each step back undoes
// the one before, so every other step draws the same picture. A zoom step
// out does not undo one in (5 % of the smaller window): it is followed by
// the window the zoom started from.
void BM_GLDynamicViewStep(benchmark::State& state) {
  const long kind = state.range(0);
  int step = 0;
  Pt3D startMin, startMax;
  RunRedraw(state, "ZolGLDynamicStepBench", false, [&](ViewClass& view, AppContext&) {
    const bool back = step++ % 2 != 0;
    if (step == 1) {
      startMin = view.windowMin;
      startMax = view.windowMax;
    }
    if (kind == 0) {
      DynamicZoomStep(&view, back ? 3 : -3);
      if (back) {
        view.windowMin = startMin;
        view.windowMax = startMax;
      }
    } else if (kind == 1)
      DynamicPanStep(&view, 400, 300, static_cast<short>(back ? 420 : 380), static_cast<short>(back ? 290 : 310));
    else
      RotateViewStep(&view, {0, 0, 0}, 400, 300, static_cast<short>(back ? 380 : 420), 300, 400, 300, 270);
    SetViewChanged(1);
    RefreshScreenExtents(1);
    view.RedrawInMode(1, 0, 1, nullptr);
  });
}
BENCHMARK(BM_GLDynamicViewStep)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A sheet 400 by 200 holding eight frames of 100 by 100 in two rows; each
// frame shows 10,000 short lines through its view's camera (1), or the same
// lines lie on the sheet itself where the views would show them (0). The
// window redraw draws the views in its picture and line passes.
void BM_GLRedrawAuxViews(benchmark::State& state) {
  constexpr int kViews = 8, kLinesPerView = 10000;
  const bool views = state.range(0) != 0;
  bench::GLBenchWindow window(views ? "ZolGLRedrawAuxViewsBench" : "ZolGLRedrawSheetLinesBench");
  if (window.Error()) {
    state.SkipWithError(window.Error());
    return;
  }
  ViewClass view = bench::GLBenchWindow::View({0, 0, 0}, {400, 200, 0});
  view.depth = 100;
  gCurView = gWinView = &view;
  window.context.CurDrawWindow = 0;
  ShadedRenderOptions options;
  gRenderOptions = &options;
  InstallEntityDrawing();
  InstallDrawingViews();
  InstallDrawingViewDrawing();
  {
    EntListClass list;
    gEntList = &list;
    ViewClass camera;
    camera.LookAt({0, 0, 10}, {0, 0, 0}, {0, 1, 0});
    for (int v = 0; v < kViews; ++v) {
      const double x = 100.0 * (v % 4), y = 100.0 * (v / 4);
      AuxViewClass* drawing = nullptr;
      if (views) {
        drawing = new AuxViewClass(camera, {-50, 50, 0}, {50, -50, 0});
        const Pt3D frame[2] = {{x, y + 100, 0}, {x + 100, y, 0}};
        drawing->AssignPoints(frame, 2);
        drawing->Header.SetSubType(AuxSubType::kDrawing);
        drawing->data.Pass1Mode = 7;
        list.Append(drawing);
      }
      for (int i = 0; i < kLinesPerView; ++i) {
        // A grid of 100 by 100 short lines over the frame.
        const double u = (i % 100) - 49.5, w = (i / 100) - 49.5;
        const Pt3D offset = views ? Pt3D(0, 0, 0) : Pt3D(x + 50, y + 50, 0);
        LineClass* line = LineClass::ConstructFromTwoPoints(offset + Pt3D(u, w, 0), offset + Pt3D(u + 0.6, w + 0.3, 0));
        list.Append(line);
        if (drawing) {
          line->Header.Owner = drawing->Header.EntityId;
          LINK_AddLink(drawing, line, LINK_AUXVIEW_CHILD, 0, 1);
        }
      }
    }
    RefreshScreenExtents(1);
    GL_Control(4, &view, 0);
    for (auto _ : state) view.RedrawInMode(1, 0, 1, nullptr);
    state.SetItemsProcessed(state.iterations() * kViews * kLinesPerView);
    list.DeleteAll();
    gEntList = nullptr;
  }
  gRenderOptions = nullptr;
  gCurView = gWinView = nullptr;
}
BENCHMARK(BM_GLRedrawAuxViews)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A grid of columns x rows quads, each two triangles, in one face of the
// facets, from (x, y) on in steps of one; the normals lean a little and
// point to the side of z the sign gives.
void FillGridFace(EntityFacets& facets, int faceId, double x, double y, int columns, int rows, float sign = 1) {
  facets.StartFaceFacets(faceId, (columns + 1) * (rows + 1), 2 * columns * rows, (columns + 1) * (rows + 1));
  for (int j = 0; j <= rows; ++j)
    for (int i = 0; i <= columns; ++i)
      facets.AddVertex(Pt3D{x + i, y + j, 0.01 * ((i + j) % 7)}, DPt3D{0.05f * static_cast<float>(i % 3), 0, sign});
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < columns; ++i) {
      const int a = j * (columns + 1) + i, b = a + 1, c = a + columns + 2, d = a + columns + 1;
      facets.AddFacet(a, b, c, -1);
      facets.AddFacet(c, d, a, -1);
    }
}

// The faces as the display drew them before the arrays: facet by facet,
// face by face, the normals copied for the drawing routine.
void DrawFacesOneByOne(const FaceListClass& faces) {
  for (const FaceRecord& face : faces.Faces()) {
    std::vector<DPt3D> normals = face.normals;
    GL_DrawFacets(face.facets.data(), static_cast<int>(face.facets.size()), face.vertices.data(),
                  static_cast<int>(face.vertices.size()), normals.data(), 1, 0, 0, nullptr, 0);
  }
}

// Runs one shaded pass of mode 3 per iteration; bodies are drawn by draw.
template <class Draw>
void RunShadedPasses(benchmark::State& state, const char* windowClass, const Pt3D& min, const Pt3D& max,
                     bool flip, Draw draw) {
  bench::GLBenchWindow window(windowClass);
  if (window.Error()) {
    state.SkipWithError(window.Error());
    return;
  }
  ViewClass view = bench::GLBenchWindow::View(min, max);
  view.depth = 100;
  gCurView = gWinView = &view;
  ShadedRenderOptions options;
  options.CurrentMode = 3;
  options.FlipNormals = flip ? 1 : 0;
  gRenderOptions = &options;
  GL_Control(4, &view, 0);
  // The first pass makes the arrays; what is timed is the redraw after it.
  const auto pass = [&] {
    GL_Control(1, &view, 3);
    window.context.DrawingInGL = 1;
    SetShadedPass(true);
    draw();
    SetShadedPass(false);
    window.context.DrawingInGL = 0;
    GL_Control(2, &view, 3);
  };
  pass();
  for (auto _ : state) pass();
  gRenderOptions = nullptr;
  gCurView = gWinView = nullptr;
}

// The first shaded pass over bodies without arrays: they are made then.
template <class Draw>
void RunFirstShadedPass(benchmark::State& state, const char* windowClass, const Pt3D& min, const Pt3D& max,
                        Draw draw) {
  bench::GLBenchWindow window(windowClass);
  if (window.Error()) {
    state.SkipWithError(window.Error());
    return;
  }
  ViewClass view = bench::GLBenchWindow::View(min, max);
  view.depth = 100;
  gCurView = gWinView = &view;
  ShadedRenderOptions options;
  options.CurrentMode = 3;
  gRenderOptions = &options;
  GL_Control(4, &view, 0);
  for (auto _ : state) {
    GL_Control(1, &view, 3);
    window.context.DrawingInGL = 1;
    SetShadedPass(true);
    draw();
    SetShadedPass(false);
    window.context.DrawingInGL = 0;
    GL_Control(2, &view, 3);
  }
  gRenderOptions = nullptr;
  gCurView = gWinView = nullptr;
}

// A kernel surface of 1,000 x 500 quads (1,000,000 triangles): arrays (1)
// or facet by facet (0); normals turned towards the viewer (second
// argument 1) or not. Its normals point away from the viewer: it is seen
// from its back.
void BM_ShadedKernelSurface(benchmark::State& state) {
  const bool arrays = state.range(0) != 0, flip = state.range(1) != 0;
  ASurfClass surface;
  FillGridFace(surface.Facets, 1, 0, 0, 1000, 500, -1);
  RunShadedPasses(state, "ZolShadedSurfaceBench", {-10, -10, 0}, {1010, 510, 0}, flip, [&] {
    if (arrays)
      DrawShadedEntity(&surface, 3);
    else
      DrawFacesOneByOne(*surface.Facets.Faces());
  });
  state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_ShadedKernelSurface)->Args({0, 0})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMillisecond);

// 10,000 solids of 100 triangles, each in five faces of five by two quads,
// on a grid of 100 x 100: arrays (1) or facet by facet (0).
void BM_ShadedSolids(benchmark::State& state) {
  constexpr int kSide = 100;
  const bool arrays = state.range(0) != 0;
  std::vector<std::unique_ptr<SolidClass>> solids;
  for (int k = 0; k < kSide * kSide; ++k) {
    auto solid = std::make_unique<SolidClass>();
    const double x = 12.0 * (k % kSide), y = 12.0 * (k / kSide);
    for (int f = 0; f < 5; ++f) FillGridFace(solid->data.faceList, f, x, y + 2 * f, 5, 2);
    solids.push_back(std::move(solid));
  }
  RunShadedPasses(state, "ZolShadedSolidsBench", {-10, -10, 0}, {12.0 * kSide, 12.0 * kSide, 0}, false, [&] {
    for (const auto& solid : solids) {
      if (arrays)
        DrawShadedEntity(solid.get(), 3);
      else
        DrawFacesOneByOne(*solid->data.faceList.Faces());
    }
  });
  state.SetItemsProcessed(state.iterations() * kSide * kSide * 100);
}
BENCHMARK(BM_ShadedSolids)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The first shaded pass of the same solids: each makes its arrays (dropped
// again before every pass), against the redraw facet by facet.
void BM_ShadedSolidsFirstPass(benchmark::State& state) {
  constexpr int kSide = 100;
  std::vector<std::unique_ptr<SolidClass>> solids;
  for (int k = 0; k < kSide * kSide; ++k) {
    auto solid = std::make_unique<SolidClass>();
    const double x = 12.0 * (k % kSide), y = 12.0 * (k / kSide);
    for (int f = 0; f < 5; ++f) FillGridFace(solid->data.faceList, f, x, y + 2 * f, 5, 2);
    solids.push_back(std::move(solid));
  }
  RunFirstShadedPass(state, "ZolShadedSolidsFirstBench", {-10, -10, 0}, {12.0 * kSide, 12.0 * kSide, 0}, [&] {
    for (const auto& solid : solids) {
      solid->data.shadedArrays.Free();
      DrawShadedEntity(solid.get(), 3);
    }
  });
  state.SetItemsProcessed(state.iterations() * kSide * kSide * 100);
}
BENCHMARK(BM_ShadedSolidsFirstPass)->Unit(benchmark::kMillisecond);

// The designer's drawings: bench/designer_dxf.h by its cells, the sheet
// drawing of bench/designer_sheet_dxf.h and the plan of
// bench/designer_plan_dxf.h by their entities.
enum class Designer { kCells, kSheet, kPlan };

void WriteDesigner(Designer drawing, const std::string& path, int size) {
  if (drawing == Designer::kCells)
    bench::WriteDesignerDxf(path, size);
  else if (drawing == Designer::kSheet)
    bench::WriteDesignerSheetDxf(path, size);
  else
    bench::WriteDesignerPlanDxf(path, size);
}

// The drawing of the size in the document of the benchmarks' own, imported
// afresh (fresh) or once a drawing and size; its entities, 0 when the
// import failed.
int ImportDesigner(Designer drawing, int size, bool fresh = false) {
  static bench::BenchDocument document([] {});
  static Designer importedDrawing = Designer::kCells;
  static int imported = -1;
  document.Publish();
  if (!fresh && imported == size && importedDrawing == drawing) return gEntList->Count();
  gEntList->DeleteAll();
  gUndo->Reset();
  gLayers->Reset(true, false);
  const char* kind = drawing == Designer::kSheet ? "_sheet" : drawing == Designer::kPlan ? "_plan" : "";
  const std::string path = std::string(P_tmpdir) + "/zol_bench_redraw_designer" + kind + std::to_string(size) + ".dxf";
  WriteDesigner(drawing, path, size);
  imported = bench::ImportDxfFile(path) ? size : -1;
  importedDrawing = drawing;
  std::remove(path.c_str());
  return imported == size ? gEntList->Count() : 0;
}

// The entities of the designer's drawing of the size, imported, with the
// window's context current; 0, the benchmark skipped, when the window or
// the import failed.
int DesignerReady(benchmark::State& state, bench::GLBenchWindow& window, Designer drawing, int size) {
  if (window.Error()) {
    state.SkipWithError(window.Error());
    return 0;
  }
  const int entities = ImportDesigner(drawing, size);
  globals = &window.context;
  if (entities == 0) state.SkipWithError("import failed");
  return entities;
}

// The view over the drawing: cells of 12 by 9, 100 a row (designer_dxf.h),
// of 24 by 18, 50 a row (designer_sheet_dxf.h), or rooms of 12 by 10, 40 a
// row (designer_plan_dxf.h).
ViewClass DesignerView(Designer drawing, int size) {
  const bool sheet = drawing == Designer::kSheet, plan = drawing == Designer::kPlan;
  const int cells = sheet  ? (size + bench::kDesignerSheetCell - 1) / bench::kDesignerSheetCell
                    : plan ? (size + bench::kDesignerPlanCell - 1) / bench::kDesignerPlanCell
                           : size;
  const int perRow = sheet ? 50 : plan ? bench::kDesignerPlanPerRow : 100;
  const double width = sheet ? 24.0 : 12.0;
  const double height = sheet ? 18.0 : plan ? bench::kDesignerPlanHeight : 9.0;
  ViewClass view = bench::GLBenchWindow::View({-10, -10, 0}, {width * perRow + 10, height * ((cells + perRow - 1) / perRow) + 10, 0});
  view.depth = 100;
  return view;
}

// Sets up the window's redraw of the drawing; false, skipped, when the
// window or the import failed.
class DesignerRedraw {
 public:
  DesignerRedraw(benchmark::State& state, const char* windowClass, Designer drawing, int size)
      : window_(windowClass), entities_(DesignerReady(state, window_, drawing, size)), view_(DesignerView(drawing, size)) {
    gCurView = gWinView = &view_;
    window_.context.CurDrawWindow = 0;
    gRenderOptions = &options_;
    InstallEntityDrawing();
    GL_Control(4, &view_, 0);
  }
  ~DesignerRedraw() {
    gRenderOptions = nullptr;
    gCurView = gWinView = nullptr;
  }
  DesignerRedraw(const DesignerRedraw&) = delete;
  DesignerRedraw& operator=(const DesignerRedraw&) = delete;

  int Entities() const { return entities_; }
  const ViewClass& View() const { return view_; }
  // Draws one frame; the segments it counted.
  double Frame() {
    const auto before = window_.context.SegmentCount;
    view_.RedrawInMode(1, 0, 1, nullptr);
    return static_cast<double>(window_.context.SegmentCount - before);
  }
  // Imports the drawing afresh, the window's context current again.
  bool Reimport(Designer drawing, int size) {
    const bool imported = ImportDesigner(drawing, size, true) != 0;
    globals = &window_.context;
    return imported;
  }

 private:
  bench::GLBenchWindow window_;
  int entities_;
  ViewClass view_;
  ShadedRenderOptions options_;
};

// Steady frames: the first frame after the import (a row of its own
// below) and the first drawn from what it kept are drawn before the timing
// starts.
void RunDesignerRedraw(benchmark::State& state, const char* windowClass, Designer drawing) {
  DesignerRedraw redraw(state, windowClass, drawing, static_cast<int>(state.range(0)));
  if (redraw.Entities() == 0) return;
  const double segments = redraw.Frame();
  redraw.Frame();
  for (auto _ : state) redraw.Frame();
  state.counters["entities"] = redraw.Entities();
  state.counters["segments"] = segments;
  state.SetItemsProcessed(state.iterations() * redraw.Entities());
}

// The first frame after an import: each iteration imports the drawing
// afresh outside the timing and draws one frame.
void RunDesignerFirstFrame(benchmark::State& state, const char* windowClass, Designer drawing) {
  const int size = static_cast<int>(state.range(0));
  DesignerRedraw redraw(state, windowClass, drawing, size);
  if (redraw.Entities() == 0) return;
  for (auto _ : state) {
    state.PauseTiming();
    const bool imported = redraw.Reimport(drawing, size);
    state.ResumeTiming();
    if (!imported) {
      state.SkipWithError("import failed");
      break;
    }
    redraw.Frame();
  }
  state.counters["entities"] = redraw.Entities();
}

// What a frame of the redraw sent to OpenGL: its segments and fills, each
// vertex in its colour, the segments by their width.
struct SentPicture {
  std::map<float, std::vector<GLKeptLines::Vertex>> lines;
  std::vector<GLKeptLines::Vertex> fills;
};
SentPicture* gSent = nullptr;

void TakeSent(const GLKeptLines::Vertex* vertices, std::size_t count, float width, bool fill) {
  auto& to = fill ? gSent->fills : gSent->lines[width];
  to.insert(to.end(), vertices, vertices + count);
}

// The baseline of the designer's redraw: a bare GL program drawing the
// same picture the redraw sends to OpenGL, its fills and then its
// segments, width by width, each vertex in its colour, from one vertex
// buffer, with the same clear and buffer swap per frame. (The redraw draws
// texts and block references over the picture on the window's 2D device,
// which the benchmark's window leaves out.)
void RunBareDesigner(benchmark::State& state, const char* windowClass, Designer drawing) {
  const int size = static_cast<int>(state.range(0));
  DesignerRedraw redraw(state, windowClass, drawing, size);
  if (redraw.Entities() == 0) return;
  SentPicture sent;
  redraw.Frame();
  redraw.Frame();
  gSent = &sent;
  const GLSentLinesTap was = GL_SetSentLinesTap(TakeSent);
  redraw.Frame();
  GL_SetSentLinesTap(was);
  gSent = nullptr;
  std::vector<GLKeptLines::Vertex> vertices = sent.fills;
  struct Range {
    float width;
    GLint first;
    GLsizei count;
  };
  std::vector<Range> ranges;
  for (const auto& [width, lines] : sent.lines) {
    ranges.push_back({width, static_cast<GLint>(vertices.size()), static_cast<GLsizei>(lines.size())});
    vertices.insert(vertices.end(), lines.begin(), lines.end());
  }
  const ViewClass& view = redraw.View();
  GLuint buffer = 0;
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GLKeptLines::Vertex)), vertices.data(),
               GL_STATIC_DRAW);
  LoadViewProjection(view);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glVertexPointer(3, GL_FLOAT, sizeof(GLKeptLines::Vertex), nullptr);
  glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(GLKeptLines::Vertex),
                 reinterpret_cast<const void*>(offsetof(GLKeptLines::Vertex, color)));
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1, 1);
  GL_Control(4, nullptr, 0);
  std::size_t segments = 0;
  for (const Range& r : ranges) segments += static_cast<std::size_t>(r.count / 2);
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!sent.fills.empty()) glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(sent.fills.size()));
    for (const Range& r : ranges) {
      glLineWidth(r.width);
      glDrawArrays(GL_LINES, r.first, r.count);
    }
    GL_SwapBuffers();
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glLineWidth(1);
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glDeleteBuffers(1, &buffer);
  state.counters["segments"] = static_cast<double>(segments);
  state.counters["fill_triangles"] = static_cast<double>(sent.fills.size() / 3);
  state.SetItemsProcessed(state.iterations() * redraw.Entities());
}

void BM_GLRedrawDesigner(benchmark::State& state) {
  RunDesignerRedraw(state, "ZolGLRedrawDesignerBench", Designer::kCells);
}
BENCHMARK(BM_GLRedrawDesigner)->Arg(455)->Arg(4545)->MinTime(ZOL_BENCH_MIN)->Unit(benchmark::kMillisecond);

void BM_GLRedrawDesignerFirstFrame(benchmark::State& state) {
  RunDesignerFirstFrame(state, "ZolGLRedrawDesignerFirstBench", Designer::kCells);
}
BENCHMARK(BM_GLRedrawDesignerFirstFrame)->Arg(455)->Arg(4545)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_BareGLDesigner(benchmark::State& state) {
  RunBareDesigner(state, "ZolBareGLDesignerBench", Designer::kCells);
}
BENCHMARK(BM_BareGLDesigner)->Arg(455)->Arg(4545)->MinTime(ZOL_BENCH_MIN)->Unit(benchmark::kMillisecond);

// The rows of the sheet and the plan drawings at both sizes: steady
// frames, the first frame after an import, and the bare draw.
const bool kSizedDrawingRows = [] {
  struct Rows {
    const char* name;
    Designer drawing;
  };
  for (const Rows& rows : {Rows{"Sheet", Designer::kSheet}, Rows{"Plan", Designer::kPlan}}) {
    const std::string name = rows.name;
    const Designer drawing = rows.drawing;
    const auto sizes = [](benchmark::internal::Benchmark* b) {
      b->Arg(bench::kDesignerSheetSmall)->Arg(bench::kDesignerSheetLarge)->Unit(benchmark::kMillisecond);
    };
    static_assert(bench::kDesignerSheetSmall == bench::kDesignerPlanSmall &&
                  bench::kDesignerSheetLarge == bench::kDesignerPlanLarge);
    sizes(benchmark::RegisterBenchmark(("BM_GLRedrawDesigner" + name).c_str(), [=](benchmark::State& state) {
            RunDesignerRedraw(state, ("ZolGLRedrawDesigner" + name + "Bench").c_str(), drawing);
          })->MinTime(ZOL_BENCH_MIN));
    sizes(benchmark::RegisterBenchmark(("BM_GLRedrawDesigner" + name + "FirstFrame").c_str(), [=](benchmark::State& state) {
            RunDesignerFirstFrame(state, ("ZolGLRedrawDesigner" + name + "FirstBench").c_str(), drawing);
          })->Iterations(3));
    sizes(benchmark::RegisterBenchmark(("BM_BareGLDesigner" + name).c_str(), [=](benchmark::State& state) {
            RunBareDesigner(state, ("ZolBareGLDesigner" + name + "Bench").c_str(), drawing);
          })->MinTime(ZOL_BENCH_MIN));
  }
  return true;
}();

}  // namespace
