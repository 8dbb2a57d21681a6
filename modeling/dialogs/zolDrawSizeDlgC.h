#pragma once
// The print layout dialog: the sheet of the active drawing window - one
// printer page, a named or typed size, a number of printer pages across and
// down, or all of these - with its overlap, scale, placing and display
// switches, and a preview of the sheet, its pages and the drawing. It edits
// the window's page setup in place, so the window follows every change;
// Cancel gives the page setup back as it was.
#include <cstdint>
#include <string>
#include <vector>

#include "display/view/PageSetup.h"
#include "math/pt3d.h"
#include "ui/zolDialog.h"

class zolDrawSizeDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kMode = 101, kSize = 102, kWidthLabel = 103, kWidth = 104, kWidthUnit = 105,
                                kHeightLabel = 106, kHeight = 107, kHeightUnit = 108, kTilingHeading = 109,
                                kDownLabel = 110, kDown = 111, kAcrossLabel = 112, kAcross = 113,
                                kOverlapLabel = 114, kOverlap = 115, kOverlapUnit = 116, kScaleList = 117,
                                kScale = 118, kShowModel = 119, kSelectionOnly = 120, kShowOutline = 121,
                                kScaleDimensions = 122, kScaleTexts = 123, kCentre = 124, kFitSheet = 125,
                                kFitDrawing = 126, kPrinterSetup = 127, kPrinterResolution = 128,
                                kResolutionText = 129;
  static constexpr const char* kName = "Print Layout";

  zolDrawSizeDlgC(PageSetup* setup, std::uint32_t value, std::uint32_t style);
  ~zolDrawSizeDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  bool IsValid() const;

  double Width() const { return width_; }
  double Height() const { return height_; }
  std::int32_t PagesAcross() const { return across_; }
  std::int32_t PagesDown() const { return down_; }
  bool WidthDerived() const { return widthDerived_; }
  bool HeightDerived() const { return heightDerived_; }

 private:
  void Open();
  void ApplyMode(bool forced);
  bool TakeSelected(std::int32_t listId, bool forced, std::int32_t* stored, std::string* name);
  void ApplySize(bool forced);
  void ApplyScaleItem(bool forced);
  void Apply();
  void UpdateWidth();
  void UpdateHeight();
  void UpdateSide(bool wide);
  void ComputeExtents();
  void SelectSizeByDims();
  void ShowLength(std::int32_t id, double inches);
  void Typed(std::int32_t id);
  void Checked(std::int32_t id);
  void Pressed(std::int32_t id);
  void Cancel();
  void PaintPreview();
  void RepaintPreview();
  void RedrawWindowPage();
  bool Metric() const;
  bool HasExtents() const { return extentsMin_.x != kNoExtents; }

  static constexpr double kNoExtents = 1e12;
  int previewLeft_ = 178, previewTop_ = 20, previewRight_ = 399, previewBottom_ = 214;
  Pt3D extentsMin_{kNoExtents, 0, 0}, extentsMax_{kNoExtents, 0, 0};
  double width_ = 0;
  std::int32_t across_ = 1;
  bool widthDerived_ = false;
  double height_ = 0;
  std::int32_t down_ = 1;
  bool heightDerived_ = false;
  std::int32_t sizeIndex_ = -1, modeIndex_ = -1, scaleIndex_ = -1;
  PageSetup* setup_;
  PageSetup backup_;
  std::int16_t printerResolutionBackup_ = 0;
  std::vector<std::string> sizeItems_;
};

// Runs the dialog on the current window's page setup; true after OK (the
// window is then marked modified).
bool RunDrawSizeDlg();
