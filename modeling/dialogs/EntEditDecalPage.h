#pragma once
// The Edit Object page of render decals: rotation, width and height; the
// wrap mode with automatic wrapping, the wrap radius and the normal lock;
// the mask (a stencil picture or a constant factor) and the logo (an image
// picture or the decal's own colour). Modes that keep a shader of their own
// are not listed: leaving a list alone leaves such a mode as it is.
#include <cstdint>
#include <string>

#include "dialogs/EntEditPage.h"

class zolBaseListControl;
class zolCheckBtnControl;
class zolDropDownControl;
class zolFilesDropDownControl;
class zolFloatControl;
class zolRenderDecal;
class zolSliderControl;

class zolDecalEditPage : public zolEntEditCtlPage {
 public:
  static constexpr std::int32_t kPageId = 71;
  enum ControlId : std::int32_t {
    kWrapMode = 3250, kWrapLabel = 3251, kAutoWrap = 3252, kLockNormal = 3253, kMaskLabel = 3254, kMaskMode = 3255,
    kStencilLabel = 3256, kStencil = 3257, kFactorLabel = 3260, kFactor = 3261, kLogoMode = 3262,
    kLogoLabel = 3263, kImage = 3264, kImageLabel = 3265, kRotation = 3266, kWidth = 3267, kHeight = 3268,
    kRadiusLabel = 3269, kRadius = 3270
  };
  // A box or list whose decals differ.
  static constexpr std::int16_t kMixedBox = 99, kMixedMode = -1;

  zolDecalEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);

  void Activate(std::int16_t show, std::int16_t focus) override;
  bool FillControls() override;
  void ResetValues() override;
  void HandleControlEvent(std::int32_t controlId, zolEvent* event) override;
  bool AddEntity(EntData* entity) override;
  void ApplyChanges() override;

  void UpdateWrapControls();
  void UpdateMaskControls();
  void UpdateLogoControls();

 private:
  template <class T>
  struct Value {
    T value{};
    bool flag = false;
  };
  double SliderFactor() const;

  Value<std::int16_t> autoWrap, lockNormal, wrapMode, maskMode, logoMode;
  Value<std::string> stencil, image;
  Value<double> factor;
  bool factorSeen = false;

  zolFloatControl *rotation = nullptr, *width = nullptr, *height = nullptr, *radius = nullptr;
  zolDropDownControl *wrapList = nullptr, *maskList = nullptr, *logoList = nullptr;
  zolCheckBtnControl *autoWrapBox = nullptr, *lockBox = nullptr;
  zolFilesDropDownControl *stencilList = nullptr, *imageList = nullptr;
  zolSliderControl* slider = nullptr;
};
