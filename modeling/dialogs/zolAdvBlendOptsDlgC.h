#pragma once
// The "Advanced Blend Options" dialog: the switches of the blend and chamfer
// tools as check boxes, OK and Cancel.
#include <cstdint>
#include <functional>

#include "ui/zolDialog.h"

class zolCheckBtnControl;

struct AdvBlendOptions {
  std::int16_t smoothChain = 1;  // blends follow smooth edge chains
  std::int16_t blendCurve = 0;   // the blend tool asks for one more entity
  std::int16_t remoteInts = 0;   // remote intersections of the blend
};

// Which switches the dialog shows: all three for the blend tools, the
// chain and remote-intersection switches for the chamfer tools.
inline constexpr int kBlendOptionsOfBlends = 0;
inline constexpr int kBlendOptionsOfChamfers = 1;

// The dialog itself: box 102 the smooth chain, 104 the remote intersections
// and, for blends only, 103 the extra entity; OK takes the boxes into the
// options.
class zolAdvBlendOptsDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kOk = kIdOk, kCancel = kIdCancel, kGroup = 101, kSmoothChainBox = 102,
                                kBlendCurveBox = 103, kRemoteIntsBox = 104;
  zolAdvBlendOptsDlgC(const AdvBlendOptions& options, int mode);
  ~zolAdvBlendOptsDlgC() override;
  bool Accepted() const { return accepted_; }
  const AdvBlendOptions& Options() const { return options_; }
  void DoDialog(std::int32_t controlId, zolEvent* event) override;

 private:
  zolCheckBtnControl* Box(std::int32_t id) const;
  bool AllSwitches() const { return mode_ == kBlendOptionsOfBlends; }

  int mode_;
  AdvBlendOptions options_;
  bool accepted_ = false;
};

// Runs the dialog on the options; true on OK with the options as edited,
// false (the options unchanged) on Cancel or when no dialog can run.
bool RunAdvBlendOptionsDialog(AdvBlendOptions& options, int mode);

// Answers in place of the user; an empty function restores the dialog.
using AdvBlendOptionsAnswerer = std::function<bool(AdvBlendOptions& options, int mode)>;
void SetAdvBlendOptionsAnswerer(AdvBlendOptionsAnswerer answerer);
