// zolShaderInfo: argument metadata (types, sub-types, sections of the fix-up
// file, ranges, choices and their texts) and the argument dump.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/AsciiCase.h"
#include "base/IniFile.h"
#include "base/NumberText.h"
#include "base/msglog.h"
#include "math/RGBColor.h"
#include "math/pt3d.h"
#include "renderkit/LiKit.h"
#include "rurarivadev/RenderFixFile.h"
#include "rurarivadev/zolShader.h"

namespace {

constexpr char kShaderMetaSource[] = "modeling/rurarivadev/zolshader";

// Indexed by the kit's type code, so order matters: entry 5 is ENUM and entry 52 is SHADER.
// TypeName admits codes up to kLiLastType, which must stay below the array size; a new type goes
// at the place of its number.
const char* const kTypeNames[53] = {
    nullptr,    "INT32",     "UINT32",   "SFLOAT",   "DFLOAT",   "ENUM",     "BOOLEAN",   "COLOR",  "VECTOR",
    "POINT",    "STRING",    "POINTER",  "pINT32",   "pUINT32",  "pSFLOAT",  "pDFLOAT",   "pENUM",  "pBOOLEAN",
    "pCOLOR",   "pVECTOR",   "pPOINT",   "STATUS",   "FUNCTION", "INT32[]",  "UINT32[]",  "SFLOAT[]", "DFLOAT[]",
    "ENUM[]",   "DATA",      "pDATA",    "DATA[]",   "HPOINT",   "POINTER[]", "INT16",    "UINT16", "pINT16",
    "pUINT16",  "INT16[]",   "UINT16[]", "BITFIELD", "pBITFIELD", "BITFIELD[]", "DPOINT", "DVECTOR", "BOUNDS",
    "UINT8",    "pUINT8",    "UINT8[]",  "COMPLEX",  "COLOR4",   "pCOMPLEX", "pCOLOR4",   "SHADER"};

// The index is the sub-type id, so "StrImageFile" is 9. Entry 0 stands for no sub-type, and the
// two lookups below run from 1 to 15; a longer table needs both changed.
const char* const kSubTypeNames[16] = {nullptr,        "ShColor",      "ShRefl",      "ShTrans",    "ShDispl",
                                       "ShTxSpace",    "ShFG",         "ShBG",        "ShLight",    "StrImageFile",
                                       "StrEnum",      "StrLightFile", "FloatNone",   "FloatLength", "FloatArea",
                                       "FloatVolume"};

// What the kit says about one argument's constraint. The values and limitFlags pointers refer to
// data obtained from the kit and are not copied; kind and valueType tell how to read the values,
// and count how many there are.
struct ArgDefinition {
  std::int32_t selector = 0;
  LiArgument argument = nullptr;
  LiParameter parameter = nullptr;
  std::int32_t kind = 0;
  char name[64] = {};
  std::uint32_t count = 0;
  const void* values = nullptr;
  std::int32_t valueType = 0;
  const std::uint32_t* limitFlags = nullptr;
};

// Null text becomes an empty string, long text is cut, and a missing buffer is ignored, so callers
// can pass optional buffers straight through.
void ShaderMetaCopyText(char* buffer, int size, const char* text) {
  if (buffer && size > 0) std::snprintf(buffer, static_cast<std::size_t>(size), "%s", text ? text : "");
}

// The held shader's kit class code and prototype name.
bool ShaderIdentity(LiShader shader, std::int32_t& code, const char*& prototype) {
  prototype = nullptr;
  // A shader without a prototype name counts as a failure, because callers look its arguments up
  // by that name.
  return shader && LiShaderEnquire(shader, &code, &prototype, nullptr, nullptr) == LI_OK && prototype;
}

// Goes from the shader to its prototype, from there to the named argument, then to the constraint
// attached to it. The result is reset first, but a false return can leave it partly filled, so
// callers must test the result before reading it.
bool Fill(LiShader shader, const char* name, bool flag, ArgDefinition& def) {
  def = ArgDefinition{};
  // The flag chooses the constraint meant for editing instead of the plain one.
  def.selector = flag ? LI_PARAM_QUERY_EDIT_CONSTRAINT : LI_PARAM_QUERY_CONSTRAINT;
  std::int32_t code = 0;
  const char* prototype = nullptr;
  if (!name || !ShaderIdentity(shader, code, prototype)) return false;
  def.argument = LiShaderArgFindFromName(LiShaderPrototypeFindFromName(code, prototype), name);
  LiValue a;
  // An argument without a constraint ends here, as its answer holds a null pointer.
  if (!def.argument || LiParameterEnquire(def.argument, def.selector, &a) != LI_OK || !a.p) return false;
  def.parameter = static_cast<LiParameter>(a.p);
  // These queries may fail one by one; a field then stays zero or null, and the final test decides
  // whether enough is known.
  if (LiParamConstraintEnquire(def.parameter, kLiConstraintQueryKind, &a) == LI_OK)
    def.kind = static_cast<std::int32_t>(a.u32);
  if (LiParamConstraintEnquire(def.parameter, kLiConstraintQueryName, &a) == LI_OK)
    ShaderMetaCopyText(def.name, 64, a.s);
  if (LiParamConstraintEnquire(def.parameter, kLiConstraintQueryCount, &a) == LI_OK) def.count = a.u32;
  if (LiParamConstraintEnquire(def.parameter, kLiConstraintQueryValues, &a) == LI_OK) def.values = a.cp;
  // Only a range has to be asked for its value type; for the other kinds the type follows from the
  // kind itself.
  switch (def.kind) {
    case LI_CONSTRAINT_RANGE:
      if (LiParamConstraintEnquire(def.parameter, kLiConstraintQueryValueType, &a) == LI_OK)
        def.valueType = static_cast<std::int32_t>(a.u32);
      if (LiParamConstraintEnquire(def.parameter, kLiConstraintQueryLimitFlags, &a) == LI_OK)
        def.limitFlags = static_cast<const std::uint32_t*>(a.cp);
      break;
    case LI_CONSTRAINT_CHOICES:
    case LI_CONSTRAINT_SWITCH: def.valueType = LI_TYPE_ENUM; break;
    case LI_CONSTRAINT_STRING: def.valueType = LI_TYPE_STRING; break;
    case LI_CONSTRAINT_CLASSES: def.valueType = LI_TYPE_UINT32; break;
    default: def.valueType = 0; break;
  }
  return def.parameter && def.values && def.kind != 0;
}

// The five range answers of the kit for the argument; false unless each
// reads with the type expected.
struct RangeAnswers {
  std::uint32_t kind = 0, valueType = 0, count = 0;
  const std::uint32_t* flags = nullptr;
  const void* values = nullptr;
};
// One LiValue serves all the queries, so its type is checked each time before the matching member
// is read. The limit flags are known to be non-null on success, but the values pointer is not, and
// callers test it.
bool AskRange(LiShader shader, const char* name, RangeAnswers& r) {
  LiValue a;
  if (LiShaderParameterEnquire(shader, name, LI_SHADER_QUERY_RANGE_KIND, &a) != LI_OK || a.type != LI_TYPE_ENUM)
    return false;
  r.kind = a.u32;
  if (LiShaderParameterEnquire(shader, name, LI_SHADER_QUERY_VALUE_TYPE, &a) != LI_OK || a.type != LI_TYPE_ENUM)
    return false;
  r.valueType = a.u32;
  if (LiShaderParameterEnquire(shader, name, LI_SHADER_QUERY_COUNT, &a) != LI_OK || a.type != LI_TYPE_UINT32)
    return false;
  r.count = a.u32;
  if (LiShaderParameterEnquire(shader, name, LI_SHADER_QUERY_LIMIT_FLAGS, &a) != LI_OK ||
      a.type != LI_TYPE_pBOOLEAN || !a.cp)
    return false;
  r.flags = static_cast<const std::uint32_t*>(a.cp);
  if (LiShaderParameterEnquire(shader, name, LI_SHADER_QUERY_VALUES, &a) != LI_OK || a.type != LI_TYPE_POINTER)
    return false;
  r.values = a.cp;
  return true;
}

// Turns a 0 to 1 limit into a byte. NaN becomes 0, values outside are clamped, and the fraction is
// dropped: 0.5 gives 127, 1.0 gives 255.
std::uint8_t LimitByte(double limit) {
  const double c = std::isnan(limit) ? 0.0 : std::fmin(1.0, std::fmax(0.0, limit));
  return static_cast<std::uint8_t>(255.0 * c);
}

}  // namespace

