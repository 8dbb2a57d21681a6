#pragma once
// The kit's typed value record and its codes: argument type codes 1 to 52,
// shader class codes, enquiry codes and result codes. A result of 0 is
// success; every failure is a non-zero code, nothing is thrown.
#include <cstdint>

using LiStatus = std::int32_t;
constexpr LiStatus LI_OK = 0;
constexpr LiStatus LI_ERR_HANDLE = 1;       // null or stale handle
constexpr LiStatus LI_ERR_NAME = 2;         // null, overlong or unknown name
constexpr LiStatus LI_ERR_TYPE = 3;         // value record of the wrong type
constexpr LiStatus LI_ERR_RANGE = 4;        // value outside the argument's range or choices
constexpr LiStatus LI_ERR_CYCLE = 5;        // a shader would become its own sub-shader
constexpr LiStatus LI_ERR_OWNED = 6;        // the shader belongs to another shader's network
constexpr LiStatus LI_ERR_QUERY = 7;        // unknown enquiry code
constexpr LiStatus LI_ERR_FILE = 8;         // file missing or not readable
constexpr LiStatus LI_ERR_UNAVAILABLE = 9;  // not built in this kit yet
constexpr LiStatus LI_ERR_MEMORY = 10;      // an allocation failed
constexpr LiStatus LI_ERR_STATE = 11;       // nothing to act on (no view, no driver target)

enum LiType : std::int32_t {
  LI_TYPE_INT32 = 1, LI_TYPE_UINT32 = 2, LI_TYPE_SFLOAT = 3, LI_TYPE_DFLOAT = 4, LI_TYPE_ENUM = 5,
  LI_TYPE_BOOLEAN = 6, LI_TYPE_COLOR = 7, LI_TYPE_VECTOR = 8, LI_TYPE_POINT = 9, LI_TYPE_STRING = 10,
  LI_TYPE_POINTER = 11, LI_TYPE_pINT32 = 12, LI_TYPE_pUINT32 = 13, LI_TYPE_pSFLOAT = 14,
  LI_TYPE_pBOOLEAN = 17, LI_TYPE_INT16 = 33, LI_TYPE_UINT16 = 34, LI_TYPE_BITFIELD = 39,
  LI_TYPE_BOUNDS = 44, LI_TYPE_SHADER = 52,
};
constexpr std::int32_t kLiLastType = 52;

// Shader class codes: the class id or'ed with this base; the render style
// and post-process classes have codes of their own.
constexpr std::int32_t LI_SHADER_CLASS_BASE = 0x50000;
constexpr std::int32_t LI_SHADER_CLASS_COLOUR = 0x50001;
constexpr std::int32_t LI_SHADER_CLASS_REFLECTANCE = 0x50002;
constexpr std::int32_t LI_SHADER_CLASS_TRANSPARENCY = 0x50003;
constexpr std::int32_t LI_SHADER_CLASS_DISPLACEMENT = 0x50004;
constexpr std::int32_t LI_SHADER_CLASS_TEXTURE_SPACE = 0x50005;
constexpr std::int32_t LI_SHADER_CLASS_FOREGROUND = 0x50006;
constexpr std::int32_t LI_SHADER_CLASS_BACKGROUND = 0x50007;
constexpr std::int32_t LI_SHADER_CLASS_LIGHT = 0x50008;
constexpr std::int32_t LI_SHADER_CLASS_TONE = 0x50009;
constexpr std::int32_t LI_SHADER_CLASS_RENDER_STYLE = 0x8C0001;
constexpr std::int32_t LI_SHADER_CLASS_POST_PROCESS = 0x440001;

// LiShaderParameterEnquire queries.
constexpr std::int32_t LI_SHADER_QUERY_TYPE = 0x9B0000;         // ENUM: the argument's type code
constexpr std::int32_t LI_SHADER_QUERY_RANGE_KIND = 0x9B0001;   // ENUM: see LiRangeKind
constexpr std::int32_t LI_SHADER_QUERY_VALUE_TYPE = 0x9B0002;   // ENUM: type of the limits
constexpr std::int32_t LI_SHADER_QUERY_COUNT = 0x9B0003;        // UINT32: components
constexpr std::int32_t LI_SHADER_QUERY_LIMIT_FLAGS = 0x9B0004;  // pBOOLEAN: 32-bit flag per limit, 0 open
constexpr std::int32_t LI_SHADER_QUERY_VALUES = 0x9B0005;       // POINTER: low, high per component

