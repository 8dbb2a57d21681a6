// The kit's further render styles on the demonstration scene at 320 x 240
// against the plain "photorealistic" picture of the same scene and
// arguments: compare each style's time with BM_Photorealistic of the same
// run.
#include <benchmark/benchmark.h>

#include "renderkit/LiKit.h"
#include "renderkit/demo/LiDemoScene.h"

namespace {

constexpr int kWidth = 320, kHeight = 240;

struct Setup {
  LiDemoScene scene;
  LiShader iir = nullptr, vector = nullptr, outline = nullptr, linesAndShadow = nullptr;
  LiImage image = nullptr;
  Setup() {
    LiSystemInitialise();
    LiSystemStart();
    LiDemoSceneMake(scene, kWidth, kHeight);
    LiValue two;
    two.type = LI_TYPE_UINT32;
    two.u32 = 2;
    LiControlSet(LI_CONTROL_THREADS, &two);
    iir = LiInterfaceCreate("IIR");
    for (const char* arg : {"anti aliasing", "max ray bounces", "oversampling level"}) {
      LiValue v;
      LiShaderGetArg(scene.style, arg, &v);
      LiShaderSetArg(iir, arg, &v);
    }
    vector = LiInterfaceCreate("vector");
    outline = LiInterfaceCreate("outline");
    linesAndShadow = LiInterfaceCreate("lines and shadow");
    image = LiImageCreate();
    const LiDriver driver = LiDriverFindFromName("lidrvimg");
    const LiValue target = LiMakePointer(image);
    LiDriverSet(driver);
    LiDriverSetControl(driver, LI_CONTROL_IMAGE, &target);
  }
};

Setup& TheSetup() {
  static Setup s;
  return s;
}

void Run(benchmark::State& state, LiShader style) {
  for (auto _ : state)
    if (LiRenderStyleExecute(style) != LI_OK) state.SkipWithError("render failed");
}

void BM_Photorealistic(benchmark::State& state) { Run(state, TheSetup().scene.style); }
BENCHMARK(BM_Photorealistic)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every pass, coarse to fine, with no refinement object: the whole cost of
// one progressive picture.
void BM_ProgressivePasses(benchmark::State& state) { Run(state, TheSetup().iir); }
BENCHMARK(BM_ProgressivePasses)->Unit(benchmark::kMillisecond)->UseRealTime();

// The edge pass alone, over the picture made before it.
void BM_VectorEdgePass(benchmark::State& state) {
  LiRenderStyleExecute(TheSetup().scene.style);
  Run(state, TheSetup().vector);
}
BENCHMARK(BM_VectorEdgePass)->Unit(benchmark::kMillisecond)->UseRealTime();

// Sketch styles: their fill and their lines.
void BM_SketchOutline(benchmark::State& state) { Run(state, TheSetup().outline); }
BENCHMARK(BM_SketchOutline)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_SketchLinesAndShadow(benchmark::State& state) { Run(state, TheSetup().linesAndShadow); }
BENCHMARK(BM_SketchLinesAndShadow)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same picture through an exposure, gamma and luminance compression.
void BM_PhotorealisticWithToneList(benchmark::State& state) {
  const LiShader tones[3] = {LiShaderCreate(LI_SHADER_CLASS_TONE, "exposure"),
                             LiShaderCreate(LI_SHADER_CLASS_TONE, "gamma"),
                             LiShaderCreate(LI_SHADER_CLASS_TONE, "reinhard")};
  const LiValue half = LiMakeFloat(-0.5f), gamma = LiMakeFloat(1.2f);
  LiShaderSetArg(tones[0], "exposure", &half);
  LiShaderSetArg(tones[1], "gamma", &gamma);
  const LiShaderReference list = LiShaderListCreate(3, tones);
  LiToneListSet(list);
  Run(state, TheSetup().scene.style);
  LiToneListSet(nullptr);
  LiShaderReferenceDestroy(list, 1);
  for (LiShader s : tones) LiShaderDestroy(s);
}
BENCHMARK(BM_PhotorealisticWithToneList)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
