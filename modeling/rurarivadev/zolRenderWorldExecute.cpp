// One render of a world: the style of its render mode, camera, size,
// primitives with the shadow casters first, lights, kit controls and
// callbacks, clipping, the output (movie or picture), the passes and the
// report.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "base/AsciiCase.h"
#include "base/FileTables.h"
#include "base/IString.h"
#include "base/IniFile.h"
#include "base/StatusMessage.h"
#include "base/msglog.h"
#include "renderkit/LiKit.h"
#include "rurarivadev/RenderExecution.h"
#include "rurarivadev/RenderFixFile.h"
#include "rurarivadev/RenderProgress.h"
#include "rurarivadev/RenderSession.h"
#include "rurarivadev/RenderUtils.h"
#include "rurarivadev/WireframeGeometrySettings.h"
#include "rurarivadev/zolRenderWorld.h"

namespace {

constexpr char kRenderWorldExecuteSource[] = "modeling/rurarivadev/render2";
constexpr std::uint32_t kTextRenderTime = 3778, kTextInterrupted = 3779;
// Used when the world's own angle is zero or negative; kDefaultOrthographicSize does the same for
// the orthographic size.
constexpr double kDefaultPerspectiveAngle = 65.0;
constexpr double kDefaultOrthographicSize = 12.0;
// Starts secondary rays slightly off the surface they leave, so that rounding does not make them
// hit that same surface.
constexpr float kRayOffset = 0.0001f;

// LiValue is tagged: the type must name the field that is filled, because the kit reads the value
// by its tag. Flag words go through RenderWorldExecuteBits instead, which fills u32 under the
// bitfield tag.
LiValue RenderWorldExecuteInt(std::int32_t n) {
  LiValue v;
  v.type = LI_TYPE_INT32;
  v.i32 = n;
  return v;
}
LiValue RenderWorldExecuteBits(std::uint32_t n) {
  LiValue v;
  v.type = LI_TYPE_BITFIELD;
  v.u32 = n;
  return v;
}
LiValue Handle(void* p) { return LiMakePointer(p); }

// Only reports. The caller still has to fail the render or the pass itself. A long style name is
// cut to fit the buffer by snprintf.
void SayUnavailable(const char* what) {
  char text[160];
  std::snprintf(text, sizeof text, "The render style \"%s\" is not available in this renderer.", what);
  MSGLOG_Warning(text, kRenderWorldExecuteSource, __LINE__);
}

// Marks the world whose render runs for as long as the render does, on
// every way out.
class RunningRender {
 public:
  // There is one slot and no nesting: a second guard would replace the first world, and its
  // destructor would clear the mark while the first render still runs. Test RND2_RenderRunning()
  // before making one.
  explicit RunningRender(zolRenderWorld* world);
  ~RunningRender();
  RunningRender(const RunningRender&) = delete;
  RunningRender& operator=(const RunningRender&) = delete;
};

// Returns the slot by reference, so the guard writes through the same function that
// RND2_RenderingWorld and RND2_RenderRunning read.
zolRenderWorld*& Running() {
  static zolRenderWorld* world = nullptr;
  return world;
}

RunningRender::RunningRender(zolRenderWorld* world) { Running() = world; }
RunningRender::~RunningRender() { Running() = nullptr; }

// The kit callbacks of the render, the ones before put back on every way
// out.
class RenderCallbacks {
 public:
  // All three old callbacks are read before any is replaced, so the destructor can put back the
  // exact state found here.
  RenderCallbacks()
      : progress_(LiCallBackGet(LI_CALLBACK_PROGRESS)),
        interrupt_(LiCallBackGet(LI_CALLBACK_INTERRUPT)),
        chained_(RND2_PreviousInterruptCallback()) {
    // The callback found in the kit becomes the one to chain to, unless it is already
    // RND2_InterruptCallback; recording that one would make it its own predecessor.
    if (reinterpret_cast<LiInterruptCallBack>(interrupt_) != RND2_InterruptCallback)
      RND2_SetPreviousInterruptCallback(reinterpret_cast<LiInterruptCallBack>(interrupt_));
    LiCallBackSet(LI_CALLBACK_PROGRESS, reinterpret_cast<LiCallBack>(RND2_ProgressCallback));
    LiCallBackSet(LI_CALLBACK_INTERRUPT, reinterpret_cast<LiCallBack>(RND2_InterruptCallback));
    RND2_ForgetEscape();
  }
  // The chained callback is put back as well as the two kit callbacks, since the constructor may
  // have replaced it.
  ~RenderCallbacks() {
    LiCallBackSet(LI_CALLBACK_PROGRESS, progress_);
    LiCallBackSet(LI_CALLBACK_INTERRUPT, interrupt_);
    RND2_SetPreviousInterruptCallback(chained_);
  }
  RenderCallbacks(const RenderCallbacks&) = delete;
  RenderCallbacks& operator=(const RenderCallbacks&) = delete;

