// The "IIR" style: the photorealistic picture made in passes from coarse
// squares to the whole picture, each handed to the driver as it completes.
// An installed refinement object remembers how far the passes got, so that
// an execution stopped by the interrupt goes on where it stopped, and one
// that finds nothing changed shows the finished picture again at once.
#include <array>
#include <cstring>
#include <memory>
#include <optional>

#include "renderkit/LiInternal.h"
#include "renderkit/LiRegistry.h"

namespace {

// Squares of 16 and 8 pixels, then the whole picture: a fiftieth more
// camera rays than the whole picture alone, and two pictures more to hand
// over.
constexpr std::array<std::int32_t, 3> kPassBlocks = {16, 8, 1};

// What the picture is made from, as far as a pass can tell it changed.
struct Stamp {
  std::uint64_t geometry = 0, settings = 0;
  LiShader style = nullptr;
  LiViewState view;
};

bool SameView(const LiViewState& a, const LiViewState& b) {
  auto same3 = [](const float* p, const float* q) { return std::memcmp(p, q, 3 * sizeof(float)) == 0; };
  return same3(a.eye, b.eye) && same3(a.reference, b.reference) && same3(a.up, b.up) && a.kind == b.kind &&
         a.field == b.field && a.width == b.width && a.height == b.height && a.pixelAspect == b.pixelAspect &&
         a.autoClip == b.autoClip && a.nearDistance == b.nearDistance && a.farDistance == b.farDistance &&
         a.crop == b.crop && a.xMin == b.xMin && a.xMax == b.xMax && a.yMin == b.yMin && a.yMax == b.yMax;
}

bool operator==(const Stamp& a, const Stamp& b) {
  return a.geometry == b.geometry && a.settings == b.settings && a.style == b.style && SameView(a.view, b.view);
}

Stamp Now(LiShader style) { return Stamp{LiGeometryGeneration(), LiSettingsGeneration(), style, LiView()}; }

struct Refinement {
  std::optional<Stamp> stamp;
  std::size_t nextPass = 0;
  LiPicture finished;  // the whole picture once the last pass is made
};

struct IIRObject {
  Refinement refinement;
};

LiRegistry<LiIIRObjectTag, IIRObject>& Objects() {
  static LiRegistry<LiIIRObjectTag, IIRObject> r;
  return r;
}

LiIIRObject& InstalledIIRObject() {
  static LiIIRObject installed = nullptr;
  return installed;
}

std::uint64_t& Settings() {
  static std::uint64_t generation = 1;
  return generation;
}

}  // namespace

std::uint64_t LiSettingsGeneration() { return Settings(); }
void LiSettingsChanged() { ++Settings(); }

bool LiIsProgressiveStyle(LiShader style) {
  const char* prototype = nullptr;
  return style && LiShaderEnquire(style, nullptr, &prototype, nullptr, nullptr) == LI_OK && prototype &&
         std::strcmp(prototype, "IIR") == 0;
}

LiStatus LiExecuteProgressive(LiShader style) {
  IIRObject* object = Objects().Find(InstalledIIRObject());
  Refinement alone;
  Refinement& r = object ? object->refinement : alone;
  const Stamp start = Now(style);
  if (!r.stamp || !(*r.stamp == start)) r = Refinement{start, 0, {}};
  if (r.nextPass == kPassBlocks.size()) return LiDeliverPicture(r.finished);
  for (; r.nextPass < kPassBlocks.size(); ++r.nextPass) {
    LiPicture picture;
    if (const LiStatus st = LiMakePicture(style, kPassBlocks[r.nextPass], picture); st != LI_OK) return st;
    // Something changed while the pass ran (the callbacks let the program
    // work): the pass shows what no longer is, and the next execution
    // starts again.
    if (!(Now(style) == start)) {
      r = Refinement{};
      return LI_INTERRUPTED;
    }
    if (const LiStatus st = LiDeliverPicture(picture); st != LI_OK) return st;
    if (r.nextPass + 1 == kPassBlocks.size()) r.finished = std::move(picture);
  }
  return LI_OK;
}

void LiResetProgressive() { InstalledIIRObject() = nullptr; }

std::int32_t LiProgressiveObjectCount() { return static_cast<std::int32_t>(Objects().Size()); }

LiIIRObject LiIIRObjectCreate() { return Objects().Add(std::make_unique<IIRObject>()); }

LiStatus LiIIRObjectSet(LiIIRObject object) {
  if (object && !Objects().Find(object)) return LI_ERR_HANDLE;
  InstalledIIRObject() = object;
  return LI_OK;
}

LiStatus LiIIRObjectDestroy(LiIIRObject object) {
  if (!Objects().Remove(object)) return LI_ERR_HANDLE;
  if (InstalledIIRObject() == object) InstalledIIRObject() = nullptr;
  return LI_OK;
}
