// The scan-line renderer: one depth value per screen column, each screen
// row rendered over every shown solid and kernel surface before the next.
// Triangles are projected once and kept by their first row, so a row meets
// only the triangles that cross it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "base/LanguageText.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntIsA.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "display/BodyFacets.h"
#include "display/LightClass.h"
#include "display/ScanRowOutput.h"
#include "display/ShadingModel.h"
#include "display/SoftwareShading.h"
#include "display/ZebraSettings.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "math/FaceList.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::uint32_t kStatusText = 3551;
constexpr float kFarDepth = -10000000.0f;

struct ScanVertex {
  double column = 0, row = 0, depth = 0;
  Pt3D point, normal;
};

struct ScanTri {
  ScanVertex v[3];
  float color[3];
  int firstRow = 0, lastRow = 0;
};

bool Interrupted() { return ToolChanged != 0; }

// Projects every facet of the body once; triangles wholly beside the view
// are left out.
void CollectBodyTriangles(EntData* entity, const ViewClass& view, std::vector<ScanTri>& out) {
  const FaceListClass* faces = BodyFaces(entity);
  if (!faces) return;
  const RGBColor c = entity->GetColor();
  const float color[3] = {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f};
  std::vector<ScanVertex> projected;
  std::vector<Pt3D> points;
  for (const FaceRecord& face : faces->Faces()) {
    if (face.facets.empty() || !FaceIsSound(face)) continue;
    const std::size_t n = face.vertices.size();
    points.resize(n);
    for (std::size_t i = 0; i < n; ++i) points[i] = Pt3D(&face.vertices[i]);
    std::vector<Pt3D> viewPoints = points;
    ViewClass::Project(&view, static_cast<int>(n), viewPoints.data(), 0);
    projected.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      ScanVertex& v = projected[i];
      view.ModelToScreenD(viewPoints[i].x, viewPoints[i].y, viewPoints[i].z, &v.column, &v.row);
      v.depth = viewPoints[i].z;
      v.point = points[i];
    }
    for (const FacetRecord& f : face.facets) {
      const int corners = f.vertex[3] < 0 ? 3 : 4;
      static constexpr int kSplit[2][3] = {{0, 1, 2}, {2, 3, 0}};
      for (int t = 0; t < corners - 2; ++t) {
        ScanTri tri;
        for (int k = 0; k < 3; ++k) {
          const int corner = kSplit[t][k];
          tri.v[k] = projected[static_cast<std::size_t>(f.vertex[corner])];
          tri.v[k].normal = Pt3D(&face.normals[static_cast<std::size_t>(f.normal[corner])]);
        }
        const double top = std::min({tri.v[0].row, tri.v[1].row, tri.v[2].row});
        const double bottom = std::max({tri.v[0].row, tri.v[1].row, tri.v[2].row});
        const double left = std::min({tri.v[0].column, tri.v[1].column, tri.v[2].column});
        const double right = std::max({tri.v[0].column, tri.v[1].column, tri.v[2].column});
        if (!std::isfinite(top) || !std::isfinite(bottom) || !std::isfinite(left) || !std::isfinite(right)) continue;
        if (bottom < view.screenTop || top > view.screenBottom || right < view.screenLeft ||
            left > view.screenRight + 1)
          continue;
        tri.firstRow = static_cast<int>(std::ceil(std::max<double>(top, view.screenTop)));
        tri.lastRow = static_cast<int>(std::floor(std::min<double>(bottom, view.screenBottom)));
        if (tri.firstRow > tri.lastRow) continue;
        std::copy(color, color + 3, tri.color);
        out.push_back(tri);
      }
    }
  }
}

struct EdgeValue {
  double column, depth;
  Pt3D point, normal;
};

EdgeValue AlongEdge(const ScanVertex& a, const ScanVertex& b, double row) {
  const double span = b.row - a.row;
  if (std::fabs(span) < 0.0001) return {a.column, a.depth, a.point, a.normal};
  const double t = (row - a.row) / span;
  return {a.column + t * (b.column - a.column), a.depth + t * (b.depth - a.depth), a.point + t * (b.point - a.point),
          a.normal + t * (b.normal - a.normal)};
}

std::uint32_t PackColor(const double c[3]) {
  RGBColor bytes;
  bytes.SetFromDoubles(c[0], c[1], c[2]);
  return 0xFF000000u | (static_cast<std::uint32_t>(bytes.r) << 16) | (static_cast<std::uint32_t>(bytes.g) << 8) |
         bytes.b;
}

class RowRenderer {
 public:
  RowRenderer(const ViewClass& view, short mode, std::vector<float>& depth)
      : view_(view), mode_(mode), depth_(depth), toViewer_(view.ViewDirection()) {
    const int columns = view.screenRight - view.screenLeft + 1;
    pixels_.assign(static_cast<std::size_t>(columns), 0);
    written_.assign(static_cast<std::size_t>(columns), 0);
  }

  void Begin() {
    std::fill(depth_.begin(), depth_.end(), kFarDepth);
    std::fill(written_.begin(), written_.end(), 0);
  }

