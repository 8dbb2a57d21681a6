#pragma once
// The drawing sheet of a document window: where the page lies in the model,
// its size, scale, margin and orientation, and the switches that keep
// dimension and text heights constant on paper when the scale changes.
// Sizes and lengths are in inches.
#include <cstdint>

#include "math/pt3d.h"
#include "files/stream/ModelStream.h"

// Five switches kept, copied and stored with the page setup.
class PageOptions {
 public:
  static constexpr int kCount = 5;
  bool Get(int which) const { return which >= 0 && which < kCount && values_[which]; }
  void Set(int which, bool on) {
    if (which >= 0 && which < kCount) values_[which] = on;
  }
  short Write(ModelStream* stream, short kind) const;
  // 101 read; 100 for a sub-record of another version.
  short Read(ModelStream* stream, short kind);
  bool operator==(const PageOptions&) const = default;

 private:
  bool values_[kCount] = {true, true, true, true, true};
};

class PageSetup {
 public:
  // Entity kinds whose heights follow the scale.
  static constexpr short kTextKind = 5;
  static constexpr short kDimensionKind = 33;

  PageSetup() = default;
  ~PageSetup() = default;
  // Copies carry every field, the layout mode (spare) too: a copy kept to
  // undo an edit gives the page setup back whole.
  PageSetup(const PageSetup& other) = default;
  PageSetup& operator=(const PageSetup& other) = default;

  // With absolute set a size taken from the printer (stored negative) is
  // given as its magnitude.
  double GetWidth(bool absolute) const { return absolute && pageWidth < 0 ? -pageWidth : pageWidth; }
  double GetHeight(bool absolute) const { return absolute && pageHeight < 0 ? -pageHeight : pageHeight; }
  bool IsWidthAuto() const { return pageWidth <= 0; }
  bool IsHeightAuto() const { return pageHeight <= 0; }
  void SetWidth(double value) { pageWidth = value; }
  void SetHeight(double value) { pageHeight = value; }
  double GetScale() const { return scale; }
  void SetScale(double value) { scale = value; }
  // The page's size in model units at a scale (the setup's own when the
  // given one is not above 0); the scale used. The height comes first.
  double GetScaledPageSize(double* height, double* width, double useScale) const;

  // Stores the orientation and passes it to the current printer.
  void SetLandscape(short value);
  short GetLandscape() const { return landscape; }

  void SetScaleDimensionText(bool on);
  bool GetScaleDimensionText() const { return scaleDimensionText; }
  void SetScaleText(bool on);
  bool GetScaleText() const { return scaleText; }
  // Brings the family's heights to the scale (undo false) or back to what
  // they are at scale 1 (undo true).
  void RescaleDimensionText(bool undo);
  void RescaleText(bool undo);
  // Brings the heights that this record's switches scaled back to those of
  // an earlier record of the same page (a cancelled edit).
  void RestoreScaledHeights(const PageSetup& before) const;

  // 101 written; nothing for file versions 0 and 1.
  short Write(ModelStream* stream, short kind, short fileVersion) const;
  // 101 read; 100 for a record of another version, of which nothing past
  // the version is read (its length is not stored: it cannot be skipped).
  short Read(ModelStream* stream, short kind);

  Pt3D origin;
  std::int32_t spare = 0;
  double factor = 1.0;
  bool pageShown = false, switchB = true, switchC = false, switchD = false;
  double margin = 0.0;
  PageOptions options;
  bool scaleDimensionText = false;
  double dimensionReferenceScale = 1.0;
  bool scaleText = false;
  double textReferenceScale = 1.0;
  short landscape = 0;
  // 0 or below: taken from the printer, the magnitude the last measured size.
  double pageWidth = -8.0, pageHeight = -10.5;
  double scale = 1.0;

 private:
  void Rescale(short kind, bool on, double& referenceScale, bool undo);
  void Switch(short kind, bool on, bool& flag, double& referenceScale);
};

// Multiplies the height of every visible, undeleted entity of a kind in the
// current document by a factor, redrawing each; installed by the library
// that knows the kind's heights. Without one nothing changes and the log
// says so.
using PageTextScaler = void (*)(short kind, double factor);
void SetPageTextScaler(PageTextScaler scaler);
// Sets the current printer's orientation; without one nothing happens.
using PageOrientationHook = void (*)(bool landscape);
void SetPageOrientationHook(PageOrientationHook hook);

// The current document window's page setup; a page setup of its own while
// no window's is installed (see WindowData.h).
PageSetup& CurrentPageSetup();
