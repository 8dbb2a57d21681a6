// zolShaderInfo: the shader record of the model file. A record whose shader
// the kit cannot make is kept as read and written back unchanged; a record
// this reader cannot follow (an unknown type code, nesting too deep, a
// stream cut short) fails the shader rather than read on out of step.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/LoadNotices.h"
#include "files/stream/ModelTextCodec.h"
#include "base/msglog.h"
#include "math/RGBColor.h"
#include "math/pt3d.h"
#include "rurarivadev/ShaderColourBytes.h"
#include "rurarivadev/zolShader.h"
#include "rurarivadev/zolShaderRecord.h"

namespace {

constexpr char kShaderStreamSource[] = "modeling/rurarivadev/zolshader";
constexpr std::int16_t kShaderStreamRecordVersion = 1;
constexpr std::int16_t kBadVersion = -1;
constexpr std::uint32_t kTextShaderKept = 755;

void ReportArg(const char* what, int classId, const char* prototype, const char* arg) {
  const char* className = zolShaderInfo::ClassName(classId);
  char line[256];
  std::snprintf(line, sizeof line, "%s: %s.%s.%s", what, className ? className : "", prototype ? prototype : "",
                arg ? arg : "");
  AssertFailed(line, kShaderStreamSource, __LINE__);
}

bool HasRecordForm(std::int32_t type) {
  switch (type) {
    case LI_TYPE_INT32: case LI_TYPE_UINT32: case LI_TYPE_ENUM: case LI_TYPE_BITFIELD: case LI_TYPE_SFLOAT:
    case LI_TYPE_DFLOAT: case LI_TYPE_BOOLEAN: case LI_TYPE_COLOR: case LI_TYPE_VECTOR: case LI_TYPE_POINT:
    case LI_TYPE_STRING: case LI_TYPE_BOUNDS: case LI_TYPE_SHADER: return true;
    default: return false;
  }
}

// The value of a plain (not SHADER) entry.
void ReadValue(ModelStream* stream, short mode, zolKeptShaderEntry& e) {
  switch (e.type) {
    case LI_TYPE_INT32: case LI_TYPE_UINT32: case LI_TYPE_ENUM: case LI_TYPE_BITFIELD:
      e.integer = ModelReadLong(stream, mode);
      break;
    case LI_TYPE_SFLOAT: e.single = ModelReadFloat(stream, mode); break;
    case LI_TYPE_DFLOAT: e.real = ModelReadDouble(stream, mode); break;
    case LI_TYPE_BOOLEAN: e.integer = ModelReadChar(stream, mode); break;
    case LI_TYPE_COLOR: e.colour.Read(stream, mode); break;
    case LI_TYPE_VECTOR: case LI_TYPE_POINT: e.first.Read(stream, mode); break;
    case LI_TYPE_STRING: {
      char text[kShaderStringSize] = {};
      zolShaderInfo::ReadStreamText(text, sizeof text, stream, mode);
      e.text = text;
      break;
    }
    case LI_TYPE_BOUNDS:
      e.first.Read(stream, mode);
      e.second.Read(stream, mode);
      break;
    default: break;
  }
}

void WriteValue(ModelStream* stream, short mode, const zolKeptShaderEntry& e) {
  switch (e.type) {
    case LI_TYPE_INT32: case LI_TYPE_UINT32: case LI_TYPE_ENUM: case LI_TYPE_BITFIELD:
      ModelWriteLong(stream, mode, e.integer);
      break;
    case LI_TYPE_SFLOAT: ModelWriteFloat(stream, mode, e.single); break;
    case LI_TYPE_DFLOAT: ModelWriteDouble(stream, mode, e.real); break;
    case LI_TYPE_BOOLEAN: ModelWriteChar(stream, mode, static_cast<std::int8_t>(e.integer)); break;
    case LI_TYPE_COLOR: e.colour.Write(stream, mode); break;
    case LI_TYPE_VECTOR: case LI_TYPE_POINT: e.first.Write(stream, mode); break;
    case LI_TYPE_STRING: zolShaderInfo::WriteStreamText(e.text.c_str(), stream, mode); break;
    case LI_TYPE_BOUNDS:
      e.first.Write(stream, mode);
      e.second.Write(stream, mode);
      break;
    default: break;
  }
}

void WriteKept(ModelStream* stream, short mode, const zolKeptShaderRecord* record) {
  ModelWriteShort(stream, mode, kShaderStreamRecordVersion);
  ModelWriteLong(stream, mode, record ? record->classCode : 0);
  if (!record) return;
  zolShaderInfo::WriteStreamText(record->prototype.c_str(), stream, mode);
  for (const zolKeptShaderEntry& e : record->entries) {
    ModelWriteLong(stream, mode, e.type);
    zolShaderInfo::WriteStreamText(e.name.c_str(), stream, mode);
    if (e.type == LI_TYPE_SHADER) WriteKept(stream, mode, e.nested.get());
    else WriteValue(stream, mode, e);
  }
  ModelWriteLong(stream, mode, 0);
}

// A nested record read in kept form; false when it cannot be followed.
bool ReadKept(ModelStream* stream, short mode, int depth, std::shared_ptr<const zolKeptShaderRecord>& out) {
  out.reset();
  if (depth > kShaderNestingMax) return false;
  const std::int16_t version = ModelReadShort(stream, mode);
  if (ModelReadPastEnd(stream, mode) || version != kShaderStreamRecordVersion) return false;
  auto record = std::make_shared<zolKeptShaderRecord>();
  record->classCode = ModelReadLong(stream, mode);
  if (ModelReadPastEnd(stream, mode)) return false;
  if (record->classCode == 0) return true;
  char text[kShaderNameSize] = {};
  zolShaderInfo::ReadStreamText(text, sizeof text, stream, mode);
  record->prototype = text;
  for (;;) {
    zolKeptShaderEntry e;
    e.type = ModelReadLong(stream, mode);
    if (ModelReadPastEnd(stream, mode)) return false;
    if (e.type == 0) break;
    zolShaderInfo::ReadStreamText(text, sizeof text, stream, mode);
    e.name = text;
    if (!HasRecordForm(e.type)) return false;
    if (e.type == LI_TYPE_SHADER) {
      if (!ReadKept(stream, mode, depth + 1, e.nested)) return false;
    } else {
      ReadValue(stream, mode, e);
    }
    if (ModelReadPastEnd(stream, mode)) return false;
    record->entries.push_back(std::move(e));
  }
  out = std::move(record);
  return true;
}

}  // namespace