  void Triangle(const ScanTri& tri, int row) {
    const ScanVertex* s[3] = {&tri.v[0], &tri.v[1], &tri.v[2]};
    std::sort(s, s + 3, [](const ScanVertex* a, const ScanVertex* b) { return a->row < b->row; });
    const double y = row;
    if (y < s[0]->row || y > s[2]->row) return;
    EdgeValue a = AlongEdge(*s[0], *s[2], y);
    EdgeValue b = y < s[1]->row ? AlongEdge(*s[0], *s[1], y) : AlongEdge(*s[1], *s[2], y);
    // A body seen close up reaches columns far beyond the view, past the
    // range of an int: only the clamped ends become columns.
    double left = std::floor(a.column), right = std::floor(b.column);
    if (left > right) {
      std::swap(left, right);
      std::swap(a, b);
    }
    const double screenLeft = view_.screenLeft, screenRight = view_.screenRight;
    const int first = static_cast<int>(std::clamp(left, screenLeft, screenRight + 1));
    const int last = static_cast<int>(std::clamp(right, screenLeft - 1, screenRight));
    const double width = right - left;
    for (int column = first; column <= last && !Interrupted(); ++column) {
      const double t = width > 0 ? (column - left) / width : 1.0;
      const double depth = a.depth + t * (b.depth - a.depth);
      const std::size_t at = static_cast<std::size_t>(column - view_.screenLeft);
      if (depth < depth_[at]) continue;
      depth_[at] = static_cast<float>(depth);
      Pt3D normal = a.normal + t * (b.normal - a.normal);
      normal.Normalize();
      const double base[3] = {tri.color[0], tri.color[1], tri.color[2]};
      double out[3] = {0, 0, 0};
      if (mode_ == 32) {
        DraftRampColor(std::fabs(normal.z), out);
      } else {
        const Pt3D point = a.point + t * (b.point - a.point);
        if (mode_ == 33 || mode_ == 34) {
          const RGBColor stripe = gZebraSettings.StripeColor(point, normal, mode_ == 33);
          const double stripeColor[3] = {stripe.r / 255.0, stripe.g / 255.0, stripe.b / 255.0};
          ShadePoint(point, normal, toViewer_, stripeColor, out);
        } else {
          ShadePoint(point, normal, toViewer_, base, out);
        }
      }
      pixels_[at] = PackColor(out);
      written_[at] = 1;
    }
  }

  // Hands the coloured runs of the row over; untouched pixels keep what the
  // device shows.
  void Flush(int row) {
    const std::size_t n = written_.size();
    for (std::size_t i = 0; i < n;) {
      if (!written_[i]) {
        ++i;
        continue;
      }
      std::size_t end = i;
      while (end < n && written_[end]) ++end;
      software_shading::WriteRow(row, view_.screenLeft + static_cast<int>(i), static_cast<int>(end - i),
                                 pixels_.data() + i);
      i = end;
    }
  }

 private:
  const ViewClass& view_;
  short mode_;
  std::vector<float>& depth_;
  Pt3D toViewer_;
  std::vector<std::uint32_t> pixels_;
  std::vector<std::uint8_t> written_;
};

short ScanRenderRows(const ViewClass& view, short mode, std::vector<float>& depth) {
  std::vector<ScanTri> triangles;
  for (EntListElement* e = gEntList->Head(); e; e = EntListElement::NextOf(e)) {
    EntData* entity = e->GetEnt();
    if (!entity || !entity->IsVisible()) continue;
    if (!EntIsA<SolidClass>(entity) && !EntIsA<ASurfClass>(entity)) continue;
    CollectBodyTriangles(entity, view, triangles);
    if (Interrupted()) return 0;
  }
  if (triangles.empty()) return 1;
  std::stable_sort(triangles.begin(), triangles.end(),
                   [](const ScanTri& a, const ScanTri& b) { return a.firstRow < b.firstRow; });
  int firstRow = triangles.front().firstRow, endRow = firstRow;
  for (const ScanTri& t : triangles) endRow = std::max(endRow, t.lastRow + 1);

  const SoftwareShadingHooks& hooks = GetSoftwareShadingHooks();
  if (hooks.showStatus) hooks.showStatus(LanguageText(kStatusText).c_str());
  if (mode == 33 || mode == 34) gZebraSettings.Prepare(&view);

  RowRenderer renderer(view, mode, depth);
  std::vector<const ScanTri*> active;
  std::size_t next = 0;
  int rowsInView = 0;
  short done = 1;
  for (int row = firstRow; row < endRow; ++row) {
    if (Interrupted()) {
      done = 0;
      break;
    }
    if (++rowsInView % 4 == 0 && hooks.userBreak && hooks.userBreak()) {
      done = 0;
      break;
    }
    while (next < triangles.size() && triangles[next].firstRow <= row) active.push_back(&triangles[next++]);
    std::erase_if(active, [row](const ScanTri* t) { return t->lastRow < row; });
    renderer.Begin();
    for (const ScanTri* t : active) {
      renderer.Triangle(*t, row);
      if (Interrupted()) break;
    }
    renderer.Flush(row);
  }
  software_shading::EndRows();
  if (hooks.showStatus) hooks.showStatus(nullptr);
  return done;
}

}  // namespace

short ScanRenderView(short mode) {
  if (!gEntList || !gEntList->Head() || !gCurView) return 0;
  const ViewClass& view = *gCurView;
  const int columns = view.screenRight - view.screenLeft + 1;
  if (columns < 1 || view.screenBottom < view.screenTop) return 0;
  static std::vector<float> ownRow;
  std::vector<float>& depth = gRenderOptions ? gRenderOptions->ScanDepthRow : ownRow;
  try {
    depth.assign(static_cast<std::size_t>(columns), kFarDepth);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  SetUpDisplayLights(0);
  return ScanRenderRows(view, mode, depth);
}