 private:
  LiCallBack progress_;
  LiCallBack interrupt_;
  LiInterruptCallBack chained_;
};

// The Edit Object dialog does not refresh while a picture is made.
class EditRefreshSuspended {
 public:
  // The hook is optional and is looked up anew at each end. Tying the two calls to a scope keeps
  // them paired however RunPasses is left.
  EditRefreshSuspended() {
    if (auto hook = GetRenderExecutionHooks().editObjectRefresh) hook(-5);
  }
  ~EditRefreshSuspended() {
    if (auto hook = GetRenderExecutionHooks().editObjectRefresh) hook(-4);
  }
  EditRefreshSuspended(const EditRefreshSuspended&) = delete;
  EditRefreshSuspended& operator=(const EditRefreshSuspended&) = delete;
};

// A backdrop does not count as a caster even when its shadow flag is set.
bool IsCaster(LiPrimitive p) { return LiPrimitiveGetBackDrop(p) == 0 && LiPrimitiveGetShadowCast(p) != 0; }

// A style that cannot be enquired, or that has no prototype name, counts as not being this style.
// The comparison ignores case.
bool IsLinesAndShadowStyle(LiShader style) {
  const char* prototype = nullptr;
  return LiShaderEnquire(style, nullptr, &prototype, nullptr, nullptr) == LI_OK && prototype &&
         AsciiEqualNoCase(prototype, "lines and shadow");
}

}  // namespace

zolRenderWorld* RND2_RenderingWorld() { return Running(); }
bool RND2_RenderRunning() { return Running() != nullptr; }

// Negative when a must come before b. With a a caster and b not, the result is 0 - 1 = -1; two
// casters or two non-casters give 0.
int RND2_CompareShadowCasters(LiPrimitive a, LiPrimitive b) {
  return (IsCaster(b) ? 1 : 0) - (IsCaster(a) ? 1 : 0);
}

// Reorders the caller's vector and returns how many casters lead it. The sort is stable, so order
// within each group is kept: plain1, caster1, plain2, caster2 becomes caster1, caster2, plain1,
// plain2, and the result is 2. Counting can stop at the first non-caster because of the sort.
std::int32_t RND2_SortShadowCastersFirst(std::vector<LiPrimitive>& primitives) {
  std::stable_sort(primitives.begin(), primitives.end(),
                   [](LiPrimitive a, LiPrimitive b) { return RND2_CompareShadowCasters(a, b) < 0; });
  std::int32_t count = 0;
  while (count < static_cast<std::int32_t>(primitives.size()) && IsCaster(primitives[count])) ++count;
  return count;
}

