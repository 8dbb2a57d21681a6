#pragma once
// The VRML export: the facets of the model's solids, surfaces and meshes as
// a VRML 1.0 or 2.0 file, the version chosen on the options page. Filters
// listed for products that read only VRML 2.0 offer no other version.
#include <cstdint>

#include "files/filters/zolFileFilterC.h"

class zolVRMLFilterC : public zolFileFilterC {
 public:
  zolVRMLFilterC(FilterPage* page, std::int32_t layout, const char* description = "VRML");

  std::int16_t Export(FileSpec& file) override;
  std::int16_t CreateOptionsPage(bool forImport) override;
  bool HideOptionsPage() override;
  void HandleOptionsEvent(int key, int code) override;
  void SaveOptions() override;
  void LoadOptions() override;

  // 1 VRML 1.0, 0 VRML 2.0.
  std::int16_t Version1 = 1;

  static constexpr std::int16_t kTypeId = 14;
  static constexpr int kVersion1Button = 1400;
  static constexpr int kVersion2Button = 1401;
  static constexpr int kGroupBox = -1;

 private:
  bool OnlyVersion2() const;
  void SetFlag();

  std::int32_t layout_ = 0;
  bool built_ = false;
};

// Writes the export set's facets as VRML; 1 when written.
std::int16_t ExportVrml(FileSpec file, std::int16_t exportSet, const zolVRMLFilterC* filter);
