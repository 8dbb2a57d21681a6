#pragma once
// The filters of the program's own files: the native model file, which can
// also be written in the format of an older release, and the drawing file of
// the drafting product, which is only written.
#include <cstdint>
#include <string>
#include <vector>

#include "files/filters/zolFileFilterC.h"

// A filter of the native model whose export page chooses the file version
// written; the next save writes the current version again, whatever the
// export returned. A stored choice outside the list keeps the first entry.
class zolVersionedNativeFilterC : public zolFileFilterC {
 public:
  std::int16_t Export(FileSpec& file) override;
  std::int16_t CreateOptionsPage(bool forImport) override;
  bool HideOptionsPage() override;
  void HandleOptionsEvent(int key, int code) override;
  void SaveOptions() override;
  void LoadOptions() override;

  // The chosen entry of the version list ("FlavorExport").
  std::int32_t FlavorExport = 0;

 protected:
  // Where the version list lies on the export page (dialog units, before
  // the lower layout's offset) and what it lists.
  struct VersionPage {
    int listKey;
    int box[4];
    int list[4];
    std::uint32_t boxText;
    std::vector<std::string> entries;
  };
  zolVersionedNativeFilterC(FilterPage* page, std::int16_t typeId, const char* description, const char* extension,
                            std::int32_t lowerLayout, VersionPage layout);
  // The save version an entry writes; -1 keeps the current one.
  virtual std::int16_t ExportVersion(std::int32_t flavor) const = 0;

 private:
  std::int32_t lowerLayout_ = 0;
  VersionPage layout_;
  bool built_ = false;
};

// The native model file, which can also be written in the format of an
// older release.
class zolPelmorFilterC : public zolVersionedNativeFilterC {
 public:
  zolPelmorFilterC(FilterPage* page, std::int32_t lowerLayout, const char* description);

  static constexpr int kVersionList = 101;
  // The save version that a FlavorExport writes; 0 for a value outside the list.
  static std::int16_t SaveVersionOf(std::int32_t flavor);

 protected:
  std::int16_t ExportVersion(std::int32_t flavor) const override;
};

// The native model under the file type of the older solids product, written
// in one of its five file versions.
class zolTWFilterC : public zolVersionedNativeFilterC {
 public:
  zolTWFilterC(FilterPage* page, std::int32_t lowerLayout, const char* description);

  static constexpr std::int16_t kTypeId = 59;
  static constexpr int kVersionList = 5901;
  static constexpr int kVersionCount = 5;
  // The save version of a FlavorExport entry; -1 for a value outside the list.
  static std::int16_t SaveVersionOf(std::int32_t flavor);

 protected:
  std::int16_t ExportVersion(std::int32_t flavor) const override { return SaveVersionOf(flavor); }
};

class zolDraftFilterC : public zolFileFilterC {
 public:
  explicit zolDraftFilterC(FilterPage* page);

  std::int16_t Import(FileSpec* file) override;
  std::int16_t Export(FileSpec& file) override;
  bool HideOptionsPage() override;
};