// Picks one message, going from the particular to the general: the time taken, the interruption, a
// ray library that did not load, and last the bare status number with a severity taken from its
// bits.
void RND2_ReportRenderStatus(const zolRenderWorld& world, std::int16_t success, LiStatus status) {
  char text[256];
  if (success) {
    int h = 0, m = 0, s = 0;
    // Reads the world's timer, so the timer must have been stopped first, as ExecuteRender does.
    // One hour, two minutes and five seconds prints as 01:02:05.
    world.GetElapsedTime(&h, &m, &s);
    const LocalString label(kTextRenderTime);
    std::snprintf(text, sizeof text, "%s: %02lu:%02lu:%02lu", label.c_str() ? label.c_str() : "",
                  static_cast<unsigned long>(h), static_cast<unsigned long>(m), static_cast<unsigned long>(s));
    MSGLOG_Info(text, kRenderWorldExecuteSource, __LINE__);
    return;
  }
  if (status == LI_INTERRUPTED) {
    const LocalString interrupted(kTextInterrupted);
    MSGLOG_Warning(interrupted.c_str() ? interrupted.c_str() : "", kRenderWorldExecuteSource, __LINE__);
    return;
  }
  // The library is asked for its problem only when the status is LI_ERR_UNAVAILABLE. If it reports
  // none, the status is printed as a number like any other.
  if (const std::string problem = status == LI_ERR_UNAVAILABLE ? LiRayLibraryProblem() : std::string();
      !problem.empty()) {
    MSGLOG_Warning(("The ray casting library could not be loaded (" + problem + ").").c_str(),
                   kRenderWorldExecuteSource, __LINE__);
    return;
  }
  // Made unsigned so that a negative status prints as its 32-bit pattern: -1 gives 4294967295
  // (0xFFFFFFFF).
  const auto bits = static_cast<std::uint32_t>(status);
  std::snprintf(text, sizeof text, "Lightworks Error: %lu (0x%08lX)", static_cast<unsigned long>(bits),
                static_cast<unsigned long>(bits));
  // The error bit outweighs the others. A note goes to the trace only if the warning bit is clear
  // too.
  if (bits & kLiDiagnosticError)
    AssertFailed(text, kRenderWorldExecuteSource, __LINE__);
  else if (bits & kLiDiagnosticNote && !(bits & kLiDiagnosticWarning))
    MSGLOG_Trace("render2", text, kRenderWorldExecuteSource, __LINE__);
  else
    // Warnings, and failures whose status names no severity: never silent.
    MSGLOG_Warning(text, kRenderWorldExecuteSource, __LINE__);
}

// Fills style_ from RenderModeCode and may change settings, which is the caller's working copy.
// The given shader is looked at only for modes 14 and 15. A result of 0 stops the render before
// camera, primitives or lights are touched.
std::int16_t zolRenderWorld::BuildStyle(RenderSettingsRecord& settings, LiShader given) {
  const std::int32_t mode = RenderModeCode;
  // Stores the new shader in style_ and reports a failure by name, so a caller only has to return
  // 0.
  auto make = [this](const char* name) {
    style_ = LiInterfaceCreate(name);
    if (!style_) SayUnavailable(name);
    return style_ != nullptr;
  };
  // These modes leave style_ null: RunPasses draws them with the kit's preview and not with a
  // style.
  if (mode == 1 || mode == 2) {
    LoadRenderMode(settings, mode);
    return 1;
  }
  // Two runs of four modes that differ in the style created: mode 5 makes "photorealistic", mode 8
  // makes "IIR". The mode's values are loaded before ApplyRaytraceArgs, which passes the settings
  // on to the style.
  if ((mode >= 3 && mode <= 6) || (mode >= 7 && mode <= 10)) {
    if (!make(mode <= 6 ? "photorealistic" : "IIR")) return 0;
    LoadRenderMode(settings, mode);
    ApplyRaytraceArgs(settings, style_);
    return 1;
  }
  if (mode >= RenderMode::kShadedSmooth && mode <= RenderMode::kShadedNoSmoothing) {
    if (!make("simple shaded")) return 0;
    ApplySmoothing(style_, mode);
    return 1;
  }
  if (mode == 14 || mode == 15) {
    if (given) {
      // A copy is taken because style_ is destroyed at the start of the next render; the caller's
      // shader must survive that.
      style_ = LiShaderCopy(given);
      if (!style_) AssertFailed("ExecuteRender.LiShaderCopy() failed", kRenderWorldExecuteSource, __LINE__);
      // This style needs cast shadows, so they are turned on in the working settings even if the
      // world has them off.
      if (style_ && IsLinesAndShadowStyle(style_)) settings.shadows = 1;
      return style_ ? 1 : 0;
    }
    // The photorealistic preset is the world's own settings record (loaded
    // with the preset).
    if (mode == 14) {
      std::int16_t linesAndShadow = 0;
      MakeSketchRenderProperties(&style_, &linesAndShadow);
      if (!style_) {
        char text[320];
        std::snprintf(text, sizeof text, "The sketch preset \"%s\" is not available.", SketchPreset().c_str());
        MSGLOG_Warning(text, kRenderWorldExecuteSource, __LINE__);
      }
      // The style paints the shadows the lights cast: they are cast for it
      // whatever the world's shadow switch says.
      if (style_ && linesAndShadow) settings.shadows = 1;
      return style_ ? 1 : 0;
    }
    if (!make("photorealistic")) return 0;
    ApplyRaytraceArgs(settings, style_);
    return 1;
  }
  // No LoadRenderMode here: the style gets the world's settings as they are.
  if (mode == RenderMode::kFromSettings) {
    if (!make("photorealistic")) return 0;
    ApplyRaytraceArgs(settings, style_);
  }
  return 1;
}