// Looks the argument up in the prototype, so the answer does not depend on the value now set. The
// type is written only on success; the type name is optional.
std::int16_t zolShaderInfo::GetArgType(const char* name, std::int32_t& type, char* typeName, int size) const {
  std::int32_t code = 0;
  const char* prototype = nullptr;
  if (!name || !ShaderIdentity(shader_, code, prototype)) return 0;
  LiArgument arg = LiShaderArgFindFromName(LiShaderPrototypeFindFromName(code, prototype), name);
  LiValue a;
  if (!arg || LiParameterEnquire(arg, LI_PARAM_QUERY_TYPE, &a) != LI_OK) return 0;
  type = static_cast<std::int32_t>(a.u32);
  if (typeName && size > 0) TypeName(type, typeName, size);
  return 1;
}

// Returns the buffer when one is given, else the table's own text, which lives as long as the
// program. An unknown code gives null and leaves the buffer unwritten.
const char* zolShaderInfo::TypeName(std::int32_t type, char* buffer, int size) {
  const char* name = (type >= 1 && type <= kLiLastType) ? kTypeNames[type] : nullptr;
  if (name && buffer && size > 0) {
    ShaderMetaCopyText(buffer, size, name);
    return buffer;
  }
  return name;
}

bool zolShaderInfo::IsArgOfType(const char* name, std::int32_t type) const {
  std::int32_t t = 0;
  return GetArgType(name, t) && t == type;
}

