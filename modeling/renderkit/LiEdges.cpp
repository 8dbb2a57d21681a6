// Edge pictures: the crease, boundary and silhouette edges of the installed
// triangle meshes, each point of them kept where an occlusion ray reaches
// the camera, drawn as lines of the style's colour and thickness over a
// picture. "vector" draws over the picture made last; the sketch styles
// make their own fill first: paper for "outline" and "pencil", paper with
// the shadow colour where the light is weak for "lines and shadow", and
// the shaded colours washed towards paper for "lines and colour fill".
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "renderkit/LiInternal.h"

namespace {

constexpr float kCreaseCosine = 0.866f;  // faces meeting at more than 30 degrees

struct Look {
  std::string prototype;
  float colour[3] = {0, 0, 0};
  float thickness = 1;
  std::uint32_t visible = 12, ignore = 0;
  bool all = false;
  float jitter = 0;
};

float Number(LiShader s, const char* name, float fallback) {
  LiValue v;
  return LiShaderGetArg(s, name, &v) == LI_OK && v.type == LI_TYPE_SFLOAT ? v.f : fallback;
}

Look ReadLook(LiShader style) {
  Look k;
  const char* name = nullptr;
  LiShaderEnquire(style, nullptr, &name, nullptr, nullptr);
  k.prototype = name ? name : "";
  LiValue v;
  if (LiShaderGetArg(style, "line colour", &v) == LI_OK && v.type == LI_TYPE_COLOR) std::memcpy(k.colour, v.v, sizeof k.colour);
  if (k.prototype == "vector") {
    k.thickness = LiCurrentLineThickness();
    if (LiShaderGetArg(style, "visible edges", &v) == LI_OK) k.visible = v.u32;
    if (LiShaderGetArg(style, "ignore edges", &v) == LI_OK) k.ignore = v.u32;
    if (LiShaderGetArg(style, "show all edges", &v) == LI_OK) k.all = v.i16 != 0;
  } else {
    k.thickness = Number(style, "line thickness", 1.0f);
    k.jitter = Number(style, "stroke jitter", 0.0f);
  }
  return k;
}

struct Camera {
  float eye[3], forward[3], right[3], up[3];
  bool perspective = true;
  float halfWidth = 1, aspect = 1;
  int width = 1, height = 1;
};

float DotOf(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
void Unit(float* a) {
  const float l = std::sqrt(DotOf(a, a));
  if (l > 0)
    for (int i = 0; i < 3; ++i) a[i] /= l;
}
void Cross(const float* a, const float* b, float* out) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}

Camera ViewCamera() {
  const LiViewState& v = LiView();
  Camera c;
  std::memcpy(c.eye, v.eye, sizeof c.eye);
  for (int i = 0; i < 3; ++i) c.forward[i] = v.reference[i] - v.eye[i];
  Unit(c.forward);
  Cross(c.forward, v.up, c.right);
  Unit(c.right);
  Cross(c.right, c.forward, c.up);
  c.perspective = v.kind == LI_PINHOLE_PERSPECTIVE;
  c.halfWidth = c.perspective ? static_cast<float>(std::tan(v.field * std::numbers::pi / 360.0)) : v.field / 2;
  c.width = v.width;
  c.height = v.height;
  c.aspect = static_cast<float>(v.height) / static_cast<float>(v.width) * v.pixelAspect;
  return c;
}

// The pixel position of a point, false behind the eye.
bool Project(const Camera& c, const float* p, float& x, float& y) {
  const float d[3] = {p[0] - c.eye[0], p[1] - c.eye[1], p[2] - c.eye[2]};
  const float depth = DotOf(d, c.forward);
  float sx = DotOf(d, c.right), sy = DotOf(d, c.up);
  if (c.perspective) {
    if (depth <= 0) return false;
    sx /= depth;
    sy /= depth;
  }
  x = (sx / c.halfWidth + 1) * 0.5f * static_cast<float>(c.width);
  y = (1 - sy / (c.halfWidth * c.aspect)) * 0.5f * static_cast<float>(c.height);
  return std::isfinite(x) && std::isfinite(y);
}

struct Segment {
  float a[3], b[3];
  std::uint32_t seed = 0;
};

// The edges to draw, by the look's kinds, of the installed meshes taken
// together: a solid comes as a mesh a face, so an edge two meshes share is
// one edge between two faces, and only an edge no other face meets is a
// boundary.
std::vector<Segment> Edges(const Look& look, const Camera& camera) {
  std::vector<const LiPrimitiveObject*> meshes;
  float extent = 1e-6f;
  for (LiPrimitive handle : LiInstalledPrimitives()) {
    const LiPrimitiveObject* p = LiFindPrimitive(handle);
    if (!p || p->line || p->backdrop || p->triangles.empty()) continue;
    meshes.push_back(p);
    for (float f : p->positions) extent = std::max(extent, std::fabs(f));
  }
  // Vertices at one place are one, whatever mesh or tessellation made them.
  const double grid = 1e-5 * extent;
  std::map<std::array<long long, 3>, std::uint32_t> welded;
  std::vector<const float*> place;  // a welded vertex's position, as first met
  std::vector<std::array<float, 3>> normal;
  struct Meeting {
    std::uint32_t a, b;  // the welded vertices, as first met
    std::int64_t f1 = -1, f2 = -1;
    int count = 0;
  };
  std::map<std::pair<std::uint32_t, std::uint32_t>, Meeting> edges;
  for (const LiPrimitiveObject* p : meshes) {
    std::vector<std::uint32_t> id(p->positions.size() / 3);
    for (std::size_t v = 0; v < id.size(); ++v) {
      std::array<long long, 3> key;
      for (int k = 0; k < 3; ++k)
        key[static_cast<std::size_t>(k)] = std::llround(p->positions[3 * v + static_cast<std::size_t>(k)] / grid);
      const auto [at, added] = welded.emplace(key, static_cast<std::uint32_t>(place.size()));
      if (added) place.push_back(&p->positions[3 * v]);
      id[v] = at->second;
    }
    for (std::size_t f = 0; 3 * f + 2 < p->triangles.size(); ++f) {
      const float* a = &p->positions[3 * p->triangles[3 * f]];
      const float* b = &p->positions[3 * p->triangles[3 * f + 1]];
      const float* c = &p->positions[3 * p->triangles[3 * f + 2]];
      const float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, w[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
      const auto face = static_cast<std::int64_t>(normal.size());
      normal.emplace_back();
      Cross(u, w, normal.back().data());
      Unit(normal.back().data());
      for (int k = 0; k < 3; ++k) {
        const std::uint32_t ia = id[p->triangles[3 * f + static_cast<std::size_t>(k)]],
                            ib = id[p->triangles[3 * f + static_cast<std::size_t>((k + 1) % 3)]];
        if (ia == ib) continue;
        Meeting& m = edges.try_emplace({std::min(ia, ib), std::max(ia, ib)}, Meeting{ia, ib}).first->second;
        (m.count++ == 0 ? m.f1 : m.f2) = face;
      }
    }
  }
  std::vector<Segment> out;
  for (const auto& [key, m] : edges) {
    const float* a = place[m.a];
    const float* b = place[m.b];
    bool draw = look.all;
    if (m.count == 1) {
      draw = draw || ((look.visible & 8) && !(look.ignore & 16));
    } else if (m.count == 2) {
      const float* n1 = normal[static_cast<std::size_t>(m.f1)].data();
      const float* n2 = normal[static_cast<std::size_t>(m.f2)].data();
      float towards[3];
      for (int i = 0; i < 3; ++i) towards[i] = camera.perspective ? camera.eye[i] - a[i] : -camera.forward[i];
      const bool front1 = DotOf(n1, towards) > 0, front2 = DotOf(n2, towards) > 0;
      draw = draw || ((look.visible & 4) && front1 != front2) || ((look.visible & 8) && DotOf(n1, n2) < kCreaseCosine);
    } else {
      draw = draw || (look.visible & 8);
    }
    if (!draw) continue;
    Segment s;
    std::memcpy(s.a, a, sizeof s.a);
    std::memcpy(s.b, b, sizeof s.b);
    s.seed = key.first * 2654435761u ^ key.second * 40503u;
    out.push_back(s);
  }
  return out;
}

// A number from the seed alone, in [-1, 1).
float Wobble(std::uint32_t seed) {
  seed ^= seed >> 16;
  seed *= 0x7feb352du;
  seed ^= seed >> 15;
  return static_cast<float>(seed >> 8) / 8388608.0f - 1;
}

// An ink is laid on the picture as it was chosen: no light falls on it, so
// its components are the picture's own bytes over 255.
std::uint8_t InkByte(float component) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255.0f));
}

