#pragma once
// The settings of a "ray traced" render style: a tab set of three pages
// (General, Anti Aliasing, Advanced), each editing a fixed list of the
// style's arguments by name. The pages keep no values: they fill their
// controls from the dialog's current style when shown and write every
// change into it at once. The tab shown last is remembered across runs.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "dialogs/renderdlg/RenderStyleMultiCtlPage.h"
#include "ui/zolCtlPage.h"

class zolControl;
class zolDropDownControl;
class zolEditControl;
class zolRenderDlgC;
class zolShaderInfo;
class zolSliderControl;
class zolTabPgMgrControl;

// A field and its slider editing one numeric argument.
struct RTNumberRow {
  std::string arg;
  zolEditControl* field = nullptr;
  zolSliderControl* slider = nullptr;
  bool whole = false;       // the sliders write whole numbers
  bool floatField = false;  // the field keeps its own number (no expression)
};

// What the three pages share: control ids n x 256 + page id in creation
// order, the dialog's style, and the numeric rows.
class RTSettingPage : public zolCtlPage {
 public:
  RTSettingPage(zolRenderDlgC* dialog, std::int32_t pageId, const char* name, const char* typeMessage);

  void HandleEvent(std::int32_t controlId, zolEvent* event) override;
  std::int32_t ControlId(int n) const { return n * 256 + GetId(); }
  const std::vector<RTNumberRow>& Rows() const { return rows_; }

 protected:
  zolShaderInfo* Style() const;
  // The dialog writes the style into its preset file.
  void Changed() const;
  zolControl* Check(const char* caption, int left, int top, int right, int bottom, const char* arg);
  void Label(const char* text, int left, int top, int right, int bottom);
  zolDropDownControl* List(int left, int top, int right, int bottom);
  zolSliderControl* Slider(int left, int top, int right, int bottom);
  // A field (numeric or plain text) and the slider after it.
  void Row(const char* arg, bool numericField, bool whole, int fieldLeft, int top, int fieldRight, int sliderLeft,
           int sliderRight, int sliderBottom);
  void FillChecks() const;
  // Integer (2, 34) and floating (3, 4) arguments, only floating ones on a
  // page of floatsOnly_; another type is logged with the page's message.
  void FillNumber(const RTNumberRow& row) const;
  // A page's own events; true when the control was one of its own.
  virtual bool HandleOwn(std::int32_t /*controlId*/, zolEvent* /*event*/) { return false; }

  zolRenderDlgC* dialog_;
  const char* typeMessage_;
  bool floatsOnly_ = false;
  int next_ = 0;
  std::map<std::int32_t, std::string> checks_;  // check box id to argument
  std::vector<RTNumberRow> rows_;
};

class RTGeneralPage : public RTSettingPage {
 public:
  RTGeneralPage(zolRenderDlgC* dialog, std::int32_t pageId);
  ~RTGeneralPage() override = default;
  void Activate(std::int16_t show, std::int16_t focus) override;
  // The choice values behind each list's items, one per item.
  const std::vector<std::uint32_t>& Choices(int list) const { return choices_[list]; }

 protected:
  bool HandleOwn(std::int32_t controlId, zolEvent* event) override;

 private:
  void _FillEnumList(int list);

  zolDropDownControl* lists_[2] = {};
  std::vector<std::uint32_t> choices_[2];
};

class RTAntiAliasingPage : public RTSettingPage {
 public:
  static constexpr std::uint32_t kHigh = 0x77F, kLow = 1;
  RTAntiAliasingPage(zolRenderDlgC* dialog, std::int32_t pageId);
  ~RTAntiAliasingPage() override = default;
  void Activate(std::int16_t show, std::int16_t focus) override;

 protected:
  bool HandleOwn(std::int32_t controlId, zolEvent* event) override;

 private:
  zolDropDownControl* features_ = nullptr;
  std::map<std::string, std::uint32_t> featureValues_;
};

class RTAdvancedPage : public RTSettingPage {
 public:
  RTAdvancedPage(zolRenderDlgC* dialog, std::int32_t pageId);
  ~RTAdvancedPage() override = default;
  void Activate(std::int16_t show, std::int16_t focus) override;
};

class RaytracedMultiCtlPage : public RenderStyleMultiCtlPage {
 public:
  static constexpr std::int16_t kHeight = 359;
  static constexpr const char* kSettingsSection = "PhotoRealRenderSettings";
  static constexpr const char* kLastTabEntry = "LastUsedTab";

  RaytracedMultiCtlPage(zolRenderDlgC* dialog, std::int32_t pageId);
  ~RaytracedMultiCtlPage() override;

  void Activate(std::int16_t show, std::int16_t focus) override;
  void HandleEvent(std::int32_t controlId, zolEvent* event) override;

  std::int32_t TabSetId() const { return GetId() * 65536 + 1; }
  zolTabPgMgrControl* Tabs() const { return tabs_; }
  // The pages in the order General, Anti Aliasing, Advanced (the tab set
  // owns them).
  const std::vector<RTSettingPage*>& TabPages() const { return tabPages_; }
  RTSettingPage* Shown() const { return shown_; }
  int ShownIndex() const;

 private:
  void Show(RTSettingPage* page);

  zolTabPgMgrControl* tabs_ = nullptr;
  std::vector<RTSettingPage*> tabPages_;
  RTSettingPage* shown_ = nullptr;
};

// The page sets of the two styles that have no settings of their own.
class SimpleShadedMultiCtlPage : public RenderStyleMultiCtlPage {
 public:
  using RenderStyleMultiCtlPage::RenderStyleMultiCtlPage;
};
class ScanlineMultiCtlPage : public RenderStyleMultiCtlPage {
 public:
  using RenderStyleMultiCtlPage::RenderStyleMultiCtlPage;
};
