// zolShaderInfo: argument access by dotted path, with the attribute map and
// the conversions of SetValue and the getters.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "base/IniFile.h"
#include "math/RGBColor.h"
#include "math/pt3d.h"
#include "renderkit/LiKit.h"
#include "rurarivadev/RenderFixFile.h"
#include "rurarivadev/zolShader.h"

namespace {

// Truncates toward zero into the target's range; NaN gives 0.
template <typename T>
T TruncateInto(double value) {
  // The range tests precede the cast because converting an out-of-range double to an integer is
  // undefined in C++. For int16, -3.9 gives -3 and 70000.0 gives 32767; an unsigned target turns
  // any negative value into 0.
  if (std::isnan(value)) return 0;
  const double lo = static_cast<double>(std::numeric_limits<T>::min());
  const double hi = static_cast<double>(std::numeric_limits<T>::max());
  if (value <= lo) return std::numeric_limits<T>::min();
  if (value >= hi) return std::numeric_limits<T>::max();
  return static_cast<T>(std::trunc(value));
}

// Clamps before scaling so the cast cannot leave the byte range; NaN counts as 0. The product is
// truncated, not rounded: 0.5 gives 127.5 and so 127.
std::uint8_t ChannelByte(float channel) {
  const double c = std::isnan(channel) ? 0.0 : std::fmin(1.0, std::fmax(0.0, static_cast<double>(channel)));
  return static_cast<std::uint8_t>(255.0 * c);
}

// Refuses a name that does not fit instead of cutting it, because a shortened name could match a
// different argument. The longest accepted is 63 characters.
bool CopyLeaf(char (&leaf)[kShaderLeafSize], const char* begin, std::size_t length) {
  if (length >= sizeof leaf) return false;
  std::memcpy(leaf, begin, length);
  leaf[length] = '\0';
  return true;
}

// The kit answers with an enum value whose number is the type code, so any other answer type is a
// failure. type is written only on success.
bool ArgTypeOf(LiShader shader, const char* leaf, std::int32_t& type) {
  LiValue answer;
  if (LiShaderParameterEnquire(shader, leaf, LI_SHADER_QUERY_TYPE, &answer) != LI_OK) return false;
  if (answer.type != LI_TYPE_ENUM) return false;
  type = static_cast<std::int32_t>(answer.u32);
  return true;
}

// A numeric source for SetValue: integers keep their signedness.
struct Source {
  bool isFloat;
  bool isUnsigned;
  // Wide enough for signed and unsigned 32-bit sources, so 4000000000 stays positive until Convert
  // narrows it.
  std::int64_t integer;
  double real;
};

}  // namespace

