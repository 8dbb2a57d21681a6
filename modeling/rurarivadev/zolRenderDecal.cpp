#include "rurarivadev/zolRenderDecal.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "base/AsciiCase.h"
#include "base/FolderList.h"
#include "base/LengthUnits.h"
#include "base/msglog.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "cad_entities/solids/SolidHistory.h"
#include "rurarivadev/zolShaderColor.h"
#include "rurarivadev/zolShaderKinds.h"
#include "rurarivadev/zolShaderTxSpace.h"

namespace {

constexpr const char* kRenderDecalSource = "modeling/rurarivadev/zolrenderdecal";
constexpr const char* kDecalPrototype = "decal";
constexpr const char* kColourArg = "decal colour";
constexpr const char* kTransparencyArg = "decal transparency";
constexpr const char* kTextureSpaceArg = "decal texture space";
constexpr const char* kBaseColourArg = "base colour";

constexpr zolRenderDecal::ModeTable kCropModes = {
    {{2001, "Shader", ""}, {2002, "Tile", "wrapped square"}, {0, "", ""}, {0, "", ""}, {0, "", ""}}};
constexpr zolRenderDecal::ModeTable kWrapModes = {{{1, "Shader", ""},
                                                   {2, "Planar", "arbitrary plane"},
                                                   {3, "Cylindrical", "cylindrical"},
                                                   {4, "Spherical", "spherical"},
                                                   {5, "Normal", "auto axis"}}};
constexpr zolRenderDecal::ModeTable kMaskModes = {
    {{101, "Shader", ""}, {103, "Stencil", "wrapped mask"}, {104, "Factor", "plain"}, {0, "", ""}, {0, "", ""}}};
constexpr zolRenderDecal::ModeTable kLogoModes = {
    {{1001, "Shader", ""}, {1002, "Image", "wrapped image"}, {1003, "Color", "plain"}, {0, "", ""}, {0, "", ""}}};

std::int16_t Entry(const zolRenderDecal::ModeTable& table, int index, zolRenderDecal::ModeEntry* entry) {
  if (index < 0 || index >= static_cast<int>(table.size()) || table[static_cast<std::size_t>(index)].code == 0)
    return 0;
  if (entry) *entry = table[static_cast<std::size_t>(index)];
  return 1;
}

std::int16_t Plug(zolShaderInfo* into, const char* arg, const zolShaderInfo* shader) {
  return into && shader && into->SetShaderArg(arg, *shader) ? 1 : 0;
}

// The setting of a mode: the code stored, then its prototype installed and
// plugged in; codes the table lacks change nothing.
template <class Wrapper, class Connect>
std::int16_t StoreMode(const zolRenderDecal::ModeTable& table, std::int16_t code, bool force, std::int16_t& field,
                       std::unique_ptr<Wrapper>& wrapper, Connect connect) {
  const zolRenderDecal::ModeEntry* entry = zolRenderDecal::FindCode(table, code);
  if (!entry) return 0;
  if (field == code && !force) return 1;
  field = code;
  if (entry->prototype[0] == '\0') return 1;
  if (!wrapper) wrapper.reset(new (std::nothrow) Wrapper);
  if (!wrapper || !wrapper->Create(entry->prototype)) return 0;
  return connect();
}

template <class Wrapper, class Connect>
std::int16_t StoreShader(const char* prototype, std::int16_t shaderMode, zolRenderDecal& decal,
                         std::int16_t (zolRenderDecal::*set)(std::int16_t, bool), std::unique_ptr<Wrapper>& wrapper,
                         Connect connect) {
  if (!prototype || !*prototype) return 0;
  (decal.*set)(shaderMode, false);
  if (!wrapper) wrapper.reset(new (std::nothrow) Wrapper);
  if (!wrapper || !wrapper->Create(prototype)) return 0;
  return connect();
}

// The name after the last folder separator.
std::string BareName(const char* path) {
  const std::string text = path ? path : "";
  const std::size_t cut = text.find_last_of("\\/");
  return cut == std::string::npos ? text : text.substr(cut + 1);
}

template <class T>
std::unique_ptr<T> CopyOf(const std::unique_ptr<T>& source) {
  return source ? std::unique_ptr<T>(new (std::nothrow) T(*source)) : std::unique_ptr<T>();
}

}  // namespace

const zolRenderDecal::ModeTable& zolRenderDecal::CropModes() { return kCropModes; }
const zolRenderDecal::ModeTable& zolRenderDecal::WrapModes() { return kWrapModes; }
const zolRenderDecal::ModeTable& zolRenderDecal::MaskModes() { return kMaskModes; }
const zolRenderDecal::ModeTable& zolRenderDecal::LogoModes() { return kLogoModes; }

