// The ray tracer on the demonstration scene with a 200,000-triangle mesh,
// 640 x 480, 4 samples a pixel, one bounce, two threads, against the same
// numbers of camera, secondary and shadow rays cast by bare Embree loops on
// the same triangles and two threads. And the same on a designer's scene
// (bench/designer_scene.h: solids of every primitive kind, a mesh and a
// surface, five materials and four lights) of one and of ten sets of ten
// objects, 480 x 360. Compare the two times of one run.
#include <benchmark/benchmark.h>
#include <embree3/rtcore.h>

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <thread>
#include <vector>

#include "renderkit/LiInternal.h"
#include "renderkit/LiKit.h"
#include "renderkit/demo/LiDemoScene.h"

#include "designer_scene.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;

// A bumpy ball of 2 x 317 x 316 = 200,344 triangles in front of the spheres.
LiPrimitive BigMesh() {
  // Each row has columns + 1 = 318 points because the seam's points are stored twice, at longitude
  // 0 and at 2 pi. With 317 rows of points that makes 100,806 points.
  constexpr int rows = 316, columns = 317;
  std::vector<float> positions;
  std::vector<std::int32_t> sizes, indices;
  for (int i = 0; i <= rows; ++i)
    for (int j = 0; j <= columns; ++j) {
      const double lat = std::numbers::pi * (static_cast<double>(i) / rows - 0.5);
      const double lon = 2 * std::numbers::pi * j / columns;
      // The radius stays between 0.768 and 0.832. The whole number 9 before the longitude makes
      // the bumps meet at the seam.
      const double r = 0.8 * (1 + 0.04 * std::sin(9 * lon) * std::cos(7 * lat));
      positions.push_back(static_cast<float>(-0.4 + r * std::cos(lat) * std::cos(lon)));
      positions.push_back(static_cast<float>(-3.8 + r * std::cos(lat) * std::sin(lon)));
      positions.push_back(static_cast<float>(0.8 + r * std::sin(lat)));
    }
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < columns; ++j) {
      // The corners run around the cell: i = 1, j = 0 gives a = 318, b = 319, c = 637, d = 636.
      // Both triangles use the diagonal a-c.
      const int a = i * (columns + 1) + j, b = a + 1, c = a + columns + 2, d = a + columns + 1;
      // The poles' cells of no area are split so that one half survives.
      sizes.push_back(3);
      indices.insert(indices.end(), {a, b, c});
      sizes.push_back(3);
      indices.insert(indices.end(), {a, c, d});
    }
  // Leave out faces of no area (at the poles) as the kit would refuse them.
  std::vector<std::int32_t> kept, keptSizes;
  // The test is the squared length of the edges' cross product, which is zero when two corners
  // coincide. In the first row a and b fall on the south pole, so (a, b, c) is dropped and (a, c,
  // d) stays; in the last row c and d coincide and it is the other way round. Points left unused
  // are still passed on, so the indices need no renumbering.
  for (std::size_t f = 0; f < sizes.size(); ++f) {
    const std::int32_t* t = &indices[3 * f];
    auto at = [&](int k) { return &positions[3 * static_cast<std::size_t>(t[k])]; };
    const float ux = at(1)[0] - at(0)[0], uy = at(1)[1] - at(0)[1], uz = at(1)[2] - at(0)[2];
    const float vx = at(2)[0] - at(0)[0], vy = at(2)[1] - at(0)[1], vz = at(2)[2] - at(0)[2];
    const float cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;
    if (cx * cx + cy * cy + cz * cz <= 0) continue;
    kept.insert(kept.end(), t, t + 3);
    keptSizes.push_back(3);
  }
  LiVertexData data;
  data.kind = LI_DATA_POSITION;
  data.data.type = LI_TYPE_pSFLOAT;
  data.data.cp = positions.data();
  return LiPrimitiveCreateMesh(static_cast<std::int32_t>(positions.size() / 3), 1, &data,
                               static_cast<std::int32_t>(keptSizes.size()), keptSizes.data(), kept.data());
}

// The pictures go to an image of the kit's own.
void UseImageDriver() {
  // The image is made once and never destroyed, so the pointer handed to the driver stays good for
  // every later picture, whichever scene is rendered.
  static LiImage image = LiImageCreate();
  const LiDriver driver = LiDriverFindFromName("lidrvimg");
  LiValue target;
  target.type = LI_TYPE_POINTER;
  target.p = image;
  LiDriverSet(driver);
  LiDriverSetControl(driver, LI_CONTROL_IMAGE, &target);
}