std::int16_t zolShaderInfo::WriteStreamText(const char* text, ModelStream* stream, short mode) {
  if (!text || !stream) return 0;
  const std::size_t length = std::min<std::size_t>(std::strlen(text), 32767);
  const auto n = static_cast<std::int16_t>(length);
  if (!ModelWriteShort(stream, mode, n)) return 0;
  if (n > 0 && ModelStreamIsText(mode)) return ModelTextWriteChars(stream, text, n) ? 1 : 0;
  if (n > 0) {
    std::string bytes(text, length);
    bytes.push_back('\0');
    return ModelWriteBytes(stream, mode, bytes.data(), n + 1) ? 1 : 0;
  }
  return 1;
}

std::int16_t zolShaderInfo::ReadStreamText(char* buffer, int size, ModelStream* stream, short mode) {
  if (!buffer || size <= 0 || !stream) return 0;
  buffer[0] = '\0';
  const std::int16_t n = ModelReadShort(stream, mode);
  if (n <= 0) return ModelReadPastEnd(stream, mode) ? 0 : 1;
  if (ModelStreamIsText(mode)) return ModelTextReadChars(stream, buffer, n, size) ? 1 : 0;
  std::vector<char> bytes(static_cast<std::size_t>(n) + 1, '\0');
  const int got = ModelReadBytes(stream, mode, bytes.data(), n + 1);
  bytes[static_cast<std::size_t>(n)] = '\0';
  std::snprintf(buffer, static_cast<std::size_t>(size), "%s", bytes.data());
  return got == n + 1 ? 1 : 0;
}

std::int16_t zolShaderInfo::SaveShaderStream(ModelStream* stream, short mode) {
  if (!stream) return 0;
  if (!shader_ && kept_) {
    WriteKept(stream, mode, kept_.get());
    return kShaderRecordRead;
  }
  ModelWriteShort(stream, mode, kShaderStreamRecordVersion);
  const int classId = shader_ ? ClassId() : 0;
  ModelWriteLong(stream, mode, classId);
  if (classId == 0) return kShaderRecordNone;
  char prototype[kShaderNameSize] = {};
  GetPrototypeName(prototype, sizeof prototype);
  WriteStreamText(prototype, stream, mode);
  SaveEntries(stream, mode, 0);
  return kShaderRecordRead;
}

std::int16_t zolShaderInfo::SaveShaderArgsStream(ModelStream* stream, short mode) {
  return stream ? SaveEntries(stream, mode, 0) : 0;
}

