/*
 * Colours the facets of solids and surfaces by curvature or draft angle and draws them in blended
 * layers, after an environment map layer. AnalysisRecordOf finds the body's record,
 * AllocFalseColorBuffers fills two values per vertex, and the colouring functions turn values or
 * normals into three bytes per vertex, which DrawFaces reads. Values and colours are numbered
 * through the vertices of all faces in list order, so every loop must walk the faces alike. An
 * empty colour buffer means not coloured yet, and DrawFalseColorAnalysis then fills it on demand.
 */
#include "display/FalseColorAnalysis.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "acis/EntityFacets.h"
#include "acis/SurfaceCurvature.h"
#include "acis/VertexAnalysis.h"
#include "base/msglog.h"
#include "cad_entities/core/AnalysisDisplay.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntIsA.h"
#include "cad_entities/core/ShadeRecord.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "display/BodyFacets.h"
#include "display/FalseColorScale.h"
#include "display/ShadedDraw.h"
#include "display/ShadingModel.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "display/view/WindowData.h"
#include "drafting/PictClass.h"
#include "math/FaceList.h"
#include "math/MathUtil.h"
#include "math/gl/GLDraw.h"
#include "math/gl/GLState.h"
#include "math/gl/PictureDraw.h"

namespace {

// Truncates instead of rounding: 0.5 gives 127.
std::uint8_t AlphaByte(double a) { return static_cast<std::uint8_t>(std::clamp(a, 0.0, 1.0) * 255.0); }

// The colour of vertices that have no usable value or that the scale gives no colour.
constexpr std::uint8_t kUnmeasuredGrey = 128;
constexpr int kHeadlessRows = 256;

void StoreColour(std::vector<std::uint8_t>& out, std::size_t i, const RGBColor& c) {
  out[3 * i] = c.r;
  out[3 * i + 1] = c.g;
  out[3 * i + 2] = c.b;
}

// Sized for n vertices, all grey until coloured.
bool SizeColours(std::vector<std::uint8_t>& out, std::size_t n) {
  try {
    out.assign(3 * n, kUnmeasuredGrey);
  } catch (const std::bad_alloc&) {
    // Left empty, the buffer is passed over when drawing and tried again the next time.
    out.clear();
    return false;
  }
  return true;
}

// The buffers for the body as it is faceted now; null without facets.
ShadeRecord* PreparedRecord(EntData* entity, const FaceListClass** facesOut) {
  ShadeRecord* record = AnalysisRecordOf(entity);
  const FaceListClass* faces = BodyFaces(entity);
  if (!record || !faces) return nullptr;
  const int vertices = static_cast<int>(faces->VertexCount());
  if (!AllocFalseColorBuffers(vertices, *faces, entity)) return nullptr;
  // Set only on success, so a caller must test the returned record first.
  if (facesOut) *facesOut = faces;
  return record;
}

// Colours are found by a running vertex offset. With faces of 4 and 3 vertices, the second face
// starts at vertex 4, which is byte 12.
void DrawFaces(const FaceListClass& faces, const std::uint8_t* colors, short normalMode, short mode, short cull) {
  std::size_t offset = 0;
  std::vector<DPt3D> normals;
  std::vector<RGBColor> faceColors;
  for (const FaceRecord& face : faces.Faces()) {
    const std::size_t n = face.vertices.size();
    if (!face.facets.empty() && FaceIsSound(face)) {
      // The draw call gets a copy, so nothing it does to the normals can reach the face list.
      normals = face.normals;
      const RGBColor* vertexColors = nullptr;
      if (colors) {
        faceColors.resize(n);
        for (std::size_t i = 0; i < n; ++i)
          faceColors[i] = {colors[3 * (offset + i)], colors[3 * (offset + i) + 1], colors[3 * (offset + i) + 2]};
        vertexColors = faceColors.data();
      }
      GL_DrawFacets(face.facets.data(), static_cast<int>(face.facets.size()), face.vertices.data(),
                    static_cast<int>(n), normals.data(), normalMode, 0, mode, vertexColors, cull);
    }
    // Faces that were not drawn count too; otherwise every later face would take its neighbours'
    // colours.
    offset += n;
  }
}

}  // namespace

