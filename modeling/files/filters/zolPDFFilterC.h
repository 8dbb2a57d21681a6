#pragma once
// The PDF export: two switches on the options page (attach the model file,
// open the written PDF) and the page setup edited in the page setup dialog,
// which can be kept with the drawing window for the next export.
#include <cstdint>

#include "files/filters/PdfExport.h"
#include "files/filters/zolFileFilterC.h"

class zolPDFFilterC : public zolFileFilterC {
 public:
  zolPDFFilterC(FilterPage* page, std::int32_t layout, const char* description);

  std::int16_t Import(FileSpec* file) override;
  std::int16_t Export(FileSpec& file) override;
  std::int16_t CreateOptionsPage(bool forImport) override;
  bool HideOptionsPage() override;
  void HandleOptionsEvent(int key, int code) override;
  void SaveOptions() override;
  void LoadOptions() override;

  // Runs the page setup dialog over the filter's setup, or the window's
  // stored one the first time; a confirmed setup replaces the filter's and
  // is stored with the window or taken from it as the dialog says.
  void RunSetupDialog();

  bool AttachItself() const;
  bool OpenResult() const;
  const PdfPageSetup& Setup() const { return setup_; }
  PdfPageSetup& Setup() { return setup_; }

  static constexpr std::int16_t kTypeId = 63;
  static constexpr int kOptionsButton = 102;
  static constexpr int kAttachCheck = 103;
  static constexpr int kOpenCheck = 104;

 private:
  PdfPageSetup setup_;
  bool attach_ = true;
  bool open_ = true;
  bool built_ = false;
};