// The order is casters, then lights, then the remaining primitives. With five primitives of which
// two cast, a list of two is installed, the lights are built, and the three from index 2 on are
// appended.
std::int16_t zolRenderWorld::InstallPrimitivesAndLights(const RenderSettingsRecord& settings,
                                                        std::int16_t rebuildLights) {
  // The kit lists are made anew for every picture.
  if (kitPrimitives_) LiPrimitiveReferenceDestroy(kitPrimitives_, 0);
  kitPrimitives_ = nullptr;
  // Without shadows nothing is sorted and the count is 0, so all primitives go in after the
  // lights, in their present order.
  const std::int32_t casters = settings.shadows ? RND2_SortShadowCastersFirst(primitives_) : 0;
  if (casters > 0) kitPrimitives_ = LiPrimitiveListCreate(casters, primitives_.data());
  bool going = LiPrimitiveListSet(kitPrimitives_) == LI_OK;

  // Must come before the light list is built. A world with no lights takes the "DefaultLights" of
  // the fix file; if that yields none, it gets three distant lights of 0.4 from different sides
  // and an ambient light of 0.2.
  if (lights_.empty()) {
    IniFile fix(RenderFixFilePath(), false);
    if (LoadLights(fix, "DefaultLights", 1) == 0) {
      const double white[3] = {1, 1, 1};
      AddDistantLight(0.4, white, {9, 0.5, 9}, {0, 0, 0});
      AddDistantLight(0.4, white, {0.5, 9, 9}, {0, 0, 0});
      AddDistantLight(0.4, white, {-9, -9, 9}, {0, 0, 0});
      AddAmbientLight(0.2, white);
    }
  }
  // The kit's light list outlives a render and is reused when rebuildLights is 0. While it stands,
  // changes made to lights_ do not reach it through this method.
  if (rebuildLights && kitLights_) {
    LiShaderReferenceDestroy(kitLights_, 0);
    kitLights_ = nullptr;
    LiLightListSet(nullptr);
  }
  // Built while only the casters are installed: the shadow maps made with
  // the list see the casters alone.
  if (going && !kitLights_) {
    kitLights_ = _BuildLightList(settings.shadows);
    if (kitLights_) going = LiLightListSet(kitLights_) == LI_OK;
  }
  if (going && static_cast<std::int32_t>(primitives_.size()) > casters) {
    // The casters occupy the first places of primitives_, so the rest starts at that offset.
    LiPrimitiveReference rest =
        LiPrimitiveListCreate(static_cast<std::int32_t>(primitives_.size()) - casters, primitives_.data() + casters);
    // With no casters there is no list to append to, and the rest becomes the whole list.
    kitPrimitives_ = kitPrimitives_ ? LiPrimitiveReferenceAppend(kitPrimitives_, rest) : rest;
    going = kitPrimitives_ != nullptr && LiPrimitiveListSet(kitPrimitives_) == LI_OK;
  }
  return going ? 1 : 0;
}