void DrawSegments(const Look& look, const Camera& camera, LiPicture& picture) {
  const std::uint8_t ink[3] = {InkByte(look.colour[0]), InkByte(look.colour[1]), InkByte(look.colour[2])};
  const float half = std::max(0.5f, look.thickness / 2);
  float extent = 1;
  for (LiPrimitive h : LiInstalledPrimitives())
    if (const LiPrimitiveObject* p = LiFindPrimitive(h))
      for (float f : p->positions) extent = std::max(extent, std::fabs(f));
  const float lift = 1e-4f * extent;
  for (const Segment& s : Edges(look, camera)) {
    float x0, y0, x1, y1;
    if (!Project(camera, s.a, x0, y0) || !Project(camera, s.b, x1, y1)) continue;
    const float dx = look.jitter * look.thickness * 2 * Wobble(s.seed), dy = look.jitter * look.thickness * 2 * Wobble(s.seed + 1);
    const float length = std::hypot(x1 - x0, y1 - y0);
    const int steps = static_cast<int>(std::clamp(std::ceil(length * 2), 1.0f, 65536.0f));
    for (int i = 0; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      const float x = x0 + (x1 - x0) * t + dx, y = y0 + (y1 - y0) * t + dy;
      if (x < picture.xMin - half || x > picture.xMax + 1 + half || y < picture.yMin - half || y > picture.yMax + 1 + half)
        continue;
      float at[3], to[3];
      for (int k = 0; k < 3; ++k) {
        at[k] = s.a[k] + (s.b[k] - s.a[k]) * t;
        const float towards = camera.perspective ? camera.eye[k] - at[k] : -camera.forward[k] * 4 * extent;
        to[k] = at[k] + towards;
      }
      float dir[3] = {to[0] - at[0], to[1] - at[1], to[2] - at[2]};
      Unit(dir);
      const float from[3] = {at[0] + dir[0] * lift, at[1] + dir[1] * lift, at[2] + dir[2] * lift};
      const bool hidden = LiSegmentBlocked(from, to);
      if (hidden && (!(look.visible & 1) || static_cast<int>(length * t / 3) % 2 == 1)) continue;  // dashed
      const int px0 = std::max(picture.xMin, static_cast<int>(std::floor(x - half + 0.5f)));
      const int px1 = std::min(picture.xMax, static_cast<int>(std::floor(x + half + 0.5f)) - 1);
      const int py0 = std::max(picture.yMin, static_cast<int>(std::floor(y - half + 0.5f)));
      const int py1 = std::min(picture.yMax, static_cast<int>(std::floor(y + half + 0.5f)) - 1);
      for (int py = py0; py <= py1; ++py)
        for (int px = px0; px <= px1; ++px) {
          std::uint8_t* c = &picture.rgba[(static_cast<std::size_t>(py) * static_cast<std::size_t>(picture.width) +
                                           static_cast<std::size_t>(px)) * 4];
          std::memcpy(c, ink, 3);
          c[3] = 255;
        }
    }
  }
}

