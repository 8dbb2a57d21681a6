#pragma once
// The 3D and drafting format of the older products: the layer and healing
// switches of its import page are kept, but the format's reader and writer
// are not part of the program, so both ways fail and say so.
#include <cstdint>

#include "files/filters/zolFileFilterC.h"

class zolTRXFilterC : public zolFileFilterC {
 public:
  zolTRXFilterC(FilterPage* page, std::int32_t lowerLayout, const char* description);

  std::int16_t Import(FileSpec* file) override;
  std::int16_t Export(FileSpec& file) override;
  std::int16_t CreateOptionsPage(bool forImport) override;
  bool HideOptionsPage() override;
  void HandleOptionsEvent(int key, int code) override;
  void SaveOptions() override;
  void LoadOptions() override;

  std::int16_t CreateLayers = 1;
  std::int16_t KeepEmptyLayers = 0;
  std::int16_t DisplayAllLayers = 1;
  std::int16_t AutoHeal = 1;
  std::int16_t AutoFeatRec = 0;

  static constexpr std::int16_t kTypeId = 57;
  static constexpr std::int16_t kImportTypeId = 16;
  static constexpr int kGroupBox = -1;
  static constexpr int kCreateLayers = 1602;
  static constexpr int kKeepEmptyLayers = 1603;
  static constexpr int kDisplayAllLayers = 1604;
  static constexpr int kAutoHeal = 1605;
  static constexpr int kAutoFeatRec = 1606;

 private:
  void EnableDependents();

  std::int32_t lowerLayout_ = 0;
  bool built_ = false;
};

// The older products' reader and writer; neither is available: each reports
// the failure and answers 0.
std::int16_t ImportOldProduct(FileSpec file, const zolTRXFilterC* filter);
std::int16_t ExportOldProduct(FileSpec file, std::int16_t choice, const zolTRXFilterC* filter, int reserved);