// More than a lookup: where the entity has an analysis display, its flags and levels overwrite
// those in the record on every call. Without one the record keeps what it holds. Entities that are
// neither solid nor surface give null.
ShadeRecord* AnalysisRecordOf(EntData* entity) {
  ShadeRecord* record = nullptr;
  if (EntIsA<SolidClass>(entity)) record = &static_cast<SolidClass*>(entity)->data.shade;
  if (EntIsA<ASurfClass>(entity)) record = &static_cast<ASurfClass*>(entity)->Shade;
  if (!record) return nullptr;
  if (const AnalysisDisplay* page = FindAnalysisDisplay(entity)) {
    for (int i = 0; i < AnalysisDisplay::kCount; ++i) {
      record->flags[static_cast<std::size_t>(i)] = page->flags[i];
      record->percentages[static_cast<std::size_t>(i)] = page->levels[i];
    }
  }
  return record;
}

// Turns the share each layer should have in the final picture into the alpha to draw it with, for
// layers blended in index order. A later layer dims those before it, so the loop runs from the
// last to the first. Weights 0.5, 0.25, 0.25 give alphas 1, 1/3, 0.25: the last leaves 0.75, the
// middle one takes a third of that, and 0.5 remains for the first.
short LayerWeightsToAlphas(const double* v, double* a, int n) {
  if (n < 1 || !v || !a) {
    AssertFailed("error size!", "modeling/display/render", 3118);
    return 0;
  }
  double sum = 0;
  for (int j = 0; j < n; ++j) {
    a[j] = 0;
    if (v[j] > 0) sum += v[j];
  }
  // No positive weight is still a success, with all alphas 0.
  if (sum <= 0) return 1;
  // Sums above 1 are scaled down to 1; smaller sums stay, so that what lies underneath shows
  // through by the remainder.
  const double scale = std::max(sum, 1.0);
  double covered = 1.0;  // the product of (1 - a) over the later layers
  for (int j = n - 1; j >= 0; --j) {
    if (v[j] <= 0) continue;
    // The test avoids a division by zero once later layers cover everything.
    a[j] = covered > 0 ? (v[j] / scale) / covered : 0;
    covered *= 1.0 - a[j];
  }
  return 1;
}

bool AllocFalseColorBuffers(int vertexCount, const FaceListClass& faces, EntData* entity) {
  ShadeRecord* record = AnalysisRecordOf(entity);
  if (!record || vertexCount <= 0) return false;
  ShadeRecord::Caches& caches = record->caches;
  const std::size_t n = static_cast<std::size_t>(vertexCount);
  // A body faceted again may have more vertices than the buffers were made
  // for: they are made again whenever the count differs.
  if (record->cacheCount == vertexCount && caches.values.size() == 2 * n) return true;
  try {
    // Colours belong to the old vertex numbering, so they go together with the values; the next
    // draw makes them again.
    caches.curvatureColors.clear();
    caches.draftColors.clear();
    caches.values.assign(2 * n, 0.0);
  } catch (const std::bad_alloc&) {
    record->FreeCaches();
    return false;
  }
  ComputeVertexAnalysisValues(entity, faces, caches.values.data(), vertexCount);
  record->cacheCount = vertexCount;
  return true;
}

// For 2 and -1 the kinds 0 to 3 give -2, 0.5, 2 and -1. Other kinds give NaN.
double CurvatureOfKind(double k1, double k2, int kind) {
  switch (kind) {
    case 0: return k1 * k2;
    case 1: return (k1 + k2) / 2;
    case 2: return k1;
    case 3: return k2;
    default: return std::numeric_limits<double>::quiet_NaN();
  }
}

// The angle between the normal and the plane across the axis: 90 along the axis, 0 at right angles
// to it, -90 against it, and 30 for a normal 60 degrees off the axis. A zero or non-finite length
// gives NaN.
double DraftAngleOf(const Pt3D& normal, const Pt3D& axis) {
  const double lengths = normal.Length() * axis.Length();
  if (!(lengths > 0) || !std::isfinite(lengths)) return std::numeric_limits<double>::quiet_NaN();
  // Rounding can push the cosine just past 1, where acos would return NaN; hence the clamp.
  const double dot = std::clamp((normal.x * axis.x + normal.y * axis.y + normal.z * axis.z) / lengths, -1.0, 1.0);
  return 90.0 - std::acos(dot) * 180.0 / kPi;
}

// Falls back to the z axis when there is no work plane or its normal has no length.
Pt3D DraftAxis() {
  if (gWorkPlane && gWorkPlane->Normal.Length() > 0) return gWorkPlane->Normal;
  return Pt3D(0, 0, 1);
}

bool PrepareFalseColorBuffers(EntData* entity) { return PreparedRecord(entity, nullptr) != nullptr; }

