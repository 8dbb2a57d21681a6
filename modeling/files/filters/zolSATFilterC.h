#pragma once
// The SAT filter. The kernel layer can neither read nor write SAT data, so
// both directions fail with the kernel's own message and change nothing;
// the version choice of the export page is kept all the same.
#include <cstdint>

#include "files/filters/zolFileFilterC.h"

class zolSATFilterC : public zolFileFilterC {
 public:
  zolSATFilterC(FilterPage* page, std::int32_t lowerLayout, const char* description = "*.SAT");

  std::int16_t Import(FileSpec* file) override;
  std::int16_t Export(FileSpec& file) override;
  std::int16_t CreateOptionsPage(bool forImport) override;
  bool HideOptionsPage() override;
  void HandleOptionsEvent(int key, int code) override;
  void SaveOptions() override;
  void LoadOptions() override;

  static constexpr int kVersionCount = 15;
  static constexpr std::uint32_t kNewestVersion = 14;
  // "FlavorExport": entry of the version list.
  std::uint32_t FlavorExport = 0;

  static constexpr int kVersionList = 401;

 private:
  std::int32_t lowerLayout_ = 0;
  bool built_ = false;
};

constexpr std::int16_t kFileTypeSat = 4;

// The kernel version (major, minor) written for a version entry; false for
// an entry outside the list.
bool SatVersionOfEntry(std::uint32_t entry, int& major, int& minor);
