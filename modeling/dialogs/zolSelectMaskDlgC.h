/*
 * Declares a palette that keeps one list control for kinds, one for layers and one for colours,
 * with a private fill and apply method for each. DoDialog receives the events, while Refresh,
 * SelectAll and SelectNone can be called from outside. The getters hand out the state by value, so
 * a caller reads the divisions and flags but cannot set them through these. Refresh and SelectAll
 * are virtual and a derived palette may replace them; SelectNone is not.
 */
#pragma once
// The selection mask palette: three lists (entity kinds, layers, colours)
// whose selected rows are what picks may take while it is shown.
#include <cstdint>

#include "ui/zolDialog.h"

class zolCheckBtnControl;
class zolListControl;

class zolSelectMaskDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kKindGroup = 101, kKindList = 102, kLayerGroup = 103, kLayerList = 104,
                                kColorGroup = 105, kColorList = 106, kUsedOnly = 107, kSelectAll = 108,
                                kSelectNone = 109;
  static constexpr int kClientWidth = 440, kClientHeight = 180;
  static constexpr std::int16_t kDefaultDiv1 = 110, kDefaultDiv2 = 308;

  zolSelectMaskDlgC();
  ~zolSelectMaskDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  // Flags 1 kinds, 2 layers, 4 colours, 8 force.
  virtual void Refresh(int flags);
  virtual void SelectAll();
  void SelectNone();

  // Opened and on the screen.
  bool Shown() const;
  bool ShowUsedOnly() const { return showUsedOnly_; }
  bool AutoRefresh() const { return autoRefresh_; }
  bool AllSelected() const { return allSelected_; }
  std::int16_t Div1() const { return div1_; }
  std::int16_t Div2() const { return div2_; }
  zolListControl* List(std::int32_t id) const;

 private:
  void Open();
  void PlaceControls();
  void FillKindList();
  void ApplyKindList();
  void FillLayerList();
  void ApplyLayerList();
  void FillColorList();
  void ApplyColorList();
  void SelectEveryRow(zolListControl* list);
  void FillAll();

  // Null until assigned, so code that may run before the controls exist has to test these
  // pointers.
  zolListControl* kinds_ = nullptr;
  zolListControl* layers_ = nullptr;
  zolListControl* colors_ = nullptr;
  zolCheckBtnControl* usedOnly_ = nullptr;
  std::int16_t div1_ = kDefaultDiv1, div2_ = kDefaultDiv2;
  bool allSelected_ = true;
  bool showUsedOnly_ = false;
  bool autoRefresh_ = true;
  bool filling_ = false;
};