// Walks one nested shader per dot: "a.b.c" fetches a from the held shader, then b from that one,
// and returns c with its type. Callers must go on with the returned shader and leaf, not the name
// they were given, since the attribute map may have renamed the leaf. On false, shader is not
// written and type is 0, but leaf may hold a partial result.
bool zolShaderInfo::ResolvePath(const char* name, LiShader& shader, char (&leaf)[kShaderLeafSize],
                                std::int32_t& type) const {
  type = 0;
  if (!shader_ || !name) return false;
  LiShader at = shader_;
  const char* part = name;
  for (const char* dot = std::strchr(part, '.'); dot; dot = std::strchr(part, '.')) {
    char component[kShaderLeafSize];
    if (!CopyLeaf(component, part, static_cast<std::size_t>(dot - part))) return false;
    LiValue value;
    if (LiShaderGetArg(at, component, &value) != LI_OK) return false;
    // A pointer counts as a nested shader only when its name contains "shader", as its type does
    // not tell what it points to. The null test below reads p for both types, so it relies on p
    // and shader sharing storage.
    const bool isShader = value.type == LI_TYPE_SHADER ||
                          (value.type == LI_TYPE_POINTER && std::strstr(component, "shader") != nullptr);
    if (!isShader || !value.p) return false;
    at = value.type == LI_TYPE_SHADER ? value.shader : static_cast<LiShader>(value.p);
    part = dot + 1;
  }
  if (!CopyLeaf(leaf, part, std::strlen(part))) return false;
  // The map is tried only when the kit's type query fails, so a real argument name takes
  // precedence. Parts before the last dot are not mapped.
  if (!ArgTypeOf(at, leaf, type)) {
    char prototype[kShaderLeafSize] = {};
    const char* className = ClassName(ShaderClassId(at, prototype, sizeof prototype));
    if (!className) return false;
    char key[kShaderMapKeySize];
    const int n = std::snprintf(key, sizeof key, "%s.%s.%s", className, prototype, leaf);
    if (n < 0 || n >= static_cast<int>(sizeof key)) return false;
    IniFile fix(RenderFixFilePath(), false);
    bool missing = true;
    const std::string mapped = fix.GetString("AttributeMap", key, std::string(), &missing);
    // The mapped text becomes the leaf whole: a dot in it is not followed as a path, and it must
    // name an argument of the shader already reached.
    if (missing || mapped.empty() || !CopyLeaf(leaf, mapped.c_str(), mapped.size())) return false;
    if (!ArgTypeOf(at, leaf, type)) {
      type = 0;
      return false;
    }
  }
  shader = at;
  return true;
}

// The caller has already set the value's type. It is not compared with the declared type here; a
// refusal by the kit comes back as 0.
std::int16_t zolShaderInfo::Send(const char* name, const LiValue& value) {
  LiShader at = nullptr;
  char leaf[kShaderLeafSize];
  std::int32_t type = 0;
  if (!ResolvePath(name, at, leaf, type)) return 0;
  return LiShaderSetArg(at, leaf, &value) == LI_OK ? 1 : 0;
}

bool zolShaderInfo::Read(const char* name, LiValue& value) const {
  LiShader at = nullptr;
  char leaf[kShaderLeafSize];
  std::int32_t type = 0;
  if (!ResolvePath(name, at, leaf, type)) return false;
  return LiShaderGetArg(at, leaf, &value) == LI_OK;
}

std::int16_t zolShaderInfo::SetBoolean(const char* name, std::int16_t value) {
  LiValue v;
  v.type = LI_TYPE_BOOLEAN;
  v.i16 = value;
  return Send(name, v);
}

std::int16_t zolShaderInfo::SetEnum(const char* name, std::uint32_t value) {
  LiValue v;
  v.type = LI_TYPE_ENUM;
  v.u32 = value;
  return Send(name, v);
}

std::int16_t zolShaderInfo::SetBitfield(const char* name, std::uint32_t bits) {
  LiValue v;
  v.type = LI_TYPE_BITFIELD;
  v.u32 = bits;
  return Send(name, v);
}

static LiValue Triple(std::int32_t type, double x, double y, double z) {
  LiValue v;
  v.type = type;
  v.v[0] = static_cast<float>(x);
  v.v[1] = static_cast<float>(y);
  v.v[2] = static_cast<float>(z);
  return v;
}

std::int16_t zolShaderInfo::SetPoint(const char* name, const Pt3D& p) { return Send(name, Triple(LI_TYPE_POINT, p.x, p.y, p.z)); }
std::int16_t zolShaderInfo::SetVector(const char* name, const Pt3D& p) { return Send(name, Triple(LI_TYPE_VECTOR, p.x, p.y, p.z)); }
// Bytes become 0 to 1 channels, so 51 is sent as 0.2. SetArg below takes channels already in that
// scale and does not clamp them.
std::int16_t zolShaderInfo::SetColor(const char* name, const RGBColor& c) {
  return Send(name, Triple(LI_TYPE_COLOR, c.r / 255.0, c.g / 255.0, c.b / 255.0));
}
std::int16_t zolShaderInfo::SetArg(const char* name, const Pt3D& c) { return Send(name, Triple(LI_TYPE_COLOR, c.x, c.y, c.z)); }