// Only ever widens the range passed in, so one range can be carried over several bodies. Start
// with low above high, as ComputeCurvatureColors does; if no value qualifies, the range comes back
// unchanged. An unknown kind also leaves it unchanged and still returns true.
bool WidenCurvatureRange(EntData* entity, int kind, double* low, double* high) {
  ShadeRecord* record = PreparedRecord(entity, nullptr);
  if (!record || !low || !high) return false;
  if (kind < 0 || kind > 3) return true;
  const std::vector<double>& pairs = record->caches.values;
  // The kind is chosen once, outside the loop the idle ticks run.
  auto widen = [&](auto valueOf) {
    double lo = *low, hi = *high;
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
      const double v = valueOf(pairs[i], pairs[i + 1]);
      // Written as a negation so that NaN is skipped along with values at or beyond the limit.
      if (!(std::fabs(v) < kCurvatureLimit)) continue;
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    *low = lo;
    *high = hi;
  };
  // These formulas must match CurvatureOfKind, which gives the values to be coloured; otherwise
  // the range would not fit them.
  switch (kind) {
    case 0: widen([](double a, double b) { return a * b; }); break;
    case 1: widen([](double a, double b) { return (a + b) / 2; }); break;
    case 2: widen([](double a, double) { return a; }); break;
    default: widen([](double, double b) { return b; }); break;
  }
  return true;
}

bool ColourCurvature(EntData* entity, int kind, double low, double high, FalseColorScale& scale) {
  ShadeRecord* record = PreparedRecord(entity, nullptr);
  if (!record) return false;
  const std::size_t n = static_cast<std::size_t>(record->cacheCount);
  std::vector<std::uint8_t>& out = record->caches.curvatureColors;
  if (!SizeColours(out, n)) return false;
  const bool known = kind >= 0 && kind <= 3;
  RGBColor c;
  for (std::size_t i = 0; i < n; ++i) {
    const double k1 = record->caches.values[2 * i], k2 = record->caches.values[2 * i + 1];
    // Unmeasured vertices keep the grey that SizeColours gave them.
    if (std::isnan(k1) || std::isnan(k2)) continue;
    // An unknown kind paints all measured vertices in the colour of the middle of the range, 5 for
    // a range of 0 to 10.
    const double v = known ? CurvatureOfKind(k1, k2, kind) : (low + high) / 2;
    if (scale.ColourForValue(v, low, high, &c)) StoreColour(out, i, c);
  }
  return true;
}

bool ColourDraft(EntData* entity, double low, double high, FalseColorScale& scale) {
  const FaceListClass* faces = nullptr;
  ShadeRecord* record = PreparedRecord(entity, &faces);
  if (!record) return false;
  std::vector<std::uint8_t>& out = record->caches.draftColors;
  if (!SizeColours(out, static_cast<std::size_t>(record->cacheCount))) return false;
  const Pt3D axis = DraftAxis();
  std::size_t at = 0;
  RGBColor c;
  for (const FaceRecord& face : faces->Faces())
    for (std::size_t i = 0; i < face.vertices.size() && at < static_cast<std::size_t>(record->cacheCount); ++i, ++at) {
      // A vertex without a normal stays grey, but the loop still advances its index, which keeps
      // later colours in place.
      if (i >= face.normals.size()) continue;
      if (scale.ColourForValue(DraftAngleOf(Pt3D(&face.normals[i]), axis), low, high, &c)) StoreColour(out, at, c);
    }
  return true;
}

// Low above high means no range is set: it is then taken from this body alone and handed back
// through the pointers. A range already in order is used as given.
bool ComputeCurvatureColors(EntData* entity, int kind, double* low, double* high) {
  if (!low || !high) return false;
  if (*low > *high) {
    double l = WindowAnalysisSettings::kUnsetLow, h = WindowAnalysisSettings::kUnsetHigh;
    if (!WidenCurvatureRange(entity, kind, &l, &h)) return false;
    if (l <= h) *low = l, *high = h;
  }
  FalseColorScale scale(kHeadlessRows, false);
  return ColourCurvature(entity, kind, *low, *high, scale);
}

bool ComputeDraftColors(EntData* entity, double* low, double* high) {
  if (!low || !high) return false;
  // Unlike curvature, an unset draft range comes from fixed limits and not from the body.
  if (*low > *high) *low = kDraftDataLow, *high = kDraftDataHigh;
  FalseColorScale scale(kHeadlessRows, true);
  return ColourDraft(entity, *low, *high, scale);
}

