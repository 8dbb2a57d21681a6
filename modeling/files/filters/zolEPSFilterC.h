#pragma once
// The EPS export of the drawing window. The writer redraws the window, which
// lives above the filters: the shell installs it at start-up, and without it
// the filter is not offered.
#include <cstdint>

#include "files/filters/zolFileFilterC.h"

class FileSpec;

using EpsWriter = bool (*)(const FileSpec& file);
void SetEpsWriter(EpsWriter writer);

class zolEPSFilterC : public zolFileFilterC {
 public:
  explicit zolEPSFilterC(FilterPage* page, const char* description = "Encapsulated PostScript");

  bool CanExport() override;
  // 1 when the file was written.
  std::int16_t Export(FileSpec& file) override;

  static constexpr std::int16_t kTypeId = 12;
};