std::int16_t zolShaderInfo::SaveEntries(ModelStream* stream, short mode, int depth) {
  char prototype[kShaderNameSize] = {};
  const int classId = GetPrototypeName(prototype, sizeof prototype);
  char arg[kShaderNameSize];
  int cursor = -1;
  for (bool more = FirstArg(arg, sizeof arg, &cursor); more; more = NextArg(arg, sizeof arg, &cursor)) {
    std::int32_t type = 0;
    if (!GetArgType(arg, type)) type = 0;
    zolKeptShaderEntry e;
    e.type = type;
    bool ok = false;
    switch (type) {
      case LI_TYPE_INT32: ok = GetInt32(arg, e.integer); break;
      // The record has no 16-bit form: these go as 32-bit entries, which
      // every reader sets through the argument's own type.
      case LI_TYPE_INT16: {
        std::int16_t v = 0;
        ok = GetInt16(arg, v);
        e.type = LI_TYPE_INT32;
        e.integer = v;
        break;
      }
      case LI_TYPE_UINT16: {
        std::uint16_t v = 0;
        ok = GetUInt16(arg, v);
        e.type = LI_TYPE_UINT32;
        e.integer = v;
        break;
      }
      case LI_TYPE_UINT32:
      case LI_TYPE_ENUM:
      case LI_TYPE_BITFIELD: {
        std::uint32_t v = 0;
        ok = type == LI_TYPE_ENUM ? GetEnum(arg, v) : type == LI_TYPE_BITFIELD ? GetBitfield(arg, v) : GetUInt32(arg, v);
        e.integer = static_cast<std::int32_t>(v);
        break;
      }
      case LI_TYPE_SFLOAT: ok = GetFloat(arg, e.single); break;
      case LI_TYPE_DFLOAT: ok = GetDouble(arg, e.real); break;
      case LI_TYPE_BOOLEAN: {
        std::int16_t v = 0;
        ok = GetBoolean(arg, v);
        e.integer = v ? 1 : 0;
        break;
      }
      case LI_TYPE_COLOR: {
        Pt3D c;
        ok = GetColor(arg, c);
        e.colour = ShaderColourBytes(c);
        break;
      }
      case LI_TYPE_VECTOR: ok = GetVector(arg, e.first); break;
      case LI_TYPE_POINT: ok = GetPoint(arg, e.first); break;
      case LI_TYPE_STRING: {
        char text[kShaderStringSize] = {};
        ok = GetString(arg, text, sizeof text);
        StripFileNameFolder(arg, text);
        e.text = text;
        break;
      }
      case LI_TYPE_BOUNDS: ok = GetBounds(arg, e.first, e.second); break;
      case LI_TYPE_SHADER: {
        zolShaderInfo child;
        child.SetOwnsShader(0);
        if (!GetShaderArg(arg, child)) break;
        ModelWriteLong(stream, mode, type);
        WriteStreamText(arg, stream, mode);
        if (!child.shader_) {
          const zolKeptShaderRecord* kept = nullptr;
          for (const auto& k : keptArgs_)
            if (k.first == arg) kept = k.second.get();
          if (kept) {
            WriteKept(stream, mode, kept);
            continue;
          }
        }
        ModelWriteShort(stream, mode, kShaderStreamRecordVersion);
        const int childClass = child.shader_ && depth < kShaderNestingMax ? child.ClassId() : 0;
        ModelWriteLong(stream, mode, childClass);
        if (childClass != 0) {
          char childPrototype[kShaderNameSize] = {};
          child.GetPrototypeName(childPrototype, sizeof childPrototype);
          WriteStreamText(childPrototype, stream, mode);
          child.SaveEntries(stream, mode, depth + 1);
        }
        child.shader_ = nullptr;
        continue;
      }
      default: ReportArg("Could Not Write Arg", classId, prototype, arg); continue;
    }
    if (!ok) continue;
    ModelWriteLong(stream, mode, e.type);
    WriteStreamText(arg, stream, mode);
    WriteValue(stream, mode, e);
  }
  ModelWriteLong(stream, mode, 0);
  return 1;
}

std::int16_t zolShaderInfo::LoadShaderStream(ModelStream* stream, short mode) {
  if (!stream) return 0;
  const std::int16_t result = LoadRecord(stream, mode, 0);
  return result == kBadVersion ? kShaderRecordNone : result;
}

std::int16_t zolShaderInfo::LoadShaderArgsStream(ModelStream* stream, short mode) {
  if (!stream) return 0;
  return LoadEntries(stream, mode, 0, nullptr) == kShaderRecordRead ? 1 : 0;
}