// Ignores case. 0 means null or unknown, which is why no sub-type may have that id.
int zolShaderInfo::SubTypeFromName(const char* name) {
  if (!name) return 0;
  for (int id = 1; id <= 15; ++id)
    if (AsciiEqualNoCase(name, kSubTypeNames[id])) return id;
  return 0;
}

const char* zolShaderInfo::SubTypeName(int subType) {
  return subType >= 1 && subType <= 15 ? kSubTypeNames[subType] : nullptr;
}

// Tries the most exact section first. For class "color", prototype "wood" and argument "scale" the
// order is "color.wood.scale", "color.*.scale", "*.*.scale", and the first one present wins.
const char* zolShaderInfo::FindArgSection(IniFile& file, char* buffer, int size, const char* className,
                                          const char* prototypeName, const char* argName, bool emptyWhenMissing) {
  if (!argName || !buffer || size <= 0) return nullptr;
  char candidates[3][kShaderMapKeySize];
  std::snprintf(candidates[0], sizeof candidates[0], "%s.%s.%s", className ? className : "",
                prototypeName ? prototypeName : "", argName);
  std::snprintf(candidates[1], sizeof candidates[1], "%s.*.%s", className ? className : "", argName);
  std::snprintf(candidates[2], sizeof candidates[2], "*.*.%s", argName);
  const char* found = nullptr;
  for (const char* c : candidates)
    if (file.HasSection(c)) {
      found = c;
      break;
    }
  // With emptyWhenMissing the caller learns that nothing matched; otherwise the catch-all name is
  // used without a check that it exists.
  if (!found) {
    if (emptyWhenMissing) return nullptr;
    found = "*.*.*";
  }
  // "MapToSection" lets several arguments share one section. It is followed once: the target is
  // neither checked for existence nor searched for a further mapping.
  bool missing = true;
  const std::string mapped = file.GetString(found, "MapToSection", std::string(), &missing);
  ShaderMetaCopyText(buffer, size, !missing && !mapped.empty() ? mapped.c_str() : found);
  return buffer;
}

