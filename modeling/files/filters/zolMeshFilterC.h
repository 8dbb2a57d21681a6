#pragma once
// The panel-code deck export of the model's meshes (".qm").
#include <cstdint>

#include "files/filters/zolFileFilterC.h"

class zolMeshFilterC : public zolFileFilterC {
 public:
  zolMeshFilterC(FilterPage* page, std::int32_t lowerLayout);

  std::int16_t Import(FileSpec* file) override;
  std::int16_t Export(FileSpec& file) override;
  std::int16_t CreateOptionsPage(bool forImport) override;
  bool HideOptionsPage() override;
  void HandleOptionsEvent(int key, int code) override;
  void SaveOptions() override;
  void LoadOptions() override;

  std::int16_t QuadFormat = 1;
  std::int16_t HeaderFooter = 0;

  static constexpr int kFormat1 = 1700;
  static constexpr int kFormat2 = 1701;
  static constexpr int kFormat3 = 1702;
  static constexpr int kHeaderFooter = 1703;

 private:
  std::int32_t lowerLayout_ = 0;
  bool built_ = false;
};
