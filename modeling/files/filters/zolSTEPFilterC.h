#pragma once
// The STEP filter: bodies read through the kernel layer's STEP reader, with
// the choice whether what was read is repaired, and written by its writer.
#include <cstdint>

#include "files/filters/zolFileFilterC.h"

class zolSTEPFilterC : public zolFileFilterC {
 public:
  zolSTEPFilterC(FilterPage* page, std::int32_t lowerLayout, const char* description = "*.STP, *.STEP");

  std::int16_t Import(FileSpec* file) override;
  std::int16_t Export(FileSpec& file) override;
  std::int16_t CreateOptionsPage(bool forImport) override;
  bool HideOptionsPage() override;
  void HandleOptionsEvent(int key, int code) override;
  void SaveOptions() override;
  void LoadOptions() override;

  // Tolerant healing of what was read; this filter leaves it off.
  std::int16_t Heal = 0;
  // "AutoRepair": what was read is repaired.
  std::int16_t AutoRepair = 0;

  static constexpr int kRepairCheck = 3401;

 private:
  std::int32_t lowerLayout_ = 0;
  bool built_ = false;
};

constexpr std::int16_t kFileTypeStep = 34;

#include "files/filters/StepExport.h"  // ExportStep
#include "files/filters/StepImport.h"  // ImportStep
