#pragma once
// The "Advanced Skin Options" dialog: the skinning switches of the skin
// tools as check boxes and the two draft angles as expression fields, OK and
// Cancel. Mode 0 also offers the closed skin; mode 1 leaves that row out.
#include <cstdint>
#include <functional>

#include "ui/zolDialog.h"

class zolCheckBtnControl;

struct AdvSkinOptions {
  std::int16_t arcLength = 1;
  std::int16_t noTwist = 1;
  std::int16_t align = 1;
  std::int16_t simplify = 0;
  std::int16_t normalToProfiles = 0;
  std::int16_t closed = 0;
  std::int16_t draftAngles = 0;
  double startAngle = 0, endAngle = 0;  // degrees
};

class zolAdvSkinOptsDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kGroup = 101, kNormalBox = 102, kArcLengthBox = 103, kNoTwistBox = 104,
                                kAlignBox = 105, kSimplifyBox = 106, kClosedBox = 107, kDraftBox = 108,
                                kStartAngle = 109, kStartLabel = 110, kEndAngle = 111, kEndLabel = 112;
  zolAdvSkinOptsDlgC(const AdvSkinOptions& options, int mode);
  ~zolAdvSkinOptsDlgC() override;
  bool Accepted() const { return accepted_; }
  const AdvSkinOptions& Options() const { return options_; }
  void DoDialog(std::int32_t controlId, zolEvent* event) override;

 private:
  zolCheckBtnControl* Box(std::int32_t id) const;
  std::int16_t Checked(std::int32_t id) const;
  void SetBox(std::int32_t id, std::int16_t on);
  bool HasClosedBox() const { return mode_ == 0; }
  // The closed box greys arc length and no twist, keeping their states in
  // the options to bring them back when it is unchecked.
  void ClosedToggled();
  void EnableAngles();
  void ReadAngle(std::int32_t id, double& angle);

  int mode_;
  AdvSkinOptions options_;
  bool accepted_ = false;
};

// Runs the dialog on the options; true on OK with the options as edited,
// false (the options unchanged) on Cancel or when no dialog can run.
bool RunAdvSkinOptionsDialog(AdvSkinOptions& options, int mode);

// Answers in place of the user; an empty function restores the dialog.
using AdvSkinOptionsAnswerer = std::function<bool(AdvSkinOptions& options, int mode)>;
void SetAdvSkinOptionsAnswerer(AdvSkinOptionsAnswerer answerer);
