#pragma once
// The base of every preferences page: a page of the preferences dialog that
// edits one preference group. Its id is the group's vendor id shifted left
// 16 bits or-ed with the group id, its name the group's section name. Pages
// keep copies of what they edit and hand them to the group in SaveSettings
// (OK and Apply), which ends with the group's Save.
#include <cstdint>
#include <functional>

#include "math/RGBColor.h"
#include "preferences/zolPrefsGroup.h"
#include "ui/zolCtlPage.h"
#include "ui/zolListControl.h"
#include "ui/zolOwnerDrawControl.h"

class zolPrefsCtlPage : public zolCtlPage {
 public:
  zolPrefsCtlPage(zolPrefsGroup* group, zolDialog* dialog, std::int32_t flags);

  void Activate(std::int16_t show, std::int16_t focus) override { zolCtlPage::Activate(show, focus); }
  void HandleEvent(std::int32_t /*controlId*/, zolEvent* /*event*/) override {}
  virtual void RestoreSettings() {}
  // The group's Save.
  virtual void SaveSettings();
  virtual void RevertSettings() {}
  virtual void FactorySettings() {}

  zolPrefsGroup* Group() const { return group_; }

 protected:
  // Adds a control built in page coordinates; the page list moves it into
  // the page area when the page is added.
  template <class Control>
  Control* Add(Control* control) {
    AddControl(control, 1);
    return control;
  }

 private:
  void Restore() final { RestoreSettings(); }
  void Save() final { SaveSettings(); }
  void Revert() final { RevertSettings(); }
  void Factory() final { FactorySettings(); }

  zolPrefsGroup* group_;
};

// Makes Page (built from its group and the dialog) the page of every group
// of the class Group, whose id is Group::kGroupId.
template <class Page, class Group>
void RegisterPrefsPage() {
  SetPrefsPageMaker(Group::kGroupId, [](zolPrefsGroup* group, zolDialog* dialog, zolListPgMgrControl* pages) {
    auto* own = dynamic_cast<Group*>(group);
    if (own && dialog && pages) pages->AddPage(new Page(own, dialog));
  });
}

// A drawn area of a page (a colour swatch, a preview): the painter draws it
// in its own coordinates, (0, 0) to (width, height).
class zolPrefsCanvas : public zolOwnerDrawControl {
 public:
  using Painter = std::function<void(int width, int height)>;
  zolPrefsCanvas(zolDialog* dialog, std::int32_t id, const zolRect& rect, Painter painter);
  void OnPaint(zolDialog*, zolEvent* event) override;
  void Redraw() { Repaint(1); }

 private:
  Painter painter_;
};

// A swatch's picture: the colour, framed in black unless unframed.
void PaintSwatch(int width, int height, const RGBColor& color, bool framed = true);
// Fills the rectangle row by row from the top colour to the bottom one.
void DrawVerticalGradient(int left, int top, int right, int bottom, const RGBColor& topColor,
                          const RGBColor& bottomColor);
// The colour of row i of h rows from top to bottom (integer steps).
RGBColor GradientRowColor(const RGBColor& top, const RGBColor& bottom, int row, int rows);
// Lets the user pick a colour, starting from color; false when cancelled.
// Tests answer in place of the system dialog.
bool ChoosePrefsColor(zolDialog* dialog, RGBColor* color);
void SetPrefsColorAnswerer(std::function<bool(RGBColor*)> answerer);
