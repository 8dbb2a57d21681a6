#pragma once
// The filter of Parasolid transmit files (text x_t, binary x_b). The program
// holds no reader or writer of them: it writes kernel SAT text and has an
// outside converter program turn it into the chosen version, and back. The
// converter runs from an argument list in a private temporary folder, is
// awaited with a time-out, and its output must be there before it replaces
// anything. Without the converter the format is reported unavailable.
#include <chrono>
#include <cstdint>
#include <string>

#include "files/filters/zolFileFilterC.h"

class zolPARAFilterC : public zolFileFilterC {
 public:
  zolPARAFilterC(FilterPage* page, std::int32_t lowerLayout, const char* description);

  std::int16_t Import(FileSpec* file) override;
  std::int16_t Export(FileSpec& file) override;
  std::int16_t CreateOptionsPage(bool forImport) override;
  bool HideOptionsPage() override;
  void HandleOptionsEvent(int key, int code) override;
  void SaveOptions() override;
  void LoadOptions() override;

  std::int32_t FlavorExport = 7;
  std::int16_t ExportFormat = 1;  // 1 text, 0 binary

  static constexpr int kVersionList = 4202;
  static constexpr int kAsciiRadio = 4203;
  static constexpr int kBinaryRadio = 4204;

  // The version code that the converter receives for a version entry.
  static std::string VersionCode(std::int32_t flavor);
  // The converter program: "brisel" in the program folder, or what tests name.
  static std::string ConverterPath();
  static void UseConverter(const std::string& path, std::chrono::milliseconds timeout);

 private:
  void SetFormat(bool text);

  std::int32_t lowerLayout_ = 0;
  bool built_ = false;
};