// Draws the edge primitives over a finished picture. When the outline is off it returns LI_OK and
// leaves *success as it was, so the main pass keeps its result.
LiStatus zolRenderWorld::RunOutlinePass(std::int16_t* success) {
  const WireframeGeometrySettings* flags = RENU_GetModelRenderFlags(0);
  if (!flags || !flags->_is_on || !flags->edges_is_on) return LI_OK;
  LiShader vector = LiInterfaceCreate("vector");
  if (!vector) {
    SayUnavailable("vector");
    *success = 0;
    return LI_ERR_UNAVAILABLE;
  }
  LiDriverLineThickness(nullptr, flags->edges_line_weight);
  // The edge list stays in the member after the pass and is released here by the next one.
  // Installing it replaces the render's primitive list, which InstallPrimitivesAndLights makes
  // anew for the next picture.
  if (kitEdgePrimitives_) LiPrimitiveReferenceDestroy(kitEdgePrimitives_, 0);
  kitEdgePrimitives_ = edgePrimitives_.empty() ? nullptr
                                                : LiPrimitiveListCreate(static_cast<std::int32_t>(edgePrimitives_.size()),
                                                                        edgePrimitives_.data());
  *success = LiPrimitiveListSet(kitEdgePrimitives_) == LI_OK ? 1 : 0;
  // The outline colour goes to the kit as every other colour, over 255.
  const LiValue colour = LiMakeColour(flags->edges_colour.r / 255.0f, flags->edges_colour.g / 255.0f,
                                      flags->edges_colour.b / 255.0f);
  LiShaderSetArg(vector, "line colour", &colour);
  const LiValue all = LiMakeSwitch(false);
  LiShaderSetArg(vector, "show all edges", &all);
  // One bit for each kind of edge: visible and silhouette edges without hidden ones give 8 + 4 =
  // 12, all three give 13.
  const LiValue visible = RenderWorldExecuteBits((flags->visible_edges ? 8u : 0u) |
                                                 (flags->silhouette_edges ? 4u : 0u) | (flags->hidden_edges ? 1u : 0u));
  LiShaderSetArg(vector, "visible edges", &visible);
  const LiValue ignore = RenderWorldExecuteBits(16);
  LiShaderSetArg(vector, "ignore edges", &ignore);
  const LiStatus status = LiRenderStyleExecute(vector);
  // Clears the success of the main pass, so a picture without its outline is reported as a
  // failure.
  if (status != LI_OK) *success = 0;
  LiShaderDestroy(vector);
  return status;
}

