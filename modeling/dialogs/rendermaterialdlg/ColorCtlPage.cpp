// The colour argument page: a palette name or red, green and blue from 0 to
// 255, typed or slid, and a swatch of the colour; one write per change.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/LanguageText.h"
#include "dialogs/rendermaterialdlg/ShArgPages.h"
#include "dialogs/rendermaterialdlg/ShArgTexts.h"
#include "dialogs/rendermaterialdlg/zolRenderMaterialDlgC.h"
#include "display/view/ColorPalette.h"
#include "plat/gdi.h"
#include "plat/window.h"
#include "ui/DialogParts.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "ui/zolSliderControl.h"

namespace {

constexpr std::uint32_t kLabelTexts[3] = {2860, 2861, 2862};
constexpr int kPaletteEntries = 256;

// Returns a reference, so callers can also write a component by its index: 0 is red, 1 green and
// anything else blue.
std::uint8_t& Part(RGBColor& c, int k) { return k == 0 ? c.r : k == 1 ? c.g : c.b; }

std::string EntryName(int index) {
  const ColorPalette::Entry* entry = ColorPalette::Get(index);
  return entry ? entry->name : std::string();
}

}  // namespace

ColorCtlPage::ColorCtlPage(zolRenderMaterialDlgC* host, std::int32_t userValue)
    : ShArgCtlPage(host, 3, "Color", userValue) {
  // Maps a list row to its palette index. The items are added in this order below, and HandleEvent
  // and SelectColorName rely on the two staying in step. Entries with equal names keep their
  // palette order.
  order_.resize(kPaletteEntries);
  for (int i = 0; i < kPaletteEntries; ++i) order_[static_cast<std::size_t>(i)] = i;
  // Byte order of the names: upper case before lower case.
  std::stable_sort(order_.begin(), order_.end(),
                   [](int a, int b) { return std::strcmp(EntryName(a).c_str(), EntryName(b).c_str()) < 0; });
  if (!HasWindow()) return;
  list_ = new zolDropDownControl(host, kList, 0, RowRect(0, 160));
  AddControl(list_, 0);
  for (int k = 0; k < 3; ++k) {
    const zolRect row = RowRect(28 + 26 * k, 22);
    // Each row takes three consecutive ids: label, edit, slider. For k = 1 they are kFirstRow + 3,
    // + 4 and + 5, and HandleEvent works them out by the same formula.
    const std::int32_t id = kFirstRow + 3 * k;
    AddControl(AddStaticText(host, id, DialogRect(row.left, row.top + 3, row.left + 14, row.bottom),
                             LanguageText(kLabelTexts[k]).c_str()),
               0);
    edits_[k] = new zolEditControl(host, id + 1, 0, "", DialogRect(row.left + 16, row.top, row.left + 52, row.bottom));
    sliders_[k] = new zolSliderControl(host, id + 2, 0, DialogRect(row.left + 56, row.top, row.right, row.bottom));
    sliders_[k]->SetStepRange(0, 255);
    sliders_[k]->SetLineSize(4);
    sliders_[k]->SetPageSize(32);
    AddControl(edits_[k], 0);
    AddControl(sliders_[k], 0);
  }
  // The swatch starts at 28 + 78 + 4 = 110, below the list and the three rows. It is no control,
  // only an area of the dialog that PaintSwatch fills.
  const zolRect below = RowRect(28 + 26 * 3 + 4, 48);
  swatch_ = DialogRect(below.left, below.top, below.right, below.bottom);
  list_->SetRedraw(0);
  for (int index : order_) list_->AddItem(EntryName(index).c_str());
  list_->SetRedraw(1);
}

void ColorCtlPage::Activate(std::int16_t show, std::int16_t focus) {
  ShArgCtlPage::Activate(show, focus);
  // Hiding the page's controls does not remove the swatch, which is painted on the dialog itself,
  // so its area is erased on hiding. On showing it is only invalidated.
  RepaintSwatch(!show);
}

