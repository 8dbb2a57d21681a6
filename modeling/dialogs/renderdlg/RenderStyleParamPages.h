#pragma once
// The parameter pages of a render style: each edits one argument of the
// style shader of its zolRenderDlgC and writes every change at once through
// the dialog's setter of its kind, then calls the dialog's OnArgChanged.
// Control ids are the page id times 65536 plus 1, 2 or 3; a page makes its
// controls only when the dialog has its window.
#include <cstdint>
#include <string>
#include <vector>

#include "math/RGBColor.h"
#include "ui/zolCtlPage.h"
#include "ui/zolRect.h"

class zolCheckBtnControl;
class zolControl;
class zolDropDownControl;
class zolFloatControl;
class zolRenderDlgC;
class zolShaderInfo;
class zolSliderControl;

class RenderStyleParamCtlPage : public zolCtlPage {
 public:
  RenderStyleParamCtlPage(zolRenderDlgC* dialog, std::int32_t pageId, const char* pageName, std::int32_t flags);

  void Deactivate() override { Activate(0, 1); }
  virtual std::int32_t GetWidth() const { return rect_.right - rect_.left + 1; }
  virtual std::int32_t GetHeight() const { return rect_.bottom - rect_.top + 1; }
  // The kind's setter first (in the subclasses), then OnArgChanged.
  virtual void Commit();

  void SetArgName(const std::string& name) { argName_ = name; }
  std::string GetArgName() const { return argName_; }
  zolRenderDlgC* RenderDialog() const { return renderDialog_; }
  zolRect PageRect() const { return rect_; }
  // The id of the page's control 1 ... 3.
  std::int32_t ControlId(int suffix) const { return GetId() * 65536 + suffix; }

 protected:
  // The dialog's shader, or null.
  zolShaderInfo* Shader() const;
  // The argument's type when the shader defines it, else 0.
  std::int32_t DefinedArgType() const;
  bool HasWindow() const;
  // The page's extent from its origin (x low, y high 16 bits).
  void PlacePage(std::uint32_t origin, int width, int height);
  // A rectangle inside the page, from its left edge.
  zolRect Inside(int left, int width, int height) const;

 private:
  zolRenderDlgC* renderDialog_;
  zolRect rect_;
  std::string argName_;
};

class BoolCtlRSPage : public RenderStyleParamCtlPage {
 public:
  BoolCtlRSPage(zolRenderDlgC* dialog, std::int32_t pageId, std::uint32_t origin, const char* caption,
                std::int32_t flags = 0);
  void Activate(std::int16_t show, std::int16_t focus) override;
  void HandleEvent(std::int32_t controlId, zolEvent* event) override;
  void Commit() override;
  std::int16_t GetValue() const;

 private:
  zolCheckBtnControl* check_ = nullptr;
  std::int16_t value_ = 0;
};

// An integer argument: an edit and a slider mapped over the argument's own
// range (signed or unsigned, beyond 16 bits); typed values are held to it.
class IntCtlRSPage : public RenderStyleParamCtlPage {
 public:
  static constexpr std::int64_t kMaxSteps = 10000;
  IntCtlRSPage(zolRenderDlgC* dialog, std::int32_t pageId, std::uint32_t origin, std::int32_t flags = 0);
  void Activate(std::int16_t show, std::int16_t focus) override;
  void HandleEvent(std::int32_t controlId, zolEvent* event) override;
  void Commit() override;
  void SetRange(std::int64_t minimum, std::int64_t maximum);
  // A typed or dragged value held to the range and made whole.
  std::int64_t Held(double value) const;
  // The value as the argument takes it (unsigned arguments pass their bits).
  std::int32_t GetValue() const { return static_cast<std::int32_t>(value_); }
  std::int64_t Minimum() const { return minimum_; }
  std::int64_t Maximum() const { return maximum_; }
  std::int64_t Value() const { return value_; }