// Starts the kit, makes the demonstration scene, adds the big mesh to its list and sets the render
// controls. The handles it keeps let Install bring this scene back without building anything
// again.
struct Setup {
  LiDemoScene scene;
  LiPrimitive mesh = nullptr;
  LiPrimitiveReference extra = nullptr;
  Setup() {
    LiSystemInitialise();
    LiSystemStart();
    LiDemoSceneMake(scene, kWidth, kHeight);
    mesh = BigMesh();
    extra = LiPrimitiveListCreate(1, &mesh);
    installed = LiPrimitiveReferenceAppend(scene.list, extra);
    LiPrimitiveListSet(installed);
    // Read while the demonstration scene's background is still the current one, so that Install
    // can restore it after another scene has set its own.
    sky = LiBackgroundGet();
    LiValue one;
    one.type = LI_TYPE_UINT32;
    one.u32 = 1;
    LiShaderSetArg(scene.style, "max ray bounces", &one);
    LiValue two = one;
    two.u32 = 2;
    LiControlSet(LI_CONTROL_THREADS, &two);
    // Every pixel gets its four samples.
    const LiValue all = LiMakeFloat(0);
    LiControlSet(LI_CONTROL_SAMPLE_CUTOFF, &all);
    UseImageDriver();
  }
  // Makes the scene the kit's again after another was, as the demo
  // scene's making and the lines above left it.
  void Install() const {
    // These are settings of the kit as a whole, which another scene may have replaced. The bounce
    // limit is not among them because it is an argument stored on this scene's own style.
    LiPrimitiveListSet(installed);
    LiLightListSet(scene.lights);
    LiBackgroundSet(sky);
    const float eye[3] = {0.5f, -11, 4.2f}, at[3] = {0, 0, 0.9f}, up[3] = {0, 0, 1};
    LiViewSetPinhole(0, eye, at, up, LI_PINHOLE_PERSPECTIVE, 42.0f);
    LiViewSetResolution(0, kWidth, kHeight, 1.0f);
    LiViewAutoClipping(0);
    LiValue two;
    two.type = LI_TYPE_UINT32;
    two.u32 = 2;
    LiControlSet(LI_CONTROL_THREADS, &two);
    const LiValue all = LiMakeFloat(0);
    LiControlSet(LI_CONTROL_SAMPLE_CUTOFF, &all);
  }
  // Default initialisers run before the constructor's body wherever the member is declared, so the
  // values assigned there are not overwritten by these nulls.
  LiPrimitiveReference installed = nullptr;
  LiShader sky = nullptr;
};

// The scene named, installed.
Setup& TheSetup() {
  // The constructor already leaves the scene installed, so Install is needed only from the second
  // call on, when a designer's scene may have come between.
  static Setup s;
  static bool first = true;
  if (!first) s.Install();
  first = false;
  return s;
}