// The fix-up file comes first and the caller's default second. With the default, the name buffer
// is not written, and the return is 1 only if the default is not 0.
std::int16_t zolShaderInfo::GetArgSubType(const char* name, int& subType, int def, char* nameBuffer, int size) const {
  if (!name) return 0;
  IniFile fix(RenderFixFilePath(), false);
  char section[kShaderMapKeySize], prototype[64] = {};
  const int classId = ShaderClassId(shader_, prototype, sizeof prototype);
  FindArgSection(fix, section, sizeof section, ClassName(classId), prototype, name, false);
  char value[64];
  bool missing = true;
  fix.GetString(section, "ArgSubType", "", value, sizeof value, &missing);
  if (!missing) {
    // A name missing from the table is treated like a missing entry and falls through to the
    // default.
    if (const int id = SubTypeFromName(value)) {
      subType = id;
      ShaderMetaCopyText(nameBuffer, size, SubTypeName(id));
      return 1;
    }
  }
  subType = def;
  return def != 0 ? 1 : 0;
}

// Tells whether the argument has a usable constraint of any known or unknown kind; the integer and
// per-component range methods use it as their first test.
std::int16_t zolShaderInfo::FindArgDefinition(const char* name, bool flag) const {
  ArgDefinition def;
  return Fill(shader_, name, flag, def) ? 1 : 0;
}

// Handles floating-point ranges with a single pair of limits. All checks come before the first
// write, so a return of 0 leaves the caller's variables unchanged.
std::int16_t zolShaderInfo::GetArgRange(const char* name, double& low, bool& lowOpen, double& high, bool& highOpen,
                                        bool flag) const {
  ArgDefinition def;
  if (!Fill(shader_, name, flag, def) || def.kind != LI_CONSTRAINT_RANGE || def.count != 1) return 0;
  if (def.valueType == LI_TYPE_SFLOAT) {
    const float* v = static_cast<const float*>(def.values);
    low = v[0];
    high = v[1];
  } else if (def.valueType == LI_TYPE_DFLOAT) {
    const double* v = static_cast<const double*>(def.values);
    low = v[0];
    high = v[1];
  } else {
    return 0;
  }
  // A nonzero flag means the limit itself belongs to the range, so the sense is turned round.
  // Limits 0 and 1 with flags 1 and 0 mean 0 <= x < 1; without flags both ends are open.
  lowOpen = !(def.limitFlags && def.limitFlags[0] != 0);
  highOpen = !(def.limitFlags && def.limitFlags[1] != 0);
  return 1;
}

// Reads through the double version and narrows, so it accepts the same arguments.
std::int16_t zolShaderInfo::GetArgRange(const char* name, float& low, bool& lowOpen, float& high, bool& highOpen,
                                        bool flag) const {
  double l = 0, h = 0;
  if (!GetArgRange(name, l, lowOpen, h, highOpen, flag)) return 0;
  low = static_cast<float>(l);
  high = static_cast<float>(h);
  return 1;
}

// One overload for each integer width, all built on GetIntRange. The unnamed bool keeps the
// signature in line with the floating-point versions but has no effect. The limits are narrowed by
// a plain cast, so T must be wide enough for the argument's type.
#define ZOL_INT_RANGE(T)                                                                                  \
  std::int16_t zolShaderInfo::GetArgRange(const char* name, T& low, bool& lowOpen, T& high, bool& highOpen, \
                                          bool) const {                                                   \
    std::int64_t l = 0, h = 0;                                                                            \
    if (!GetIntRange(name, l, lowOpen, h, highOpen)) return 0;                                            \
    low = static_cast<T>(l);                                                                              \
    high = static_cast<T>(h);                                                                             \
    return 1;                                                                                             \
  }
ZOL_INT_RANGE(std::int32_t)
ZOL_INT_RANGE(std::uint32_t)
ZOL_INT_RANGE(std::int16_t)
ZOL_INT_RANGE(std::uint16_t)
#undef ZOL_INT_RANGE

