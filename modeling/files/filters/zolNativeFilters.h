#pragma once
// The filters of the program's own files: the native model file, which can
// also be written in the format of an older release, and the drawing file of
// the drafting product, which is only written.
#include <cstdint>

#include "files/filters/zolFileFilterC.h"

class zolPelmorFilterC : public zolFileFilterC {
 public:
  zolPelmorFilterC(FilterPage* page, std::int32_t lowerLayout, const char* description);

  std::int16_t Import(FileSpec* file) override;
  // Writes the release chosen by FlavorExport; the next save writes the
  // current release again, whatever this one returned.
  std::int16_t Export(FileSpec& file) override;
  std::int16_t CreateOptionsPage(bool forImport) override;
  bool HideOptionsPage() override;
  void HandleOptionsEvent(int key, int code) override;
  void SaveOptions() override;
  void LoadOptions() override;

  // The release to write: 0 the current one, 1 .. 5 older ones.
  std::int32_t FlavorExport = 0;

  static constexpr int kVersionList = 101;
  // The save version that a FlavorExport writes; 0 for a value outside the list.
  static std::int16_t SaveVersionOf(std::int32_t flavor);

 private:
  std::int32_t lowerLayout_ = 0;
  bool built_ = false;
};

// The native model under the file type of the older solids product, written
// in one of its five file versions.
class zolTWFilterC : public zolFileFilterC {
 public:
  zolTWFilterC(FilterPage* page, std::int32_t lowerLayout, const char* description);

  std::int16_t Import(FileSpec* file) override;
  // Writes the version chosen by FlavorExport; the next save writes the
  // current version again, whatever this one returned.
  std::int16_t Export(FileSpec& file) override;
  std::int16_t CreateOptionsPage(bool forImport) override;
  bool HideOptionsPage() override;
  void HandleOptionsEvent(int key, int code) override;
  void SaveOptions() override;
  void LoadOptions() override;

  std::int32_t FlavorExport = 0;

  static constexpr std::int16_t kTypeId = 59;
  static constexpr int kVersionList = 5901;
  static constexpr int kVersionCount = 5;
  // The save version of a FlavorExport entry; -1 for a value outside the list.
  static std::int16_t SaveVersionOf(std::int32_t flavor);

 private:
  std::int32_t lowerLayout_ = 0;
  bool built_ = false;
};

class zolDraftFilterC : public zolFileFilterC {
 public:
  explicit zolDraftFilterC(FilterPage* page);

  std::int16_t Import(FileSpec* file) override;
  std::int16_t Export(FileSpec& file) override;
  bool HideOptionsPage() override;
};
