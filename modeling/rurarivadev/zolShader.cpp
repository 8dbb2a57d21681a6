// zolShaderInfo: lifetime, class ids and names, enumeration and its filters.
#include "rurarivadev/zolShader.h"

#include <cstdio>
#include <cstring>

#include "base/AsciiCase.h"
#include "base/IniFile.h"
#include "base/msglog.h"
#include "renderkit/LiKit.h"
#include "rurarivadev/RenderFixFile.h"

namespace {

constexpr char kShaderSource[] = "modeling/rurarivadev/zolshader";

const char* const kClassNames[13] = {nullptr,        "Color",      "Reflectance", "Transparency", "Displacement",
                                     "TextureSpace", "Foreground", "Background",  "Light",        nullptr,
                                     nullptr,        nullptr,      nullptr};
constexpr char kRenderStyleName[] = "RenderStyle";

void ShaderCopyText(char* buffer, int size, const char* text) {
  if (!buffer || size <= 0) return;
  std::snprintf(buffer, static_cast<std::size_t>(size), "%s", text ? text : "");
}

bool ValidClassId(int id) { return (id >= 1 && id <= 12) || id == kShaderClassRenderStyle; }

std::int32_t KitClassCode(int id) { return id == kShaderClassRenderStyle ? id : (id | LI_SHADER_CLASS_BASE); }

}  // namespace

zolShaderInfo::zolShaderInfo(int classId, const char* prototypeName) {
  if (classId != 0 || prototypeName) Create(classId, prototypeName);
}

zolShaderInfo::zolShaderInfo(IniFile& file, const char* section) {
  char className[64] = {}, typeName[64] = {};
  bool noClass = true, noType = true;
  file.GetString(section, "Class", "", className, sizeof className, &noClass);
  file.GetString(section, "Type", "", typeName, sizeof typeName, &noType);
  if (!noClass && !noType) {
    const int id = ClassIdFromName(className);
    if (id != 0) Create(id, typeName);
  }
}

zolShaderInfo::zolShaderInfo(const zolShaderInfo& other) : kept_(other.kept_), keptArgs_(other.keptArgs_) {
  std::memcpy(label_, other.label_, sizeof label_);
  if (other.shader_) shader_ = LiShaderCopy(other.shader_);
}

zolShaderInfo& zolShaderInfo::operator=(const zolShaderInfo& other) {
  if (this == &other) return *this;
  typeCursor_ = other.typeCursor_;
  argCursor_ = other.argCursor_;
  std::memcpy(label_, other.label_, sizeof label_);
  kept_ = other.kept_;
  keptArgs_ = other.keptArgs_;
  // A shader this wrapper does not own belongs to someone else: let go of it.
  if (shader_ && ownsShader_) LiShaderDestroy(shader_);
  shader_ = other.shader_ ? LiShaderCopy(other.shader_) : nullptr;
  // The duplicate is nobody else's.
  if (shader_) ownsShader_ = 1;
  return *this;
}

zolShaderInfo::~zolShaderInfo() { Release(); }

void zolShaderInfo::Release() {
  if (shader_ && ownsShader_) LiShaderDestroy(shader_);
  shader_ = nullptr;
  keptArgs_.clear();
}

std::int16_t zolShaderInfo::Create(int classId, const char* prototypeName) {
  if (!ValidClassId(classId) || !prototypeName) return 0;
  // A shader another shader holds as an argument goes when that argument
  // is set anew or its holder goes.
  if (shader_ && ownsShader_) {
    const LiStatus destroyed = LiShaderDestroy(shader_);
    if (destroyed != LI_OK && destroyed != LI_ERR_OWNED)
      MSGLOG_Warning("Create.LiShaderDestroy() failed", kShaderSource, __LINE__);
  }
  kept_.reset();
  keptArgs_.clear();
  shader_ = LiShaderCreate(KitClassCode(classId), prototypeName);
  if (!shader_) {
    AssertFailed("Create.LiShaderCreate() failed", kShaderSource, __LINE__);
    return 0;
  }
  ownsShader_ = 1;
  return 1;
}

void zolShaderInfo::AttachShader(LiShader shader, std::int16_t destroyOld) {
  if (destroyOld && shader_ && ownsShader_ && shader_ != shader) LiShaderDestroy(shader_);
  shader_ = shader;
}

void zolShaderInfo::SetLabel(const char* text) { ShaderCopyText(label_, kShaderLabelSize, text); }

const char* zolShaderInfo::GetLabel(char* buffer, int size) const {
  static char shared[kShaderLabelSize];
  if (!buffer || size <= 0) {
    buffer = shared;
    size = kShaderLabelSize;
  }
  ShaderCopyText(buffer, size, label_);
  return buffer;
}

const char* zolShaderInfo::ClassName(int classId, char* buffer, int size) {
  const char* name = classId == kShaderClassRenderStyle ? kRenderStyleName
                     : (classId >= 0 && classId <= 12)  ? kClassNames[classId]
                                                        : nullptr;
  if (!name) return nullptr;
  if (buffer && size > 0) {
    ShaderCopyText(buffer, size, name);
    return buffer;
  }
  return name;
}

int zolShaderInfo::ClassIdFromName(const char* name) {
  if (!name) return 0;
  for (int id = 1; id <= 12; ++id)
    if (kClassNames[id] && AsciiEqualNoCase(name, kClassNames[id])) return id;
  return AsciiEqualNoCase(name, kRenderStyleName) ? kShaderClassRenderStyle : 0;
}