bool zolRenderDecal::FindMode(const ModeTable& table, const std::string& name, std::int16_t* code) {
  if (name.empty()) return false;
  for (const ModeEntry& e : table) {
    if (e.name[0] == '\0' || !AsciiEqualNoCase(e.name, name)) continue;
    if (code) *code = e.code;
    return true;
  }
  return false;
}

const zolRenderDecal::ModeEntry* zolRenderDecal::FindCode(const ModeTable& table, std::int16_t code) {
  for (const ModeEntry& e : table)
    if (e.name[0] != '\0' && e.code == code) return &e;
  return nullptr;
}

std::int16_t zolRenderDecal::CropModeEntry(int index, ModeEntry* entry) { return Entry(kCropModes, index, entry); }
std::int16_t zolRenderDecal::WrapModeEntry(int index, ModeEntry* entry) { return Entry(kWrapModes, index, entry); }
std::int16_t zolRenderDecal::MaskModeEntry(int index, ModeEntry* entry) { return Entry(kMaskModes, index, entry); }
std::int16_t zolRenderDecal::LogoModeEntry(int index, ModeEntry* entry) { return Entry(kLogoModes, index, entry); }

bool zolRenderDecal::IsPlainFileName(const std::string& name) {
  return !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}

double zolRenderDecal::DefaultSize() {
  switch (GetDocumentUnit()) {
    case kUnitFoot:
    case kUnitFeetInches: return UnitToInches(1.0, kUnitFoot);
    case kUnitMillimetre: return UnitToInches(10.0, kUnitMillimetre);
    case kUnitCentimetre: return UnitToInches(1.0, kUnitCentimetre);
    case kUnitMetre: return UnitToInches(0.1, kUnitMetre);
    case kUnitYard: return UnitToInches(1.0, kUnitYard);
    default: return 1.0;
  }
}

zolRenderDecal::zolRenderDecal(const char* specFile)
    : _DecalOuter(new (std::nothrow) zolShaderColor(kDecalPrototype)),
      _TextureSpace(new (std::nothrow) zolShaderTxSpace),
      _CropShader(new (std::nothrow) zolShaderTrans),
      _DecalInner(new (std::nothrow) zolShaderColor(kDecalPrototype)),
      _LogoShader(new (std::nothrow) zolShaderColor),
      _MaskShader(new (std::nothrow) zolShaderTrans) {
  Init();
  if (specFile) ReadSpecFile(specFile);
}

zolRenderDecal::zolRenderDecal(const zolRenderDecal& other)
    : EntData(),
      DecalPlacement(other),
      _DecalOuter(new (std::nothrow) zolShaderColor(kDecalPrototype)),
      _TextureSpace(CopyOf(other._TextureSpace)),
      _CropShader(CopyOf(other._CropShader)),
      _DecalInner(new (std::nothrow) zolShaderColor(kDecalPrototype)),
      _LogoShader(CopyOf(other._LogoShader)),
      _MaskShader(CopyOf(other._MaskShader)) {
  _Opaqueness = other._Opaqueness;
  EntHeader::InitForCopy(&other.Header, &Header);
  if (other.NumDefPts > 0 && other.HasPoints()) AssignPoints(other.Pts, other.NumDefPts);
  ConnectAll();
}

zolRenderDecal::~zolRenderDecal() {
  _MaskShader.reset();
  _LogoShader.reset();
  _DecalInner.reset();
  _CropShader.reset();
  _TextureSpace.reset();
  _DecalOuter.reset();
}

void zolRenderDecal::Init() {
  static_cast<DecalPlacement&>(*this) = DecalPlacement{};
  Header.Kind = EntKind::kRenderDecal;
  Plug(_DecalOuter.get(), kColourArg, _DecalInner.get());
  _FaceId = -1;
  _FaceU = _FaceV = 0.0;
  _LockNormal = 1;
  _Rotation = 0.0;
  SetWidth(DefaultSize());
  SetHeight(DefaultSize());
  _WrapAuto = 1;
  SetWrapMode(kWrapPlanar, true);
  _CropMode = _MaskMode = _LogoMode = 0;
  _MaskText[0] = '\0';
  _Opaqueness = 1.0;
}

void zolRenderDecal::CopyDataFrom(const zolRenderDecal& other) {
  if (&other == this) return;
  static_cast<DecalPlacement&>(*this) = other;
  _Opaqueness = other._Opaqueness;
  EntHeader::InitForCopy(&other.Header, &Header);
  if (other.NumDefPts > 0 && other.HasPoints()) AssignPoints(other.Pts, other.NumDefPts);
  _TextureSpace = CopyOf(other._TextureSpace);
  _CropShader = CopyOf(other._CropShader);
  _LogoShader = CopyOf(other._LogoShader);
  _MaskShader = CopyOf(other._MaskShader);
  ConnectAll();
}