enum LiRangeKind : std::int32_t { LI_RANGE_NONE = 0, LI_RANGE_SINGLE = 1, LI_RANGE_PER_COMPONENT = 2, LI_RANGE_LIST = 3 };

// LiParameterEnquire queries and the constraint kinds.
constexpr std::int32_t LI_PARAM_QUERY_TYPE = 1;
constexpr std::int32_t LI_PARAM_QUERY_EDIT_CONSTRAINT = 3;  // the constraint the editors offer
constexpr std::int32_t LI_PARAM_QUERY_CONSTRAINT = 4;       // the constraint the kit enforces
enum LiConstraintKind : std::int32_t {
  LI_CONSTRAINT_NONE = 0, LI_CONSTRAINT_RANGE = 1, LI_CONSTRAINT_CHOICES = 2, LI_CONSTRAINT_STRING = 3,
  LI_CONSTRAINT_SWITCH = 4, LI_CONSTRAINT_CLASSES = 5,
};
// LiParamConstraintEnquire queries: 0 name, 1 kind, 6 count, 7 values,
// 8 value type of a range, 9 limit flags of a range.
constexpr std::int32_t kLiConstraintQueryName = 0, kLiConstraintQueryKind = 1, kLiConstraintQueryCount = 6,
                       kLiConstraintQueryValues = 7, kLiConstraintQueryValueType = 8,
                       kLiConstraintQueryLimitFlags = 9;

struct LiShaderTag;
using LiShader = LiShaderTag*;

// Type code, then the value. Texts and pointers are the giver's: the kit
// copies a text it is given and answers with its own copy.
struct LiValue {
  std::int32_t type = 0;
  union {
    std::int32_t i32;
    std::uint32_t u32;
    std::int16_t i16;
    std::uint16_t u16;
    float f;
    double d;
    float v[6];  // COLOR and POINT/VECTOR use three, BOUNDS six
    const char* s;
    void* p;
    const void* cp;
    LiShader shader;
  };
  LiValue() : v{0, 0, 0, 0, 0, 0} {}
};

// Longest prototype or argument name and longest text argument the kit takes.
constexpr int kLiNameMax = 63;
constexpr int kLiTextMax = 1023;

// Value records of one type, for the callers that fill many.
inline LiValue LiMakeFloat(float f) {
  LiValue v;
  v.type = LI_TYPE_SFLOAT;
  v.f = f;
  return v;
}
inline LiValue LiMakeDouble(double d) {
  LiValue v;
  v.type = LI_TYPE_DFLOAT;
  v.d = d;
  return v;
}
inline LiValue LiMakeWhole(std::uint32_t n) {
  LiValue v;
  v.type = LI_TYPE_UINT32;
  v.u32 = n;
  return v;
}
inline LiValue LiMakeBits(std::uint32_t n) {
  LiValue v;
  v.type = LI_TYPE_BITFIELD;
  v.u32 = n;
  return v;
}
inline LiValue LiMakeChoice(std::uint32_t n) {
  LiValue v;
  v.type = LI_TYPE_ENUM;
  v.u32 = n;
  return v;
}
inline LiValue LiMakeSwitch(bool on) {
  LiValue v;
  v.type = LI_TYPE_BOOLEAN;
  v.i16 = on ? 1 : 0;
  return v;
}
inline LiValue LiMakeTriple(std::int32_t type, float a, float b, float c) {
  LiValue v;
  v.type = type;
  v.v[0] = a;
  v.v[1] = b;
  v.v[2] = c;
  return v;
}
inline LiValue LiMakeColour(float r, float g, float b) { return LiMakeTriple(LI_TYPE_COLOR, r, g, b); }
inline LiValue LiMakePoint(float x, float y, float z) { return LiMakeTriple(LI_TYPE_POINT, x, y, z); }
inline LiValue LiMakePointer(void* p) {
  LiValue v;
  v.type = LI_TYPE_POINTER;
  v.p = p;
  return v;
}