// Height comes before width here, while the kit's view calls take width first; both are plain
// integers, so a swap compiles silently. The status is returned and *success tells whether the
// picture was made.
LiStatus zolRenderWorld::RunPasses(LiImage image, std::int32_t height, std::int32_t width, std::int16_t toWindow,
                                   std::int16_t* success) {
  if (Crop) {
    // Insets that leave no picture are no crop.
    const std::int32_t xMax = width - 1 - CropInsets[1], yMax = height - 1 - CropInsets[3];
    // Insets 0 and 1 are for the two ends of x, 2 and 3 for those of y. With width 640 and insets
    // 10 and 20, x runs from 10 to 640 - 1 - 20 = 619. Insets 400 and 300 would give 400 to 339,
    // so the whole picture is made.
    if (CropInsets[0] >= 0 && CropInsets[2] >= 0 && CropInsets[0] <= xMax && CropInsets[2] <= yMax)
      LiViewSetSubImage(0, CropInsets[0], xMax, CropInsets[2], yMax);
  }
  // Feature following needs a screen buffer, which the kit may not have:
  // then the picture is made in one pass.
  LiScreenBuffer buffer = FeatureFollow && style_ ? LiScreenBufferCreate() : nullptr;
  // Modes 1 and 2 have no style, so they get no buffer and count as one pass even with feature
  // following on.
  gRenderPassCount = buffer ? 2 : 1;
  const EditRefreshSuspended suspended;
  // A window render keeps the driver already set. Otherwise the image driver is selected first,
  // since the size and target controls that follow are meant for it.
  if (!toWindow) {
    const LiDriver driver = LiDriverFindFromName("lidrvimg");
    LiDriverSet(driver);
    const LiValue direct = LiMakeSwitch(false), w = RenderWorldExecuteInt(width), h = RenderWorldExecuteInt(height);
    LiControlSet(LI_CONTROL_DIRECT, &direct);
    LiControlSet(LI_CONTROL_WIDTH, &w);
    LiControlSet(LI_CONTROL_HEIGHT, &h);
    if (image) {
      const LiValue target = Handle(image);
      LiDriverSetControl(driver, LI_CONTROL_IMAGE, &target);
    }
  }
  if (!Quiet) RND2_ShowPassStatus(1);

  LiStatus status = LI_OK;
  if (buffer) {
    const LiValue w = RenderWorldExecuteInt(width), h = RenderWorldExecuteInt(height);
    LiScreenBufferSetControl(buffer, LI_CONTROL_SCREEN_WIDTH, &w);
    LiScreenBufferSetControl(buffer, LI_CONTROL_SCREEN_HEIGHT, &h);
    // The same mask, 15, must be given when the data is released below.
    LiScreenBufferAllocateData(buffer, 15);
    // The buffer has to be current before the style runs, so that the post-process has the first
    // pass's data to work on.
    LiScreenBufferSet(buffer);
    status = LiRenderStyleExecute(style_);
    *success = status == LI_OK ? 1 : 0;
    LiScreenBufferDisplay(buffer);
    // The buffer has been displayed by now even for an interrupted render; only the second pass is
    // dropped.
    if (status != LI_INTERRUPTED) {
      if (!Quiet) RND2_ShowPassStatus(2);
      LiShader post[2] = {LiShaderCreate(LI_SHADER_CLASS_POST_PROCESS, "ffaa seed"),
                          LiShaderCreate(LI_SHADER_CLASS_POST_PROCESS, "ffaa propagator")};
      // The list needs both shaders. If either could not be made there is no list, and whichever
      // one exists is destroyed singly.
      LiShaderReference list = post[0] && post[1] ? LiShaderListCreate(2, post) : nullptr;
      LiPostprocessListSet(list);
      status = LiExecute(LI_EXECUTE_POSTPROCESS);
      LiPostprocessListSet(nullptr);
      // The 1 makes the list take its shaders with it, so the loop below destroys a shader only
      // when no list was made; doing both would free it twice.
      if (list) LiShaderReferenceDestroy(list, 1);
      for (LiShader shader : post)
        if (shader && !list) LiShaderDestroy(shader);
    }
    // Taken out of the kit before its data and then the buffer itself are released, so the kit is
    // not left with a dead buffer.
    LiScreenBufferSet(nullptr);
    LiScreenBufferDeallocateData(buffer, 15);
    LiScreenBufferDestroy(buffer);
  } else {
    // The preview modes have a null style_, so they need LiExecute and not the style call.
    status = RenderModeCode == 1 || RenderModeCode == 2 ? LiExecute(LI_EXECUTE_PREVIEW) : LiRenderStyleExecute(style_);
    *success = status == LI_OK ? 1 : 0;
  }
  // The outline goes over a picture that was made, so it comes last and is skipped after a
  // failure. Its own failure replaces the status.
  if (*success) {
    const LiStatus outline = RunOutlinePass(success);
    if (outline != LI_OK) status = outline;
  }
  return status;
}

