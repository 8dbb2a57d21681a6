#pragma once
// A render library item (material, background, foreground, decal,
// environment map or post effect): one INI file in the library folder of its
// kind, with its identity (category and name), two switches and a preview
// bitmap in the "twk" sub-folder of that folder. Texts are fixed fields, cut
// to their size at a whole UTF-8 character.
#include <cstdint>
#include <string>

#include "base/BmpImage.h"

class EntData;
class IniFile;
class RenderParams;
class SelectSet;
class zolRenderMaterial;
class zolRenderWorld;
class zolShaderInfo;

namespace RenderSpecFolder {
constexpr std::int32_t kGeneric = -1;
constexpr std::int32_t kMaterials = 11;
constexpr std::int32_t kBackgrounds = 13;
constexpr std::int32_t kForegrounds = 14;
constexpr std::int32_t kDecals = 15;
constexpr std::int32_t kPosts = 16;
constexpr std::int32_t kEnvMaps = 30;
}  // namespace RenderSpecFolder

constexpr int kSpecPathSize = 255;     // 254 bytes of text
constexpr int kSpecCategorySize = 32;  // 31
constexpr int kSpecNameSize = 64;      // 63
constexpr int kSpecSectionSize = 32;   // 31
// ImgFile before the file was asked for its preview image.
inline constexpr char kSpecNoImageFile[] = "@@NILFILE@@";
// The category and name of the item that stands for "no item of this kind".
inline constexpr char kSpecNone[] = "<None>";
inline constexpr char kSpecPreviewFolder[] = "twk";
// Larger files are not specification files: they are refused unread.
constexpr std::uintmax_t kSpecLargestFile = std::uintmax_t{1} << 20;

class zolRenderSpec {
 public:
  // Reads the file (an unreadable one leaves an item that IsValid rejects)
  // and then its default preview bitmap, without rendering.
  explicit zolRenderSpec(std::int32_t folderId = RenderSpecFolder::kGeneric, const char* fileName = nullptr,
                         const char* infoSection = nullptr);
  zolRenderSpec(const zolRenderSpec& other);
  zolRenderSpec& operator=(const zolRenderSpec& other);

  // The slots in their order; kinds add theirs after the last one.
  virtual ~zolRenderSpec();
  virtual std::int16_t ReadSpecFile(const char* fileName);
  virtual std::int16_t WriteSpecFile(const char* fileName, const char* category = nullptr, const char* name = nullptr);
  // Each entity of the selection (with FaceMode, picked faces of solids for a
  // material, asked for when nothing is selected) given the specification
  // (this one when null); the number assigned.
  virtual int AssignToEntities(SelectSet* selection, zolRenderSpec* spec);
  virtual std::int16_t AssignToEntity(EntData* entity);
  virtual const BmpImage& ReadPreviewRenderImage(zolRenderSpec* spec = nullptr, std::int16_t render = 0);
  virtual int DeletePreviewImage();
  virtual std::int16_t IsValid() const;
  virtual std::int16_t IsApplicableTo(int kind, int subtype) const;
  virtual std::int16_t _InitPrevMaterial(IniFile& ini, zolRenderMaterial* material);
  virtual std::int16_t _InitFloorMaterial(IniFile& ini, zolRenderMaterial* material);
  virtual std::int16_t InitPreviewGeometry(IniFile& ini, zolRenderWorld& world, zolRenderMaterial* object,
                                           zolRenderMaterial* floor);
  virtual std::int16_t InitPreviewForeground(IniFile& ini, zolShaderInfo* foreground);
  virtual std::int16_t InitPreviewBackground(IniFile& ini, zolShaderInfo* background);
  virtual std::int16_t InitPreviewEnvMap(IniFile& ini, RenderParams* envMap);
  virtual std::int16_t InitPreviewLights(IniFile& ini, zolRenderWorld& world);
  virtual void Spare();