std::int16_t zolShaderInfo::LoadRecord(ModelStream* stream, short mode, int depth) {
  Release();
  kept_.reset();
  if (depth > kShaderNestingMax) return kShaderRecordFailed;
  const std::int16_t version = ModelReadShort(stream, mode);
  if (ModelReadPastEnd(stream, mode)) return kShaderRecordFailed;
  if (version != kShaderStreamRecordVersion) return kBadVersion;
  const std::int32_t classId = ModelReadLong(stream, mode);
  if (ModelReadPastEnd(stream, mode)) return kShaderRecordFailed;
  if (classId == 0) return kShaderRecordNone;
  char prototype[kShaderNameSize] = {};
  ReadStreamText(prototype, sizeof prototype, stream, mode);
  if (Create(classId, prototype)) return LoadEntries(stream, mode, depth, nullptr);

  auto keep = std::make_shared<zolKeptShaderRecord>();
  keep->classCode = classId;
  keep->prototype = prototype;
  const std::int16_t result = LoadEntries(stream, mode, depth, keep.get());
  if (result != kShaderRecordRead) return result;
  const char* className = ClassName(classId);
  NoteLoadDrop(kTextShaderKept, std::string(className ? className : std::to_string(classId)) + "." + prototype);
  kept_ = std::move(keep);
  return kShaderRecordRead;
}

std::int16_t zolShaderInfo::LoadEntries(ModelStream* stream, short mode, int depth, zolKeptShaderRecord* keep) {
  char prototype[kShaderNameSize] = {};
  const int classId = keep ? keep->classCode : GetPrototypeName(prototype, sizeof prototype);
  if (keep) std::snprintf(prototype, sizeof prototype, "%s", keep->prototype.c_str());
  auto fail = [this]() {
    Release();
    kept_.reset();
    return kShaderRecordFailed;
  };
  for (;;) {
    zolKeptShaderEntry e;
    e.type = ModelReadLong(stream, mode);
    if (ModelReadPastEnd(stream, mode)) return fail();
    if (e.type == 0) break;
    char name[kShaderNameSize] = {};
    ReadStreamText(name, sizeof name, stream, mode);
    e.name = name;
    if (!HasRecordForm(e.type)) {
      ReportArg("Could Not Read Arg", classId, prototype, name);
      return fail();
    }
    if (e.type == LI_TYPE_SHADER) {
      if (keep) {
        if (!ReadKept(stream, mode, depth + 1, e.nested)) return fail();
        keep->entries.push_back(std::move(e));
        continue;
      }
      zolShaderInfo child;
      const std::int16_t nested = child.LoadRecord(stream, mode, depth + 1);
      if (nested != kShaderRecordRead && nested != kShaderRecordNone) return fail();
      if (SetShaderArg(name, child) && child.shader_) child.SetOwnsShader(0);
      child.Release();
      continue;
    }
    ReadValue(stream, mode, e);
    if (ModelReadPastEnd(stream, mode)) return fail();
    if (keep) {
      keep->entries.push_back(std::move(e));
      continue;
    }
    switch (e.type) {
      case LI_TYPE_INT32: SetValue(name, e.integer); break;
      case LI_TYPE_UINT32: SetValue(name, static_cast<std::uint32_t>(e.integer)); break;
      case LI_TYPE_ENUM: SetEnum(name, static_cast<std::uint32_t>(e.integer)); break;
      case LI_TYPE_BITFIELD: SetBitfield(name, static_cast<std::uint32_t>(e.integer)); break;
      case LI_TYPE_SFLOAT: SetValue(name, e.single); break;
      case LI_TYPE_DFLOAT: SetValue(name, e.real); break;
      case LI_TYPE_BOOLEAN: SetBoolean(name, e.integer != 0 ? 1 : 0); break;
      case LI_TYPE_COLOR: SetColor(name, e.colour); break;
      case LI_TYPE_VECTOR: SetVector(name, e.first); break;
      case LI_TYPE_POINT: SetPoint(name, e.first); break;
      case LI_TYPE_STRING: {
        char text[kShaderStringSize] = {};
        std::snprintf(text, sizeof text, "%s", e.text.c_str());
        StripFileNameFolder(name, text);
        ResolveTextureFileName(name, text, sizeof text);
        SetString(name, text);
        break;
      }
      case LI_TYPE_BOUNDS: SetBounds(name, e.first, e.second); break;
      default: break;
    }
  }
  return kShaderRecordRead;
}