std::int16_t zolShaderInfo::GetIntRange(const char* name, std::int64_t& low, bool& lowOpen, std::int64_t& high,
                                        bool& highOpen) const {
  // The limits travel as 64-bit numbers, which hold both the signed and unsigned 32-bit ranges in
  // full. The constraint must exist before the shader is asked for its range.
  if (!FindArgDefinition(name, false)) return 0;
  RangeAnswers r;
  if (!AskRange(shader_, name, r) || r.kind != LI_RANGE_SINGLE || r.count != 1 || !r.values) return 0;
  switch (r.valueType) {
    case LI_TYPE_INT32: {
      const auto* v = static_cast<const std::int32_t*>(r.values);
      low = v[0], high = v[1];
      break;
    }
    case LI_TYPE_UINT32: {
      const auto* v = static_cast<const std::uint32_t*>(r.values);
      low = v[0], high = v[1];
      break;
    }
    case LI_TYPE_INT16: {
      const auto* v = static_cast<const std::int16_t*>(r.values);
      low = v[0], high = v[1];
      break;
    }
    case LI_TYPE_UINT16: {
      const auto* v = static_cast<const std::uint16_t*>(r.values);
      low = v[0], high = v[1];
      break;
    }
    // Floating-point ranges are refused here; the double version of GetArgRange answers those.
    default: return 0;
  }
  lowOpen = r.flags[0] == 0;
  highOpen = r.flags[1] == 0;
  return 1;
}

// Returns the number of components written, or 0. The count is the capacity of all four arrays,
// and a range with more components is refused rather than cut short.
int zolShaderInfo::GetArgRangeArray(const char* name, double* lows, bool* lowOpens, double* highs, bool* highOpens,
                                    int count) const {
  if (!lows || !lowOpens || !highs || !highOpens || count <= 0 || !FindArgDefinition(name, false)) return 0;
  RangeAnswers r;
  if (!AskRange(shader_, name, r) || r.kind != LI_RANGE_PER_COMPONENT || r.count == 0 ||
      r.count > static_cast<std::uint32_t>(count) || !r.values)
    return 0;
  if (r.valueType != LI_TYPE_SFLOAT && r.valueType != LI_TYPE_DFLOAT) return 0;
  for (std::uint32_t i = 0; i < r.count; ++i) {
    if (r.valueType == LI_TYPE_SFLOAT) {
      // Limits and flags lie in low, high pairs: component 2 has its low limit at index 4 and its
      // high limit at index 5.
      const float* v = static_cast<const float*>(r.values);
      lows[i] = v[2 * i];
      highs[i] = v[2 * i + 1];
    } else {
      const double* v = static_cast<const double*>(r.values);
      lows[i] = v[2 * i];
      highs[i] = v[2 * i + 1];
    }
    lowOpens[i] = r.flags[2 * i] == 0;
    highOpens[i] = r.flags[2 * i + 1] == 0;
  }
  return static_cast<int>(r.count);
}

// Returns 1 in every case: an argument without three component ranges gets the full byte range and
// a warning, so callers cannot tell from the result that a range was missing.
std::int16_t zolShaderInfo::GetColorRange(const char* name, RGBColor& low, bool lowOpens[3], RGBColor& high,
                                          bool highOpens[3]) const {
  double lows[3], highs[3];
  bool lo[3], hi[3];
  std::uint8_t l[3], h[3];
  if (GetArgRangeArray(name, lows, lo, highs, hi, 3) == 3) {
    for (int i = 0; i < 3; ++i) {
      // An open end is replaced by the end of the scale, 0 or 1, whatever limit the kit gave.
      // Closed limits of 0.25 and 0.5 become 63 and 127.
      l[i] = LimitByte(lo[i] ? 0.0 : lows[i]);
      h[i] = LimitByte(hi[i] ? 1.0 : highs[i]);
      lowOpens[i] = lo[i];
      highOpens[i] = hi[i];
    }
  } else {
    char prototype[64] = {};
    const char* className = ClassName(ShaderClassId(shader_, prototype, sizeof prototype));
    char message[kShaderMapKeySize + 32];
    std::snprintf(message, sizeof message, "%s.%s.%s:COLOR arg without range", className ? className : "",
                  prototype, name ? name : "");
    MSGLOG_Warning(message, kShaderMetaSource, __LINE__);
    for (int i = 0; i < 3; ++i) {
      l[i] = 0;
      h[i] = 255;
      lowOpens[i] = false;
      highOpens[i] = true;
    }
  }
  low.r = l[0], low.g = l[1], low.b = l[2];
  high.r = h[0], high.g = h[1], high.b = h[2];
  return 1;
}

