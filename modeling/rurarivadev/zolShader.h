#pragma once
// A holder of one render-kit shader: class ids and names, argument access by
// name or dotted path with conversion to the argument's declared type,
// prototype and argument enumeration filtered by the render fix-up file, the
// argument metadata the editors ask for, and ownership of the kit shader.
// Operations answer 1 for success and 0 for failure; nothing throws.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "files/stream/ModelStream.h"
#include "renderkit/LiValue.h"

class IniFile;
struct Pt3D;
struct RGBColor;
struct zolKeptShaderRecord;

constexpr int kShaderClassColor = 1, kShaderClassRefl = 2, kShaderClassTrans = 3, kShaderClassDispl = 4,
              kShaderClassTxSpace = 5, kShaderClassForeground = 6, kShaderClassBackground = 7,
              kShaderClassLight = 8;
constexpr int kShaderClassRenderStyle = 0x8C0001;
constexpr int kShaderLabelSize = 32;      // 31 characters
constexpr int kShaderLeafSize = 64;       // leaf argument name work buffer
constexpr int kShaderMapKeySize = 256;    // attribute-map key buffer
constexpr int kShaderStringSize = 512;    // STRING values: 511 characters
constexpr int kShaderNameSize = 64;       // argument and prototype names: 63
constexpr int kShaderIniPrototypeMax = 31;
constexpr int kShaderNestingMax = 32;     // nested shaders below one shader
// Results of the model-file record operations.
constexpr std::int16_t kShaderRecordRead = 101;
constexpr std::int16_t kShaderRecordNone = 100;
constexpr std::int16_t kShaderRecordFailed = 102;

class zolShaderInfo {
 public:
  zolShaderInfo(int classId = 0, const char* prototypeName = nullptr);
  zolShaderInfo(IniFile& file, const char* section);
  zolShaderInfo(const zolShaderInfo& other);
  zolShaderInfo& operator=(const zolShaderInfo& other);
  virtual ~zolShaderInfo();

  void Release();
  std::int16_t Create(int classId, const char* prototypeName);
  void AttachShader(LiShader shader, std::int16_t destroyOld);
  LiShader GetShader() const { return shader_; }
  void SetOwnsShader(std::int16_t flag) { ownsShader_ = flag ? 1 : 0; }
  std::int16_t OwnsShader() const { return ownsShader_; }
  void SetLabel(const char* text);
  const char* GetLabel(char* buffer = nullptr, int size = 0) const;

  // Class and prototype.
  static const char* ClassName(int classId, char* buffer = nullptr, int size = 0);
  static int ClassIdFromName(const char* name);
  static int ShaderClassId(LiShader shader, char* buffer = nullptr, int size = 0);
  int GetPrototypeName(char* buffer = nullptr, int size = 0) const;
  const char* PrototypeName(char* buffer = nullptr, int size = 0) const;
  const char* GetClassName(char* buffer = nullptr, int size = 0) const;
  bool IsClass(int classId) const;
  int ClassId() const;

  // Setters of a fixed type.
  std::int16_t SetBoolean(const char* name, std::int16_t value);
  std::int16_t SetEnum(const char* name, std::uint32_t value);
  std::int16_t SetBitfield(const char* name, std::uint32_t bits);
  std::int16_t SetPoint(const char* name, const Pt3D& point);
  std::int16_t SetVector(const char* name, const Pt3D& vector);
  std::int16_t SetColor(const char* name, const RGBColor& colour);
  std::int16_t SetArg(const char* name, const Pt3D& colour);
  std::int16_t SetString(const char* name, const char* text);
  std::int16_t SetPointer(const char* name, void* pointer);
  std::int16_t SetBounds(const char* name, const Pt3D& a, const Pt3D& b);
  // Converted to the argument's declared type.
  std::int16_t SetValue(const char* name, std::uint32_t value);
  std::int16_t SetValue(const char* name, std::int32_t value);
  std::int16_t SetValue(const char* name, std::uint16_t value);
  std::int16_t SetValue(const char* name, std::int16_t value);
  std::int16_t SetValue(const char* name, float value);
  std::int16_t SetValue(const char* name, double value);
  // The name is taken as it stands: no path, no attribute map.
  std::int16_t SetShaderArg(const char* name, const zolShaderInfo& child);