std::int16_t zolRenderDecal::ConnectCrop() { return Plug(_DecalOuter.get(), kTransparencyArg, _CropShader.get()); }

std::int16_t zolRenderDecal::ConnectWrap() {
  if (!Plug(_DecalOuter.get(), kTextureSpaceArg, _TextureSpace.get())) return 0;
  // Both decal shaders share the texture space where the kit lets a shader
  // be the argument of two; this kit gives each shader one parent, and the
  // inner decal then paints in the outer one's space.
  Plug(_DecalInner.get(), kTextureSpaceArg, _TextureSpace.get());
  return 1;
}

std::int16_t zolRenderDecal::ConnectMask() { return Plug(_DecalInner.get(), kTransparencyArg, _MaskShader.get()); }

std::int16_t zolRenderDecal::ConnectLogo() { return Plug(_DecalInner.get(), kColourArg, _LogoShader.get()); }

void zolRenderDecal::ConnectAll() {
  Plug(_DecalOuter.get(), kColourArg, _DecalInner.get());
  ConnectCrop();
  Plug(_DecalOuter.get(), kTextureSpaceArg, _TextureSpace.get());
  Plug(_DecalInner.get(), kTextureSpaceArg, _TextureSpace.get());
  ConnectMask();
  ConnectLogo();
}

std::int16_t zolRenderDecal::SetCropMode(std::int16_t code, bool force) {
  return StoreMode(kCropModes, code, force, _CropMode, _CropShader, [this] { return ConnectCrop(); });
}

std::int16_t zolRenderDecal::SetWrapMode(std::int16_t code, bool force) {
  return StoreMode(kWrapModes, code, force, _WrapMode, _TextureSpace, [this] { return ConnectWrap(); });
}

std::int16_t zolRenderDecal::SetMaskMode(std::int16_t code, bool force) {
  return StoreMode(kMaskModes, code, force, _MaskMode, _MaskShader, [this] { return ConnectMask(); });
}

std::int16_t zolRenderDecal::SetLogoMode(std::int16_t code, bool force) {
  return StoreMode(kLogoModes, code, force, _LogoMode, _LogoShader, [this] { return ConnectLogo(); });
}

std::int16_t zolRenderDecal::SetCropModeByName(const char* name) {
  std::int16_t code = 0;
  return name && FindMode(kCropModes, name, &code) ? SetCropMode(code) : std::int16_t{0};
}

std::int16_t zolRenderDecal::SetWrapModeByName(const char* name) {
  std::int16_t code = 0;
  return name && FindMode(kWrapModes, name, &code) ? SetWrapMode(code) : std::int16_t{0};
}

std::int16_t zolRenderDecal::SetMaskModeByName(const char* name) {
  std::int16_t code = 0;
  return name && FindMode(kMaskModes, name, &code) ? SetMaskMode(code) : std::int16_t{0};
}

std::int16_t zolRenderDecal::SetLogoModeByName(const char* name) {
  std::int16_t code = 0;
  return name && FindMode(kLogoModes, name, &code) ? SetLogoMode(code) : std::int16_t{0};
}

std::int16_t zolRenderDecal::SetCropShader(const char* prototype) {
  return StoreShader(prototype, kCropShader, *this, &zolRenderDecal::SetCropMode, _CropShader,
                     [this] { return ConnectCrop(); });
}

std::int16_t zolRenderDecal::SetWrapShader(const char* prototype) {
  return StoreShader(prototype, kWrapShader, *this, &zolRenderDecal::SetWrapMode, _TextureSpace,
                     [this] { return ConnectWrap(); });
}

std::int16_t zolRenderDecal::SetMaskShader(const char* prototype) {
  return StoreShader(prototype, kMaskShader, *this, &zolRenderDecal::SetMaskMode, _MaskShader,
                     [this] { return ConnectMask(); });
}

std::int16_t zolRenderDecal::SetLogoShader(const char* prototype) {
  return StoreShader(prototype, kLogoShader, *this, &zolRenderDecal::SetLogoMode, _LogoShader,
                     [this] { return ConnectLogo(); });
}

std::int16_t zolRenderDecal::SetTile(double sFuzz, double tFuzz) {
  if (!SetCropMode(kCropTile) || !_CropShader) return 0;
  const std::int16_t s = _CropShader->SetValue("s fuzz", sFuzz);
  const std::int16_t t = _CropShader->SetValue("t fuzz", tFuzz);
  return s && t ? 1 : 0;
}