void BM_KitPicture(benchmark::State& state) {
  Setup& s = TheSetup();
  for (auto _ : state) {
    if (LiRenderStyleExecute(s.scene.style) != LI_OK) state.SkipWithError("render failed");
  }
  // Taken after the loop, so the counters describe one picture, the last, and not the sum over the
  // iterations.
  const LiRayStatistics rays = LiLastRayStatistics();
  state.counters["camera"] = static_cast<double>(rays.camera);
  state.counters["secondary"] = static_cast<double>(rays.secondary);
  state.counters["shadow"] = static_cast<double>(rays.shadow);
}
BENCHMARK(BM_KitPicture)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same triangles in an Embree scene of the benchmark's own.
struct Bare {
  // Must stay declared before the scene: members are initialised in order of declaration, and the
  // scene is created from this device.
  RTCDevice device = rtcNewDevice(nullptr);
  RTCScene scene = rtcNewScene(device);
  // Embree is given pointers into these arrays and does not copy them. When the outer vector
  // grows, the inner vectors are moved and their storage stays where it was, so pointers passed
  // earlier remain valid.
  std::vector<std::vector<float>> vertices;
  Bare() {
    for (LiPrimitive handle : LiInstalledPrimitives()) {
      const LiPrimitiveObject* p = LiFindPrimitive(handle);
      // Primitives without triangles are left out, so the bare scene holds triangle geometry only.
      if (p->triangles.empty()) continue;
      vertices.push_back(p->positions);
      // One float of padding: Embree may load a vertex as 16 bytes, and with a stride of 12 the
      // last one would otherwise be read past the end of the array.
      vertices.back().push_back(0);
      RTCGeometry g = rtcNewGeometry(device, RTC_GEOMETRY_TYPE_TRIANGLE);
      rtcSetSharedGeometryBuffer(g, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, vertices.back().data(), 0,
                                 3 * sizeof(float), p->positions.size() / 3);
      // The indices are shared straight from the kit's object, unlike the copied positions, so the
      // primitive must outlive this scene.
      rtcSetSharedGeometryBuffer(g, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, p->triangles.data(), 0,
                                 3 * sizeof(std::uint32_t), p->triangles.size() / 3);
      rtcCommitGeometry(g);
      rtcAttachGeometry(scene, g);
      // Attaching gave the scene its own reference; this drops the one from the geometry's
      // creation.
      rtcReleaseGeometry(g);
    }
    // Builds the acceleration structure here, which keeps that cost out of the timed ray loops.
    rtcCommitScene(scene);
  }
  ~Bare() {
    rtcReleaseScene(scene);
    rtcReleaseDevice(device);
  }
};

// Camera rays through every sample; at each hit a shadow ray towards the
// light, and a secondary ray (mirror direction) while the kit's shares of
// each kind last.
struct Camera {
  float eye[3], at[3];
  float fieldOfView;
  int width, height;
};
// Repeats the eye, target, angle and size used in Setup::Install. They have to change together, or
// the bare rays would cross a different view.
constexpr Camera kDemoCamera = {{0.5f, -11, 4.2f}, {0, 0, 0.9f}, 42, kWidth, kHeight};