void ColorCtlPage::Bind(zolShaderInfo& shader) {
  if (!shader.FindArgDefinition(ArgName(), false)) return;
  RGBColor low, high;
  bool lowOpen[3] = {}, highOpen[3] = {};
  shader.GetColorRange(ArgName(), low, lowOpen, high, highOpen);
  // The page takes each component from 0 to 255: an end the shader leaves
  // open is shown as the page's own.
  std::uint8_t* lows[3] = {&low.r, &low.g, &low.b};
  std::uint8_t* highs[3] = {&high.r, &high.g, &high.b};
  for (int k = 0; k < 3; ++k) {
    if (lowOpen[k]) *lows[k] = 0;
    if (highOpen[k]) *highs[k] = 255;
    lowOpen[k] = highOpen[k] = false;
  }
  Host()->SetArgHelp(FormatRange(FormatColor(low, lowOpen), FormatColor(high, highOpen)).c_str(), "");
  // An unreadable colour is shown as the low end of the range; Bind itself writes nothing to the
  // shader.
  if (!shader.GetColor(ArgName(), colour_)) colour_ = low;
  ShowComponents();
  SelectColorName();
}

// The components into their edits and sliders; the edits' change notices
// that follow are the page's own.
void ColorCtlPage::ShowComponents() {
  for (int k = 0; k < 3; ++k) {
    const int v = Part(colour_, k);
    if (edits_[k]) {
      char now[16] = {};
      edits_[k]->GetText(now, sizeof now);
      // The mark in echo_ stands for one expected change notice, so it is set only when the text
      // really differs. A mark left without a notice would swallow the user's next edit. It is set
      // before SetByte because the notice may arrive during that call.
      if (std::to_string(v) != now) {
        echo_[k] = 1;
        edits_[k]->SetByte(v);
      }
    }
    if (sliders_[k]) sliders_[k]->SetPosition(static_cast<std::uint16_t>(v), nullptr);
  }
}

// Selects the first row whose name matches the colour's, and clears the selection when the colour
// has no name in the palette.
void ColorCtlPage::SelectColorName() {
  if (!list_) return;
  const std::string name = ColorPalette::Exists() ? ColorPalette::ColorName(colour_, 0) : std::string();
  for (std::size_t i = 0; i < order_.size(); ++i)
    if (!name.empty() && EntryName(order_[i]) == name) {
      list_->SetSelection(static_cast<std::int32_t>(i));
      return;
    }
  list_->SetSelection(-1);
}

void ColorCtlPage::RepaintSwatch(bool erase) {
  zolRenderMaterialDlgC* host = Host();
  if (!host || !host->GetSysObj() || !swatch_.IsValid()) return;
  // The swatch's right and bottom are its last pixels, while the platform rectangle ends one past
  // them: 10 to 19 becomes 10 to 20, ten pixels wide.
  const plat::Rect r{swatch_.left, swatch_.top, swatch_.right + 1, swatch_.bottom + 1};
  plat::InvalidateRectNow(host->GetSysObj(), &r, erase);
  // Erased, the area takes the dialog's colour: the frame around the page
  // is drawn again over it.
  if (zolControl* frame = erase ? host->FindControlById(zolRenderMaterialDlgC::kPageGroup) : nullptr)
    plat::InvalidateRect(frame->GetSysObj(), nullptr, true);
}

void ColorCtlPage::PaintSwatch() {
  zolRenderMaterialDlgC* host = Host();
  if (!host || !host->GetSysObj() || !GetActive()) return;
  const plat::Dc dc = plat::GetDC(host->GetSysObj());
  if (!dc) return;
  const zolRect& r = swatch_;
  // Black fills the whole area first; the colour then goes one pixel inside it, which leaves a
  // black frame one pixel wide.
  plat::FillRect(dc, {r.left, r.top, r.right + 1, r.bottom + 1}, {plat::FillKind::Solid, plat::Rgb(0, 0, 0), 0});
  plat::FillRect(dc, {r.left + 1, r.top + 1, r.right, r.bottom},
                 {plat::FillKind::Solid, plat::Rgb(colour_.r, colour_.g, colour_.b), 0});
  plat::ReleaseDC(host->GetSysObj(), dc);
}

