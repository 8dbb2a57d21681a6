// A rendered movie of 30 frames at 320 x 240 (scene build, camera per frame,
// each frame appended to the movie file and the file finished) against 30
// frame renders of the same prepared scene alone: the movie should cost at
// most 1.15 times its renders. The frames are the kit's demonstration scene
// rendered through the kit's image driver, the road every movie frame takes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/FileSpec.h"
#include "base/MovieFile.h"
#include "base/document/FileDialog.h"
#include "renderkit/LiKit.h"
#include "renderkit/demo/LiDemoScene.h"
#include "rurarivadev/zolRenderWorld.h"
#include "ui/commands/RenderCommand.h"
#include "ui/commands/RenderMovie.h"
#include "windows/system/QuickTimeMovie.h"

namespace {

constexpr int kFrames = 30, kWidth = 320, kHeight = 240;

struct Prepared {
  std::unique_ptr<zolRenderWorld> world;
  LiDemoScene scene;
  std::string movie;
  mutable int failures = 0;
  Prepared() {
    world = std::make_unique<zolRenderWorld>();
    REN2_pRenderWorld = world.get();
    world->OutputWidth = kWidth;
    world->OutputHeight = kHeight;
    LiDemoSceneMake(scene, kWidth, kHeight);
    Pt3D low, high;
    RND2_SetRenderSurroundings(*world, low, high);
    const auto folder = std::filesystem::temp_directory_path() / "render_movie_bench";
    std::filesystem::create_directories(folder);
    movie = (folder / "bench.mov").string();
    FileDialog::SetChooser([this](bool, short, FileSpec& spec) {
      spec.SetFromPath(movie.c_str());
      return true;
    });
    SetMovieFrameRenderer([this](zolRenderWorld&, LiImage image, std::int16_t) { return RenderFrame(image); });
  }
  ~Prepared() { LiDemoSceneDestroy(scene); }
  // One frame as a movie frame is rendered: the image driver made current,
  // the picture rendered into the image.
  std::int16_t RenderFrame(LiImage image) const {
    // The scene as the demonstration installs it: the movie's world reset
    // and camera go to the world's own lists and view.
    LiPrimitiveListSet(scene.list);
    LiLightListSet(scene.lights);
    const float eye[3] = {0.5f, -11, 4.2f}, at[3] = {0, 0, 0.9f}, up[3] = {0, 0, 1};
    LiViewSetPinhole(0, eye, at, up, LI_PINHOLE_PERSPECTIVE, 42.0f);
    LiViewSetResolution(0, kWidth, kHeight, 1.0f);
    const LiDriver driver = LiDriverFindFromName("lidrvimg");
    LiValue target = LiMakePointer(image);
    LiDriverSet(driver);
    LiControlSet(LI_CONTROL_IMAGE, &target);
    LiDriverSetControl(driver, LI_CONTROL_IMAGE, &target);
    const LiStatus status = LiRenderStyleExecute(scene.style);
    const bool rendered = status == LI_OK;
    if (!rendered) ++failures;
    return rendered ? 1 : 0;
  }
};

Prepared& World() {
  static Prepared prepared;
  return prepared;
}

void BM_FrameRendersAlone(benchmark::State& state) {
  Prepared& p = World();
  for (auto _ : state) {
    LiImage image = LiImageCreate();
    LiImageSetSize(image, kWidth, kHeight, 24);
    LiImageAllocateData(image);
    for (int i = 0; i < kFrames; ++i) benchmark::DoNotOptimize(p.RenderFrame(image));
    LiImageDestroy(image);
  }
  state.counters["failed_frames"] = p.failures;
}
BENCHMARK(BM_FrameRendersAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_MovieOfThirtyFrames(benchmark::State& state) {
  Prepared& p = World();
  std::vector<Pt3D> eye, reference(kFrames, Pt3D(0, 0, 0));
  for (int i = 0; i < kFrames; ++i) eye.emplace_back(10.0 + i * 0.1, -10.0, 5.0);
  for (auto _ : state) benchmark::DoNotOptimize(RND2_RenderMovie(&eye, &reference, nullptr));
  // The middle pixel of the last frame: the scene, not an empty picture.
  const std::vector<std::uint8_t> rgb = ReadMovieFrame(p.movie, kFrames - 1);
  if (!rgb.empty()) state.counters["centre_red"] = rgb[rgb.size() / 2 - (rgb.size() / 2) % 3];
  state.counters["failed_frames"] = p.failures;
  std::filesystem::remove(p.movie);
}
BENCHMARK(BM_MovieOfThirtyFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