int zolShaderInfo::ShaderClassId(LiShader shader, char* buffer, int size) {
  if (!shader) return 0;
  std::int32_t code = 0;
  const char* prototype = nullptr;
  if (LiShaderEnquire(shader, &code, &prototype, nullptr, nullptr) != LI_OK) return 0;
  ShaderCopyText(buffer, size, prototype);
  return code == kShaderClassRenderStyle ? code : (code & 0xFFFF);
}

int zolShaderInfo::GetPrototypeName(char* buffer, int size) const { return ShaderClassId(shader_, buffer, size); }

const char* zolShaderInfo::PrototypeName(char* buffer, int size) const {
  static char shared[32];
  if (!buffer || size <= 0) {
    buffer = shared;
    size = sizeof shared;
  }
  return ShaderClassId(shader_, buffer, size) == 0 ? nullptr : buffer;
}

int zolShaderInfo::ClassId() const { return ShaderClassId(shader_); }

const char* zolShaderInfo::GetClassName(char* buffer, int size) const { return ClassName(ClassId(), buffer, size); }

bool zolShaderInfo::IsClass(int classId) const { return ClassId() == classId; }

std::int16_t zolShaderInfo::FirstType(int classId, char* buffer, int size, int* cursor) {
  if (!cursor) return 0;
  *cursor = -1;
  return NextType(classId, buffer, size, cursor);
}

std::int16_t zolShaderInfo::NextType(int classId, char* buffer, int size, int* cursor) {
  if (classId == 0 || !buffer || size <= 0 || !cursor) return 0;
  std::int32_t count = 0;
  const char* const* names = nullptr;
  const std::int32_t code = KitClassCode(classId);
  if (LiShaderGetPrototypes(code, &count, &names) != LI_OK) {
    char message[80];
    std::snprintf(message, sizeof message, "NextType.LiShaderGetPrototypes(%ld) failed", static_cast<long>(code));
    AssertFailed(message, kShaderSource, __LINE__);
    return 0;
  }
  if (count <= 0) {
    *cursor = -1;
    return 0;
  }
  int at = *cursor < -1 ? -1 : *cursor;
  do {
    ++at;
  } while (at < count && IsShaderExcluded(classId, names[at]));
  if (at < count) {
    *cursor = at;
    ShaderCopyText(buffer, size, names[at]);
    return 1;
  }
  *cursor = -1;
  return 0;
}

std::int16_t zolShaderInfo::FirstType(char* buffer, int size, int* cursor) {
  int* c = cursor ? cursor : &typeCursor_;
  *c = -1;
  return NextType(buffer, size, c);
}

std::int16_t zolShaderInfo::NextType(char* buffer, int size, int* cursor) {
  return NextType(ClassId(), buffer, size, cursor ? cursor : &typeCursor_);
}

std::int16_t zolShaderInfo::FirstArg(char* buffer, int size, int* cursor) {
  int* c = cursor ? cursor : &argCursor_;
  *c = -1;
  return NextArg(buffer, size, c);
}

std::int16_t zolShaderInfo::NextArg(char* buffer, int size, int* cursor) {
  if (!buffer || size <= 0 || !shader_) return 0;
  int* c = cursor ? cursor : &argCursor_;
  std::int32_t code = 0, count = 0;
  const char* prototype = nullptr;
  const char* const* names = nullptr;
  if (LiShaderEnquire(shader_, &code, &prototype, &count, &names) != LI_OK) {
    AssertFailed("NextArg.LiShaderEnquire() failed", kShaderSource, __LINE__);
    return 0;
  }
  if (count <= 0) {
    *c = -1;
    return 0;
  }
  const int classId = code == kShaderClassRenderStyle ? code : (code & 0xFFFF);
  int at = *c < -1 ? -1 : *c;
  do {
    ++at;
  } while (at < count && IsAttributeExcluded(classId, prototype, names[at]));
  if (at < count) {
    *c = at;
    ShaderCopyText(buffer, size, names[at]);
    return 1;
  }
  *c = -1;
  return 0;
}

bool zolShaderInfo::IsShaderExcluded(int classId, const char* prototypeName) {
  const char* className = ClassName(classId);
  if (!className || !prototypeName) return false;
  IniFile fix(RenderFixFilePath(), false);
  char key[kShaderMapKeySize];
  std::snprintf(key, sizeof key, "%s.%s", className, prototypeName);
  if (!fix.GetBool("Included Shaders", key, false)) return true;
  return fix.GetBool("Excluded Shaders", key, false);
}

bool zolShaderInfo::IsAttributeExcluded(int classId, const char* prototypeName, const char* argName) {
  const char* className = ClassName(classId);
  if (!className || !prototypeName || !argName) return false;
  IniFile fix(RenderFixFilePath(), false);
  char keys[3][kShaderMapKeySize];
  std::snprintf(keys[0], sizeof keys[0], "%s.%s.%s", className, prototypeName, argName);
  std::snprintf(keys[1], sizeof keys[1], "%s.*.%s", className, argName);
  std::snprintf(keys[2], sizeof keys[2], "*.*.%s", argName);
  for (const char* key : keys) {
    bool usedDefault = true;
    const bool value = fix.GetBool("Excluded Attributes", key, false, &usedDefault);
    if (!usedDefault) return value;
  }
  return false;
}
