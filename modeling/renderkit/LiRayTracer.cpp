// Pictures by recursive ray tracing over Embree: camera rays, shadow rays
// to every light, mirror reflection and refraction, in tiles on worker
// threads. Every pixel's samples depend only on the pixel, so the bytes are
// the same whatever the number of threads.
#include <embree3/rtcore.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <numbers>
#include <system_error>
#include <thread>

#include "renderkit/LiInternal.h"
#include "renderkit/LiLightPatterns.h"
#include "renderkit/LiShading.h"
#include "renderkit/LiTextureFilter.h"
#include "renderkit/LiTone.h"

namespace {

struct V {
  float x = 0, y = 0, z = 0;
};
V operator+(V a, V b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V operator-(V a, V b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V operator*(V a, float s) { return {a.x * s, a.y * s, a.z * s}; }
V operator-(V a) { return {-a.x, -a.y, -a.z}; }
float Dot(V a, V b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V Cross(V a, V b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
V Unit(V a) {
  const float l = std::sqrt(Dot(a, a));
  return l > 0 ? a * (1 / l) : a;
}
V LoadV(const float* p) { return {p[0], p[1], p[2]}; }

LiRgb Add(LiRgb a, LiRgb b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
LiRgb Mul(LiRgb a, LiRgb b) { return {a[0] * b[0], a[1] * b[1], a[2] * b[2]}; }
LiRgb Scale(LiRgb a, float s) { return {a[0] * s, a[1] * s, a[2] * s}; }
float Max(LiRgb a) { return std::max({a[0], a[1], a[2]}); }

// One geometry per primitive, in both scenes under the same id: every
// primitive for camera and secondary rays, the shadow casters for shadow rays.
struct GeometryCache {
  RTCDevice device = nullptr;
  RTCScene all = nullptr, casters = nullptr;
  std::uint64_t generation = 0;
  struct Mesh {
    std::vector<float> positions, normals, uvs;
    std::vector<std::uint32_t> triangles;
    bool line = false;
    LiPrimitive handle = nullptr;  // for what may change without the geometry
  };
  std::vector<Mesh> meshes;
  float extent = 1;  // largest coordinate, for ray offsets
  void ReleaseScenes() {
    if (all) rtcReleaseScene(all);
    if (casters) rtcReleaseScene(casters);
    all = casters = nullptr;
  }
  ~GeometryCache() {
    ReleaseScenes();
    if (device) rtcReleaseDevice(device);
  }
};

GeometryCache& Cache() {
  // The ray casting library is loaded on first use: loaded before the
  // cache, so that its own state is ended after the cache that releases
  // its objects.
  static const std::string problem = LiRayLibraryProblem();
  static GeometryCache c;
  return c;
}

void Attach(RTCDevice device, RTCScene scene, const GeometryCache::Mesh& m, unsigned id) {
  RTCGeometry g = rtcNewGeometry(device, RTC_GEOMETRY_TYPE_TRIANGLE);
  // Embree reads vertex buffers in 16-byte steps: the copy ends with room to spare.
  rtcSetSharedGeometryBuffer(g, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, m.positions.data(), 0,
                             3 * sizeof(float), (m.positions.size() - 1) / 3);
  rtcSetSharedGeometryBuffer(g, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, m.triangles.data(), 0,
                             3 * sizeof(std::uint32_t), m.triangles.size() / 3);
  rtcCommitGeometry(g);
  rtcAttachGeometryByID(scene, g, id);
  rtcReleaseGeometry(g);
}

LiStatus Prepare() {
  GeometryCache& c = Cache();
  if (!c.device) {
    c.device = rtcNewDevice(nullptr);
    if (!c.device) return LI_ERR_UNAVAILABLE;
  }
  if (c.all && c.generation == LiGeometryGeneration()) return LI_OK;
  c.ReleaseScenes();
  c.meshes.clear();
  c.extent = 1;
  const std::vector<LiPrimitive> prims = LiInstalledPrimitives();
  c.all = rtcNewScene(c.device);
  c.casters = rtcNewScene(c.device);
  // Robust traversal: a ray that meets the edge two triangles share hits one
  // of them, instead of slipping through and leaving a speck of whatever
  // lies behind.
  rtcSetSceneFlags(c.all, RTC_SCENE_FLAG_ROBUST);
  rtcSetSceneFlags(c.casters, RTC_SCENE_FLAG_ROBUST);
  c.meshes.reserve(prims.size());
  for (LiPrimitive handle : prims) {
    const LiPrimitiveObject* p = LiFindPrimitive(handle);
    GeometryCache::Mesh m;
    m.handle = handle;
    m.positions = p->positions;
    m.positions.push_back(0);  // the spare float
    m.normals = p->normals;
    m.uvs = p->uvs;
    m.triangles = p->triangles;
    m.line = p->line;
    for (float f : p->positions) c.extent = std::max(c.extent, std::fabs(f));
    c.meshes.push_back(std::move(m));
    const unsigned id = static_cast<unsigned>(c.meshes.size() - 1);
    const GeometryCache::Mesh& made = c.meshes.back();
    if (made.triangles.empty()) continue;
    Attach(c.device, c.all, made, id);
    if (p->castShadow && !p->backdrop) Attach(c.device, c.casters, made, id);
  }
  rtcCommitScene(c.all);
  rtcCommitScene(c.casters);
  c.generation = LiGeometryGeneration();
  return LI_OK;
}

struct RayCamera {
  V eye, forward, right, up;
  bool perspective = true;
  float halfWidth = 1;  // tan of half the angle, or half the view's width
  float aspect = 1;     // height over width of the picture, pixels made square by the pixel aspect
  float nearT = 0, farT = std::numeric_limits<float>::infinity();
  std::int32_t width = 1, height = 1;
};

struct Ray {
  V origin, direction;  // direction of unit length
  float tNear = 0, tFar = std::numeric_limits<float>::infinity();
  // The width of the pixel's footprint across the ray at its origin, and
  // its growth per unit of distance.
  float width = 0, spread = 0;
};

struct Hit {
  unsigned mesh = RTC_INVALID_GEOMETRY_ID, triangle = 0;
  float t = 0, u = 0, v = 0;
  V geometric;
};

// A picture's fixed inputs, read on the calling thread before the workers start.
struct Job {
  RayCamera camera;
  LiStyle style;
  std::vector<LiSurface> surfaces;  // per mesh
  struct Switches {
    bool twoSided = true, receive = true;
    std::uint32_t lineWidth = 1;
  };
  std::vector<Switches> switches;  // per mesh
  std::vector<LiLightSource> lights;
  LiRgb ambient = {0, 0, 0};
  LiBackdrop background;
  LiFog fog;
  std::vector<LiToneOperator> tone;
  LiTextureFilter filter;  // how the style reads textures
  float offset = 1e-4f;
  float sampleCutoff = 0.1f;  // colour difference that refines a pixel; 0 refines every pixel
  std::uint32_t globalReflections = 16;
  bool transparentShadows = false;
  // Pixels a side of the squares one camera ray fills: above 1 a
  // progressive pass, without anti-aliasing.
  std::int32_t block = 1;
  RTCScene all = nullptr, casters = nullptr;
  const std::vector<GeometryCache::Mesh>* meshes = nullptr;
};

thread_local LiRayStatistics tRays;
LiRayStatistics& LastRays() {
  static LiRayStatistics s;
  return s;
}

bool Intersect(const Job& job, const Ray& ray, Hit& hit, bool cullBack) {
  Ray r = ray;
  for (int tries = 0; tries < 64; ++tries) {
    ++(cullBack ? tRays.camera : tRays.secondary);
    RTCIntersectContext context;
    rtcInitIntersectContext(&context);
    RTCRayHit rh{};
    rh.ray.org_x = r.origin.x;
    rh.ray.org_y = r.origin.y;
    rh.ray.org_z = r.origin.z;
    rh.ray.dir_x = r.direction.x;
    rh.ray.dir_y = r.direction.y;
    rh.ray.dir_z = r.direction.z;
    rh.ray.tnear = r.tNear;
    rh.ray.tfar = r.tFar;
    rh.ray.mask = 0xFFFFFFFF;
    rh.hit.geomID = RTC_INVALID_GEOMETRY_ID;
    rtcIntersect1(job.all, &context, &rh);
    if (rh.hit.geomID == RTC_INVALID_GEOMETRY_ID) return false;
    hit.mesh = rh.hit.geomID;
    hit.triangle = rh.hit.primID;
    hit.t = rh.ray.tfar;
    hit.u = rh.hit.u;
    hit.v = rh.hit.v;
    hit.geometric = Unit(V{rh.hit.Ng_x, rh.hit.Ng_y, rh.hit.Ng_z});
    const bool back = Dot(hit.geometric, r.direction) > 0;
    if (!(cullBack && back && !job.switches[hit.mesh].twoSided)) return true;
    r.tNear = hit.t + job.offset * std::max(1.0f, hit.t);  // a single-sided face seen from behind: look past it
  }
  return false;
}

// How much light passes from the point to the light: 0 blocked, 1 free;
// transparent casters filter it when transparent shadows are on.
LiRgb Transmission(const Job& job, V from, V direction, float distance) {
  if (!job.transparentShadows) {
    RTCIntersectContext context;
    rtcInitIntersectContext(&context);
    RTCRay ray{};
    ray.org_x = from.x;
    ray.org_y = from.y;
    ray.org_z = from.z;
    ray.dir_x = direction.x;
    ray.dir_y = direction.y;
    ray.dir_z = direction.z;
    ray.tnear = 0;
    ray.tfar = distance;
    ray.mask = 0xFFFFFFFF;
    ++tRays.shadow;
    rtcOccluded1(job.casters, &context, &ray);
    return ray.tfar < 0 ? LiRgb{0, 0, 0} : LiRgb{1, 1, 1};
  }
  LiRgb through = {1, 1, 1};
  float t0 = 0;
  for (int layers = 0; layers < 32; ++layers) {
    RTCIntersectContext context;
    rtcInitIntersectContext(&context);
    RTCRayHit rh{};
    rh.ray.org_x = from.x;
    rh.ray.org_y = from.y;
    rh.ray.org_z = from.z;
    rh.ray.dir_x = direction.x;
    rh.ray.dir_y = direction.y;
    rh.ray.dir_z = direction.z;
    rh.ray.tnear = t0;
    rh.ray.tfar = distance;
    rh.ray.mask = 0xFFFFFFFF;
    rh.hit.geomID = RTC_INVALID_GEOMETRY_ID;
    ++tRays.shadow;
    rtcIntersect1(job.casters, &context, &rh);
    if (rh.hit.geomID == RTC_INVALID_GEOMETRY_ID) return through;
    const LiSurface& s = job.surfaces[rh.hit.geomID];
    if (!s.transparent || !job.style.transparency) return {0, 0, 0};
    LiRgb opacity = s.opacity;
    if (!s.maskTexels.empty()) {
      // A cut-out lets the light pass where its picture leaves the surface out.
      const GeometryCache::Mesh& m = (*job.meshes)[rh.hit.geomID];
      const std::uint32_t* tri = &m.triangles[3 * static_cast<std::size_t>(rh.hit.primID)];
      const float w0 = 1 - rh.hit.u - rh.hit.v, w1 = rh.hit.u, w2 = rh.hit.v;
      const V at = from + direction * rh.ray.tfar;
      const V face = Unit(V{rh.hit.Ng_x, rh.hit.Ng_y, rh.hit.Ng_z});
      const float uv[2] = {m.uvs[2 * tri[0]] * w0 + m.uvs[2 * tri[1]] * w1 + m.uvs[2 * tri[2]] * w2,
                           m.uvs[2 * tri[0] + 1] * w0 + m.uvs[2 * tri[1] + 1] * w1 + m.uvs[2 * tri[2] + 1] * w2};
      const float pf[3] = {at.x, at.y, at.z}, nf[3] = {face.x, face.y, face.z};
      opacity = LiSurfaceOpacity(s, pf, nf, uv);
    }
    for (std::size_t i = 0; i < 3; ++i) through[i] *= 1 - opacity[i];
    if (Max(through) <= 0) return through;
    t0 = rh.ray.tfar + job.offset * std::max(1.0f, rh.ray.tfar);
  }
  return {0, 0, 0};
}

// A turn of a light's sample pattern that depends only on the point, so
// that every thread sees the same pattern there and neighbours differ.
float PatternTurn(V p) {
  std::uint32_t h = 2166136261u;
  for (float f : {p.x, p.y, p.z}) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    h = (h ^ bits) * 16777619u;
  }
  h ^= h >> 15;
  return static_cast<float>(h % 4096u) * (6.2831853f / 4096.0f);
}

float FallOff(std::int32_t code, float d) {
  switch (code) {
    case 2: return 1 / d;
    case 3: return 1 / (d * d);
    case 4: return 1 / (d * d * d);
    case 5: return 1 / (1 + d * d);
    default: return 1;
  }
}

LiRgb Background(const Job& job, V origin, V direction, float row, float column) {
  // Rays that left a surface see a ray cube's secondary backdrop.
  const LiBackdrop& b = row < 0 && job.background.secondary ? *job.background.secondary : job.background;
  if (b.kind == 3 || b.kind == 4) {
    const float d[3] = {direction.x, direction.y, direction.z}, o[3] = {origin.x, origin.y, origin.z};
    return LiBackdropColour(b, d, column < 0 ? 0.5f : column, row < 0 ? 0.5f : row, o);
  }
  if (b.kind != 2) return b.top;
  // The picture's rows for camera rays, the direction's height for others.
  const float up = row >= 0 ? 1 - row : 0.5f * (1 + Dot(direction, job.camera.up));
  const float k = std::clamp(up, 0.0f, 1.0f);
  return Add(Scale(b.top, k), Scale(b.bottom, 1 - k));
}

// The share of light a smooth dielectric reflects, from the exact Fresnel
// equations; eta is the ratio of the indices, the incoming side's over the
// far side's. Matched indices reflect nothing.
float Fresnel(float cosIn, float eta) {
  const float ci = std::clamp(cosIn, 0.0f, 1.0f);
  const float sinOut2 = eta * eta * (1 - ci * ci);
  if (sinOut2 >= 1) return 1;
  const float co = std::sqrt(1 - sinOut2);
  const float rs = (eta * ci - co) / (eta * ci + co), rp = (ci - eta * co) / (ci + eta * co);
  return 0.5f * (rs * rs + rp * rp);
}

struct Depth {
  std::uint32_t bounces = 0, reflections = 0, refractions = 0, alphas = 0;
};

// What a camera ray met first, for the pixel's depth, coverage and edges.
struct Primary {
  float depth = std::numeric_limits<float>::infinity();
  bool covered = false;
  unsigned mesh = RTC_INVALID_GEOMETRY_ID;
  V normal;  // the face's, for feature following
};

LiRgb Trace(const Job& job, const Ray& ray, Depth depth, float weight, float row, Primary* primary,
            float column = -1);

// A ray seen straight through a surface that does not bend light (an alpha
// ray) has limits of its own when the style gives them.
bool MayFollowAlpha(const Job& job, const Depth& d, float weight) {
  if (job.style.preview || weight < job.style.minContribution || weight < job.style.minAlpha) return false;
  return d.bounces < std::min(job.style.maxBounces, job.globalReflections) && d.alphas < job.style.maxAlphas;
}

bool MayFollow(const Job& job, const Depth& d, bool reflection, float weight) {
  if (job.style.preview || weight < job.style.minContribution) return false;
  if (weight < (reflection ? job.style.minReflection : job.style.minTransmission)) return false;
  if (d.bounces >= std::min(job.style.maxBounces, job.globalReflections)) return false;
  if (job.style.overrideBounces)
    return reflection ? d.reflections < job.style.maxReflections : d.refractions < job.style.maxRefractions;
  return true;
}

// The footprint of the given width across the ray where it meets the
// triangle: stretched along the ray's track on the face by the slant.
void Footprint(const GeometryCache::Mesh& m, const std::uint32_t* tri, V direction, V face, float width,
               LiTextureFilter& f) {
  const float slant = std::max(0.05f, std::fabs(Dot(direction, face)));
  V a = direction - face * Dot(direction, face);
  if (Dot(a, a) < 1e-12f) a = std::fabs(face.x) < 0.9f ? Cross(face, V{1, 0, 0}) : Cross(face, V{0, 1, 0});
  a = Unit(a);
  const V b = Cross(face, a);
  const V spans[2] = {a * (width / slant), b * width};
  // The primitive's coordinates along each span, from the corners'.
  const V p0 = LoadV(&m.positions[3 * tri[0]]);
  const V e1 = LoadV(&m.positions[3 * tri[1]]) - p0, e2 = LoadV(&m.positions[3 * tri[2]]) - p0;
  const float d00 = Dot(e1, e1), d01 = Dot(e1, e2), d11 = Dot(e2, e2), det = d00 * d11 - d01 * d01;
  if (!(std::fabs(det) > 0)) return;
  float* along[2] = {f.alongA, f.alongB};
  float* change[2] = {f.primitiveA, f.primitiveB};
  for (int k = 0; k < 2; ++k) {
    const float q1 = Dot(spans[k], e1), q2 = Dot(spans[k], e2);
    const float b1 = (d11 * q1 - d01 * q2) / det, b2 = (d00 * q2 - d01 * q1) / det;
    along[k][0] = spans[k].x;
    along[k][1] = spans[k].y;
    along[k][2] = spans[k].z;
    for (int c = 0; c < 2; ++c)
      change[k][c] = b1 * (m.uvs[2 * tri[1] + c] - m.uvs[2 * tri[0] + c]) + b2 * (m.uvs[2 * tri[2] + c] - m.uvs[2 * tri[0] + c]);
  }
  f.footprint = true;
}

LiRgb SurfaceColour(const LiSurface& s, const float p[3], const float n[3], const float uv[2], const LiTextureFilter& f) {
  if (f.imageQuality == 0 && f.decalQuality == 0 && !f.patterns) {
    double tu = 0, tv = 0;
    LiTextureCoordinates(s.space, p, n, uv, tu, tv);
    return s.decals.empty() ? LiSurfaceColour(s, tu, tv) : LiSurfaceColourAt(s, tu, tv, p, n, uv);
  }
  return LiFilteredSurfaceColour(s, p, n, uv, f);
}

// Directions spread evenly over the cone round the mirror direction, the
// pattern turned by the point; those that would leave below the face are
// mirrored back above it.
void BlurredDirections(V mirror, V face, float halfAngle, std::uint32_t count, float turn, std::vector<V>& out) {
  out.clear();
  const V u = Unit(std::fabs(mirror.x) < 0.9f ? Cross(mirror, V{1, 0, 0}) : Cross(mirror, V{0, 1, 0}));
  const V w = Cross(mirror, u);
  for (std::uint32_t i = 0; i < count; ++i) {
    // Equal areas of the disc of angles: the golden-angle spiral.
    const float r = std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(count)) * halfAngle;
    const float phi = static_cast<float>(i) * 2.3999632f + turn;
    V d = Unit(mirror * std::cos(r) + (u * std::cos(phi) + w * std::sin(phi)) * std::sin(r));
    if (Dot(d, face) <= 0) d = Unit(d - face * (2 * Dot(d, face)));
    out.push_back(d);
  }
}

LiRgb Shade(const Job& job, const Ray& ray, const Hit& hit, Depth depth, float weight) {
  const GeometryCache::Mesh& m = (*job.meshes)[hit.mesh];
  const LiSurface& s = job.surfaces[hit.mesh];
  const std::uint32_t* tri = &m.triangles[3 * static_cast<std::size_t>(hit.triangle)];
  const float w0 = 1 - hit.u - hit.v, w1 = hit.u, w2 = hit.v;
  const V p = ray.origin + ray.direction * hit.t;
  V n = Unit(LoadV(&m.normals[3 * tri[0]]) * w0 + LoadV(&m.normals[3 * tri[1]]) * w1 + LoadV(&m.normals[3 * tri[2]]) * w2);
  V g = hit.geometric;
  const bool entering = Dot(g, ray.direction) < 0;
  if (!entering) {
    g = -g;
    n = -n;
  }
  if (Dot(n, g) <= 0 || job.style.faceted) n = g;  // a smooth normal turned away from the face
  const float uv[2] = {m.uvs[2 * tri[0]] * w0 + m.uvs[2 * tri[1]] * w1 + m.uvs[2 * tri[2]] * w2,
                       m.uvs[2 * tri[0] + 1] * w0 + m.uvs[2 * tri[1] + 1] * w1 + m.uvs[2 * tri[2] + 1] * w2};
  const float pf[3] = {p.x, p.y, p.z}, nf[3] = {n.x, n.y, n.z};
  const float footprint = ray.width + ray.spread * hit.t;
  LiTextureFilter filter = job.filter;
  if (filter.Needed() && footprint > 0) Footprint(m, tri, ray.direction, hit.geometric, footprint, filter);
  const LiRgb colour = SurfaceColour(s, pf, nf, uv, filter);
  // A constant surface takes no light, but lets through what lies behind
  // where it is clear.
  const bool constant = s.reflectance == LiReflectance::kConstant;
  if (constant && !(s.transparent && job.style.transparency)) return Scale(colour, s.diffuse);

  const float eps = job.offset * std::max(1.0f, hit.t * 0.01f);
  const V lifted = p + g * eps;
  const V view = -ray.direction;
  const bool glass = s.reflectance == LiReflectance::kGlass;
  const float eta = entering ? 1 / s.index : s.index;
  const float fresnel = glass ? Fresnel(Dot(view, n), eta) : 0;
  LiRgb diffuse = Scale(job.ambient, s.ambient), specular = {0, 0, 0};
  const float exponent = 2 / std::max(1e-4f, s.roughness * s.roughness);
  thread_local std::vector<std::array<float, 3>> samples;
  static const std::vector<LiLightSource> kNoLights;
  for (const LiLightSource& l : constant ? kNoLights : job.lights) {
    LiLightSamples(l, l.samples > 1 ? PatternTurn(p) : 0.0f, samples);
    const float weight = 1.0f / static_cast<float>(samples.size());
    for (const std::array<float, 3>& at : samples) {
      V toLight;
      float distance = std::numeric_limits<float>::infinity(), strength = 1;
      if (l.kind == LiLightKind::kDistant) {
        toLight = samples.size() > 1 ? -Unit(LoadV(at.data())) : -LoadV(l.direction);
      } else {
        const V d = LoadV(at.data()) - p;
        distance = std::sqrt(Dot(d, d));
        if (!(distance > 0)) continue;
        toLight = d * (1 / distance);
        if (l.kind != LiLightKind::kEye) strength = FallOff(l.fallOff, distance);
        if (l.kind == LiLightKind::kSpot) {
          const float c = Dot(-toLight, LoadV(l.direction));
          if (c <= l.cosOuter) continue;
          const float edge = c >= l.cosInner ? 1 : (c - l.cosOuter) / (l.cosInner - l.cosOuter);
          strength *= edge * std::pow(std::max(c, 0.0f), l.beam);
        }
        // An area light shines from its front only, most along its normal
        // unless its emission table tells otherwise.
        if (l.kind == LiLightKind::kArea) {
          const float c = Dot(-toLight, LoadV(l.direction));
          if (c <= 0) continue;
          if (!l.emission) strength *= c;
        }
        if (l.emission) {
          const float local[3] = {-Dot(toLight, LoadV(l.frameX)), -Dot(toLight, LoadV(l.frameY)),
                                  -Dot(toLight, LoadV(l.frameZ))};
          strength *= LiEmissionAt(*l.emission, local);
        }
      }
      const float cosine = Dot(n, toLight);
      if (cosine <= 0 || Dot(g, toLight) <= 0) continue;
      LiRgb arriving = Scale(l.radiance, strength * weight);
      if (l.slide) {
        const float from[3] = {-toLight.x, -toLight.y, -toLight.z};
        arriving = Mul(arriving, LiSlideColour(*l.slide, from));
        if (Max(arriving) <= 0) continue;
      }
      // The preview follows no secondary ray but a shadow ray: a light
      // casts its shadows there when the light list says so.
      if (l.shadows && job.style.shadows && job.switches[hit.mesh].receive) {
        const float reach = std::isinf(distance) ? distance : distance - 2 * eps;
        const LiRgb through = Transmission(job, lifted, toLight, reach);
        if (Max(through) <= 0) continue;
        arriving = Mul(arriving, through);
      }
      diffuse = Add(diffuse, Scale(arriving, cosine * s.diffuse));
      if (s.specular > 0 && s.reflectance != LiReflectance::kMatte && !job.style.lambert) {
        const V half = Unit(toLight + view);
        const float highlight = std::pow(std::max(0.0f, Dot(n, half)), exponent) * s.specular * (glass ? fresnel : 1);
        specular = Add(specular, Scale(arriving, highlight));
      }
    }
  }
  LiRgb result = constant ? Scale(colour, s.diffuse) : Mul(colour, diffuse);
  const LiRgb tint = s.reflectance == LiReflectance::kMetal ? colour : s.specularColour;
  result = Add(result, Mul(specular, tint));

  // Mirror part.
  LiRgb mirrorWeight = {0, 0, 0};
  if (s.reflectance == LiReflectance::kMirror) mirrorWeight = {s.mirror, s.mirror, s.mirror};
  else if (s.reflectance == LiReflectance::kMetal) mirrorWeight = Scale(colour, s.specular);
  else if (glass) mirrorWeight = {fresnel, fresnel, fresnel};
  const bool clear = s.transparent && job.style.transparency;
  const LiRgb opacity = clear ? LiSurfaceOpacity(s, pf, nf, uv) : s.opacity;
  const LiRgb see = {1 - opacity[0], 1 - opacity[1], 1 - opacity[2]};
  if (clear && !glass) {
    result = Mul(result, opacity);
    mirrorWeight = Mul(mirrorWeight, opacity);
  }
  if (job.style.reflections && Max(mirrorWeight) > 0 && MayFollow(job, depth, true, weight * Max(mirrorWeight))) {
    Ray r;
    r.direction = Unit(ray.direction - n * (2 * Dot(ray.direction, n)));
    r.origin = lifted;
    r.width = footprint;
    r.spread = ray.spread;
    Depth d = depth;
    ++d.bounces;
    ++d.reflections;
    // A blurred mirror seen first spreads its reflection over the style's
    // rays; seen in another mirror, one ray does.
    const std::uint32_t rays = s.blur > 0 && depth.reflections == 0 ? job.style.blurSamples : 1;
    if (rays > 1) {
      thread_local std::vector<V> directions;
      BlurredDirections(r.direction, g, s.blur * 0.7853982f, rays, PatternTurn(p), directions);
      LiRgb sum = {0, 0, 0};
      for (const V& direction : directions) {
        r.direction = direction;
        sum = Add(sum, Trace(job, r, d, weight * Max(mirrorWeight), -1, nullptr));
      }
      result = Add(result, Mul(mirrorWeight, Scale(sum, 1.0f / static_cast<float>(rays))));
    } else {
      result = Add(result, Mul(mirrorWeight, Trace(job, r, d, weight * Max(mirrorWeight), -1, nullptr)));
    }
  }
  if (clear) {
    const LiRgb through = glass ? Scale(see, 1 - fresnel) : see;
    const bool alpha = !glass && job.style.alphaLimits;
    if (Max(through) > 0 &&
        (alpha ? MayFollowAlpha(job, depth, weight * Max(through)) : MayFollow(job, depth, false, weight * Max(through)))) {
      const float cosIn = Dot(view, n);
      const float k = 1 - eta * eta * (1 - cosIn * cosIn);
      Ray r;
      if (k < 0) {
        r.direction = Unit(ray.direction - n * (2 * Dot(ray.direction, n)));  // all reflected inside
        r.origin = lifted;
      } else {
        r.direction = Unit(ray.direction * eta + n * (eta * cosIn - std::sqrt(k)));
        r.origin = p - g * eps;
      }
      r.width = footprint;
      r.spread = ray.spread;
      Depth d = depth;
      ++d.bounces;
      ++(alpha ? d.alphas : d.refractions);
      result = Add(result, Mul(through, Trace(job, r, d, weight * Max(through), -1, nullptr)));
    }
  }
  return result;
}

LiRgb Trace(const Job& job, const Ray& ray, Depth depth, float weight, float row, Primary* primary, float column) {
  Hit hit;
  if (!Intersect(job, ray, hit, row >= 0)) {
    if (primary) primary->covered = job.background.kind != 0;
    return Background(job, ray.origin, ray.direction, row, column);
  }
  if (primary) *primary = Primary{hit.t, true, hit.mesh, hit.geometric};
  return Shade(job, ray, hit, depth, weight);
}

// The camera ray through a point of the picture, x and y in pixels from the
// top left corner, its footprint the pixels a side given.
Ray CameraRay(const RayCamera& c, float x, float y, float pixels = 1) {
  const float sx = (2 * x / c.width - 1) * c.halfWidth;
  const float sy = (1 - 2 * y / c.height) * c.halfWidth * c.aspect;
  Ray r;
  if (c.perspective) {
    const V d = c.forward + c.right * sx + c.up * sy;
    const float l = std::sqrt(Dot(d, d));
    r.origin = c.eye;
    r.direction = d * (1 / l);
    // Clipping distances are measured along the view axis.
    r.tNear = c.nearT * l;
    r.tFar = c.farT * l;
    r.spread = 2 * c.halfWidth / static_cast<float>(c.width) * pixels / l;
  } else {
    r.origin = c.eye + c.right * sx + c.up * sy;
    r.direction = c.forward;
    r.tNear = c.nearT;
    r.tFar = c.farT;
    r.width = 2 * c.halfWidth / static_cast<float>(c.width) * pixels;
  }
  return r;
}

// A number from the pixel and the sample alone, in [0, 1).
float Jitter(std::uint32_t x, std::uint32_t y, std::uint32_t s, std::uint32_t axis) {
  std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ s * 0xcb1ab31fu ^ axis * 0x165667b1u;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return static_cast<float>(h >> 8) / 16777216.0f;
}

struct TracedFrame {
  std::int32_t width = 0;
  std::vector<float> rgb, alpha, depth;
};

// Pixels a side of the tiles the workers take.
constexpr std::int32_t kTile = 16;

struct PixelValue {
  LiRgb colour = {0, 0, 0};
  float alpha = 0, depth = std::numeric_limits<float>::infinity();
  unsigned mesh = RTC_INVALID_GEOMETRY_ID;
  V normal;
};

// The mean of n x n samples of the pixel, jittered within their cells by the
// pixel and sample alone; one sample is the pixel's centre.
PixelValue Samples(const Job& job, std::int32_t x, std::int32_t y, std::uint32_t n) {
  PixelValue v;
  float cover = 0;
  const float pixels = static_cast<float>(std::max(1, job.block)) / static_cast<float>(n);
  for (std::uint32_t i = 0; i < n; ++i)
    for (std::uint32_t j = 0; j < n; ++j) {
      float sx = 0.5f, sy = 0.5f;
      if (n > 1) {
        const std::uint32_t s = i * n + j;
        sx = (static_cast<float>(j) + Jitter(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), s, 0)) / n;
        sy = (static_cast<float>(i) + Jitter(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), s, 1)) / n;
      }
      const float px = static_cast<float>(x) + sx, py = static_cast<float>(y) + sy;
      Primary primary;
      v.colour = Add(v.colour, Trace(job, CameraRay(job.camera, px, py, pixels), Depth{}, 1.0f, py / job.camera.height, &primary,
                                           px / job.camera.width));
      cover += primary.covered ? 1 : 0;
      v.depth = std::min(v.depth, primary.depth);
      if (i == 0 && j == 0) {
        v.mesh = primary.mesh;
        v.normal = primary.normal;
      }
    }
  const float k = 1.0f / static_cast<float>(n * n);
  v.colour = Scale(v.colour, k);
  v.alpha = cover * k;
  return v;
}

void Store(TracedFrame& f, std::int32_t x, std::int32_t y, const PixelValue& v) {
  const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(f.width) + static_cast<std::size_t>(x);
  for (std::size_t c = 0; c < 3; ++c) f.rgb[3 * at + c] = v.colour[c];
  f.alpha[at] = v.alpha;
  f.depth[at] = v.depth;
}

// One tile. Anti-aliased, every pixel first gets its centre sample; pixels
// whose centre differs from a neighbour's by more than the sample cut-off
// (or, with edges anti-aliased, shows another primitive) get the full grid.
// The neighbours' centres at the tile's border are traced again here, so
// that no tile waits for another.
void RenderTile(const Job& job, TracedFrame& f, std::int32_t x0, std::int32_t x1, std::int32_t y0, std::int32_t y1) {
  if (job.block > 1) {
    // The square's top left pixel's centre: the sample the full picture
    // starts that pixel with.
    for (std::int32_t y = y0; y <= y1; y += job.block)
      for (std::int32_t x = x0; x <= x1; x += job.block) {
        const PixelValue v = Samples(job, x, y, 1);
        for (std::int32_t fy = y; fy <= std::min(y1, y + job.block - 1); ++fy)
          for (std::int32_t fx = x; fx <= std::min(x1, x + job.block - 1); ++fx) Store(f, fx, fy, v);
      }
    return;
  }
  const bool refine = (job.style.antiAlias || job.style.featureFollow) && !job.style.preview;
  if (!refine) {
    for (std::int32_t y = y0; y <= y1; ++y)
      for (std::int32_t x = x0; x <= x1; ++x) Store(f, x, y, Samples(job, x, y, 1));
    return;
  }
  const std::uint32_t n = job.style.oversampling + 1;
  if (job.style.antiAlias && job.sampleCutoff <= 0) {
    for (std::int32_t y = y0; y <= y1; ++y)
      for (std::int32_t x = x0; x <= x1; ++x) Store(f, x, y, Samples(job, x, y, n));
    return;
  }
  const std::int32_t bx0 = std::max(0, x0 - 1), bx1 = std::min(job.camera.width - 1, x1 + 1);
  const std::int32_t by0 = std::max(0, y0 - 1), by1 = std::min(job.camera.height - 1, y1 + 1);
  const std::int32_t w = bx1 - bx0 + 1;
  std::array<PixelValue, (kTile + 2) * (kTile + 2)> centre;
  auto at = [&](std::int32_t x, std::int32_t y) -> PixelValue& {
    return centre[static_cast<std::size_t>((y - by0) * w + (x - bx0))];
  };
  for (std::int32_t y = by0; y <= by1; ++y)
    for (std::int32_t x = bx0; x <= bx1; ++x) at(x, y) = Samples(job, x, y, 1);
  for (std::int32_t y = y0; y <= y1; ++y)
    for (std::int32_t x = x0; x <= x1; ++x) {
      const PixelValue& c = at(x, y);
      bool differs = false;
      const std::int32_t around[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
      for (const auto& [nx, ny] : around) {
        if (nx < bx0 || nx > bx1 || ny < by0 || ny > by1) continue;
        const PixelValue& o = at(nx, ny);
        if (job.style.antiAlias) {
          for (std::size_t k = 0; k < 3; ++k) differs = differs || std::fabs(o.colour[k] - c.colour[k]) > job.sampleCutoff;
          differs = differs || (job.style.antiAliasAlpha && std::fabs(o.alpha - c.alpha) > job.sampleCutoff) ||
                    (job.style.antiAliasEdges && o.mesh != c.mesh);
        }
        // Another object, or a face turned by more than about 25 degrees.
        differs = differs || (job.style.featureFollow && (o.mesh != c.mesh || Dot(o.normal, c.normal) < 0.9f));
      }
      Store(f, x, y, differs ? Samples(job, x, y, n) : c);
    }
}

std::uint8_t Encode(float linear) {
  const double c = std::clamp(static_cast<double>(linear), 0.0, 1.0);
  const double s = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
  return static_cast<std::uint8_t>(std::floor(s * 255 + 0.5));
}

// Poly-lines are drawn over the traced picture in their material's colour,
// as wide as their line width, where nothing nearer covers them.
void DrawLines(const Job& job, TracedFrame& f, std::int32_t xMin, std::int32_t xMax, std::int32_t yMin, std::int32_t yMax) {
  const RayCamera& c = job.camera;
  auto project = [&](V p, float& x, float& y, float& depth) {
    const V d = p - c.eye;
    depth = Dot(d, c.forward);
    float sx = Dot(d, c.right), sy = Dot(d, c.up);
    if (c.perspective) {
      if (depth <= 0) return false;
      sx /= depth;
      sy /= depth;
    }
    x = (sx / c.halfWidth + 1) * 0.5f * c.width;
    y = (1 - sy / (c.halfWidth * c.aspect)) * 0.5f * c.height;
    return true;
  };
  for (std::size_t mi = 0; mi < job.meshes->size(); ++mi) {
    const GeometryCache::Mesh& m = (*job.meshes)[mi];
    if (!m.line) continue;
    const LiRgb colour = job.surfaces[mi].colour;
    const float half = static_cast<float>(job.switches[mi].lineWidth) * 0.5f;
    const std::size_t points = m.positions.size() / 3;
    for (std::size_t i = 0; i + 1 < points; ++i) {
      float x0, y0, d0, x1, y1, d1;
      if (!project(LoadV(&m.positions[3 * i]), x0, y0, d0) || !project(LoadV(&m.positions[3 * i + 3]), x1, y1, d1))
        continue;
      // A point just in front of the eye projects far beyond the picture:
      // pixel numbers are taken only once clamped to the picture.
      if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) continue;
      auto within = [](float v, std::int32_t lo, std::int32_t hi) {
        return static_cast<int>(std::clamp(v, static_cast<float>(lo), static_cast<float>(hi)));
      };
      const float length = std::hypot(x1 - x0, y1 - y0);
      const int steps = static_cast<int>(std::clamp(std::ceil(length * 2), 1.0f, static_cast<float>(1 << 16)));
      for (int s = 0; s <= steps; ++s) {
        const float t = static_cast<float>(s) / steps;
        const float x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t, depth = d0 + (d1 - d0) * t;
        const int pyEnd = within(std::floor(y + half + 0.5f), yMin, yMax + 1);
        const int pxEnd = within(std::floor(x + half + 0.5f), xMin, xMax + 1);
        for (int py = within(std::floor(y - half + 0.5f), yMin, yMax + 1); py < pyEnd; ++py)
          for (int px = within(std::floor(x - half + 0.5f), xMin, xMax + 1); px < pxEnd; ++px) {
            const std::size_t at = static_cast<std::size_t>(py) * static_cast<std::size_t>(f.width) + static_cast<std::size_t>(px);
            if (f.depth[at] < depth * 0.999f) continue;
            for (std::size_t k = 0; k < 3; ++k) f.rgb[3 * at + k] = colour[k];
            f.alpha[at] = 1;
          }
      }
    }
  }
}

void Report(std::int32_t module, std::int32_t kind, const double* percent) {
  const LiProgressCallBack progress = LiProgressCallBackGet();
  if (!progress) return;
  const std::int32_t code = module << 16 | 1 << 8 | kind | 1;
  if (percent) {
    LiValue v;
    v.type = LI_TYPE_DFLOAT;
    v.d = *percent;
    progress(code, &v);
  } else {
    progress(code, nullptr);
  }
}

bool Interrupted() {
  const LiInterruptCallBack interrupt = LiInterruptCallBackGet();
  return interrupt && interrupt() == LI_INTERRUPTED;
}

LiStatus MakePicture(LiShader style, bool preview, std::int32_t block, LiPicture& picture, bool followFeatures) {
  if (style) {
    std::int32_t classCode = 0;
    if (LiShaderEnquire(style, &classCode, nullptr, nullptr, nullptr) != LI_OK) return LI_ERR_HANDLE;
    if (classCode != LI_SHADER_CLASS_RENDER_STYLE) return LI_ERR_TYPE;
  }
  if (const LiStatus st = Prepare(); st != LI_OK) return st;
  const GeometryCache& cache = Cache();
  const LiViewState& view = LiView();
  Job job;
  job.style = LiReadStyle(style);
  job.style.preview = preview;
  job.style.featureFollow = job.style.featureFollow || followFeatures;
  {
    const bool analytic = job.style.analytic && !preview;
    const std::uint32_t bits = analytic ? job.style.analyticFeatures : 0;
    job.filter.imageQuality = (bits & kLiAnalyticImages) ? 2 : static_cast<int>(std::min<std::uint32_t>(2, job.style.imageQuality));
    job.filter.decalQuality = (bits & kLiAnalyticDecals) ? 2 : job.filter.imageQuality;
    job.filter.patterns = (bits & kLiAnalyticPatterns) != 0;
  }
  job.block = std::clamp(block, 1, kTile);
  job.all = cache.all;
  job.casters = cache.casters;
  job.meshes = &cache.meshes;
  RayCamera& c = job.camera;
  c.eye = LoadV(view.eye);
  c.forward = Unit(LoadV(view.reference) - c.eye);
  c.right = Unit(Cross(c.forward, LoadV(view.up)));
  c.up = Cross(c.right, c.forward);
  c.perspective = view.kind == LI_PINHOLE_PERSPECTIVE;
  c.halfWidth = c.perspective ? static_cast<float>(std::tan(view.field * std::numbers::pi / 360.0)) : view.field / 2;
  c.width = view.width;
  c.height = view.height;
  c.aspect = static_cast<float>(view.height) / static_cast<float>(view.width) * view.pixelAspect;
  if (!view.autoClip) {
    c.nearT = view.nearDistance;
    c.farT = view.farDistance;
  }
  const float forward[3] = {c.forward.x, c.forward.y, c.forward.z};
  job.lights = LiReadLights(LiInstalledLights(), view.eye, forward, job.ambient);
  // The shader quality spreads the lights over fewer or more samples.
  for (LiLightSource& l : job.lights)
    if (l.samples > 1) l.samples = std::clamp(static_cast<std::int32_t>(std::lround(l.samples * job.style.lightSampleScale)), 2, 64);
  job.background = LiReadBackground(LiInstalledBackground());
  job.fog = LiReadForeground(LiInstalledForeground());
  job.tone = LiReadToneList();
  job.offset = static_cast<float>(LiControlNumber(LI_CONTROL_RAY_OFFSET, 1e-4)) * std::max(1.0f, cache.extent * 0.01f);
  if (!(job.offset > 0) || !std::isfinite(job.offset)) job.offset = 1e-4f;
  job.globalReflections = static_cast<std::uint32_t>(std::clamp(LiControlNumber(LI_CONTROL_MAX_GLOBAL_REFLECTIONS, 16), 0.0, 64.0));
  job.transparentShadows = LiControlNumber(LI_CONTROL_TRANSPARENT_SHADOWS, 0) != 0;
  job.sampleCutoff = static_cast<float>(std::clamp(LiControlNumber(LI_CONTROL_SAMPLE_CUTOFF, 0.1), 0.0, 1e6));
  if (job.style.pixelThreshold >= 0) job.sampleCutoff = job.style.pixelThreshold;
  job.surfaces.reserve(cache.meshes.size());
  for (const GeometryCache::Mesh& m : cache.meshes) {
    // Materials, texture spaces and switches as they are now.
    const LiPrimitiveObject* p = LiFindPrimitive(m.handle);
    job.surfaces.push_back(p ? LiReadSurface(p->material, p->textureSpace) : LiSurface{});
    job.switches.push_back(p ? Job::Switches{p->twoSided, p->receiveShadow, p->lineWidth} : Job::Switches{});
  }

  const std::int32_t xMin = view.crop ? view.xMin : 0, xMax = view.crop ? view.xMax : view.width - 1;
  const std::int32_t yMin = view.crop ? view.yMin : 0, yMax = view.crop ? view.yMax : view.height - 1;
  TracedFrame frame;
  frame.width = view.width;
  const std::size_t pixels = static_cast<std::size_t>(view.width) * static_cast<std::size_t>(view.height);
  try {
    frame.rgb.assign(3 * pixels, 0.0f);
    frame.alpha.assign(pixels, 0.0f);
    frame.depth.assign(pixels, std::numeric_limits<float>::infinity());
  } catch (const std::bad_alloc&) {
    return LI_ERR_MEMORY;
  }

  const std::int32_t tilesX = (xMax - xMin) / kTile + 1, tilesY = (yMax - yMin) / kTile + 1;
  const std::int32_t tiles = tilesX * tilesY;
  const std::int32_t module = preview ? 0x88 : 0x89;
  Report(module, LI_PROGRESS_START, nullptr);
  double percent = 0;
  Report(module, LI_PROGRESS_REPORT, &percent);
  if (Interrupted()) {
    Report(module, LI_PROGRESS_END, nullptr);
    return LI_INTERRUPTED;
  }

  std::atomic<std::int32_t> next{0};
  std::atomic<bool> stop{false};
  std::mutex mutex;
  std::condition_variable changed;
  std::int32_t done = 0;
  LiRayStatistics rays;
  auto work = [&] {
    tRays = LiRayStatistics{};
    for (;;) {
      if (stop.load() || next.load() >= tiles) {
        std::lock_guard<std::mutex> lock(mutex);
        rays.camera += tRays.camera;
        rays.secondary += tRays.secondary;
        rays.shadow += tRays.shadow;
        return;
      }
      const std::int32_t t = next.fetch_add(1);
      if (t >= tiles) continue;
      const std::int32_t x0 = xMin + (t % tilesX) * kTile, y0 = yMin + (t / tilesX) * kTile;
      RenderTile(job, frame, x0, std::min(xMax, x0 + kTile - 1), y0, std::min(yMax, y0 + kTile - 1));
      std::lock_guard<std::mutex> lock(mutex);
      ++done;
      changed.notify_one();
    }
  };
  unsigned threads = static_cast<unsigned>(std::clamp(LiControlNumber(LI_CONTROL_THREADS, 0), 0.0, 256.0));
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  threads = std::min<unsigned>(threads, static_cast<unsigned>(tiles));
  std::vector<std::thread> workers;
  for (unsigned i = 0; i < threads; ++i) {
    try {
      workers.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // as many as the system gives
    }
  }
  if (workers.empty()) work();  // none: the tiles on this thread
  bool interrupted = false;
  {
    std::unique_lock<std::mutex> lock(mutex);
    std::int32_t reported = 0;
    // At least once after tiles were made, however fast they all were.
    do {
      changed.wait_for(lock, std::chrono::milliseconds(50), [&] { return done != reported; });
      reported = done;
      lock.unlock();
      percent = 100.0 * reported / tiles;
      if (reported < tiles) Report(module, LI_PROGRESS_REPORT, &percent);
      interrupted = Interrupted();
      lock.lock();
    } while (done < tiles && !interrupted);
  }
  stop = true;
  for (std::thread& t : workers) t.join();
  LastRays() = rays;
  if (interrupted) {
    Report(module, LI_PROGRESS_END, nullptr);
    return LI_INTERRUPTED;
  }
  DrawLines(job, frame, xMin, xMax, yMin, yMax);
  if (job.fog.on) {
    // Depth cue: towards the colour with the distance from the eye.
    const float span = std::max(1e-6f, job.fog.farDistance - job.fog.nearDistance);
    for (std::size_t i = 0; i < pixels; ++i) {
      if (!std::isfinite(frame.depth[i])) continue;
      const float k = std::clamp((frame.depth[i] - job.fog.nearDistance) / span, 0.0f, 1.0f);
      for (std::size_t c = 0; c < 3; ++c) frame.rgb[3 * i + c] += (job.fog.colour[c] - frame.rgb[3 * i + c]) * k;
    }
  }
  percent = 100;
  Report(module, LI_PROGRESS_REPORT, &percent);
  Report(module, LI_PROGRESS_END, nullptr);

  picture.width = view.width;
  picture.height = view.height;
  picture.xMin = xMin;
  picture.xMax = xMax;
  picture.yMin = yMin;
  picture.yMax = yMax;
  picture.rgba.assign(4 * pixels, 0);
  LiApplyTone(job.tone, frame.rgb.data(), pixels);
  for (std::size_t i = 0; i < pixels; ++i) {
    // Runs of one colour (backdrops, a progressive pass's squares) are
    // encoded once.
    if (i > 0 && std::memcmp(&frame.rgb[3 * i], &frame.rgb[3 * i - 3], 3 * sizeof(float)) == 0)
      std::memcpy(&picture.rgba[4 * i], &picture.rgba[4 * i - 4], 3);
    else
      for (std::size_t k = 0; k < 3; ++k) picture.rgba[4 * i + k] = Encode(frame.rgb[3 * i + k]);
    picture.rgba[4 * i + 3] = static_cast<std::uint8_t>(std::floor(std::clamp(frame.alpha[i], 0.0f, 1.0f) * 255 + 0.5f));
  }
  return LI_OK;
}

}  // namespace

LiRayStatistics LiLastRayStatistics() { return LastRays(); }

std::uint8_t LiEncode(float linear) { return Encode(linear); }

bool LiSegmentBlocked(const float from[3], const float to[3]) {
  if (Prepare() != LI_OK) return false;
  const V a = LoadV(from), d = LoadV(to) - a;
  const float length = std::sqrt(Dot(d, d));
  if (!(length > 0)) return false;
  RTCIntersectContext context;
  rtcInitIntersectContext(&context);
  RTCRay ray{};
  ray.org_x = a.x;
  ray.org_y = a.y;
  ray.org_z = a.z;
  ray.dir_x = d.x / length;
  ray.dir_y = d.y / length;
  ray.dir_z = d.z / length;
  ray.tnear = 0;
  ray.tfar = length;
  ray.mask = 0xFFFFFFFF;
  rtcOccluded1(Cache().all, &context, &ray);
  return ray.tfar < 0;
}

LiStatus LiMakePicture(LiShader style, std::int32_t block, LiPicture& picture, bool followFeatures) {
  return MakePicture(style, false, block, picture, followFeatures);
}

namespace {

// A failed execution is told to the diagnostics callback as a warning; an
// interrupted one is not a fault.
LiStatus Execute(LiShader style, bool preview) {
  LiStatus st = LI_ERR_MEMORY;
  try {
    if (LiIsEdgeStyle(style)) {
      st = LiExecuteEdges(style);
    } else if (LiIsProgressiveStyle(style)) {
      st = LiExecuteProgressive(style);
    } else {
      LiPicture picture;
      st = MakePicture(style, preview, 1, picture, false);
      // With a screen buffer current the picture goes there, to be shown
      // or post-processed.
      if (st == LI_OK) st = preview || !LiScreenBufferTake(style, picture) ? LiDeliverPicture(picture) : LI_OK;
    }
  } catch (const std::bad_alloc&) {
  }
  if (st != LI_OK && st != LI_INTERRUPTED)
    if (auto diagnostics = reinterpret_cast<LiDiagnosticsCallBack>(LiCallBackGet(LI_CALLBACK_DIAGNOSTICS)))
      diagnostics(kLiDiagnosticWarning, st, preview ? 0x88 : 0x89);
  return st;
}

}  // namespace

LiStatus LiRenderStyleExecute(LiShader style) { return Execute(style, false); }

LiStatus LiExecute(std::int32_t what) {
  if (what == LI_EXECUTE_POSTPROCESS) return LiExecutePostProcess();
  if (what != LI_EXECUTE_PREVIEW) return LI_ERR_UNAVAILABLE;
  return Execute(nullptr, true);
}
