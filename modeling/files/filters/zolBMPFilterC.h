#pragma once
// The raster image import: a picture entity placed flat in the view of the
// current work plane at the size its pixels have on the screen. The format
// list of the options page only chooses the file type of the file-open
// dialog; two switches centre the picture on the origin and move it to the
// work plane's origin.
#include <cstdint>
#include <string>

#include "files/filters/zolFileFilterC.h"

class zolBMPFilterC : public zolFileFilterC {
 public:
  explicit zolBMPFilterC(FilterPage* page);

  // The file type of the chosen format.
  std::int16_t GetTypeId() override;
  std::int16_t Import(FileSpec* file) override;
  std::int16_t CreateOptionsPage(bool forImport) override;
  bool HideOptionsPage() override;
  void HandleOptionsEvent(int key, int code) override;
  void SaveOptions() override;
  void LoadOptions() override;

  std::string FormatName;
  bool WorkPlaneStartPoint = true;
  bool ImageCenter = true;

  static constexpr int kFormatList = 1;
  static constexpr int kFormatLabel = -1;
  static constexpr int kCenterCheck = -2;
  static constexpr int kCenterNote = -3;
  static constexpr int kWorkPlaneCheck = -4;
  static constexpr int kWorkPlaneNote = -5;

 private:
  bool built_ = false;
};
