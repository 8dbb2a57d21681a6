#pragma once
// A library of render specifications: every item of one kind found in the
// kind's library folder, kept in byte order of category and then name, with
// the categories that occur (other than "<None>") in byte order. Look-ups
// ignore letter case, so two items whose names differ only in case are
// duplicates. The library owns its items.
#include <cstdint>

#include "base/zolList.h"
#include "rurarivadev/zolRenderSpec.h"

namespace RenderTargets {
constexpr std::uint32_t kEntities = 1;
constexpr std::uint32_t kFaces = 2;
constexpr std::uint32_t kModel = 4;
}  // namespace RenderTargets

// The generic library holds post effects; it is a zolRenderSpecDB made with
// these values.
inline constexpr char kPostEffectsLibrary[] = "Post Effects";
constexpr std::uint32_t kPostEffectsTargets = RenderTargets::kModel;

class zolRenderSpecDB : public zolList {
 public:
  zolRenderSpecDB(std::int16_t folderId, const char* name, std::uint32_t targetFlags, std::int16_t readNow);
  ~zolRenderSpecDB() override;
  zolRenderSpecDB(const zolRenderSpecDB&) = delete;
  zolRenderSpecDB& operator=(const zolRenderSpecDB&) = delete;

  // A new item of the library's kind for the file; null when none can be made.
  virtual zolRenderSpec* CreateSpec(const char* fileName);

  // Fills the library from its folder, in the folder's name order; items
  // that are not valid specifications, duplicates and items of category
  // "<None>" with another name are reported or dropped. 1 when an item was
  // added. The folder argument is not used: the library's own decides.
  std::int16_t Read(std::int16_t clearFirst, std::int16_t unusedFolder = -1);
  void Clear();
  // Inserts the item in its place; 0 for null.
  std::int16_t AddSpec(zolRenderSpec* spec);
  // Takes the item out without destroying it, and its category when no
  // other item has it; 1 when it was held.
  std::int16_t RemoveSpec(zolRenderSpec* spec);
  // The last item with that category and name (letter case aside); null
  // when none or for a null text.
  zolRenderSpec* FindSpec(const char* category, const char* name, int* index = nullptr) const;
  zolRenderSpec* FindDuplicate(const zolRenderSpec* spec, int* index = nullptr) const;
  zolRenderSpec* GetSpec(int index) const { return static_cast<zolRenderSpec*>(Get(index)); }

  std::int16_t AddCategory(const char* category);
  std::int16_t HasCategory(const char* category) const;
  std::int16_t RemoveCategory(const char* category);
  int CategoryCount() const { return Categories.Count(); }
  // The categories in order; position is the caller's (the library's own
  // when null). Null past the last one.
  const char* FirstCategory(char* buffer = nullptr, int size = 0, int* position = nullptr);
  const char* NextCategory(char* buffer = nullptr, int size = 0, int* position = nullptr);

  const char* GetName(char* buffer = nullptr, int size = 0) const;
  std::int16_t GetFolderID() const { return FolderID; }
  std::uint32_t GetTargetFlags() const { return TargetFlags; }
  // With all set, whether every bit is one of the library's target flags;
  // otherwise whether any is.
  std::int16_t HasTargetFlags(std::uint32_t bits, std::int16_t all) const;

 private:
  char Name[kSpecCategorySize] = {};
  std::int16_t FolderID;
  int CategoryPosition = -1;
  zolList Categories{kSpecCategorySize, 10};
  std::uint32_t TargetFlags;
};

// The kinds' libraries. Backgrounds, foregrounds, decals and environment
// maps are read as their own kinds (rurarivadev/zolRenderSpecKinds.h);
// materials as render specifications of the materials folder.
class zolRenderMaterialDB : public zolRenderSpecDB {
 public:
  explicit zolRenderMaterialDB(std::int16_t readNow);
  zolRenderSpec* CreateSpec(const char* fileName) override;
};

class zolBackgroundSpecDB : public zolRenderSpecDB {
 public:
  explicit zolBackgroundSpecDB(std::int16_t readNow);
  zolRenderSpec* CreateSpec(const char* fileName) override;
};

class zolForegroundSpecDB : public zolRenderSpecDB {
 public:
  explicit zolForegroundSpecDB(std::int16_t readNow);
  zolRenderSpec* CreateSpec(const char* fileName) override;
};

class zolDecalSpecDB : public zolRenderSpecDB {
 public:
  explicit zolDecalSpecDB(std::int16_t readNow);
  zolRenderSpec* CreateSpec(const char* fileName) override;
};

class zolEnvMapSpecDB : public zolRenderSpecDB {
 public:
  explicit zolEnvMapSpecDB(std::int16_t readNow);
  zolRenderSpec* CreateSpec(const char* fileName) override;
};