std::int16_t zolShaderInfo::SetString(const char* name, const char* text) {
  LiValue v;
  v.type = LI_TYPE_STRING;
  v.s = text;
  return Send(name, v);
}

std::int16_t zolShaderInfo::SetPointer(const char* name, void* pointer) {
  LiValue v;
  v.type = LI_TYPE_POINTER;
  v.p = pointer;
  return Send(name, v);
}

// The corners may come in any order, as each axis is sorted on its own. Low and high are
// interleaved per axis: (5,0,2) and (1,3,2) are stored as 1,5, 0,3, 2,2, the layout GetBounds
// reads back.
std::int16_t zolShaderInfo::SetBounds(const char* name, const Pt3D& a, const Pt3D& b) {
  LiValue v;
  v.type = LI_TYPE_BOUNDS;
  const double lows[3] = {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
  const double highs[3] = {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
  for (int i = 0; i < 3; ++i) {
    v.v[2 * i] = static_cast<float>(lows[i]);
    v.v[2 * i + 1] = static_cast<float>(highs[i]);
  }
  return Send(name, v);
}

namespace {

// The record SetValue sends for the declared type; false for a type it
// cannot take a number.
bool Convert(std::int32_t declared, const Source& s, LiValue& v) {
  const double asReal = s.isFloat ? s.real : static_cast<double>(s.integer);
  v.type = declared;
  switch (declared) {
    case LI_TYPE_INT32:
      // Real sources clamp while integer sources wrap. The unsigned 4294967295 becomes -1 in an
      // INT32, and the integer 70000 keeps its low 16 bits in an INT16, giving 4464.
      v.i32 = s.isFloat ? TruncateInto<std::int32_t>(s.real) : static_cast<std::int32_t>(s.integer);
      return true;
    case LI_TYPE_UINT32:
      v.u32 = s.isFloat ? TruncateInto<std::uint32_t>(s.real) : static_cast<std::uint32_t>(s.integer);
      return true;
    case LI_TYPE_INT16:
      v.i16 = s.isFloat ? TruncateInto<std::int16_t>(s.real) : static_cast<std::int16_t>(s.integer & 0xFFFF);
      return true;
    case LI_TYPE_UINT16:
      v.u16 = s.isFloat ? TruncateInto<std::uint16_t>(s.real) : static_cast<std::uint16_t>(s.integer & 0xFFFF);
      return true;
    case LI_TYPE_SFLOAT: v.f = static_cast<float>(asReal); return true;
    case LI_TYPE_DFLOAT: v.d = asReal; return true;
    case LI_TYPE_COLOR: {
      // An integer is read as a 0 to 255 level and a real as a 0 to 1 channel, so 51 and 0.2 give
      // the same grey. Neither is clamped.
      const float grey = static_cast<float>(s.isFloat ? s.real : asReal / 255.0);
      v.v[0] = v.v[1] = v.v[2] = grey;
      return true;
    }
    // Booleans, enums and bitfields land here too, so SetValue answers 0 for them without setting
    // anything.
    default: return false;
  }
}

}  // namespace

// Resolves the path itself instead of calling Send, because the declared type must be known before
// the value can be built. field names the Source member that takes the number and must agree with
// isF, which decides the member Convert reads.
#define ZOL_SET_VALUE(T, isF, isU, field)                                        \
  std::int16_t zolShaderInfo::SetValue(const char* name, T value) {              \
    LiShader at = nullptr;                                                       \
    char leaf[kShaderLeafSize];                                                  \
    std::int32_t type = 0;                                                       \
    if (!ResolvePath(name, at, leaf, type)) return 0;                            \
    Source s{isF, isU, 0, 0.0};                                                  \
    s.field = value;                                                             \
    LiValue v;                                                                   \
    if (!Convert(type, s, v)) return 0;                                          \
    return LiShaderSetArg(at, leaf, &v) == LI_OK ? 1 : 0;                        \
  }
ZOL_SET_VALUE(std::uint32_t, false, true, integer)
ZOL_SET_VALUE(std::int32_t, false, false, integer)
ZOL_SET_VALUE(std::uint16_t, false, true, integer)
ZOL_SET_VALUE(std::int16_t, false, false, integer)
ZOL_SET_VALUE(float, true, false, real)
ZOL_SET_VALUE(double, true, false, real)
#undef ZOL_SET_VALUE

std::int16_t zolShaderInfo::SetShaderArg(const char* name, const zolShaderInfo& child) {
  if (!shader_ || !name) return 0;
  LiValue v;
  v.type = LI_TYPE_SHADER;
  v.shader = child.shader_;
  // The kept list changes only after the kit accepts the value, so a failed set leaves a kept
  // record in place.
  if (LiShaderSetArg(shader_, name, &v) != LI_OK) return 0;
  // The argument's new value replaces a record kept for it; a child that is
  // itself a kept record stays kept in its place.
  std::erase_if(keptArgs_, [name](const auto& kept) { return kept.first == name; });
  // The record is shared, not copied; for such a child the kit was given a null shader above.
  if (!child.shader_ && child.kept_) keptArgs_.emplace_back(name, child.kept_);
  return 1;
}

// Compares the name exactly as stored, with no path or attribute map; a null name gives false.
bool zolShaderInfo::HasKeptArg(const char* name) const {
  for (const auto& kept : keptArgs_)
    if (name && kept.first == name) return true;
  return false;
}

// The type must match exactly and nothing is converted: GetInt32 on an INT16 argument answers 0
// and leaves value alone. GetDouble is the lenient way to read a number.
#define ZOL_GET_FIXED(Fn, T, code, field)                                        \
  std::int16_t zolShaderInfo::Fn(const char* name, T& value) const {             \
    LiValue v;                                                                   \
    if (!Read(name, v) || v.type != (code)) return 0;                            \
    value = static_cast<T>(v.field);                                             \
    return 1;                                                                    \
  }
ZOL_GET_FIXED(GetBoolean, std::int16_t, LI_TYPE_BOOLEAN, i16)
ZOL_GET_FIXED(GetEnum, std::uint32_t, LI_TYPE_ENUM, u32)
ZOL_GET_FIXED(GetBitfield, std::uint32_t, LI_TYPE_BITFIELD, u32)
ZOL_GET_FIXED(GetUInt32, std::uint32_t, LI_TYPE_UINT32, u32)
ZOL_GET_FIXED(GetInt32, std::int32_t, LI_TYPE_INT32, i32)
ZOL_GET_FIXED(GetUInt16, std::uint16_t, LI_TYPE_UINT16, u16)
ZOL_GET_FIXED(GetInt16, std::int16_t, LI_TYPE_INT16, i16)
#undef ZOL_GET_FIXED

std::int16_t zolShaderInfo::GetPoint(const char* name, Pt3D& point) const {
  LiValue v;
  if (!Read(name, v) || v.type != LI_TYPE_POINT) return 0;
  point = Pt3D(v.v[0], v.v[1], v.v[2]);
  return 1;
}

std::int16_t zolShaderInfo::GetVector(const char* name, Pt3D& vector) const {
  LiValue v;
  if (!Read(name, v) || v.type != LI_TYPE_VECTOR) return 0;
  vector = Pt3D(v.v[0], v.v[1], v.v[2]);
  return 1;
}

// A shader argument is accepted too. A null stored in the argument still answers 1, so success
// must be judged by the result, not the pointer.
std::int16_t zolShaderInfo::GetPointer(const char* name, void*& pointer) const {
  LiValue v;
  if (!Read(name, v) || (v.type != LI_TYPE_POINTER && v.type != LI_TYPE_SHADER)) {
    pointer = nullptr;
    return 0;
  }
  pointer = v.p;
  return 1;
}

std::int16_t zolShaderInfo::GetColor(const char* name, RGBColor& colour) const {
  LiValue v;
  if (!Read(name, v) || v.type != LI_TYPE_COLOR) return 0;
  colour.r = ChannelByte(v.v[0]);
  colour.g = ChannelByte(v.v[1]);
  colour.b = ChannelByte(v.v[2]);
  return 1;
}

std::int16_t zolShaderInfo::GetColor(const char* name, Pt3D& colour) const {
  LiValue v;
  if (!Read(name, v) || v.type != LI_TYPE_COLOR) return 0;
  colour = Pt3D(v.v[0], v.v[1], v.v[2]);
  return 1;
}

// A text longer than the buffer is cut and still answers 1: "wood" into 4 bytes gives "woo".
std::int16_t zolShaderInfo::GetString(const char* name, char* buffer, int size) const {
  if (!buffer || size <= 0) return 0;
  LiValue v;
  if (!Read(name, v) || v.type != LI_TYPE_STRING || !v.s) return 0;
  std::snprintf(buffer, static_cast<std::size_t>(size), "%s", v.s);
  return 1;
}

std::int16_t zolShaderInfo::GetBounds(const char* name, Pt3D& low, Pt3D& high) const {
  LiValue v;
  if (!Read(name, v) || v.type != LI_TYPE_BOUNDS) return 0;
  low = Pt3D(v.v[0], v.v[2], v.v[4]);
  high = Pt3D(v.v[1], v.v[3], v.v[5]);
  return 1;
}

// Other types fail: a caller asking for a number must learn it got none.
std::int16_t zolShaderInfo::GetFloat(const char* name, float& value) const {
  LiValue v;
  if (!Read(name, v)) return 0;
  switch (v.type) {
    case LI_TYPE_SFLOAT: value = v.f; return 1;
    case LI_TYPE_DFLOAT: value = static_cast<float>(v.d); return 1;
    // A colour is read as the plain mean of its channels: (0.2, 0.4, 0.9) gives 0.5.
    case LI_TYPE_COLOR: value = (v.v[0] + v.v[1] + v.v[2]) / 3.0f; return 1;
    // Integer arguments end here as well; GetDouble accepts them.
    default: return 0;
  }
}

std::int16_t zolShaderInfo::GetDouble(const char* name, double& value) const {
  LiValue v;
  if (!Read(name, v)) return 0;
  switch (v.type) {
    case LI_TYPE_INT32: value = v.i32; return 1;
    case LI_TYPE_UINT32: value = v.u32; return 1;
    case LI_TYPE_SFLOAT: value = v.f; return 1;
    case LI_TYPE_DFLOAT: value = v.d; return 1;
    case LI_TYPE_INT16: value = v.i16; return 1;
    case LI_TYPE_UINT16: value = v.u16; return 1;
    case LI_TYPE_COLOR:
      value = (static_cast<double>(v.v[0]) + v.v[1] + v.v[2]) / 3.0;
      return 1;
    default: return 0;
  }
}

std::int16_t zolShaderInfo::GetShaderArg(const char* name, zolShaderInfo& child) const {
  LiValue v;
  if (!Read(name, v)) return 0;
  LiShader sub = nullptr;
  if (v.type == LI_TYPE_SHADER) {
    sub = v.shader;
  } else {
    // Read does not hand back the leaf, so the path is resolved again, and the "shader" test
    // applies to the name after any mapping. Every refusal comes before the child is changed.
    LiShader at = nullptr;
    char leaf[kShaderLeafSize];
    std::int32_t type = 0;
    if (v.type != LI_TYPE_POINTER || !ResolvePath(name, at, leaf, type) || !std::strstr(leaf, "shader")) return 0;
    sub = static_cast<LiShader>(v.p);
  }
  // A shader the child owned would be lost once dropped.
  if (child.shader_ && child.ownsShader_ && child.shader_ != sub) LiShaderDestroy(child.shader_);
  child.shader_ = sub;
  return 1;
}