// Casts the rows from row0 up to but not including row1. The two shares are in thousandths of a
// ray per camera hit; sink and hits are added to, not reset, so the caller sets their starting
// values.
void CastRows(const Bare& bare, const Camera& camera, int row0, int row1, std::uint64_t secondaryPerMille,
              std::uint64_t shadowPerMille, std::uint64_t& sink, std::uint64_t& hits) {
  const float* eye = camera.eye;
  const float* at = camera.at;
  const int width = camera.width, height = camera.height;
  float f[3] = {at[0] - eye[0], at[1] - eye[1], at[2] - eye[2]};
  const float fl = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
  for (float& c : f) c /= fl;
  // Its length is zero when the camera looks straight up or down, so the view direction needs a
  // horizontal part for the division below.
  float r[3] = {f[1], -f[0], 0};  // forward x (0, 0, 1)
  const float rl = std::sqrt(r[0] * r[0] + r[1] * r[1]);
  r[0] /= rl;
  r[1] /= rl;
  const float u[3] = {r[1] * f[2] - r[2] * f[1], r[2] * f[0] - r[0] * f[2], r[0] * f[1] - r[1] * f[0]};
  // The angle spans the picture's width: 42 degrees gives tan 21 = 0.384 to either side. The
  // height gets that times height / width, so at 640 x 480 it is 0.288 up and down.
  const float half = std::tan(camera.fieldOfView / 2 * std::numbers::pi_v<float> / 180);
  std::uint64_t secondaryDebt = 0, shadowDebt = 0;
  RTCIntersectContext context;
  rtcInitIntersectContext(&context);
  for (int y = row0; y < row1; ++y)
    for (int x = 0; x < width; ++x)
      for (int s = 0; s < 4; ++s) {
        // The four samples form a 2 x 2 pattern at 0.25 and 0.75 of the pixel. Bit 0 of s picks
        // the column and bit 1 the row, so s = 2 lies at (0.25, 0.75).
        const float sx = (2 * (x + 0.25f + 0.5f * (s & 1)) / static_cast<float>(width) - 1) * half;
        const float sy = (1 - 2 * (y + 0.25f + 0.5f * (s >> 1)) / static_cast<float>(height)) * half *
                         static_cast<float>(height) / static_cast<float>(width);
        RTCRayHit rh{};
        rh.ray.org_x = eye[0];
        rh.ray.org_y = eye[1];
        rh.ray.org_z = eye[2];
        // The direction is not normalised. Embree measures tfar in multiples of it, and the hit
        // point is computed from the same direction, so the two agree.
        rh.ray.dir_x = f[0] + r[0] * sx + u[0] * sy;
        rh.ray.dir_y = f[1] + r[1] * sx + u[1] * sy;
        rh.ray.dir_z = f[2] + r[2] * sx + u[2] * sy;
        rh.ray.tfar = 1e30f;
        rh.ray.mask = 0xFFFFFFFF;
        // Embree leaves this value untouched on a miss, which is how the test after the call
        // recognises one.
        rh.hit.geomID = RTC_INVALID_GEOMETRY_ID;
        rtcIntersect1(bare.scene, &context, &rh);
        if (rh.hit.geomID == RTC_INVALID_GEOMETRY_ID) continue;
        ++hits;
        const float px = rh.ray.org_x + rh.ray.dir_x * rh.ray.tfar, py = rh.ray.org_y + rh.ray.dir_y * rh.ray.tfar,
                    pz = rh.ray.org_z + rh.ray.dir_z * rh.ray.tfar;
        // Carries the fraction of a ray over to the next hit. With a share of 2500 the first hit
        // casts 2 rays and keeps 500, the second casts 3 and keeps 0, which averages 2.5 without
        // random numbers.
        for (shadowDebt += shadowPerMille; shadowDebt >= 1000; shadowDebt -= 1000) {
          RTCRay shadow{};
          // Embree returns Ng unnormalised, so this shift grows with the triangle's area and is
          // not a fixed distance.
          shadow.org_x = px + rh.hit.Ng_x * 1e-3f;
          shadow.org_y = py + rh.hit.Ng_y * 1e-3f;
          shadow.org_z = pz + rh.hit.Ng_z * 1e-3f;
          // Every shadow ray takes this one direction, whatever lights the kit's scene has.
          shadow.dir_x = 0.4f;
          shadow.dir_y = -0.55f;
          shadow.dir_z = 0.73f;
          shadow.tfar = 1e30f;
          shadow.mask = 0xFFFFFFFF;
          rtcOccluded1(bare.scene, &context, &shadow);
          // Embree sets tfar to minus infinity when something blocks the ray. Counting it gives
          // the result a use, so the work cannot be optimised away.
          sink += shadow.tfar < 0 ? 1 : 0;
        }
        for (secondaryDebt += secondaryPerMille; secondaryDebt >= 1000; secondaryDebt -= 1000) {
          RTCRayHit bounce{};
          bounce.ray.org_x = px + rh.hit.Ng_x * 1e-3f;
          bounce.ray.org_y = py + rh.hit.Ng_y * 1e-3f;
          bounce.ray.org_z = pz + rh.hit.Ng_z * 1e-3f;
          bounce.ray.dir_x = rh.hit.Ng_x;
          bounce.ray.dir_y = rh.hit.Ng_y;
          bounce.ray.dir_z = rh.hit.Ng_z;
          bounce.ray.tfar = 1e30f;
          bounce.ray.mask = 0xFFFFFFFF;
          bounce.hit.geomID = RTC_INVALID_GEOMETRY_ID;
          rtcIntersect1(bare.scene, &context, &bounce);
          // The sum has no meaning of its own; a miss adds the invalid id. It only makes the
          // result count as used.
          sink += bounce.hit.geomID;
        }
      }
}

// The kit's picture's rays cast on the bare scene in two threads, each
// kind in the kit's share of the camera rays that hit.
void CastKitRays(benchmark::State& state, const Bare& bare, const Camera& camera) {
  // Reads the counts of the last picture, so the caller must have rendered the matching scene just
  // before.
  const LiRayStatistics kit = LiLastRayStatistics();
  std::uint64_t hits = 0, sink = 0;
  // An untimed pass with both shares at zero: it casts camera rays alone, to count how many hit.
  CastRows(bare, camera, 0, camera.height, 0, 0, sink, hits);
  hits = std::max<std::uint64_t>(1, hits);
  // Whole thousandths, rounded down: 1,500,000 shadow rays over 600,000 hits give 2500, or 2.5 per
  // hit. The lower limit of 1 on hits prevents a division by zero when nothing was hit.
  const std::uint64_t secondary = kit.secondary * 1000 / hits, shadow = kit.shadow * 1000 / hits;
  std::uint64_t cast = 0;
  for (auto _ : state) {
    // Each thread writes to its own pair of counters, and they are added up only after the join,
    // so no locking is needed.
    std::uint64_t a = 0, b = 0, ha = 0, hb = 0;
    std::thread top([&] { CastRows(bare, camera, 0, camera.height / 2, secondary, shadow, a, ha); });
    // The calling thread casts the lower half itself, so one extra thread makes the two that the
    // kit is set to use.
    CastRows(bare, camera, camera.height / 2, camera.height, secondary, shadow, b, hb);
    top.join();
    sink += a + b;
    // Overwritten on each pass, so the counter reports the hits of one picture.
    cast = ha + hb;
  }
  state.counters["camera hits"] = static_cast<double>(cast);
  state.counters["secondary per hit"] = static_cast<double>(secondary) / 1000;
  state.counters["shadow per hit"] = static_cast<double>(shadow) / 1000;
  benchmark::DoNotOptimize(sink);
}