 private:
  void ShowValue();
  std::int16_t echo_ = 0;
  zolFloatControl* edit_ = nullptr;
  zolSliderControl* slider_ = nullptr;
  std::int64_t minimum_ = 0, maximum_ = 0, value_ = 0;
  bool ranged_ = false;
};

// A real argument: percent for a 0 ... 1 range (" (%)"), degrees for one up
// to 360 (" (°)"); dragging shows the number, the end of the drag commits.
class FloatCtlRSPage : public RenderStyleParamCtlPage {
 public:
  static constexpr double kWholeTolerance = 0.0001;
  static constexpr std::int32_t kMaxSteps = 10000;
  FloatCtlRSPage(zolRenderDlgC* dialog, std::int32_t pageId, std::uint32_t origin, const char* caption,
                 std::int32_t flags = 0);
  void Activate(std::int16_t show, std::int16_t focus) override;
  void HandleEvent(std::int32_t controlId, zolEvent* event) override;
  void Commit() override;
  void SetRange(double minimum, double maximum);
  // The shown value divided by the display factor.
  double GetValue() const { return shown_ / factor_; }
  float Factor() const { return factor_; }
  double Shown() const { return shown_; }
  const std::string& LabelText() const { return labelText_; }

  // The slider's steps and line value for a range (count held to 1 ... 10000).
  struct Steps {
    std::int32_t count;
    double line;
  };
  static Steps StepsOf(double minimum, double maximum);

 private:
  std::int16_t suffixPending_ = 1;
  std::string labelText_;
  float factor_ = 1.0F;
  zolControl* label_ = nullptr;
  zolFloatControl* edit_ = nullptr;
  zolSliderControl* slider_ = nullptr;
  double shown_ = 0;
  double minimum_ = 0, maximum_ = 1;
};

class ColorCtlRSPage : public RenderStyleParamCtlPage {
 public:
  static constexpr int kSwatchLeft = 120, kSwatchWidth = 40;
  ColorCtlRSPage(zolRenderDlgC* dialog, std::int32_t pageId, std::uint32_t origin, const char* caption,
                 std::int32_t flags = 0);
  void Activate(std::int16_t show, std::int16_t focus) override;
  void HandleEvent(std::int32_t controlId, zolEvent* event) override;
  void Commit() override;
  RGBColor GetColor() const { return color_; }
  void UpdateText();
  zolRect Swatch() const { return swatch_; }
  // The colour chooser (tests replace it); true when the user confirmed.
  using Chooser = bool (*)(RGBColor* colour, zolRenderDlgC* owner);
  static void SetChooser(Chooser chooser);

 private:
  void InvalidateSwatch(bool erase);
  void PaintSwatch();
  RGBColor color_{0, 0, 0};
  zolRect swatch_;
  zolControl* text_ = nullptr;
  std::string shownText_;

 public:
  const std::string& ShownText() const { return shownText_; }
};

// An enumeration: the drop-down lists the argument's choices by their
// display names and selects the current value.
class EnumCtlRSPage : public RenderStyleParamCtlPage {
 public:
  EnumCtlRSPage(zolRenderDlgC* dialog, std::int32_t pageId, std::uint32_t origin, std::int32_t flags = 0);
  void Activate(std::int16_t show, std::int16_t focus) override;
  void HandleEvent(std::int32_t controlId, zolEvent* event) override;
  void Commit() override;
  // The value of the selected choice; false with none selected.
  bool GetValue(std::uint32_t& value);
  const std::vector<std::uint32_t>& Values() const { return values_; }
  zolDropDownControl* List() const { return list_; }

 private:
  zolDropDownControl* list_ = nullptr;
  std::vector<std::uint32_t> values_;
};

// The "(character 176)" of the degree suffix, in UTF-8.
constexpr const char* kDegreeSuffix = " (\xC2\xB0)";
constexpr const char* kPercentSuffix = " (%)";
