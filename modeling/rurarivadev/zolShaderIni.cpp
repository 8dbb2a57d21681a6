// zolShaderInfo: a shader in an INI section and its nested shaders in
// sections of their own; texture file names stored without their folder.
#include <cstdio>
#include <cstring>
#include <string>

#include "base/AsciiCase.h"
#include "base/FolderList.h"
#include "base/IniFile.h"
#include "base/msglog.h"
#include "math/RGBColor.h"
#include "math/pt3d.h"
#include "rurarivadev/ShaderColourBytes.h"
#include "rurarivadev/zolShader.h"

namespace {

constexpr char kShaderIniSource[] = "modeling/rurarivadev/zolshader";
constexpr FolderID kShaderIniTexturesFolder = 12;
// Longest name, in characters, that ResolveTextureFileName hands to the folder lookup.
constexpr int kTextureLookupMax = 63;

// The cast through uint32_t keeps a negative code at 32 bits where long is wider: -1 prints as
// 4294967295. Text beyond 159 characters is cut by snprintf.
void WarnUnknown(const char* arg, std::int32_t type) {
  char line[160];
  std::snprintf(line, sizeof line, "%s UNKNOWN %lu", arg, static_cast<unsigned long>(static_cast<std::uint32_t>(type)));
  MSGLOG_Warning(line, kShaderIniSource, __LINE__);
}

// A pointer argument counts as a shader when its name contains "shader" in lower case; the kit
// type alone does not tell. Load and save both ask here, so they agree on which arguments get a
// section.
bool IsNested(std::int32_t type, const char* arg) {
  return type == LI_TYPE_SHADER || (type == LI_TYPE_POINTER && std::strstr(arg, "shader") != nullptr);
}

bool IsFileNameArg(const char* arg) { return arg && AsciiEqualNoCase(arg, "file name"); }

// Both kinds of slash count and the later one wins; null when the value has neither.
const char* LastSeparator(const char* value) {
  const char* back = std::strrchr(value, '\\');
  const char* slash = std::strrchr(value, '/');
  return back > slash ? back : slash;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A null section falls back to the shader's class name, whereas an empty string is kept as a
// section name.
std::string SectionOf(const zolShaderInfo& shader, const char* section) {
  if (section) return section;
  const char* name = shader.GetClassName();
  return name ? name : "";
}

}  // namespace

// An entry named after the argument in the parent section may give the nested section's name. If
// it is missing or empty, the name is built from both parts: parent "Wood" and argument "color
// shader" give "Wood.color shader".
std::string zolShaderInfo::NestedSectionName(const IniFile& file, const char* argName, const char* section) {
  const std::string parent = section ? section : "";
  const std::string arg = argName ? argName : "";
  bool missing = true;
  const std::string named = file.GetString(parent.c_str(), arg.c_str(), std::string(), &missing);
  if (!missing && !named.empty()) return named;
  return parent + "." + arg;
}

// Without a usable buffer the result lives in one static string, which the next such call
// overwrites, so callers must copy it if they keep it. With a buffer the name is cut to fit.
const char* zolShaderInfo::ArgSectionName(const IniFile& file, const char* argName, const char* section,
                                          char* buffer, int size) {
  static std::string shared;
  const std::string name = NestedSectionName(file, argName, section);
  if (!buffer || size <= 0) {
    shared = name;
    return shared.c_str();
  }
  std::snprintf(buffer, static_cast<std::size_t>(size), "%s", name.c_str());
  return buffer;
}

// Shortens the value in place, "wood\oak.tif" becoming "oak.tif", and returns 1 only if something
// was cut. Arguments other than "file name" are left alone.
std::int16_t zolShaderInfo::StripFileNameFolder(const char* argName, char* value) {
  if (!IsFileNameArg(argName) || !value) return 0;
  const char* cut = LastSeparator(value);
  if (!cut) return 0;
  // Source and target overlap, hence memmove; the extra 1 carries the terminator along.
  std::memmove(value, cut + 1, std::strlen(cut + 1) + 1);
  return 1;
}

// Counterpart of StripFileNameFolder for loading. A value that already holds a slash is taken to
// have its folder and is not looked up. On 0 the value is unchanged, so the caller can go on with
// the bare name.
std::int16_t zolShaderInfo::ResolveTextureFileName(const char* argName, char* value, int size) {
  if (!argName || !value || size <= 0 || !IsFileNameArg(argName) || LastSeparator(value)) return 0;
  const char* start = value;
  while (IsSpace(*start)) ++start;
  const std::string name(start, std::min(std::strlen(start), static_cast<std::size_t>(kTextureLookupMax)));
  const zolFolder folder(kShaderIniTexturesFolder, "", "", 1, kSearchAll);
  std::string path;
  if (!folder.GetFullName(name, path) && !FolderPathCopy(folder, name, path)) return 0;
  std::snprintf(value, static_cast<std::size_t>(size), "%s", path.c_str());
  // Blanks are trimmed from the end of the resolved path; those in front of the name were skipped
  // before the lookup.
  for (std::size_t n = std::strlen(value); n > 0 && IsSpace(value[n - 1]); --n) value[n - 1] = '\0';
  return 1;
}

// Starts the recursion with an empty chain. Nested shaders recurse through LoadArgsIni and not
// through this virtual entry.
std::int16_t zolShaderInfo::LoadShaderArgsIni(IniFile& file, const char* section) {
  std::vector<std::string> chain;
  return LoadArgsIni(file, SectionOf(*this, section), chain);
}

// Walks the shader's own arguments and looks each up in the section, so unknown keys in the file
// are ignored. Returns 1 once the shader has at least one argument, even if the section sets none
// of them. The chain holds the sections now being loaded, outermost first.
std::int16_t zolShaderInfo::LoadArgsIni(IniFile& file, const std::string& section, std::vector<std::string>& chain) {
  if (!shader_ || !file.HasSection(section.c_str())) return 0;
  // Pushed after the early return and popped at the end; a new return in between would have to pop
  // too, or later siblings would see a false cycle.
  chain.push_back(section);
  const char* sec = section.c_str();
  char arg[kShaderNameSize];
  int cursor = -1;
  std::int16_t visited = 0;
  for (bool more = FirstArg(arg, sizeof arg, &cursor); more; more = NextArg(arg, sizeof arg, &cursor)) {
    visited = 1;
    std::int32_t type = 0;
    if (!GetArgType(arg, type)) type = 0;
    bool usedDefault = true, parsed = false;
    switch (type) {
      // 16-bit numbers are kept as their 32-bit kin: the value is set
      // through the argument's own type.
      case LI_TYPE_INT32:
      case LI_TYPE_INT16: {
        const std::int32_t v = file.GetINT32(sec, arg, std::int32_t{0}, &parsed, &usedDefault);
        // A missing or unreadable entry leaves the argument at the value it already has.
        if (parsed && !usedDefault) SetValue(arg, v);
        break;
      }
      case LI_TYPE_UINT32:
      case LI_TYPE_UINT16:
      case LI_TYPE_ENUM:
      case LI_TYPE_BITFIELD: {
        const std::uint32_t v = file.GetUINT32(sec, arg, std::uint32_t{0}, &parsed, &usedDefault);
        if (!parsed || usedDefault) break;
        if (type == LI_TYPE_ENUM) SetEnum(arg, v);
        else if (type == LI_TYPE_BITFIELD) SetBitfield(arg, v);
        else SetValue(arg, v);
        break;
      }
      case LI_TYPE_SFLOAT: {
        const float v = file.GetDFLOAT(sec, arg, 0.0f, &usedDefault);
        if (!usedDefault) SetValue(arg, v);
        break;
      }
      case LI_TYPE_DFLOAT: {
        const double v = file.GetDFLOAT(sec, arg, 0.0, &usedDefault);
        if (!usedDefault) SetValue(arg, v);
        break;
      }
      case LI_TYPE_BOOLEAN: {
        const bool v = file.GetBool(sec, arg, false, &usedDefault);
        if (!usedDefault) SetBoolean(arg, v ? 1 : 0);
        break;
      }
      case LI_TYPE_COLOR: {
        float r = 0, g = 0, b = 0;
        if (file.GetRGB(sec, arg, &r, &g, &b)) SetArg(arg, Pt3D(r, g, b));
        break;
      }
      case LI_TYPE_VECTOR:
      case LI_TYPE_POINT: {
        double x = 0, y = 0, z = 0;
        if (!file.GetDFLOAT3(sec, arg, &x, &y, &z)) break;
        if (type == LI_TYPE_VECTOR) SetVector(arg, Pt3D(x, y, z));
        else SetPoint(arg, Pt3D(x, y, z));
        break;
      }
      case LI_TYPE_STRING: {
        char value[kShaderStringSize] = {};
        file.GetString(sec, arg, "", value, sizeof value);
        // An absent or empty entry does not clear the string.
        if (value[0] == '\0') break;
        // Has an effect on "file name" arguments alone; if the lookup fails, the name is set as
        // written in the file.
        ResolveTextureFileName(arg, value, sizeof value);
        SetString(arg, value);
        break;
      }
      case LI_TYPE_POINTER:
        if (!IsNested(type, arg)) {
          WarnUnknown(arg, type);
          break;
        }
        [[fallthrough]];
      case LI_TYPE_SHADER: {
        const std::string nested = NestedSectionName(file, arg, sec);
        // The chain holds one entry at the outermost shader, so this allows kShaderNestingMax
        // levels below it, the same limit as the depth test in SaveArgsIni.
        bool cyclic = chain.size() > static_cast<std::size_t>(kShaderNestingMax);
        // Compared without regard to case, so "Wood" and "wood" count as the same section.
        for (const std::string& above : chain) cyclic = cyclic || AsciiEqualNoCase(above, nested);
        if (cyclic) {
          MSGLOG_Warning(("LoadShaderArgsIni: nested section '" + nested + "' repeats or nests too deep").c_str(),
                         kShaderIniSource, __LINE__);
          break;
        }
        zolShaderInfo child(file, nested.c_str());
        // The child is attached only after its own arguments are loaded. Once the parent's
        // argument has taken the shader, the child must give up ownership before Release; a child
        // that failed to load or attach keeps its ownership.
        if (child.shader_ && child.LoadArgsIni(file, nested, chain) == 1 && SetShaderArg(arg, child))
          child.SetOwnsShader(0);
        child.Release();
        break;
      }
      default: WarnUnknown(arg, type); break;
    }
  }
  // Popping lets two arguments of one shader name the same section without being taken for a
  // cycle.
  chain.pop_back();
  return visited;
}

std::int16_t zolShaderInfo::SaveShaderArgsIni(IniFile& file, const char* section) {
  return SaveArgsIni(file, SectionOf(*this, section), 0);
}

// Rewrites the section from scratch and recurses into nested shaders, with depth 0 for the
// outermost.
std::int16_t zolShaderInfo::SaveArgsIni(IniFile& file, const std::string& section, int depth) {
  if (!shader_) return 0;
  const char* sec = section.c_str();
  // Deleted before the checks below, so a return of 0 from them leaves no section behind.
  file.DeleteSection(sec);
  char prototype[kShaderNameSize] = {};
  const int classId = GetPrototypeName(prototype, sizeof prototype);
  const char* className = ClassName(classId);
  if (!className || !((classId >= 1 && classId <= 12) || classId == kShaderClassRenderStyle)) return 0;
  char arg[kShaderNameSize];
  int cursor = -1;
  // A shader without arguments gets no "Class" or "Type" entry either.
  if (!FirstArg(arg, sizeof arg, &cursor)) return 0;
  // Cuts the prototype name to kShaderIniPrototypeMax characters before it is written.
  prototype[kShaderIniPrototypeMax] = '\0';
  file.SetString(sec, "Class", className);
  file.SetString(sec, "Type", prototype);
  do {
    std::int32_t type = 0;
    if (!GetArgType(arg, type)) type = 0;
    switch (type) {
      case LI_TYPE_INT32: {
        std::int32_t v = 0;
        if (GetInt32(arg, v)) file.SetINT32(sec, arg, v);
        break;
      }
      case LI_TYPE_INT16: {
        std::int16_t v = 0;
        // Read with the exact 16-bit getter, then widened, since the file keeps 32-bit numbers;
        // LoadArgsIni reads both widths the same way.
        if (GetInt16(arg, v)) file.SetINT32(sec, arg, v);
        break;
      }
      case LI_TYPE_UINT16: {
        std::uint16_t v = 0;
        if (GetUInt16(arg, v)) file.SetUINT32(sec, arg, v);
        break;
      }
      case LI_TYPE_UINT32:
      case LI_TYPE_ENUM:
      case LI_TYPE_BITFIELD: {
        std::uint32_t v = 0;
        const bool ok = type == LI_TYPE_ENUM ? GetEnum(arg, v) : type == LI_TYPE_BITFIELD ? GetBitfield(arg, v)
                                                                                          : GetUInt32(arg, v);
        if (ok) file.SetUINT32(sec, arg, v);
        break;
      }
      case LI_TYPE_SFLOAT: {
        float v = 0;
        if (GetFloat(arg, v)) file.SetDFLOAT(sec, arg, v);
        break;
      }
      case LI_TYPE_DFLOAT: {
        double v = 0;
        if (GetDouble(arg, v)) file.SetDFLOAT(sec, arg, v);
        break;
      }
      case LI_TYPE_BOOLEAN: {
        std::int16_t v = 0;
        if (GetBoolean(arg, v)) file.SetBool(sec, arg, v != 0);
        break;
      }
      case LI_TYPE_COLOR: {
        Pt3D c;
        if (!GetColor(arg, c)) break;
        const RGBColor bytes = ShaderColourBytes(c);
        file.SetRGB(sec, arg, bytes.r, bytes.g, bytes.b);
        break;
      }
      case LI_TYPE_VECTOR:
      case LI_TYPE_POINT: {
        Pt3D p;
        if (type == LI_TYPE_VECTOR ? GetVector(arg, p) : GetPoint(arg, p)) file.SetDFLOAT3(sec, arg, p.x, p.y, p.z);
        break;
      }
      case LI_TYPE_STRING: {
        char value[kShaderStringSize] = {};
        if (!GetString(arg, value, sizeof value)) break;
        // Works on the local copy, so the shader keeps its full path while the file gets the bare
        // name.
        StripFileNameFolder(arg, value);
        file.SetString(sec, arg, value);
        break;
      }
      case LI_TYPE_POINTER:
        if (!IsNested(type, arg)) {
          WarnUnknown(arg, type);
          break;
        }
        [[fallthrough]];
      case LI_TYPE_SHADER: {
        // No list of sections is kept here, so this limit is also what ends the recursion if
        // shaders refer to each other in a ring.
        if (depth >= kShaderNestingMax) break;
        zolShaderInfo child;
        // The child merely borrows the parent's shader: ownership is off before the shader is
        // fetched, and the pointer is cleared before the child is destroyed.
        child.SetOwnsShader(0);
        if (GetShaderArg(arg, child) && child.shader_)
          child.SaveArgsIni(file, NestedSectionName(file, arg, sec), depth + 1);
        child.shader_ = nullptr;
        break;
      }
      default: WarnUnknown(arg, type); break;
    }
  } while (NextArg(arg, sizeof arg, &cursor));
  return 1;
}