  // Getters: the output is left untouched on failure (GetPointer writes null).
  std::int16_t GetBoolean(const char* name, std::int16_t& value) const;
  std::int16_t GetEnum(const char* name, std::uint32_t& value) const;
  std::int16_t GetBitfield(const char* name, std::uint32_t& bits) const;
  std::int16_t GetUInt32(const char* name, std::uint32_t& value) const;
  std::int16_t GetInt32(const char* name, std::int32_t& value) const;
  std::int16_t GetUInt16(const char* name, std::uint16_t& value) const;
  std::int16_t GetInt16(const char* name, std::int16_t& value) const;
  std::int16_t GetPoint(const char* name, Pt3D& point) const;
  std::int16_t GetVector(const char* name, Pt3D& vector) const;
  std::int16_t GetPointer(const char* name, void*& pointer) const;
  std::int16_t GetColor(const char* name, RGBColor& colour) const;
  std::int16_t GetColor(const char* name, Pt3D& colour) const;
  std::int16_t GetString(const char* name, char* buffer, int size) const;
  std::int16_t GetBounds(const char* name, Pt3D& low, Pt3D& high) const;
  std::int16_t GetFloat(const char* name, float& value) const;
  std::int16_t GetDouble(const char* name, double& value) const;
  std::int16_t GetShaderArg(const char* name, zolShaderInfo& child) const;

  // Enumeration.
  static std::int16_t FirstType(int classId, char* buffer, int size, int* cursor);
  static std::int16_t NextType(int classId, char* buffer, int size, int* cursor);
  std::int16_t FirstType(char* buffer, int size, int* cursor = nullptr);
  std::int16_t NextType(char* buffer, int size, int* cursor = nullptr);
  std::int16_t FirstArg(char* buffer, int size, int* cursor = nullptr);
  std::int16_t NextArg(char* buffer, int size, int* cursor = nullptr);
  static bool IsShaderExcluded(int classId, const char* prototypeName);
  static bool IsAttributeExcluded(int classId, const char* prototypeName, const char* argName);

  // Argument metadata, on the held shader's own prototype by plain name.
  std::int16_t GetArgType(const char* name, std::int32_t& type, char* typeName = nullptr, int size = 0) const;
  static const char* TypeName(std::int32_t type, char* buffer = nullptr, int size = 0);
  bool IsArgOfType(const char* name, std::int32_t type) const;
  static int SubTypeFromName(const char* name);
  static const char* SubTypeName(int subType);
  std::int16_t GetArgSubType(const char* name, int& subType, int def, char* nameBuffer = nullptr, int size = 0) const;
  static const char* FindArgSection(IniFile& file, char* buffer, int size, const char* className,
                                    const char* prototypeName, const char* argName, bool emptyWhenMissing);
  std::int16_t FindArgDefinition(const char* name, bool flag) const;
  std::int16_t GetArgRange(const char* name, double& low, bool& lowOpen, double& high, bool& highOpen,
                           bool flag = false) const;
  std::int16_t GetArgRange(const char* name, float& low, bool& lowOpen, float& high, bool& highOpen,
                           bool flag = false) const;
  std::int16_t GetArgRange(const char* name, std::int32_t& low, bool& lowOpen, std::int32_t& high, bool& highOpen,
                           bool flag = false) const;
  std::int16_t GetArgRange(const char* name, std::uint32_t& low, bool& lowOpen, std::uint32_t& high,
                           bool& highOpen, bool flag = false) const;
  std::int16_t GetArgRange(const char* name, std::int16_t& low, bool& lowOpen, std::int16_t& high, bool& highOpen,
                           bool flag = false) const;
  std::int16_t GetArgRange(const char* name, std::uint16_t& low, bool& lowOpen, std::uint16_t& high,
                           bool& highOpen, bool flag = false) const;
  std::int16_t GetIntRange(const char* name, std::int64_t& low, bool& lowOpen, std::int64_t& high,
                           bool& highOpen) const;
  int GetArgRangeArray(const char* name, double* lows, bool* lowOpens, double* highs, bool* highOpens,
                       int count) const;
  std::int16_t GetColorRange(const char* name, RGBColor& low, bool lowOpens[3], RGBColor& high,
                             bool highOpens[3]) const;
  std::int16_t GetPointRange(const char* name, Pt3D& low, bool lowOpens[3], Pt3D& high, bool highOpens[3]) const;
  int GetEnumChoiceList(const char* name, bool flag, std::uint32_t* values, int count) const;
  const char* GetArgDisplayName(const char* name, std::uint32_t value, bool makeDefault, char* buffer = nullptr,
                                int size = 0) const;
  void Dump(const char* title);

