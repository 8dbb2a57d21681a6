#pragma once
// The pages of the environment-map dialog: an image file, a plain colour,
// and the width or direction of zebra stripes. Each page shows its controls
// in the dialog's page area while it is current and commits the choice
// into the dialog's working settings: the picture and the choice itself.
#include <array>
#include <cstdint>

#include "ui/zolCtlPage.h"
#include "ui/zolRect.h"

class zolEnvMapDlg;
class EnvMapSettings;
class zolDropDownControl;
class zolFilesDropDownControl;

class zolCtrlEMPage : public zolCtlPage {
 public:
  static constexpr int kCaptionSize = 64;
  zolCtrlEMPage(zolEnvMapDlg* dialog, std::int32_t pageId, const char* name);
  virtual void OnEvent(std::int32_t /*controlId*/, zolEvent* /*event*/) {}
  // Kept cut to 63 characters.
  void SetCaption(const char* text);
  const char* Caption() const { return caption_; }
  virtual void Commit() = 0;

 protected:
  EnvMapSettings& Settings() const;
  zolEnvMapDlg* owner_;

 private:
  char caption_[kCaptionSize] = {};
};

class zolStringCtrlEMPage : public zolCtrlEMPage {
 public:
  static constexpr std::int32_t kFiles = 1052;
  explicit zolStringCtrlEMPage(zolEnvMapDlg* dialog);
  void Activate(std::int16_t show, std::int16_t focus) override;
  void OnEvent(std::int32_t controlId, zolEvent* event) override;
  void Commit() override;

 private:
  zolFilesDropDownControl* files_ = nullptr;
};

class zolColorCtrlEMPage : public zolCtrlEMPage {
 public:
  static constexpr std::int32_t kColors = 1027;
  // The label, edit and slider of red, green and blue in turn.
  static constexpr std::int32_t kChannel[3] = {1028, 1031, 1034};
  explicit zolColorCtrlEMPage(zolEnvMapDlg* dialog);
  void Activate(std::int16_t show, std::int16_t focus) override;
  void OnEvent(std::int32_t controlId, zolEvent* event) override;
  void Commit() override;
  const std::array<std::uint8_t, 3>& WorkingColor() const { return color_; }

 private:
  int ChannelOfEdit(std::int32_t id) const;
  int ChannelOfSlider(std::int32_t id) const;
  void SelectWorkingColor();
  void ShowChannels();
  void InvalidateSwatch(bool erase);
  void PaintSwatch();

  std::array<std::uint8_t, 3> color_{};
  zolRect swatch_;
  std::array<int, 256> palette_{};
  zolDropDownControl* colors_ = nullptr;
  std::array<bool, 3> sliderMoving_{};
};

class zolThicknessCtrlEMPage : public zolCtrlEMPage {
 public:
  static constexpr std::int32_t kThinnest = 1053, kThickest = 1057, kHorizontal = 1058, kVertical = 1059;
  static constexpr int kWidthMode = 0, kDirectionMode = 1;
  explicit zolThicknessCtrlEMPage(zolEnvMapDlg* dialog);
  void Activate(std::int16_t show, std::int16_t focus) override;
  void OnEvent(std::int32_t controlId, zolEvent* event) override;
  void Commit() override;
  void SetMode(int mode) { mode_ = mode; }
  int Mode() const { return mode_; }

 private:
  int mode_ = kWidthMode;
  int width_ = -1;      // 0 thinnest to 4 thickest
  int direction_ = -1;  // 0 vertical, 1 horizontal
};