// Setup runs in a fixed order: style, camera, resolution, primitives and lights, ray controls. A
// setup failure returns 0 without the final report. After setup the callbacks are installed, the
// timer runs, and either a virtual reality movie is written or RunPasses makes the picture. Height
// precedes width in the arguments.
std::int16_t zolRenderWorld::ExecuteRender(LiImage image, std::int32_t height, std::int32_t width,
                                           std::int16_t rebuildLights, std::int16_t toWindow, LiShader style) {
  // The window events let through during a render could start another.
  if (RND2_RenderRunning()) {
    MSGLOG_Warning("A render is running: another one cannot start before it ends.", kRenderWorldExecuteSource,
                   __LINE__);
    return 0;
  }
  // Made only after the test above, which would otherwise find this very render running. From here
  // each return clears the mark.
  const RunningRender running(this);
  // The style of the last render is kept until now; BuildStyle overwrites the pointer, so it has
  // to be released first.
  if (style_) {
    LiShaderDestroy(style_);
    style_ = nullptr;
  }
  // A working copy: shadows switched on for a style last for this render only, and comparing the
  // copy with Settings afterwards shows that the style asked for them.
  RenderSettingsRecord settings = Settings;
  if (!BuildStyle(settings, style)) return 0;
  // Lights built without shadows are built again for a style that needs them.
  if (settings.shadows && !Settings.shadows) rebuildLights = 1;

  const std::int32_t pinhole = projection_ == kProjectionPerspective ? LI_PINHOLE_PERSPECTIVE : LI_PINHOLE_ORTHOGRAPHIC;
  // Zero or negative values fall back to 65 for the angle and 12 for the size. The orthographic
  // field is then widened for a wide picture: size 12 at 800 x 400 becomes 12 * 800 / 400 = 24,
  // while at 400 x 800 it stays 12.
  double field = pinhole == LI_PINHOLE_PERSPECTIVE ? (perspAngle_ > 0 ? perspAngle_ : kDefaultPerspectiveAngle)
                                                   : (orthoSize_ > 0 ? orthoSize_ : kDefaultOrthographicSize);
  // The world's orthographic size spans the picture's smaller side, as a
  // drawing window fits its view; the kit's field spans the width.
  if (pinhole == LI_PINHOLE_ORTHOGRAPHIC && width > height && height > 0)
    field *= static_cast<double>(width) / static_cast<double>(height);
  const float eye[3] = {eye_.x, eye_.y, eye_.z}, reference[3] = {reference_.x, reference_.y, reference_.z},
              up[3] = {up_.x, up_.y, up_.z};
  if (LiViewSetPinhole(0, eye, reference, up, pinhole, static_cast<float>(field)) != LI_OK) return 0;

  const LiValue w = RenderWorldExecuteInt(width), h = RenderWorldExecuteInt(height);
  LiControlSet(LI_CONTROL_WIDTH, &w);
  LiControlSet(LI_CONTROL_HEIGHT, &h);
  if (LiViewSetResolution(0, width, height, 1.0f) != LI_OK) {
    char text[96];
    std::snprintf(text, sizeof text, "A picture of %d x %d pixels cannot be rendered.", static_cast<int>(width),
                  static_cast<int>(height));
    MSGLOG_Warning(text, kRenderWorldExecuteSource, __LINE__);
    return 0;
  }
  if (!InstallPrimitivesAndLights(settings, rebuildLights)) return 0;

  // Transparent shadows are asked for only when shadows are cast at all, judged by the working
  // settings and so including shadows a style turned on.
  const LiValue bounces = RenderWorldExecuteInt(settings.maxGlobalReflections), offset = LiMakeFloat(kRayOffset),
                cutoff = LiMakeFloat(static_cast<float>(settings.sampleCutoff)),
                transparent = RenderWorldExecuteBits(settings.transparentShadows && settings.shadows ? 1 : 0);
  LiControlSet(LI_CONTROL_MAX_GLOBAL_REFLECTIONS, &bounces);
  LiControlSet(LI_CONTROL_RAY_OFFSET, &offset);
  LiControlSet(LI_CONTROL_SAMPLE_CUTOFF, &cutoff);
  LiControlSet(LI_CONTROL_TRANSPARENT_SHADOWS, &transparent);

  // Stays 0 unless a movie or a pass succeeds, so a movie file that cannot be opened is reported
  // as a failure.
  std::int16_t success = 0;
  LiStatus status = LI_OK;
  {
    // Lives only in this inner block: the former callbacks are back before the final report is
    // given.
    const RenderCallbacks callbacks;
    // The kit finds the planes when asked to, when near is not below far, and in perspective when
    // near is under 1. Near 0.5 and far 100 are thus used as given in an orthographic view but
    // replaced in a perspective one.
    if (settings.autoClip || settings.clipNear >= settings.clipFar ||
        (pinhole == LI_PINHOLE_PERSPECTIVE && settings.clipNear < 1.0))
      LiViewAutoClipping(0);
    else
      LiViewSetClipping(0, static_cast<float>(settings.clipNear), static_cast<float>(settings.clipFar));

    gRenderPassIndex = 0;
    timer_.RestartTimer();
    // Kept aside and put back before the timer stops, so the reported time counts from here even
    // if the timer's start is changed during the passes.
    const std::uint32_t start = timer_.StartTick();

    // A virtual reality movie is written only by a render to its file: a
    // picture into an image or a window (a path movie's frame among them)
    // is the picture, whatever type the last file was.
    if (!image && !toWindow && (outputType_ == 28 || outputType_ == 29)) {
      const ObjectMovieSettings& m = ObjectMovie;
      const LiValue styleValue = Handle(style_);
      LiControlSet(0x500017, &styleValue);
      if (outputType_ == 28) {
        // Two passes for each frame: 12 frames count as 24.
        gRenderPassCount = 2 * m.horizontalFrames;
        const LiValue frames = RenderWorldExecuteInt(m.horizontalFrames);
        LiControlSet(0x50000F, &frames);
        LiControlSet(0x50000D, &w);
        LiControlSet(0x50000E, &h);
      } else {
        // Ten horizontal by five vertical frames count as 4 * 10 * 5 - 2 = 198 passes.
        gRenderPassCount = 4 * m.horizontalFrames * m.verticalFrames - 2;
        // Pairs each control with its value in one array, which also gives each value an address
        // to hand to LiControlSet.
        const struct {
          std::int32_t code;
          LiValue value;
        } controls[] = {{0x500004, RenderWorldExecuteInt(m.horizontalFrames)},
                        {0x500001, LiMakeFloat(static_cast<float>(m.horizontalStart))},
                        {0x500002, LiMakeFloat(static_cast<float>(m.horizontalEnd))},
                        {0x500003, LiMakeFloat(static_cast<float>(m.horizontalInitial))},
                        {0x500008, RenderWorldExecuteInt(m.verticalFrames)},
                        {0x500005, LiMakeFloat(static_cast<float>(m.verticalStart))},
                        {0x500006, LiMakeFloat(static_cast<float>(m.verticalEnd))},
                        {0x500007, LiMakeFloat(static_cast<float>(m.verticalInitial))},
                        {0x500018, RenderWorldExecuteInt(m.turnObject ? 1 : 0)}};
        for (const auto& c : controls) LiControlSet(c.code, &c.value);
      }
      // Set beforehand so that a file that does not open leaves a status for the report; an opened
      // file replaces it with the movie call's result.
      status = LI_ERR_FILE;
      if (LiFile file = LiFileOpen(outputFile_.c_str(), LI_FILE_MOVIE)) {
        status = outputType_ == 28 ? LiQuickTimeVRPanoramicMovie(file) : LiQuickTimeVRObjectMovie(file);
        success = status == LI_OK ? 1 : 0;
        LiFileClose(file);
      }
    } else {
      status = RunPasses(image, height, width, toWindow, &success);
    }
    ReportStatusText(kStatusMessage, "");
    timer_.SetStartTick(start);
    timer_.Stop();
  }
  // Needs the stopped timer for the elapsed time, and runs for failed and interrupted renders as
  // well as good ones.
  RND2_ReportRenderStatus(*this, success, status);
  return success;
}