  // The INI form: section "Class", "Type" and one key per argument; nested
  // shaders in sections of their own. A null section is the class name.
  virtual std::int16_t LoadShaderArgsIni(IniFile& file, const char* section);
  virtual std::int16_t SaveShaderArgsIni(IniFile& file, const char* section);
  // The value of the argument's key in the section when not empty, else
  // "section.argument". Without a buffer (or size 0) the answer lives until
  // the next call.
  static const char* ArgSectionName(const IniFile& file, const char* argName, const char* section,
                                    char* buffer = nullptr, int size = 0);
  static std::string NestedSectionName(const IniFile& file, const char* argName, const char* section);
  // "file name" arguments: a bare name becomes its path in the textures
  // folder; a value with a folder loses it.
  static std::int16_t ResolveTextureFileName(const char* argName, char* value, int size);
  static std::int16_t StripFileNameFolder(const char* argName, char* value);

  // The model-file record: 101 written or read, 100 the no-shader form (or
  // a version this reader does not know), 102 a record that cannot be read
  // (the wrapper then holds no shader).
  virtual std::int16_t SaveShaderStream(ModelStream* stream, short mode);
  virtual std::int16_t LoadShaderStream(ModelStream* stream, short mode);
  std::int16_t SaveShaderArgsStream(ModelStream* stream, short mode);
  std::int16_t LoadShaderArgsStream(ModelStream* stream, short mode);
  // A 16-bit length without the terminator, then the characters and the
  // terminator when the length is above 0.
  static std::int16_t WriteStreamText(const char* text, ModelStream* stream, short mode);
  static std::int16_t ReadStreamText(char* buffer, int size, ModelStream* stream, short mode);
  // A record read whose shader the kit cannot make is kept as it was read
  // and written back unchanged; so is a nested one, in place of the
  // argument's value, until the argument is set again.
  bool HasKeptRecord() const { return kept_ != nullptr; }
  bool HasKeptArg(const char* name) const;

 private:
  std::int16_t LoadArgsIni(IniFile& file, const std::string& section, std::vector<std::string>& chain);
  std::int16_t SaveArgsIni(IniFile& file, const std::string& section, int depth);
  std::int16_t LoadRecord(ModelStream* stream, short mode, int depth);
  std::int16_t LoadEntries(ModelStream* stream, short mode, int depth, zolKeptShaderRecord* keep);
  std::int16_t SaveEntries(ModelStream* stream, short mode, int depth);

  // The shader a dotted path reaches, its leaf name and the leaf's type;
  // false when the path cannot be followed.
  bool ResolvePath(const char* name, LiShader& shader, char (&leaf)[kShaderLeafSize], std::int32_t& type) const;
  std::int16_t Send(const char* name, const LiValue& value);
  bool Read(const char* name, LiValue& value) const;

  char label_[kShaderLabelSize] = {};
  LiShader shader_ = nullptr;
  std::int16_t ownsShader_ = 1;
  int typeCursor_ = -1;
  int argCursor_ = -1;
  std::shared_ptr<const zolKeptShaderRecord> kept_;
  std::vector<std::pair<std::string, std::shared_ptr<const zolKeptShaderRecord>>> keptArgs_;
};
