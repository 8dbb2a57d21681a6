/*
 * Draws a shaded view by painting triangles in depth order instead of using a depth buffer. Facets
 * are projected, cut to the view window and split into small pieces; the pieces are sorted and
 * filled from the smallest depth to the largest, so that later ones cover earlier ones. All of
 * this works on one list, gList, so only one build can be under way at a time. PaintTrianglesView
 * runs the whole path and frees the list, while BuildEntityTriangles stops after sorting and
 * leaves the list in place for its caller.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "acis/EntityFacets.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntIsA.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/FacetAccess.h"
#include "display/BodyFacets.h"
#include "display/DrawOutput.h"
#include "display/LightClass.h"
#include "display/PainterTriangles.h"
#include "display/PostScriptOut.h"
#include "display/ShadingModel.h"
#include "display/SoftwareShading.h"
#include "display/Win2D.h"
#include "display/view/View.h"
#include "math/Pt3DGeometry.h"

namespace {

// Kept with malloc and realloc, which move plain bytes, so ScanTriangle must stay trivially
// copyable.
struct TriangleList {
  ScanTriangle* items = nullptr;
  int count = 0;
  int capacity = 0;
};
TriangleList gList;

// The longest edge a piece may have, as a share of the view window's width. Small pieces make
// sorting by one mean depth per triangle workable.
constexpr double kPieceOfView = 0.05;
// Bounds the recursion through nested groups; deeper members are left out without an error.
constexpr int kMaxGroupDepth = 32;

struct ViewPoint {
  double x, y, z;
};

// Doubles the capacity, starting from 1 when nothing is allocated. On failure the old block and
// its triangles remain valid.
bool Grow() {
  int next = gList.capacity < 1 ? std::max(gList.count, 1) : gList.capacity * 2;
  if (next <= gList.capacity) return false;
  auto* grown = static_cast<ScanTriangle*>(std::realloc(gList.items, sizeof(ScanTriangle) * next));
  if (!grown) return false;
  gList.items = grown;
  gList.capacity = next;
  return true;
}

bool InsideWindow(const ViewClass& view, const ViewPoint& p) {
  // A hair of slack: corners the cut put on the border count as inside.
  const double slack = 1e-9 * (view.windowMax.x - view.windowMin.x);
  return p.x >= view.windowMin.x - slack && p.x <= view.windowMax.x + slack && p.y >= view.windowMin.y - slack &&
         p.y <= view.windowMax.y + slack;
}

// Answers false only when the list cannot grow. A triangle with a corner outside the window is
// dropped and still counts as success.
bool AppendTriangle(const ViewClass& view, const ViewPoint c[3], const Pt3D& normal, RGBColor color, short edges) {
  for (int i = 0; i < 3; ++i)
    if (!InsideWindow(view, c[i])) return true;
  if (gList.count >= gList.capacity && !Grow()) return false;
  ScanTriangle& t = gList.items[gList.count++];
  for (int i = 0; i < 3; ++i) {
    t.xy[i][0] = c[i].x;
    t.xy[i][1] = c[i].y;
  }
  // One mean depth stands for the whole triangle; it is the sort key.
  t.Depth = (c[0].z + c[1].z + c[2].z) / 3.0;
  t.Normal[0] = static_cast<float>(normal.x);
  t.Normal[1] = static_cast<float>(normal.y);
  t.Normal[2] = static_cast<float>(normal.z);
  t.Color = color;
  t.Edges = edges;
  return true;
}

double Distance(const ViewPoint& a, const ViewPoint& b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }

ViewPoint Mid(const ViewPoint& a, const ViewPoint& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2}; }

// Splits at the edge midpoints into four triangles until no edge is longer than the limit. With a
// limit of 5, a triangle with edges of 12 goes through 6 to 3, which makes 16 pieces. The lengths
// include depth, so a face seen edge-on is split along the view direction too.
bool Split(const ViewClass& view, const ViewPoint c[3], const Pt3D& normal, RGBColor color, short edges, double limit) {
  const Pt3D a(c[0].x, c[0].y, c[0].z), b(c[1].x, c[1].y, c[1].z), d(c[2].x, c[2].y, c[2].z);
  const double e0 = Distance(c[0], c[1]), e1 = Distance(c[1], c[2]), e2 = Distance(c[2], c[0]);
  // Slivers are dropped as success; they would hardly show, and this also ends the recursion for
  // tiny pieces.
  if (Pt3DTriangleArea(a, b, d) < 1e-6 || e0 < 1e-6 || e1 < 1e-6 || e2 < 1e-6) return true;
  if (e0 <= limit && e1 <= limit && e2 <= limit) return AppendTriangle(view, c, normal, color, edges);
  const ViewPoint m01 = Mid(c[0], c[1]), m12 = Mid(c[1], c[2]), m20 = Mid(c[2], c[0]);
  // All four keep the corner order of their parent, and together they cover it exactly.
  const ViewPoint pieces[4][3] = {{c[0], m01, m20}, {m01, c[1], m12}, {m12, c[2], m20}, {m01, m12, m20}};
  for (const auto& piece : pieces)
    if (!Split(view, piece, normal, color, edges, limit)) return false;
  return true;
}

// Sutherland-Hodgman against the four sides of the view window, in view
// coordinates; depth follows linearly.
std::vector<ViewPoint> CutToWindow(const ViewClass& view, const ViewPoint c[3]) {
  std::vector<ViewPoint> poly(c, c + 3), next;
  // One pass per side: corners inside are kept, and a new corner is added wherever an edge changes
  // sides. Each pass can add one corner to a convex outline, so a triangle ends with seven at
  // most.
  auto cut = [&](auto inside, auto cross) {
    next.clear();
    for (std::size_t i = 0; i < poly.size(); ++i) {
      const ViewPoint& p = poly[i];
      const ViewPoint& q = poly[(i + 1) % poly.size()];
      const bool pin = inside(p), qin = inside(q);
      if (pin) next.push_back(p);
      // Called only when the ends lie on different sides, so the divisor in cross cannot be zero.
      // From x = -2 to x = 8 against a side at 0, t is 2 / 10 = 0.2.
      if (pin != qin) next.push_back(cross(p, q));
    }
    poly.swap(next);
  };
  auto along = [](const ViewPoint& p, const ViewPoint& q, double t) {
    return ViewPoint{p.x + t * (q.x - p.x), p.y + t * (q.y - p.y), p.z + t * (q.z - p.z)};
  };
  const double x0 = view.windowMin.x, x1 = view.windowMax.x, y0 = view.windowMin.y, y1 = view.windowMax.y;
  cut([&](const ViewPoint& p) { return p.x >= x0; },
      [&](const ViewPoint& p, const ViewPoint& q) { return along(p, q, (x0 - p.x) / (q.x - p.x)); });
  if (poly.empty()) return poly;
  cut([&](const ViewPoint& p) { return p.x <= x1; },
      [&](const ViewPoint& p, const ViewPoint& q) { return along(p, q, (x1 - p.x) / (q.x - p.x)); });
  if (poly.empty()) return poly;
  cut([&](const ViewPoint& p) { return p.y >= y0; },
      [&](const ViewPoint& p, const ViewPoint& q) { return along(p, q, (y0 - p.y) / (q.y - p.y)); });
  if (poly.empty()) return poly;
  cut([&](const ViewPoint& p) { return p.y <= y1; },
      [&](const ViewPoint& p, const ViewPoint& q) { return along(p, q, (y1 - p.y) / (q.y - p.y)); });
  return poly;
}

bool AddTriangle(const Pt3D corners[3], RGBColor color, short edges) { return SubdivideTriangle(corners, color, edges); }

bool AddEntityTriangles(EntData* entity, RGBColor color, short mode, int depth);

bool AddGroupTriangles(GroupClass* group, RGBColor color, short mode, int depth) {
  if (depth >= kMaxGroupDepth) return true;
  bool ok = true;
  group->ForEachLiveMember([&](EntData* member) {
    ok = AddEntityTriangles(member, color, mode, depth + 1);
    return ok;
  });
  return ok;
}

bool AddEntityTriangles(EntData* entity, RGBColor color, short mode, int depth) {
  // True here means nothing to draw; false is kept for a list that ran out of memory.
  if (!entity || !gCurView) return true;
  if (auto* group = dynamic_cast<GroupClass*>(entity)) return AddGroupTriangles(group, color, mode, depth);
  FacetArrays facets;
  // Entities without facets are skipped in the same way.
  if (!GetEntityFacets(entity, 2, facets) || !facets.facets || !facets.vertices) return true;
  const bool solid = EntIsA<SolidClass>(entity);
  const bool mesh = EntIsA<MeshClass>(entity);
  const short edges = mesh && (mode == 4 || mode == 6) ? 1 : 0;
  // Eye to target: a facet whose normals all run along it faces away.
  const Pt3D away = -1.0 * gCurView->ViewDirection();
  for (int i = 0; i < facets.facetCount; ++i) {
    const FacetRecord& f = facets.facets[i];
    // A negative fourth index marks a triangle.
    const int corners = f.vertex[3] < 0 ? 3 : 4;
    Pt3D p[4], n[4];
    bool sound = true;
    for (int k = 0; k < corners && sound; ++k) {
      const int v = f.vertex[k], m = f.normal[k];
      // A bad vertex index drops only this facet. A bad normal index gives a zero normal instead,
      // which never counts as facing away below.
      sound = v >= 0 && v < facets.vertexCount;
      if (!sound) break;
      p[k] = Pt3D(&facets.vertices[v]);
      n[k] = facets.normals && m >= 0 && m < facets.normalCount ? Pt3D(&facets.normals[m]) : Pt3D(0, 0, 0);
    }
    if (!sound) continue;
    RGBColor c = color;
    // Only solids have back faces removed, as their outside hides them. Other surfaces may be seen
    // from both sides, and PaintTriangleList turns their normals to the viewer.
    if (solid) {
      static_cast<SolidClass*>(entity)->GetFaceColor(f.extra[0], &c);
      if (Pt3DDot(n[0], away) > 0 && Pt3DDot(n[1], away) > 0 && Pt3DDot(n[2], away) > 0) continue;
    }
    const Pt3D first[3] = {p[0], p[1], p[2]};
    if (!AddTriangle(first, c, edges)) return false;
    if (corners == 4) {
      // The second half runs 2, 3, 0, so both halves share the diagonal and wind the same way.
      const Pt3D second[3] = {p[2], p[3], p[0]};
      if (!AddTriangle(second, c, edges)) return false;
    }
  }
  return true;
}

// A print wants finer facets than a coarse display level gives: the body is
// faceted at level 3 and keeps those facets; its level stays as it was.
void RefacetForPrint(EntData* entity) {
  EntityFacets* store = BodyFacetStore(entity);
  const std::uint8_t level = entity->Header.DisplayLevel;
  // Levels 3 to 5 are left alone, as are entities without a facet store.
  if (!store || (level >= 3 && level <= 5)) return;
  entity->Header.DisplayLevel = 3;
  store->Free();
  store->Ensure(entity);
  entity->Header.DisplayLevel = level;
}

int EstimateTriangleCapacity() {
  std::int64_t total = 0;
  for (EntListElement* e = gEntList ? gEntList->Head() : nullptr; e; e = EntListElement::NextOf(e)) {
    EntData* entity = e->GetEnt();
    if (!entity || !entity->IsVisible()) continue;
    if (DrawUtil::Output::Printing()) RefacetForPrint(entity);
    std::int32_t vertices = 0, facetCount = 0;
    if (GetFaceListCounts(entity, &vertices, &facetCount)) total += facetCount;
  }
  // A facet can have four corners and so give two triangles. This is only a first guess: cutting
  // and splitting can add more, and Grow then makes room.
  total *= 2;
  // Summed in 64 bits and held between 1 and 67108864 before it is narrowed to int.
  return static_cast<int>(std::clamp<std::int64_t>(total, 1, 1 << 26));
}

bool BuildTriangleList(short mode) {
  if (!StartPainterTriangles(EstimateTriangleCapacity())) return false;
  for (EntListElement* e = gEntList ? gEntList->Head() : nullptr; e; e = EntListElement::NextOf(e)) {
    EntData* entity = e->GetEnt();
    if (!entity || !entity->IsVisible()) continue;
    if (DrawUtil::Output::Printing() && entity->Header.Owner != 0) continue;
    // A list that cannot grow stops this entity; the next one still tries.
    AddEntityTriangles(entity, entity->GetColor(), mode, 0);
  }
  return true;
}

void PaintTriangleList() {
  const ViewClass& view = *gCurView;
  const Pt3D toViewer = view.ViewDirection();
  const ShadingLights lights = ShadingLights::FromDisplayLights();
  for (int i = 0; i < gList.count; ++i) {
    const ScanTriangle& t = gList.items[i];
    double color[3] = {t.Color.r / 255.0, t.Color.g / 255.0, t.Color.b / 255.0};
    // Black would stay black under any light that scales the colour, so it is shaded as mid grey.
    if (t.Color.r == 0 && t.Color.g == 0 && t.Color.b == 0) color[0] = color[1] = color[2] = 0.5;
    plat::Point screen[3];
    for (int k = 0; k < 3; ++k) {
      double sx = 0, sy = 0;
      view.ModelToScreenD(t.xy[k][0], t.xy[k][1], 0, &sx, &sy);
      screen[k] = {static_cast<int>(std::lround(sx)), static_cast<int>(std::lround(sy))};
    }
    Pt3D point;
    // Each triangle is lit once, at its first corner taken back to model space with the mean
    // depth, so it gets one flat colour.
    ViewClass::TransformPoint(&view, t.xy[0][0], t.xy[0][1], t.Depth, &point.x, &point.y, &point.z);
    Pt3D normal(t.Normal[0], t.Normal[1], t.Normal[2]);
    // Turned towards the viewer so that a face seen from behind is lit like its front.
    if (Pt3DDot(normal, toViewer) < 0) normal = -1.0 * normal;
    double lit[3];
    lights.Shade(point, normal, toViewer, color, lit);
    RGBColor bytes;
    bytes.SetFromDoubles(lit[0], lit[1], lit[2]);
    if (DrawUtil::Output::PostScript()) {
      // The file takes the triangle in view coordinates; the device fill
      // would write it a second time.
      PS_FillTriangle(bytes, t.xy[0][0], t.xy[0][1], t.xy[1][0], t.xy[1][1], t.xy[2][0], t.xy[2][1]);
    } else {
      FillTriangle(bytes, screen);
    }
    if (t.Edges) {
      SetPenColor(RGBColor{0, 0, 0});
      // The edges follow their own triangle at once, so nearer triangles painted later can cover
      // them.
      for (int k = 0; k < 3; ++k) DrawLine(screen[k].x, screen[k].y, screen[(k + 1) % 3].x, screen[(k + 1) % 3].y);
    }
  }
}

// Restores the heap below start, with the larger depth on top; end is the last index that belongs
// to the heap.
void SiftDown(ScanTriangle* a, int start, int end) {
  int root = start;
  while (2 * root + 1 <= end) {
    int child = 2 * root + 1;
    if (child + 1 <= end && a[child].Depth < a[child + 1].Depth) ++child;
    if (a[root].Depth >= a[child].Depth) return;
    std::swap(a[root], a[child]);
    root = child;
  }
}

}  // namespace

// The list is lent: the pointer is good until the list grows, is started again or is freed.
const ScanTriangle* PainterTriangles(int* count) {
  if (count) *count = gList.count;
  return gList.items;
}

void FreePainterTriangles() {
  std::free(gList.items);
  // Resetting the counts as well makes a second free harmless.
  gList = TriangleList{};
}

// Drops the earlier list first, so a failed allocation leaves an empty list, not the old one.
bool StartPainterTriangles(int capacity) {
  FreePainterTriangles();
  capacity = std::max(capacity, 1);
  gList.items = static_cast<ScanTriangle*>(std::malloc(sizeof(ScanTriangle) * static_cast<std::size_t>(capacity)));
  if (!gList.items) return false;
  gList.capacity = capacity;
  return true;
}

// Takes corners in model space. The normal is worked out before projection, because shading
// happens in model space, while cutting, splitting and sorting use view coordinates.
bool SubdivideTriangle(const Pt3D corners[3], RGBColor color, short edges) {
  if (!gCurView) return true;
  const ViewClass& view = *gCurView;
  Pt3D normal;
  Pt3DPlaneNormal(&normal, corners[0], corners[1], corners[2]);
  Pt3D projected[3] = {corners[0], corners[1], corners[2]};
  ViewClass::Project(&view, 3, projected, 0);
  ViewPoint c[3];
  for (int i = 0; i < 3; ++i) c[i] = {projected[i].x, projected[i].y, projected[i].z};
  const std::vector<ViewPoint> inside = CutToWindow(view, c);
  // A triangle outside the window is not an error.
  if (inside.size() < 3) return true;
  const double limit = kPieceOfView * (view.windowMax.x - view.windowMin.x);
  // The cut outline is convex, so a fan from its first corner covers it: five corners give three
  // triangles.
  for (std::size_t i = 1; i + 1 < inside.size(); ++i) {
    const ViewPoint piece[3] = {inside[0], inside[i], inside[i + 1]};
    if (!Split(view, piece, normal, color, edges, limit)) return false;
  }
  return true;
}

// A heap sort in place: it needs no second buffer, but triangles of equal depth may change places.
// With fewer than two triangles both loops are skipped.
void SortTrianglesByDepth() {
  ScanTriangle* a = gList.items;
  const int n = gList.count;
  // Starts at the last entry that has a child and works back to the top.
  for (int start = n / 2 - 1; start >= 0; --start) SiftDown(a, start, n - 1);
  for (int end = n - 1; end > 0; --end) {
    // The largest depth moves behind the shrinking heap, so the list ends in ascending order.
    std::swap(a[0], a[end]);
    SiftDown(a, 0, end - 1);
  }
}

bool BuildEntityTriangles(EntData* entity, int capacity, const ScanTriangle** list, int* count) {
  if (list) *list = nullptr;
  if (count) *count = 0;
  if (!entity || !StartPainterTriangles(capacity)) return false;
  RGBColor color = entity->GetColor();
  const bool black = color.r == 0 && color.g == 0 && color.b == 0;
  const bool white = color.r == 255 && color.g == 255 && color.b == 255;
  // Shades of light and dark would hardly show on pure black or white, so both become mid grey.
  if (black || white) color = RGBColor{128, 128, 128};
  // Mode 5 marks no mesh edges. If the list cannot grow, the triangles gathered so far are still
  // sorted and handed out.
  AddEntityTriangles(entity, color, 5, 0);
  SortTrianglesByDepth();
  if (list) *list = gList.items;
  if (count) *count = gList.count;
  return true;
}

short PaintTrianglesView(short mode) {
  if (!gCurView || !gEntList) return 0;
  // Rebuilds the list of display lights without touching the OpenGL lights; it must come before
  // PaintTriangleList.
  SetUpDisplayLights(0);
  short drawn = 0;
  if (BuildTriangleList(mode)) {
    SortTrianglesByDepth();
    PaintTriangleList();
    drawn = 1;
  }
  // Runs on both paths, so no triangles outlive the repaint.
  FreePainterTriangles();
  return drawn;
}