void BM_BareEmbreeRays(benchmark::State& state) {
  Setup& s = TheSetup();
  // One untimed picture, rendered for its ray counts, which CastKitRays turns into shares.
  if (LiRenderStyleExecute(s.scene.style) != LI_OK) state.SkipWithError("render failed");
  // Built on first use, after TheSetup has installed the demonstration scene, because the
  // constructor copies whatever is installed at that moment. Later calls of the benchmark reuse
  // it.
  static Bare bare;
  CastKitRays(state, bare, kDemoCamera);
}
BENCHMARK(BM_BareEmbreeRays)->Unit(benchmark::kMillisecond)->UseRealTime();

constexpr int kSceneWidth = 480, kSceneHeight = 360;

// The designer's scene of the sets, made once, installed.
const bench::DesignerScene& TheDesignerScene(int sets) {
  // A filtered run may reach the designer's scenes without ever calling TheSetup, so the kit is
  // started here as well.
  static const bool started = [] {
    LiSystemInitialise();
    LiSystemStart();
    UseImageDriver();
    return true;
  }();
  static_cast<void>(started);
  // Keyed by the number of sets. The library may call a benchmark function several times while it
  // settles the iteration count, and the map spares rebuilding the scene each time.
  static std::map<int, std::unique_ptr<bench::DesignerScene>> scenes;
  auto& scene = scenes[sets];
  if (!scene) scene = std::make_unique<bench::DesignerScene>(sets, kSceneWidth, kSceneHeight);
  // Done on every call, since another benchmark's scene may be the installed one by now.
  scene->Install();
  return *scene;
}

void BM_KitDesignerPicture(benchmark::State& state) {
  const bench::DesignerScene& scene = TheDesignerScene(static_cast<int>(state.range(0)));
  if (!scene.ok) {
    state.SkipWithError("the scene could not be made");
    return;
  }
  for (auto _ : state) {
    if (LiRenderStyleExecute(scene.style) != LI_OK) state.SkipWithError("render failed");
  }
  const LiRayStatistics rays = LiLastRayStatistics();
  state.counters["camera"] = static_cast<double>(rays.camera);
  state.counters["secondary"] = static_cast<double>(rays.secondary);
  state.counters["shadow"] = static_cast<double>(rays.shadow);
}
BENCHMARK(BM_KitDesignerPicture)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareEmbreeDesigner(benchmark::State& state) {
  const int sets = static_cast<int>(state.range(0));
  const bench::DesignerScene& scene = TheDesignerScene(sets);
  if (!scene.ok || LiRenderStyleExecute(scene.style) != LI_OK) {
    state.SkipWithError("render failed");
    return;
  }
  // One bare scene per number of sets, made while the matching designer's scene is installed. It
  // shares that scene's index arrays, which stay alive because TheDesignerScene keeps its scenes
  // in a static map.
  static std::map<int, std::unique_ptr<Bare>> bares;
  auto& bare = bares[sets];
  if (!bare) bare = std::make_unique<Bare>();
  // Taken from the scene itself, so the bare rays follow the view and size of the picture whose
  // ray counts they use.
  Camera camera{{scene.eye[0], scene.eye[1], scene.eye[2]}, {scene.at[0], scene.at[1], scene.at[2]},
                scene.fieldOfView, scene.width, scene.height};
  CastKitRays(state, *bare, camera);
}
BENCHMARK(BM_BareEmbreeDesigner)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