void ColorCtlPage::HandleEvent(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (event->group == kGroupDialog) {
    if (event->reason == DLG_PAINT) {
      PaintSwatch();
      event->handled = 1;
    }
    return;
  }
  if (!ArgType()) return;
  if (controlId == kList && event->reason == LIST_SELCHANGE) {
    std::int32_t at = -1;
    if (!list_ || !list_->GetSelection(&at, nullptr, 0) || at < 0 || at >= static_cast<std::int32_t>(order_.size()))
      return;
    bool ok = false;
    // The selection is a row of the sorted list and has to go through order_ to become a palette
    // index.
    const RGBColor chosen = ColorPalette::GetColor(order_[static_cast<std::size_t>(at)], &ok);
    if (!ok) return;
    colour_ = chosen;
    ShowComponents();
    RepaintSwatch(false);
    Apply();
    return;
  }
  for (int k = 0; k < 3; ++k) {
    const std::int32_t editId = kFirstRow + 3 * k + 1, sliderId = editId + 1;
    if (controlId == editId && event->reason == EDIT_TEXTCHANGE) {
      event->handled = 1;
      // Text set by the page itself is not the user's edit. Without this test one pick from the
      // list could come back as up to three edits, each running Apply.
      if (echo_[k] || (edits_[k] && edits_[k]->IsSettingText())) {
        echo_[k] = 0;
        return;
      }
      // Past either end a component is taken at the end; text that does
      // not evaluate counts as 0.
      double typed = 0;
      // Infinity and NaN also count as 0. They must not reach the conversion below, since clamping
      // does not remove a NaN.
      if (!edits_[k] || !edits_[k]->GetExpressionValue(&typed) || !std::isfinite(typed)) typed = 0;
      // 300 becomes 255, -5 becomes 0 and 12.9 becomes 12.
      Part(colour_, k) = static_cast<std::uint8_t>(std::clamp(std::trunc(typed), 0.0, 255.0));
      // Only the slider follows. ShowComponents would rewrite the field while the user is typing
      // in it, so a typed 300 stays visible although the colour holds 255.
      if (sliders_[k]) sliders_[k]->SetPosition(Part(colour_, k), nullptr);
      RepaintSwatch(false);
      SelectColorName();
      Apply();
      return;
    }
    if (controlId == sliderId && event->reason >= SLIDER_VALCHANGE && event->reason <= SLIDER_VAL_MIN) {
      // Of the slider's reasons only this one writes to the shader; the others update the colour,
      // the edits and the swatch, so a drag does not cause a write at each step. The position is
      // not read here: colour_ already holds the one from the earlier events.
      if (event->reason == SLIDER_PAGE_VALDROP) {
        SelectColorName();
        Apply();
        return;
      }
      const int position = static_cast<const zolEventSlider*>(event)->position;
      Part(colour_, k) = static_cast<std::uint8_t>(std::clamp(position, 0, 255));
      ShowComponents();
      event->handled = 1;
      RepaintSwatch(false);
      return;
    }
  }
}

// A colour equal to the shader's ends here without a write, and ArgumentChanged runs only when
// SetColor reports success, so a refused write is not announced as a change.
void ColorCtlPage::Apply() {
  zolShaderInfo* shader = Shader();
  if (!shader || ArgType() != ShArgType::kColor) return;
  RGBColor current;
  if (!shader->GetColor(ArgName(), current)) current = RGBColor{};
  if (current == colour_) return;
  if (shader->SetColor(ArgName(), colour_)) ArgumentChanged();
}