// Returns the body's facet count, even if no layer is switched on, and 0 when there is nothing to
// draw. Colours already present are drawn as they are, so a new range or kind shows only after the
// buffers have been emptied.
int DrawFalseColorAnalysis(EntData* entity, short mode) {
  const bool solid = EntIsA<SolidClass>(entity);
  ShadeRecord* record = AnalysisRecordOf(entity);
  if (!record) return 0;
  const FaceListClass* faces = BodyFaces(entity);
  if (!faces || faces->FacetCount() == 0) return 0;
  const int vertices = static_cast<int>(faces->VertexCount());
  if (!AllocFalseColorBuffers(vertices, *faces, entity)) return 0;
  WindowAnalysisSettings* window = ViewClass::GetDisplaySettings(gCurView);
  auto range = [&](int r, double* low, double* high) {
    *low = WindowAnalysisSettings::kUnsetLow;
    *high = WindowAnalysisSettings::kUnsetHigh;
    if (window) window->GetRange(r, low, high);
  };
  double low = 0, high = 0;
  if (record->flags[ShadeRecord::kCurvature] && record->caches.curvatureColors.empty()) {
    const int kind = window ? window->CurvatureKind : 0;
    range(kind, &low, &high);
    ComputeCurvatureColors(entity, kind, &low, &high);
  }
  if (record->flags[ShadeRecord::kDraft] && record->caches.draftColors.empty()) {
    // Range 4 is the draft range; 0 to 3 belong to the curvature kinds.
    range(4, &low, &high);
    ComputeDraftColors(entity, &low, &high);
  }

  short normalMode = gRenderOptions && gRenderOptions->FlipNormals ? 3 : 2;
  short cull = 0;
  if (solid) {
    normalMode = 1;
    cull = entity->ExtraFlag ? 1 : 0;
  }
  // The two pushes save the depth and blend settings changed below and need the two pops at the
  // end. Polygon offset belongs to neither group, so its enable is switched off by hand.
  glPushAttrib(GL_DEPTH_BUFFER_BIT);
  glPushAttrib(GL_COLOR_BUFFER_BIT);
  // Facets at the same depth as those already drawn must pass, or later layers over the same
  // geometry would be rejected.
  glDepthFunc(GL_LEQUAL);
  glPolygonOffset(-1.0f, 0.0f);
  glEnable(GL_POLYGON_OFFSET_FILL);
  const std::uint8_t keptAlpha = GL_GetCurrentAlpha();

  // Percentages become shares, 50 giving 0.5, and a layer that is off weighs 0. The order must be
  // the drawing order, because LayerWeightsToAlphas depends on it.
  const double w[3] = {record->flags[ShadeRecord::kEnvMap] ? record->percentages[ShadeRecord::kEnvMap] / 100 : 0,
                       record->flags[ShadeRecord::kCurvature] ? record->percentages[ShadeRecord::kCurvature] / 100 : 0,
                       record->flags[ShadeRecord::kDraft] ? record->percentages[ShadeRecord::kDraft] / 100 : 0};
  double a[3] = {0, 0, 0};
  LayerWeightsToAlphas(w, a, 3);
  // A global, so it is put back right after the environment map layer.
  const std::uint8_t keptTextureAlpha = TextureAlpha;
  TextureAlpha = AlphaByte(a[0]);
  if (record->flags[ShadeRecord::kEnvMap]) {
    GL_EnableWindowEnvMapTexture();
    DrawFaces(*faces, nullptr, normalMode, mode, cull);
    GL_DisableWindowEnvMapTexture();
  }
  TextureAlpha = keptTextureAlpha;
  // The alphas were worked out for exactly this blend: source times alpha plus what is there times
  // the rest.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_BLEND);
  GL_SetCurrentAlpha(AlphaByte(a[1]));
  if (record->flags[ShadeRecord::kCurvature] && !record->caches.curvatureColors.empty())
    DrawFaces(*faces, record->caches.curvatureColors.data(), normalMode, mode, cull);
  GL_SetCurrentAlpha(keptAlpha);
  GL_SetCurrentAlpha(AlphaByte(a[2]));
  if (record->flags[ShadeRecord::kDraft] && !record->caches.draftColors.empty())
    DrawFaces(*faces, record->caches.draftColors.data(), normalMode, mode, cull);
  glDisable(GL_POLYGON_OFFSET_FILL);
  GL_SetCurrentAlpha(keptAlpha);
  glPopAttrib();
  glPopAttrib();
  return static_cast<int>(faces->FacetCount());
}

// Returns how many entities had facets to draw; the facet sum goes to total, which may be null.
int DrawFalseColorList(const std::vector<EntData*>& list, int* total, short mode) {
  GL_SetLightingForMode(5);
  int sum = 0, drawn = 0;
  for (EntData* entity : list) {
    const int facets = DrawFalseColorAnalysis(entity, mode);
    if (facets > 0) ++drawn;
    sum += facets;
  }
  if (total) *total = sum;
  return drawn;
}