std::int16_t zolRenderDecal::SetOpaqueness(double factor) {
  _Opaqueness = factor;
  if (!SetMaskMode(kMaskFactor) || !_MaskShader) return 0;
  return _MaskShader->SetArg("colour", Pt3D(factor, factor, factor));
}

double zolRenderDecal::GetOpaqueness() const {
  Pt3D colour;
  if (_MaskMode != kMaskFactor || !_MaskShader || !_MaskShader->GetColor("colour", colour)) return _Opaqueness;
  // The kit keeps the colour in single precision: the factor it came from
  // is the exact value.
  return static_cast<float>(_Opaqueness) == static_cast<float>(colour.x) ? _Opaqueness : colour.x;
}

std::string zolRenderDecal::_FixTextureFileName(const std::string& name) {
  if (name.empty()) return std::string();
  if (name.find('\\') != std::string::npos) return name;
  const zolFolder folder(static_cast<FolderID>(kDecalFolder), "", "", 1, kSearchAll);
  std::string path;
  if (folder.GetFullName(name, path) && !path.empty()) return path;
  MSGLOG_Warning("zolRenderDecal::_FixTextureFileName, !folder.GetFullName(SrcFile, fullname)", kRenderDecalSource,
                 727);
  return name;
}

std::int16_t zolRenderDecal::SetStencilFile(const std::string& name) {
  if (!IsPlainFileName(name)) return 0;
  if (!SetMaskMode(kMaskStencil) || !_MaskShader) return 0;
  return _MaskShader->SetString("file name", _FixTextureFileName(name).c_str());
}

std::string zolRenderDecal::GetStencilFile() const {
  char text[256] = {};
  if (_MaskMode != kMaskStencil || !_MaskShader || !_MaskShader->GetString("file name", text, sizeof text)) return {};
  return BareName(text);
}

std::int16_t zolRenderDecal::SetImageFile(const std::string& name) {
  if (!IsPlainFileName(name)) return 0;
  if (!SetLogoMode(kLogoImage) || !_LogoShader) return 0;
  return _LogoShader->SetString("file name", _FixTextureFileName(name).c_str());
}

std::string zolRenderDecal::GetImageFile() const {
  char text[256] = {};
  if (_LogoMode != kLogoImage || !_LogoShader || !_LogoShader->GetString("file name", text, sizeof text)) return {};
  return BareName(text);
}

std::int16_t zolRenderDecal::SetLogoColor(RGBColor colour) {
  const std::int16_t result = SetLogoMode(kLogoColor);
  if (result && _LogoShader) _LogoShader->SetColor(colour, 0);
  return result;
}

RGBColor zolRenderDecal::GetLogoColor() const {
  RGBColor colour{};
  if (_LogoShader) _LogoShader->GetColour(colour);
  return colour;
}

std::int16_t zolRenderDecal::SetText(const char* text, const TextStyle& style) {
  if (!SetMaskMode(kMaskText)) return 0;
  std::snprintf(_MaskText, sizeof _MaskText, "%s", text ? text : "");
  _MaskTextStyle = style;
  return 1;
}

std::string zolRenderDecal::GetText() const { return _MaskMode == kMaskText ? std::string(_MaskText) : std::string(); }

std::int16_t zolRenderDecal::SetBaseColour(zolShaderInfo* colour) {
  if (!colour || !colour->GetShader()) return 0;
  // Each layer takes a copy of its own: a shader plugged into another
  // belongs to it from then on, and the colour under a decal is usually a
  // material's, which must outlive the decal.
  for (zolShaderInfo* layer : {static_cast<zolShaderInfo*>(_DecalOuter.get()), static_cast<zolShaderInfo*>(_DecalInner.get())}) {
    zolShaderInfo copy(*colour);
    if (!copy.GetShader() || !Plug(layer, kBaseColourArg, &copy)) return 0;
    copy.SetOwnsShader(0);
  }
  return 1;
}

EntData* zolRenderDecal::GetOwner() const {
  EntData* owner = nullptr;
  return LINK_GetPLink(Links, LINK_RENDER_DECAL, 1, &owner) ? owner : nullptr;
}

EntData* zolRenderDecal::FindOwnerBody() const {
  EntData* owner = GetOwner();
  if (!owner) return nullptr;
  if (owner->Header.Kind == EntKind::kSolid)
    if (EntData* holder = SolidFeatureRebuild(owner, 0)) return holder;
  return FindTopSolid(owner, 0, 0);
}

void zolRenderDecal::SetColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  EntData::SetColor(r, g, b);
  if (_LogoShader) _LogoShader->SetColor(RGBColor{r, g, b}, 0);
}

void zolRenderDecal::SetColor(RGBColor color) {
  EntData::SetColor(color);
  if (_LogoShader) _LogoShader->SetColor(color, 0);
}