// Needs a range for exactly three components, for vectors too, although their limits are then not
// used.
std::int16_t zolShaderInfo::GetPointRange(const char* name, Pt3D& low, bool lowOpens[3], Pt3D& high,
                                          bool highOpens[3]) const {
  std::int32_t type = 0;
  double lows[3], highs[3];
  bool lo[3], hi[3];
  if (!GetArgType(name, type) || GetArgRangeArray(name, lows, lo, highs, hi, 3) != 3) return 0;
  // Vector components get -1 to 1 with both ends closed, in place of the kit's limits.
  if (type == LI_TYPE_VECTOR) {
    low = Pt3D(-1, -1, -1);
    high = Pt3D(1, 1, 1);
    for (int i = 0; i < 3; ++i) lowOpens[i] = highOpens[i] = false;
    return 1;
  }
  low = Pt3D(lows[0], lows[1], lows[2]);
  high = Pt3D(highs[0], highs[1], highs[2]);
  for (int i = 0; i < 3; ++i) {
    lowOpens[i] = lo[i];
    highOpens[i] = hi[i];
  }
  return 1;
}

// Meant to be called twice: without an array it returns the number of values, then with an array
// it fills in as many as fit and returns how many it wrote.
int zolShaderInfo::GetEnumChoiceList(const char* name, bool flag, std::uint32_t* values, int count) const {
  ArgDefinition def;
  if (!Fill(shader_, name, flag, def)) return 0;
  if (!values || count <= 0) return static_cast<int>(def.count);
  const std::uint32_t n = std::min(static_cast<std::uint32_t>(count), def.count);
  const auto* list = static_cast<const std::uint32_t*>(def.values);
  switch (def.kind) {
    case LI_CONSTRAINT_CHOICES:
    case LI_CONSTRAINT_SWITCH:
      for (std::uint32_t i = 0; i < n; ++i) values[i] = list[i];
      return static_cast<int>(n);
    case LI_CONSTRAINT_CLASSES:
      // Only the low 16 bits of each entry are passed on: 0x00020003 gives 3.
      for (std::uint32_t i = 0; i < n; ++i) values[i] = list[i] & 0xFFFF;
      return static_cast<int>(n);
    default: return 0;
  }
}

// Looks the value up as a decimal key in the argument's section of the fix-up file. Without a
// buffer the text goes into a static one of 64 bytes, overwritten by the next such call.
const char* zolShaderInfo::GetArgDisplayName(const char* name, std::uint32_t value, bool makeDefault, char* buffer,
                                             int size) const {
  static char shared[64];
  if (!name) return nullptr;
  if (!buffer || size <= 0) {
    buffer = shared;
    size = sizeof shared;
  }
  IniFile fix(RenderFixFilePath(), false);
  char section[kShaderMapKeySize], prototype[64] = {};
  const int classId = ShaderClassId(shader_, prototype, sizeof prototype);
  FindArgSection(fix, section, sizeof section, ClassName(classId), prototype, name, false);
  char key[16];
  std::snprintf(key, sizeof key, "%lu", static_cast<unsigned long>(value));
  bool missing = true;
  fix.GetString(section, key, "", buffer, size, &missing);
  if (!missing) return buffer;
  if (!makeDefault) return nullptr;
  // The made-up text joins the section and the value, padded to three digits: value 7 in section
  // "*.*.*" gives "*.*.*(007)".
  std::snprintf(buffer, static_cast<std::size_t>(size), "%s(%03lu)", section, static_cast<unsigned long>(value));
  return buffer;
}

