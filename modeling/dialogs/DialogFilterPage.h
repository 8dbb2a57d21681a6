#pragma once
// A filter's options page made of a dialog's own controls: the filter built
// on the page asks for its controls by key; the page makes them in the
// dialog, moved by the page's offset, under ids of its own. The calls go to
// the controls of the filter the page is set to, so that the filters of one
// list share the page without seeing each other's controls.
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "files/filters/FilterPage.h"
#include "ui/zolControl.h"

class zolDialog;
class zolFileFilterC;

class DialogFilterPage : public FilterPage {
 public:
  // Controls get ids from firstId on; their rectangles move by (dx, dy).
  DialogFilterPage(zolDialog* dialog, std::int32_t firstId, int dx = 0, int dy = 0);

  // Where controls made from now on go: a tab's page area is known only
  // once its tabs are in.
  void SetOffset(int dx, int dy) {
    dx_ = dx;
    dy_ = dy;
  }
  void SetPageFilter(const zolFileFilterC* filter) { filter_ = filter; }
  const zolFileFilterC* PageFilter() const { return filter_; }
  // Hands an event of one of the filter's controls on the page to the
  // filter; false when the id names none of them.
  bool PassEvent(zolFileFilterC* filter, std::int32_t id, int code) const;
  // Widens the set filter's texts, check boxes and radio buttons to show
  // their texts whole and its frames to hold them; the right edge of what
  // the page shows, in client pixels (0 when nothing).
  int FitPage();

  std::string SettingsFilePath() const override;
  void AddControl(const FilterControlSpec& spec) override;
  bool HasControl(int key) const override;
  double SliderValue(int key) const override;
  void ShowControl(int key, bool show) override;
  void EnableControl(int key, bool enable) override;
  void SetControlText(int key, const std::string& text) override;
  void SetChecked(int key, bool checked) override;
  bool IsChecked(int key) const override;
  void SelectItem(int key, int index) override;
  int SelectedItem(int key) const override;
  std::string SelectedText(int key) const override;

 private:
  struct PageControl {
    zolControl* control = nullptr;
    FilterControlKind kind = FilterControlKind::StaticText;
    zolRect rect;
  };
  zolControl* Find(int key) const;

  zolDialog* dialog_;
  std::int32_t nextId_;
  int dx_, dy_;
  const zolFileFilterC* filter_ = nullptr;
  std::map<std::pair<const zolFileFilterC*, int>, PageControl> byKey_;
  std::map<std::int32_t, std::pair<const zolFileFilterC*, int>> keyOfId_;
};
