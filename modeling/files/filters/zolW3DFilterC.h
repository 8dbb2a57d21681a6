#pragma once
// The W3D scene filter: export only, with its options (the geometry quality
// slider and the scene dump switch). No W3D writer is part of the program,
// so an export says the format is not available and writes nothing.
#include <cstdint>
#include <string>

#include "files/filters/zolFileFilterC.h"

class zolW3DFilterC : public zolFileFilterC {
 public:
  zolW3DFilterC(FilterPage* page, std::int32_t layout, const char* description = "*.W3D");

  std::int16_t Import(FileSpec* file) override;
  std::int16_t Export(FileSpec& file) override;
  std::int16_t CreateOptionsPage(bool forImport) override;
  bool HideOptionsPage() override;
  void HandleOptionsEvent(int key, int code) override;
  void SaveOptions() override;
  void LoadOptions() override;

  // "CreateLogFile": the scene dump after a written file.
  std::int16_t CreateLogFile = 0;
  // "GeomQuality": 0 (smallest file) to 1 (best geometry).
  float GeomQuality = 1.0f;

  static constexpr int kQualityLabel = 4700, kQualitySlider = 4701, kQualityValue = 4702, kLogCheck = 4703;

 private:
  void Build();

  std::int32_t layout_ = 0;
  bool built_ = false;
};

constexpr std::int16_t kFileTypeW3d = 47;

// 0 with the reason: no W3D writer exists.
std::int16_t ExportW3d(FileSpec& file, std::string& reason);