// Writes one trace line per readable argument between a begin and an end line. A shader without
// arguments produces nothing, not even the title.
void zolShaderInfo::Dump(const char* title) {
  char arg[kShaderLeafSize];
  if (!FirstArg(arg, sizeof arg)) return;
  char prototype[64] = {};
  GetPrototypeName(prototype, sizeof prototype);
  char line[640];
  if (title) TraceNoop(title, kShaderMetaSource, __LINE__);
  std::snprintf(line, sizeof line, "BEG_DUMP: %s", prototype);
  TraceNoop(line, kShaderMetaSource, __LINE__);
  // Fractions in the same form under every locale.
  char a[40], b[40], c[40];
  // Returns a copy of the text, so the result does not depend on the buffer after the call.
  auto Decimal = [](double v, char (&buffer)[40]) {
    FormatDecimalTrimmed(v, 0, 6, buffer, sizeof buffer);
    return std::string(buffer);
  };
  do {
    std::int32_t type = 0;
    if (!GetArgType(arg, type)) type = 0;
    bool read = true;
    switch (type) {
      case LI_TYPE_INT32: {
        std::int32_t v = 0;
        read = GetInt32(arg, v);
        std::snprintf(line, sizeof line, "  %s INT32 %ld", arg, static_cast<long>(v));
        break;
      }
      case LI_TYPE_UINT32: {
        std::uint32_t v = 0;
        read = GetUInt32(arg, v);
        std::snprintf(line, sizeof line, "  %s UINT32 %lu", arg, static_cast<unsigned long>(v));
        break;
      }
      case LI_TYPE_ENUM: {
        std::uint32_t v = 0;
        read = GetEnum(arg, v);
        std::snprintf(line, sizeof line, "  %s ENUM %lu", arg, static_cast<unsigned long>(v));
        break;
      }
      case LI_TYPE_BOOLEAN: {
        std::int16_t v = 0;
        read = GetBoolean(arg, v);
        std::snprintf(line, sizeof line, "  %s BOOL %s", arg, v ? "TRUE" : "FALSE");
        break;
      }
      case LI_TYPE_COLOR: {
        RGBColor c;
        // Read through the RGBColor overload, so the line shows the colour's r, g and b as
        // integers.
        read = GetColor(arg, c);
        std::snprintf(line, sizeof line, "  %s RGB(%d, %d, %d)", arg, c.r, c.g, c.b);
        break;
      }
      case LI_TYPE_STRING: {
        char text[512] = {};
        read = GetString(arg, text, sizeof text);
        std::snprintf(line, sizeof line, "  %s STRING '%s'", arg, text);
        break;
      }
      case LI_TYPE_BITFIELD: {
        std::uint32_t v = 0;
        read = GetBitfield(arg, v);
        std::snprintf(line, sizeof line, "  %s BITFIELD 0x%08lX", arg, static_cast<unsigned long>(v));
        break;
      }
      case LI_TYPE_SFLOAT: {
        float v = 0;
        read = GetFloat(arg, v);
        std::snprintf(line, sizeof line, "  %s SFLOAT %s", arg, Decimal(v, a).c_str());
        break;
      }
      case LI_TYPE_DFLOAT: {
        double v = 0;
        read = GetDouble(arg, v);
        std::snprintf(line, sizeof line, " %s DFLOAT %s", arg, Decimal(v, a).c_str());
        break;
      }
      case LI_TYPE_VECTOR:
      case LI_TYPE_POINT: {
        Pt3D p;
        read = type == LI_TYPE_VECTOR ? GetVector(arg, p) : GetPoint(arg, p);
        // The temporary strings live until snprintf returns, which is long enough for their
        // c_str() pointers.
        std::snprintf(line, sizeof line, "  %s %s(%s,%s,%s)", arg, type == LI_TYPE_VECTOR ? "VECTOR" : "POINT",
                      Decimal(p.x, a).c_str(), Decimal(p.y, b).c_str(), Decimal(p.z, c).c_str());
        break;
      }
      case LI_TYPE_POINTER: std::snprintf(line, sizeof line, "  %s POINTER", arg); break;
      case LI_TYPE_SHADER: std::snprintf(line, sizeof line, "  %s SHADER", arg); break;
      // Types without a case above, the 16-bit numbers among them, are shown by code; an argument
      // whose type cannot be read shows 0.
      default:
        std::snprintf(line, sizeof line, "%s UNKNOWN %lu", arg, static_cast<unsigned long>(type));
        break;
    }
    // The line is formatted from the initial value even when the getter fails, so this test keeps
    // such a value out of the trace. Cases without a getter leave it true.
    if (read) TraceNoop(line, kShaderMetaSource, __LINE__);
  } while (NextArg(arg, sizeof arg));
  TraceNoop("END_DUMP", kShaderMetaSource, __LINE__);
}
