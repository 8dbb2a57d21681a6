#pragma once
// The settings dialogs of the surface analyses, as far as they are built:
// without a window of their own. The plot dialogs colour their entities
// with the ranges the drawing window keeps, and give the range they used
// back to the window when they go; the reflection-line dialog keeps the
// stripe settings it was given.
#include <cstdint>
#include <vector>

class EntData;
class ZebraSettings;

class zolFalseColorDlgC {
 public:
  zolFalseColorDlgC(std::vector<EntData*> targets, std::int32_t creationFlags);
  virtual ~zolFalseColorDlgC() = default;
  zolFalseColorDlgC(const zolFalseColorDlgC&) = delete;
  zolFalseColorDlgC& operator=(const zolFalseColorDlgC&) = delete;

  // Computes the colours of every target; answers how many were coloured.
  virtual int Apply(short mode) = 0;
  // The dialog's window is not built: says so once per run and answers
  // false (nothing to wait for).
  bool Start();

 protected:
  std::vector<EntData*> targets_;
  std::int32_t flags_;
  // The range shown (and used); low above high while none is set.
  double low_ = 1e12, high_ = -1e12;
};

// Curvature of the kind the window keeps (0 Gaussian, 1 mean, 2 maximum,
// 3 minimum) over the kind's range.
class zolCrvPlotSettingsDlgC : public zolFalseColorDlgC {
 public:
  zolCrvPlotSettingsDlgC(std::vector<EntData*> targets, std::int32_t creationFlags);
  // Stores the kind and its range into the window's analysis settings.
  ~zolCrvPlotSettingsDlgC() override;
  int Apply(short mode) override;
  int Kind() const { return kind_; }

 private:
  int kind_ = 0;
};

// Draft angle against the z axis over range 4.
class zolDraftAnglePlotSettingsDlgC : public zolFalseColorDlgC {
 public:
  zolDraftAnglePlotSettingsDlgC(std::vector<EntData*> targets, std::int32_t creationFlags);
  ~zolDraftAnglePlotSettingsDlgC() override;
  int Apply(short mode) override;
};

class zolZebraSettingsDlgC {
 public:
  zolZebraSettingsDlgC(std::uint32_t titleText, ZebraSettings& settings, short command,
                       std::vector<EntData*> targets, std::int32_t creationFlags);
  // As the plot dialogs' Start.
  bool Start();
  ZebraSettings& Settings() { return settings_; }
  std::uint32_t TitleText() const { return title_; }

 private:
  std::uint32_t title_;
  ZebraSettings& settings_;
  short command_;
  std::vector<EntData*> targets_;
};
