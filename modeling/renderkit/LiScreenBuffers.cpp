// Screen buffers and the post-process list. A picture made while a buffer
// is current is kept there instead of going to the driver; showing the
// buffer delivers it, and the post-process list works on it: the
// feature-following pass ("ffaa seed" with "ffaa propagator") makes the
// buffer's picture again with every pixel whose object or normal differs
// from a neighbour's sampled in full.
#include <cstring>
#include <memory>

#include "renderkit/LiInternal.h"
#include "renderkit/LiRegistry.h"

namespace {

constexpr std::int32_t kAllData = 15;  // colour, coverage, depth and features

struct ScreenBuffer {
  std::int32_t width = 0, height = 0, allocated = 0;
  LiShader style = nullptr;  // of the picture kept
  LiPicture picture;
};

LiRegistry<LiScreenBufferTag, ScreenBuffer>& Buffers() {
  static LiRegistry<LiScreenBufferTag, ScreenBuffer> r;
  return r;
}

LiScreenBuffer& Current() {
  static LiScreenBuffer current = nullptr;
  return current;
}

LiShaderReference& PostProcess() {
  static LiShaderReference list = nullptr;
  return list;
}

bool IsPostProcess(LiShader shader, const char* name) {
  std::int32_t classCode = 0;
  const char* prototype = nullptr;
  return LiShaderEnquire(shader, &classCode, &prototype, nullptr, nullptr) == LI_OK &&
         classCode == LI_SHADER_CLASS_POST_PROCESS && prototype && std::strcmp(prototype, name) == 0;
}

}  // namespace

LiScreenBuffer LiScreenBufferCreate() { return Buffers().Add(std::make_unique<ScreenBuffer>()); }

LiStatus LiScreenBufferSetControl(LiScreenBuffer buffer, std::int32_t code, const LiValue* value) {
  ScreenBuffer* b = Buffers().Find(buffer);
  if (!b) return LI_ERR_HANDLE;
  if (!value || (value->type != LI_TYPE_INT32 && value->type != LI_TYPE_UINT32)) return LI_ERR_TYPE;
  const std::int64_t n = value->type == LI_TYPE_INT32 ? value->i32 : static_cast<std::int64_t>(value->u32);
  if (n < 1 || n > kLiLargestResolution) return LI_ERR_RANGE;
  if (code == LI_CONTROL_SCREEN_WIDTH) b->width = static_cast<std::int32_t>(n);
  else if (code == LI_CONTROL_SCREEN_HEIGHT) b->height = static_cast<std::int32_t>(n);
  else return LI_ERR_NAME;
  return LI_OK;
}

LiStatus LiScreenBufferAllocateData(LiScreenBuffer buffer, std::int32_t mask) {
  ScreenBuffer* b = Buffers().Find(buffer);
  if (!b) return LI_ERR_HANDLE;
  if (mask <= 0 || (mask & ~kAllData)) return LI_ERR_RANGE;
  if (b->width <= 0 || b->height <= 0) return LI_ERR_STATE;
  b->allocated |= mask;
  return LI_OK;
}

LiStatus LiScreenBufferDeallocateData(LiScreenBuffer buffer, std::int32_t mask) {
  ScreenBuffer* b = Buffers().Find(buffer);
  if (!b) return LI_ERR_HANDLE;
  b->allocated &= ~mask;
  if (!(b->allocated & 1)) {
    b->picture = LiPicture{};
    b->style = nullptr;
  }
  return LI_OK;
}

LiStatus LiScreenBufferSet(LiScreenBuffer buffer) {
  if (buffer) {
    const ScreenBuffer* b = Buffers().Find(buffer);
    if (!b) return LI_ERR_HANDLE;
    if (!(b->allocated & 1)) return LI_ERR_STATE;
  }
  Current() = buffer;
  return LI_OK;
}

LiStatus LiScreenBufferDisplay(LiScreenBuffer buffer) {
  const ScreenBuffer* b = Buffers().Find(buffer);
  if (!b) return LI_ERR_HANDLE;
  if (b->picture.rgba.empty()) return LI_ERR_STATE;
  return LiDeliverPicture(b->picture);
}

LiStatus LiScreenBufferDestroy(LiScreenBuffer buffer) {
  if (!Buffers().Remove(buffer)) return LI_ERR_HANDLE;
  if (Current() == buffer) Current() = nullptr;
  return LI_OK;
}

bool LiScreenBufferTake(LiShader style, const LiPicture& picture) {
  ScreenBuffer* b = Buffers().Find(Current());
  // A buffer of another size than the picture takes nothing.
  if (!b || b->width != picture.width || b->height != picture.height) return false;
  b->style = style;
  b->picture = picture;
  return true;
}

LiStatus LiPostprocessListSet(LiShaderReference list) {
  if (list && !LiShaderReferenceIsLive(list)) return LI_ERR_HANDLE;
  PostProcess() = list;
  return LI_OK;
}

LiStatus LiExecutePostProcess() {
  ScreenBuffer* b = Buffers().Find(Current());
  if (!b || b->picture.rgba.empty()) return LI_ERR_STATE;
  bool seed = false, propagator = false;
  for (LiShaderReference r = PostProcess(); r; r = LiShaderReferenceNext(r)) {
    const LiShader s = LiShaderReferenceShader(r);
    seed = seed || IsPostProcess(s, "ffaa seed");
    propagator = propagator || IsPostProcess(s, "ffaa propagator");
  }
  if (!seed || !propagator) return PostProcess() ? LI_ERR_NAME : LI_OK;  // nothing to run
  LiPicture refined;
  if (const LiStatus st = LiMakePicture(b->style, 1, refined, true); st != LI_OK) return st;
  b->picture = refined;
  return LiDeliverPicture(b->picture);
}

void LiResetScreenBuffers() {
  Current() = nullptr;
  PostProcess() = nullptr;
}

std::int32_t LiScreenBufferObjectCount() { return static_cast<std::int32_t>(Buffers().Size()); }