  // With a buffer and a size above 0 the text is copied into it (cut to
  // size - 1 bytes) and the buffer returned; otherwise the field itself, or
  // for the names a static buffer.
  const char* GetCategory(char* buffer = nullptr, int size = 0) const;
  const char* GetName(char* buffer = nullptr, int size = 0) const;
  const char* GetQualifiedName(char* buffer = nullptr, int size = 0) const;
  // Name, or with the switch category, separator ("." when null) and name
  // when the category is neither empty nor "<None>".
  const char* FormatName(std::int16_t qualified, char* buffer = nullptr, int size = 0,
                         const char* separator = nullptr) const;
  std::int16_t IsNoneSpec() const;
  std::int16_t IsNoneName() const;
  std::int16_t IsSysDefined() const { return SysDefined; }
  void SetSysDefined(std::int16_t on) { SysDefined = on; }
  std::int16_t IsImgAllowed() const { return ImgAllowed; }
  void SetImgAllowed(std::int16_t on) { ImgAllowed = on; }
  const char* GetInfoSection() const;
  // The name field itself (GetName answers through a static buffer).
  const char* NameText() const { return Name; }
  const char* GetFileName() const { return FileName; }
  const char* GetImgFile() const { return ImgFile; }
  std::int32_t GetFolderID() const { return FolderID; }
  const BmpImage& GetPreviewImage() const { return PreviewImage; }
  std::int16_t UsesEnvMap() const { return UseEnvMap; }
  std::int16_t GetFaceMode() const { return FaceMode; }
  void SetFaceMode(std::int16_t on) { FaceMode = on; }

  // Full paths of files named after the item (or after base, when given) in
  // the sub-folder of the kind's library folder; null without an extension
  // or when the folder cannot give a path. The file name is always a plain
  // name inside that folder: separators and ".." of the base are replaced.
  // Without a buffer the result is in a static buffer of 255 characters.
  // MakeImageFileName prefers an existing file of that name anywhere in the
  // folder's search path, and gives "<None>.bmp" as it is.
  const char* MakeImageFileName(const char* extension, const char* subFolder, const char* base = nullptr,
                                char* buffer = nullptr, int size = 0) const;
  const char* _MakeFileName(const char* extension, const char* subFolder, const char* base = nullptr,
                            char* buffer = nullptr, int size = 0) const;
  // Renders the preview into the default preview file; 0 when nothing was
  // rendered (this system has no renderer yet).
  std::int16_t InitPreviewWorld(zolRenderSpec* spec);

 protected:
  char FileName[kSpecPathSize] = {};
  char ImgFile[kSpecPathSize] = {};
  char Category[kSpecCategorySize] = {};
  char Name[kSpecNameSize] = {};
  std::int16_t SysDefined = 0;
  std::int16_t ImgAllowed = 1;
  char InfoSection[kSpecSectionSize] = {};
  std::int32_t FolderID = RenderSpecFolder::kGeneric;
  BmpImage PreviewImage;
  std::int16_t UseEnvMap = 0;
  std::int16_t FaceMode = 0;

 private:
  void SetInitialValues();
  void ReadDefaultPreview();
};

// Reads of a specification file see the file as it is on disk: the cached
// document of the file is forgotten before and after, unless a handle holds
// it (and then that document is the file's newest state).
class FreshIniRead {
 public:
  explicit FreshIniRead(std::string fileName);
  ~FreshIniRead();
  FreshIniRead(const FreshIniRead&) = delete;
  FreshIniRead& operator=(const FreshIniRead&) = delete;

 private:
  std::string fileName_;
};

// The bitmap of the file into the image: the image is emptied first, so a
// file that cannot be read leaves it empty. False for an empty name.
bool ReadSpecPreviewFile(BmpImage& image, const std::string& path);
// The name as a plain file name: '\' and '/' become '_' and every ".." "__".
std::string PlainSpecFileName(const char* name);

// The shell's part of a face pick for a material: the selection tool of the
// main palette made current.
void SetMaterialFacePickStart(void (*start)());
