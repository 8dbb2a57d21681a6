#pragma once
// The settings dialogs of the false-colour surface analyses. The plot base
// gathers the solids and kernel surfaces, finds the range of the analysed
// value over their display vertices (or takes the one the window keeps),
// colours every vertex through its colour scale and paints the scale with
// a histogram of the values. A secondary click into the bar narrows the
// range, a primary click blackens one row, the typed ends set it. Without a
// window the same dialog only colours (Apply (0)).
#include <cstdint>
#include <vector>

#include "dialogs/zolUpdateTimerDlgC.h"
#include "display/FalseColorScale.h"
#include "ui/zolRect.h"

class EntData;

class zolFalseColorDlgC : public zolUpdateTimerDlgC {
 public:
  static constexpr std::int32_t kUpper = 2, kMiddle = 3, kLower = 4, kOnlyGiven = 5, kReset = 6, kResetAll = 7;
  static constexpr double kUnsetLow = 1e12, kUnsetHigh = -1e12;
  static constexpr std::int16_t kBarCursor = 122;

  zolFalseColorDlgC(std::int32_t id, std::uint32_t captionText, std::vector<EntData*> given, const zolRect& dialogRect,
                    const zolRect& area, const char* name, bool reverse, std::uint32_t value, std::uint32_t style);
  ~zolFalseColorDlgC() override;

  std::int16_t RunLoop() override;
  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  int Apply(short flag) override;

  // The range to show: the stored one, else that of the data.
  void ComputeRange(double* low, double* high);
  // Every plotted body of the drawing while the only-given box is clear.
  void CollectEntities(std::vector<EntData*>& list);
  void RecolourAll(double low, double high);
  RGBColor ColourForValue(double value, double low, double high);

  // The user's actions, as the events give them.
  // A secondary click at a bar row counted from the top (1 the top row).
  void NarrowAt(int rowFromTop);
  // A primary click at a bar row counted from the low end; -1 off the bar.
  void HighlightRow(int row);
  // The typed ends; false when ignored (ends in the wrong order).
  bool TypeUpper(double value);
  bool TypeLower(double value);
  void Reset(bool allKinds);

  double RangeLow() const { return low_; }
  double RangeHigh() const { return high_; }
  const FalseColorScale& Scale() const { return scale_; }
  const zolRect& BarRect() const { return bar_; }
  const zolRect& HistogramRect() const { return histogram_; }
  bool OnlyGiven() const { return onlyGiven_ != 0; }
  void SetOnlyGiven(bool on);
  bool RedrawPending() const { return redrawPending_; }
  // Whether the dialog was shown or the user set its range: only then does
  // it store its range and kind when it goes (a dialog that only coloured
  // must not pin the data range of its entities as the window's).
  bool Touched() const { return touched_; }

  // How the view is redrawn (tests replace it; null restores the default).
  using RedrawFn = void (*)();
  static void SetRedraw(RedrawFn fn);

 protected:
  virtual void PrepareEntity(EntData* entity) = 0;
  virtual void AccumulateRange(double* low, double* high, EntData* entity) = 0;
  virtual void GetStoredRange(double* low, double* high) = 0;
  virtual void StoreRange(double low, double high, bool allKinds) = 0;
  virtual bool AcceptsEntity(EntData* entity) = 0;
  virtual void ColourEntity(EntData* entity, double low, double high) = 0;

  void ShowNumber(std::int32_t id, double value);
  void ShowMiddle();
  // Forgets the range shown and the data range, so that Apply takes them anew.
  void ForgetRanges();

  FalseColorScale scale_;
  double low_ = kUnsetLow, high_ = kUnsetHigh;
  double dataLow_ = kUnsetLow, dataHigh_ = kUnsetHigh;

 private:
  void Layout(const zolRect& dialogRect, const zolRect& area);
  void TypedEnd(std::int32_t id);
  void Mouse(zolEvent* event);
  void PaintScale();
  void Repaint();
  bool BarRowAt(const zolEvent* event, int* rowFromTop) const;

  std::vector<EntData*> given_;
  std::int16_t onlyGiven_ = 1;
  zolRect area_, bar_, histogram_;
  bool redrawPending_ = false;
  bool reverse_ = false;
  bool showing_ = false;

 protected:
  bool touched_ = false;
};

// Curvature of the kind the window keeps (0 k1 x k2, 1 mean, 2 k1, 3 k2)
// over the kind's range.
class zolCrvPlotSettingsDlgC : public zolFalseColorDlgC {
 public:
  static constexpr std::int32_t kGroup = 101, kFirstKind = 102;

  zolCrvPlotSettingsDlgC(std::vector<EntData*> targets, std::uint32_t style, std::uint32_t value = 0);
  // Stores the kind and its range into the window's analysis settings.
  ~zolCrvPlotSettingsDlgC() override;
  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  int Kind() const { return kind_; }
  // Stores the range shown for the kind left, then shows the new kind's.
  void ChangeKind(int kind);

 protected:
  void PrepareEntity(EntData* entity) override;
  void AccumulateRange(double* low, double* high, EntData* entity) override;
  void GetStoredRange(double* low, double* high) override;
  void StoreRange(double low, double high, bool allKinds) override;
  bool AcceptsEntity(EntData* entity) override;
  void ColourEntity(EntData* entity, double low, double high) override;

 private:
  int kind_ = 0;
};

// Draft angle against the work plane's Z axis over range 4; red at the
// low end.
class zolDraftAnglePlotSettingsDlgC : public zolFalseColorDlgC {
 public:
  zolDraftAnglePlotSettingsDlgC(std::vector<EntData*> targets, std::uint32_t style, std::uint32_t value = 0);
  ~zolDraftAnglePlotSettingsDlgC() override;

 protected:
  void PrepareEntity(EntData* entity) override;
  void AccumulateRange(double* low, double* high, EntData* entity) override;
  void GetStoredRange(double* low, double* high) override;
  void StoreRange(double low, double high, bool allKinds) override;
  bool AcceptsEntity(EntData* entity) override;
  void ColourEntity(EntData* entity, double low, double high) override;
};