// The fill the lines are drawn over.
LiStatus Fill(const Look& look, LiShader style, LiPicture& picture) {
  const LiViewState& view = LiView();
  const bool crop = view.crop;
  picture = LiPicture{};
  picture.width = view.width;
  picture.height = view.height;
  picture.xMin = crop ? view.xMin : 0;
  picture.xMax = crop ? view.xMax : view.width - 1;
  picture.yMin = crop ? view.yMin : 0;
  picture.yMax = crop ? view.yMax : view.height - 1;
  const std::size_t bytes = 4 * static_cast<std::size_t>(view.width) * static_cast<std::size_t>(view.height);
  if (look.prototype == "vector") {
    const LiPicture& last = LiLastDeliveredPicture();
    if (last.width == view.width && last.height == view.height && last.rgba.size() == bytes) {
      picture.rgba = last.rgba;
    } else {
      picture.rgba.assign(bytes, 0);  // alone: clear
    }
    return LI_OK;
  }
  if (look.prototype == "lines and colour fill" || look.prototype == "lines and shadow") {
    const bool shadow = look.prototype == "lines and shadow";
    const LiShader shading = LiInterfaceCreate(shadow ? "scanline" : "simple shaded");
    LiPicture shaded;
    // Rendered without the background: the paper takes its place, and only
    // the pixels the model covers keep coverage to be shaded.
    const LiShader background = LiBackgroundGet();
    LiBackgroundSet(nullptr);
    const LiStatus st = shading ? LiMakePicture(shading, 1, shaded) : LI_ERR_UNAVAILABLE;
    LiBackgroundSet(background);
    if (shading) LiShaderDestroy(shading);
    if (st != LI_OK) return st;
    picture.rgba = std::move(shaded.rgba);
    LiValue v;
    const std::uint8_t paper = 255;
    std::uint8_t shade[3] = {160, 160, 160};
    if (LiShaderGetArg(style, "shadow colour", &v) == LI_OK && v.type == LI_TYPE_COLOR)
      for (int k = 0; k < 3; ++k) shade[k] = InkByte(v.v[k]);
    const float opacity = std::clamp(Number(style, "fill opacity", 1.0f), 0.0f, 1.0f);
    // In linear light: the bytes are sRGB.
    auto luminance = [](const std::uint8_t* c) {
      auto linear = [](std::uint8_t b) {
        const double v = b / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
      };
      return 0.2126 * linear(c[0]) + 0.7152 * linear(c[1]) + 0.0722 * linear(c[2]);
    };
    double brightest = 0;
    for (std::size_t i = 0; i < bytes; i += 4)
      if (picture.rgba[i + 3] > 0) brightest = std::max(brightest, luminance(&picture.rgba[i]));
    for (std::size_t i = 0; i < bytes; i += 4) {
      std::uint8_t* c = &picture.rgba[i];
      if (shadow) {
        // Lit paper, or the shadow colour where less than half the light
        // of the brightest place arrives.
        const bool dark = c[3] > 0 && 2 * luminance(c) < brightest;
        for (int k = 0; k < 3; ++k) c[k] = dark ? shade[k] : paper;
      } else {
        for (int k = 0; k < 3; ++k)
          c[k] = c[3] > 0 ? static_cast<std::uint8_t>(std::lround(paper + (c[k] - paper) * opacity)) : paper;
      }
      c[3] = 255;
    }
    return LI_OK;
  }
  picture.rgba.assign(bytes, 255);  // paper
  return LI_OK;
}

}  // namespace

bool LiIsEdgeStyle(LiShader style) {
  const char* prototype = nullptr;
  if (!style || LiShaderEnquire(style, nullptr, &prototype, nullptr, nullptr) != LI_OK || !prototype) return false;
  for (const char* name : {"vector", "outline", "pencil", "lines and shadow", "lines and colour fill"})
    if (std::strcmp(prototype, name) == 0) return true;
  return false;
}

LiStatus LiExecuteEdges(LiShader style) {
  const Look look = ReadLook(style);
  LiPicture picture;
  if (const LiStatus st = Fill(look, style, picture); st != LI_OK) return st;
  const LiInterruptCallBack interrupt = LiInterruptCallBackGet();
  if (interrupt && interrupt() == LI_INTERRUPTED) return LI_INTERRUPTED;
  DrawSegments(look, ViewCamera(), picture);
  return LiDeliverPicture(picture);
}
