/*
 * Edits the current page setup live: a change of mode, sheet size, page counts, overlap or scale
 * that passes the validity test is written to the caller's record at once, and the preview
 * repaints from that record. Events enter through DoDialog, which hands them to handlers that
 * update members and then go through UpdateSide and Apply. On each axis either the sheet length or
 * the page count is the input and the other follows from the printer's tile, with a flag per axis
 * telling which. Lengths are kept in inches and converted only at the edits. Because the record
 * changes while the dialog is open, cancelling copies back a backup taken in the constructor, and
 * OK has nothing left to store.
 */
#include "dialogs/zolDrawSizeDlgC.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/DrawSizeTables.h"
#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/UnitLabels.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/ListExtents.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/SheetViews.h"
#include "dialogs/DialogConstants.h"
#include "display/Win2D.h"
#include "display/view/View.h"
#include "plat/print.h"
#include "plat/window.h"
#include "preferences/PrefsMgr.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "windows/system/PrinterPage.h"
#include "windows/system/SheetPlacement.h"
#include "windows/system/Window.h"

namespace {

// kFirstModeText is the first of four consecutive text ids, 3532 to 3535. Open adds them in that
// order, so the list index is also the mode number that ApplyMode and the record use.
constexpr std::uint32_t kDrawSizeDlgCaptionText = 4996, kDrawSizeDlgCreationText = 4238, kModeGroupText = 2219,
                        kDrawSizeDlgSizeGroupText = 2218, kDrawSizeDlgWidthText = 2203, kDrawSizeDlgHeightText = 1139,
                        kUnitText = 2217, kTilingText = 1827, kDownText = 2215, kAcrossText = 2216, kOverlapText = 2214,
                        kScaleGroupText = 873, kPreviewGroupText = 2211, kShowModelText = 2212, kShowOutlineText = 2213,
                        kScaleDimensionsText = 6078, kScaleTextsText = 6079, kDrawSizeDlgOkText = 128,
                        kFitSheetText = 2208, kFitDrawingText = 2209, kCentreText = 4999, kSelectionText = 2210,
                        kPrinterSetupText = 1712, kPrinterResolutionText = 5902, kResolutionCaptionText = 5903,
                        kNoResolutionText = 5063, kDrawSizeDlgCustomText = 2222, kFirstModeText = 3532;
// These ids share one number space with the ids declared in the class, so a new one must not
// repeat any of those. kRule is also named in kTilingControls, because the line is hidden together
// with the tiling fields.
constexpr std::int32_t kModeGroup = 130, kSizeGroup = 131, kRule = 132, kScaleGroup = 133, kPreviewGroup = 134;
// Decimal places passed when lengths and scales are written into the edits. The members keep the
// full value, so what an edit shows may be rounded.
constexpr std::int16_t kLengthPlaces = 3, kScalePlaces = 4;
// Command sent to the current view to make it draw again with the changed page.
constexpr int kRedrawView = 1000;
// Without a stored place the dialog opens centred on the main window.
// Above this the overlap is set back to it: millimetres or inches.
constexpr double kOverlapMostMetric = 20.0, kOverlapMostInches = 0.75;

using DrawSizeDlg = zolDrawSizeDlgC;
// Shown in modes 1 and 3, where the user gives the sheet size, and hidden in modes 0 and 2, where
// the size follows from the page counts.
constexpr std::int32_t kSheetControls[] = {DrawSizeDlg::kSize,      DrawSizeDlg::kWidthLabel,  DrawSizeDlg::kWidth,
                                           DrawSizeDlg::kWidthUnit, DrawSizeDlg::kHeightLabel, DrawSizeDlg::kHeight,
                                           DrawSizeDlg::kHeightUnit};
// Shown in modes 2 and 3, where the sheet may be tiled over several printer pages.
constexpr std::int32_t kTilingControls[] = {
    DrawSizeDlg::kTilingHeading, DrawSizeDlg::kDownLabel,   DrawSizeDlg::kDown,
    DrawSizeDlg::kAcrossLabel,   DrawSizeDlg::kAcross,      DrawSizeDlg::kOverlapLabel,
    DrawSizeDlg::kOverlap,       DrawSizeDlg::kOverlapUnit, kRule};

// Catches infinities as well as NaN. A plain comparison such as v > 0 already rejects NaN but lets
// infinity through.
bool Finite(double v) { return std::isfinite(v); }

}  // namespace

// Takes a pointer to the caller's record, which must outlive the dialog, and copies it for Cancel
// before anything can change it. The controls are only created here; Open fills them when the
// dialog reports that it has opened.
zolDrawSizeDlgC::zolDrawSizeDlgC(PageSetup* setup, std::uint32_t value, std::uint32_t style)
    : zolDialog(kIdDialog, LanguageText(kDrawSizeDlgCreationText).c_str(), DialogRect(0, 0, 530, 360),
                style | DialogOwnerFlag(), nullptr, kName),
      setup_(setup),
      backup_(setup ? *setup : PageSetup{}) {
  (void)value;
  // With no window or no record the dialog stays without controls. DoDialog, IsValid and
  // PaintPreview test setup_ for this reason.
  if (!sysObj || !setup) return;
  SetTitle(LanguageText(kDrawSizeDlgCaptionText).c_str());
  // The printer resolution switch lives in globals and not in the page setup, so it needs a backup
  // of its own.
  if (globals) printerResolutionBackup_ = globals->PrintAtPrinterResolution;
  LoadLayout(kSavedOrCentred, 0);
  const auto text = [](std::uint32_t id) { return LanguageText(id); };
  AddGroupBox(this, kModeGroup, DialogRect(8, 4, 170, 56), text(kModeGroupText).c_str());
  new zolDropDownControl(this, kMode, 0, DialogRect(16, 24, 162, 46));
  AddGroupBox(this, kSizeGroup, DialogRect(8, 60, 170, 268), text(kDrawSizeDlgSizeGroupText).c_str());
  new zolDropDownControl(this, kSize, 0, DialogRect(16, 80, 162, 102));
  AddStaticText(this, kWidthLabel, DialogRect(16, 112, 70, 128), text(kDrawSizeDlgWidthText).c_str());
  new zolEditControl(this, kWidth, 0, "", DialogRect(72, 108, 132, 130));
  AddStaticText(this, kWidthUnit, DialogRect(136, 112, 164, 128), text(kUnitText).c_str());
  AddStaticText(this, kHeightLabel, DialogRect(16, 140, 70, 156), text(kDrawSizeDlgHeightText).c_str());
  new zolEditControl(this, kHeight, 0, "", DialogRect(72, 136, 132, 158));
  AddStaticText(this, kHeightUnit, DialogRect(136, 140, 164, 156), text(kUnitText).c_str());
  new zolBoxControl(this, kRule, 0, DialogRect(16, 166, 162, 168));
  AddStaticText(this, kTilingHeading, DialogRect(16, 172, 162, 188), text(kTilingText).c_str());
  AddStaticText(this, kDownLabel, DialogRect(16, 196, 90, 212), text(kDownText).c_str());
  new zolEditControl(this, kDown, 0, "", DialogRect(92, 192, 132, 214));
  AddStaticText(this, kAcrossLabel, DialogRect(16, 220, 90, 236), text(kAcrossText).c_str());
  new zolEditControl(this, kAcross, 0, "", DialogRect(92, 216, 132, 238));
  AddStaticText(this, kOverlapLabel, DialogRect(16, 244, 70, 260), text(kOverlapText).c_str());
  new zolEditControl(this, kOverlap, 0, "", DialogRect(72, 240, 132, 262));
  AddStaticText(this, kOverlapUnit, DialogRect(136, 244, 164, 260), text(kUnitText).c_str());
  AddGroupBox(this, kScaleGroup, DialogRect(8, 272, 170, 320), text(kScaleGroupText).c_str());
  new zolDropDownControl(this, kScaleList, 0, DialogRect(16, 290, 96, 312));
  new zolEditControl(this, kScale, 0, "", DialogRect(100, 290, 162, 312));
  AddGroupBox(this, kPreviewGroup, DialogRect(174, 4, 404, 240), text(kPreviewGroupText).c_str());
  new zolCheckBtnControl(this, kShowModel, 0, text(kShowModelText).c_str(), DialogRect(180, 218, 400, 236), nullptr);
  new zolCheckBtnControl(this, kShowOutline, 0, text(kShowOutlineText).c_str(), DialogRect(180, 246, 404, 264),
                         nullptr);
  new zolCheckBtnControl(this, kScaleDimensions, 0, text(kScaleDimensionsText).c_str(),
                         DialogRect(180, 268, 404, 286), nullptr);
  new zolCheckBtnControl(this, kScaleTexts, 0, text(kScaleTextsText).c_str(), DialogRect(180, 290, 404, 308),
                         nullptr);
  new zolPushBtnControl(this, kIdOk, 1, text(kDrawSizeDlgOkText).c_str(), DialogRect(412, 10, 522, 34));
  new zolPushBtnControl(this, kIdCancel, 0, text(kCancelText).c_str(), DialogRect(412, 40, 522, 64));
  new zolPushBtnControl(this, kFitSheet, 0, text(kFitSheetText).c_str(), DialogRect(412, 84, 522, 108));
  new zolPushBtnControl(this, kFitDrawing, 0, text(kFitDrawingText).c_str(), DialogRect(412, 114, 522, 138));
  new zolPushBtnControl(this, kCentre, 0, text(kCentreText).c_str(), DialogRect(412, 144, 522, 168));
  new zolCheckBtnControl(this, kSelectionOnly, 0, text(kSelectionText).c_str(), DialogRect(412, 176, 526, 196),
                         nullptr);
  new zolPushBtnControl(this, kPrinterSetup, 0, text(kPrinterSetupText).c_str(), DialogRect(8, 326, 130, 350));
  new zolCheckBtnControl(this, kPrinterResolution, 0, text(kPrinterResolutionText).c_str(),
                         DialogRect(136, 318, 404, 336), nullptr);
  AddStaticText(this, kResolutionText, DialogRect(136, 338, 404, 354), "");
}

// Stores the place that LoadLayout reads in the constructor the next time, whichever way the
// dialog was ended.
zolDrawSizeDlgC::~zolDrawSizeDlgC() { SaveLayout(); }

bool zolDrawSizeDlgC::Metric() const { return DrawSizeDlg_DocumentIsMetric(); }

// Decides whether the values can be used at all: UpdateSide and Apply do nothing while it is
// false, and DoDialog disables OK. Unreadable input is therefore stored on purpose as a value that
// fails here, 0 for a length or page count and -1 for overlap or scale. An overlap of 0 is
// allowed.
bool zolDrawSizeDlgC::IsValid() const {
  return setup_ && width_ > 0 && Finite(width_) && across_ > 0 && height_ > 0 && Finite(height_) && down_ > 0 &&
         setup_->margin >= 0 && Finite(setup_->margin) && setup_->scale > 0.00001 && Finite(setup_->scale);
}

// Converts from the inches kept in the members to the unit shown: 8.5 inches appears as 215.9 in a
// metric document and as 8.5 otherwise.
void zolDrawSizeDlgC::ShowLength(std::int32_t id, double inches) {
  SetControlNumber(id, InchesToUnit(inches, Metric() ? kUnitMillimetre : kUnitInch), kLengthPlaces);
}

// Fills the controls from the record. The order matters, since ApplyMode, Apply and ApplyScaleItem
// read the lists back: each list gets its items and its selection before the call that depends on
// it.
void zolDrawSizeDlgC::Open() {
  // Without printer data no tile size can be worked out, so the dialog ends with 0 and
  // RunDrawSizeDlg returns false.
  if (!QueryPrinterPage()) {
    EndDialog(0);
    return;
  }
  // A printer page without a resolution leaves the fields unfilled and disabled; PaintPreview then
  // shows a message in place of the drawing.
  if (CurrentPrinterPage().dpiX <= 0) {
    for (std::int32_t id : {kMode, kSize, kScaleList, kShowModel, kSelectionOnly, kShowOutline, kWidth, kHeight,
                            kDown, kAcross, kOverlap, kScale, kFitSheet, kFitDrawing, kCentre})
      DisableControl(id);
  } else {
    // A record whose sizes are no numbers (a damaged file) is shown as one
    // printer page.
    if (!Finite(setup_->pageWidth) || !Finite(setup_->pageHeight)) {
      // Mode 0 with negative lengths: the minus sign marks a length as derived, so the size is
      // computed from the printer page and not read from the record.
      setup_->spare = 0;
      setup_->pageWidth = setup_->pageHeight = -1;
    }
    if (auto* modes = dynamic_cast<zolDropDownControl*>(FindControlById(kMode))) {
      modes->Clear();
      for (std::uint32_t i = 0; i < 4; ++i) modes->AddItem(LanguageText(kFirstModeText + i).c_str());
      // The record keeps the mode in spare. A value outside 0 to 3, such as 7, falls back to mode
      // 0.
      const std::int32_t mode = setup_->spare >= 0 && setup_->spare <= 3 ? setup_->spare : 0;
      modes->SetSelection(mode);
    }
    // Forced, because the controls must be shown or hidden even when the stored mode equals the
    // current modeIndex_.
    ApplyMode(true);
    char unit[32] = {};
    FormatUnitValue(Metric() ? kUnitMillimetre : kUnitInch, 2, unit, sizeof unit, true);
    for (std::int32_t id : {kWidthUnit, kHeightUnit, kOverlapUnit}) SetControlText(id, unit);
    // The negated comparison is true for NaN as well as for negative numbers, and the second test
    // catches infinity. All of them become no overlap.
    if (!(setup_->margin >= 0) || !Finite(setup_->margin)) setup_->margin = 0;
    ShowLength(kOverlap, setup_->margin);
    if (auto* sizes = dynamic_cast<zolDropDownControl*>(FindControlById(kSize))) {
      sizes->Clear();
      sizes->AddItem(LanguageText(kDrawSizeDlgCustomText).c_str());
      // The names are kept without the custom entry, so list item i is sizeItems_[i - 1].
      // SelectSizeByDims puts the custom entry back in front when it searches.
      sizeItems_ = DrawSizeTable().SizeNames(Metric());
      for (const std::string& name : sizeItems_) sizes->AddItem(name.c_str());
    }
    const double w = setup_->GetWidth(false), h = setup_->GetHeight(false);
    // The sign carries the flag: a stored width of -16.5 means 16.5 inches derived from the page
    // count, while +16.5 means a width the user gave. Apply writes the same form, so the two
    // places must change together.
    widthDerived_ = !(w > 0);
    width_ = Finite(w) ? std::fabs(w) : 0;
    heightDerived_ = !(h > 0);
    height_ = Finite(h) ? std::fabs(h) : 0;
    ShowLength(kWidth, width_);
    ShowLength(kHeight, height_);
    // One printer page stays one page whatever size the record kept (the
    // printer may have changed since).
    short down = 0, across = 0;
    if (modeIndex_ != 0 &&
        DrawSizeDlg_ScaleFromView(&down, &across, nullptr, nullptr, width_, height_, setup_->margin, 0)) {
      down_ = down;
      across_ = across;
      SetControlLong(kDown, down_);
      SetControlLong(kAcross, across_);
    }
    // Must come before the two updates, because they can reach Apply, which takes the size code
    // from the item selected in the list.
    SelectSizeByDims();
    UpdateWidth();
    UpdateHeight();
    if (auto* scales = dynamic_cast<zolDropDownControl*>(FindControlById(kScaleList))) {
      scales->Clear();
      scales->AddItem(LanguageText(kDrawSizeDlgCustomText).c_str());
      for (const std::string& name : DrawSizeTable().ScaleNames()) scales->AddItem(name.c_str());
      if (!(setup_->scale > 0) || !Finite(setup_->scale)) setup_->scale = 1.0;
      SetControlNumber(kScale, setup_->scale, kScalePlaces);
      scales->SetSelection(DrawSizeDlg_FindScaleIndex(setup_->scale));
    }
    // Not forced: it does something only when the selection just made differs from scaleIndex_.
    // For a named scale, the table's value then replaces the one in the record.
    ApplyScaleItem(false);
    const bool selected = CountSelected(0) != 0;
    const auto check = [this](std::int32_t id, bool on) {
      if (auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(id))) box->SetChecked(on ? 1 : 0);
    };
    check(kShowModel, setup_->switchC);
    check(kSelectionOnly, setup_->switchD && selected);
    EnableControl(kSelectionOnly, selected ? 1 : 0);
    check(kShowOutline, setup_->pageShown);
    check(kScaleDimensions, setup_->GetScaleDimensionText());
    check(kScaleTexts, setup_->GetScaleText());
    // Needs switchD from the record, and also enables or disables the three buttons that work on
    // the extents.
    ComputeExtents();
  }
  if (auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(kPrinterResolution)))
    box->SetChecked(globals && globals->PrintAtPrinterResolution ? 1 : 0);
}

// Selects the named size that matches the current width and height. The custom entry goes first in
// the searched list, so the index returned is directly the index in the control. sizeIndex_
// follows, so that a selection event for the same item is ignored by TakeSelected.
void zolDrawSizeDlgC::SelectSizeByDims() {
  auto* sizes = dynamic_cast<zolDropDownControl*>(FindControlById(kSize));
  if (!sizes) return;
  std::vector<std::string> items{LanguageText(kDrawSizeDlgCustomText)};
  items.insert(items.end(), sizeItems_.begin(), sizeItems_.end());
  const int item = DrawSizeTable().SizeItemFor(items, width_, height_, Metric());
  sizes->SetSelection(item);
  sizeIndex_ = item;
}

// Makes the mode selected in the list current: shows its controls, sets which value drives each
// axis, then recomputes both axes. Mode 3 leaves the flags alone, so each axis keeps the input it
// had before.
void zolDrawSizeDlgC::ApplyMode(bool forced) {
  std::int32_t mode = 0;
  if (auto* modes = dynamic_cast<zolDropDownControl*>(FindControlById(kMode))) modes->GetSelection(&mode, nullptr, 0);
  // No selection counts as mode 0.
  if (mode < 0) mode = 0;
  if (!forced && mode == modeIndex_) return;
  modeIndex_ = mode;
  const bool sheet = mode == 1 || mode >= 3, tiling = mode >= 2;
  for (std::int32_t id : kSheetControls) ShowControl(id, sheet ? 1 : 0);
  for (std::int32_t id : kTilingControls) ShowControl(id, tiling ? 1 : 0);
  ShowControl(kFitSheet, mode >= 3 ? 1 : 0);
  // One printer page: both counts are 1 and both lengths are derived, so UpdateSide yields the
  // printer page without overlap.
  if (mode == 0) {
    widthDerived_ = heightDerived_ = true;
    if (across_ != 1) SetControlLong(kAcross, 1);
    if (down_ != 1) SetControlLong(kDown, 1);
    across_ = down_ = 1;
  } else if (mode == 1) {
    // The sheet size is the input here. The forced call applies the selected size even if it is
    // the item applied last, since the lengths may have been derived from page counts in the
    // meantime.
    widthDerived_ = heightDerived_ = false;
    ApplySize(true);
  } else if (mode == 2) {
    widthDerived_ = heightDerived_ = true;
  }
  UpdateWidth();
  UpdateHeight();
}

// The list's selected item and text; false, unless forced, when it is the
// item applied last (stored), which otherwise takes the new one.
bool zolDrawSizeDlgC::TakeSelected(std::int32_t listId, bool forced, std::int32_t* stored, std::string* name) {
  auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(listId));
  if (!list) return false;
  std::int32_t index = -1;
  char text[128] = {};
  list->GetSelection(&index, text, sizeof text);
  // Keeps a repeated event for the same item from writing the table's values over what the user
  // typed since.
  if (!forced && index == *stored) return false;
  *stored = index;
  *name = text;
  return true;
}

// Applies the selected sheet size. Item 0, the custom entry, keeps the present lengths and only
// makes them the input; other items bring their own. The table gives each size twice: in the shown
// unit for the edits and in inches for the members.
void zolDrawSizeDlgC::ApplySize(bool forced) {
  std::string name;
  if (!TakeSelected(kSize, forced, &sizeIndex_, &name)) return;
  if (sizeIndex_ > 0) {
    const DrawSizeEntry entry = DrawSizeTable().ReadSize(name, Metric());
    SetControlNumber(kWidth, entry.shownWidth, kLengthPlaces);
    SetControlNumber(kHeight, entry.shownHeight, kLengthPlaces);
    width_ = entry.width;
    height_ = entry.height;
  }
  widthDerived_ = heightDerived_ = false;
  UpdateWidth();
  UpdateHeight();
  Apply();
}

// Item 0 leaves the scale as it is. For a named item the scale goes straight into the record, and
// Apply then refreshes everything that depends on it.
void zolDrawSizeDlgC::ApplyScaleItem(bool forced) {
  std::string name;
  if (!TakeSelected(kScaleList, forced, &scaleIndex_, &name)) return;
  if (scaleIndex_ > 0) {
    setup_->scale = DrawSizeTable().ReadScale(name);
    SetControlNumber(kScale, setup_->scale, kScalePlaces);
  }
  Apply();
}

void zolDrawSizeDlgC::UpdateWidth() { UpdateSide(true); }
void zolDrawSizeDlgC::UpdateHeight() { UpdateSide(false); }

// The derived value of one side: a derived length from its page count and
// the printer's tile, else the page counts from the sheet. The enabled label
// marks the value that drives the other.
void zolDrawSizeDlgC::UpdateSide(bool wide) {
  // References, so one body serves both axes and writes the member of the axis it was called for.
  double& length = wide ? width_ : height_;
  std::int32_t& pages = wide ? across_ : down_;
  const bool derived = wide ? widthDerived_ : heightDerived_;
  const std::int32_t lengthField = wide ? kWidth : kHeight, pagesField = wide ? kAcross : kDown;
  if (IsValid()) {
    if (derived) {
      double tileHeight = 0, tileWidth = 0;
      // Overlap matters only where pages meet, so a single page is measured with none. With three
      // pages across and a tile 7.5 inches wide after the overlap is taken off, the width becomes
      // 22.5 inches.
      if (DrawSizeDlg_FitScale(&tileHeight, &tileWidth, pages == 1 ? 0 : setup_->margin, 1.0)) {
        length = pages * (wide ? tileWidth : tileHeight);
        // In modes 0 and 2 the length edits are hidden, so neither they nor the size list is
        // touched; the member and the record still get the new length.
        if (zolControl* field = FindControlById(lengthField); field && field->IsShown()) {
          SelectSizeByDims();
          ShowLength(lengthField, length);
        }
        Apply();
      }
    } else {
      short down = 0, across = 0;
      if (DrawSizeDlg_ScaleFromView(&down, &across, nullptr, nullptr, width_, height_, setup_->margin, 0)) {
        // The call returns both counts but only this axis takes its own, so a change that affects
        // both axes needs UpdateWidth and UpdateHeight.
        pages = wide ? across : down;
        // Computed after the new count is stored, from both axes: 1 by 2 pages sets it, 1 by 1
        // clears it.
        setup_->switchB = down_ > 1 || across_ > 1;
        if (zolControl* field = FindControlById(pagesField); field && field->IsShown())
          SetControlLong(pagesField, pages);
        Apply();
      }
    }
  }
  EnableControl(wide ? kWidthLabel : kHeightLabel, derived ? 0 : 1);
  EnableControl(wide ? kAcrossLabel : kDownLabel, derived ? 1 : 0);
}

// Writes the members into the record, then refreshes the scaled heights, the view and the preview.
// While the values are invalid it returns early, so the record keeps the last width and height
// that could be used.
void zolDrawSizeDlgC::Apply() {
  if (!IsValid()) return;
  std::int32_t mode = 0;
  if (auto* modes = dynamic_cast<zolDropDownControl*>(FindControlById(kMode))) modes->GetSelection(&mode, nullptr, 0);
  // Saved so that Open can select the same mode again.
  setup_->spare = std::max(mode, 0);
  if (auto* sizes = dynamic_cast<zolDropDownControl*>(FindControlById(kSize))) {
    std::int32_t index = -1;
    char name[64] = {};
    if (sizes->GetSelection(&index, name, sizeof name) && index >= 0)
      setup_->factor = index == 0 ? 1 : DrawSizeTable().SizeCode(name, Metric());
  }
  // A derived length is stored negative, which is how Open learns later that the page count was
  // the input.
  setup_->SetWidth(widthDerived_ ? -width_ : width_);
  setup_->SetHeight(heightDerived_ ? -height_ : height_);
  RedrawWindowPage();
  setup_->RescaleDimensionText(false);
  setup_->RescaleText(false);
  RepaintPreview();
}

// Finds the box that the fit and centre buttons and the preview work with, from the selection or
// the whole list depending on switchD. It must run again whenever that switch changes.
void zolDrawSizeDlgC::ComputeExtents() {
  double minX = 0, minY = 0, minZ = 0, maxX = 0, maxY = 0, maxZ = 0;
  // Marks the box as absent first, so an empty list or an unusable result, such as a minimum above
  // the maximum, leaves no stale box behind.
  extentsMin_.x = kNoExtents;
  if (gEntList) {
    GetEntityListExtents(setup_->switchD ? 4 : 2, &minX, &minY, &minZ, &maxX, &maxY, &maxZ, 0);
    if (Finite(minX) && Finite(maxX) && minX <= maxX && minY <= maxY && minX != kNoExtents) {
      extentsMin_ = {minX, minY, minZ};
      extentsMax_ = {maxX, maxY, maxZ};
    }
  }
  for (std::int32_t id : {kFitSheet, kFitDrawing, kCentre}) EnableControl(id, HasExtents() ? 1 : 0);
}

// Redraws the main view only when the page outline is shown there; otherwise a changed page would
// not be visible in it.
void zolDrawSizeDlgC::RedrawWindowPage() {
  if (setup_ && setup_->pageShown && gCurView) gCurView->DoCommand(kRedrawView);
}

// The preview bounds include their last column and row, hence the added 1 on the right and bottom.
void zolDrawSizeDlgC::RepaintPreview() {
  const plat::Rect r{previewLeft_, previewTop_, previewRight_ + 1, previewBottom_ + 1};
  plat::InvalidateRectNow(GetSysObj(), &r, false);
}

// Handles a change in an edit. A readable number is stored first and the dependent values are
// computed afterwards, because UpdateSide tests the stored values with IsValid.
void zolDrawSizeDlgC::Typed(std::int32_t id) {
  // Text written by the dialog itself also arrives here. Without this test, writing a computed
  // page count would be taken for typing and turn the direction of the derivation round.
  if (zolControl* field = FindControlById(id); !field || field->IsSettingText()) return;
  const double unitMost = Metric() ? kOverlapMostMetric : kOverlapMostInches;
  const LengthUnit unit = Metric() ? kUnitMillimetre : kUnitInch;
  double value = 0;
  std::int32_t count = 0;
  switch (id) {
    case kWidth:
    case kHeight: {
      const bool read = GetControlValue(id, &value) && Finite(value);
      double& length = id == kWidth ? width_ : height_;
      if (read) {
        // In a metric document a typed 254 becomes 10 inches. Typing a length makes it the input,
        // so the page count of that axis is computed from it.
        length = UnitToInches(value, unit);
        (id == kWidth ? widthDerived_ : heightDerived_) = false;
        id == kWidth ? UpdateWidth() : UpdateHeight();
      } else {
        length = 0;
      }
      SelectSizeByDims();
      break;
    }
    case kAcross:
    case kDown: {
      // A typed page count leaves the named size behind. The index is set before the selection, so
      // an event for item 0 finds nothing new. UpdateSide may select a named size again if the
      // derived lengths match one.
      sizeIndex_ = 0;
      if (auto* sizes = dynamic_cast<zolDropDownControl*>(FindControlById(kSize))) sizes->SetSelection(0);
      std::int32_t& pages = id == kAcross ? across_ : down_;
      if (GetControlLong(id, &count) && count > 0) {
        // Now the count is the input and the length follows. An empty, zero or negative entry
        // stores 0 instead, which keeps OK disabled until a usable count is typed.
        pages = count;
        (id == kAcross ? widthDerived_ : heightDerived_) = true;
        id == kAcross ? UpdateWidth() : UpdateHeight();
      } else {
        pages = 0;
      }
      break;
    }
    case kOverlap:
      if (!GetControlValue(kOverlap, &value) || !Finite(value)) {
        // A negative overlap fails IsValid, so nothing is computed from it. The same is done with
        // an unreadable scale below.
        setup_->margin = -1.0;
        break;
      }
      if (value > unitMost) {
        SetControlNumber(kOverlap, unitMost, kLengthPlaces);
        setup_->margin = UnitToInches(unitMost, unit);
      } else {
        setup_->margin = UnitToInches(value, unit);
        // The overlap changes the tile size, and with it the derived value on both axes.
        UpdateHeight();
        UpdateWidth();
      }
      break;
    case kScale:
      if (!GetControlValue(kScale, &value) || !Finite(value)) {
        setup_->scale = -1.0;
        break;
      }
      setup_->scale = value;
      if (auto* scales = dynamic_cast<zolDropDownControl*>(FindControlById(kScaleList))) {
        // Keeps the list in step with the typed scale. With scaleIndex_ already updated, an event
        // for this item does not replace the typed number with the table's.
        scaleIndex_ = DrawSizeDlg_FindScaleIndex(value);
        scales->SetSelection(scaleIndex_);
      }
      Apply();
      break;
    default: break;
  }
}

// Puts a check box into effect at once. The first three switches return when nothing changed,
// which spares a needless redraw.
void zolDrawSizeDlgC::Checked(std::int32_t id) {
  auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(id));
  if (!box) return;
  const bool on = box->IsChecked() == 1;
  switch (id) {
    case kShowModel:
      if (on == setup_->switchC) return;
      setup_->switchC = on;
      RepaintPreview();
      break;
    case kSelectionOnly:
      if (on == setup_->switchD) return;
      setup_->switchD = on;
      // Before Apply, whose repaint draws the preview from the new extents.
      ComputeExtents();
      Apply();
      break;
    case kShowOutline:
      if (on == setup_->pageShown) return;
      setup_->pageShown = on;
      // Sent directly, since RedrawWindowPage does nothing once pageShown is false, and switching
      // the outline off would leave it standing in the view.
      if (gCurView) gCurView->DoCommand(kRedrawView);
      RepaintPreview();
      break;
    case kScaleDimensions: setup_->SetScaleDimensionText(on); break;
    case kScaleTexts: setup_->SetScaleText(on); break;
    case kPrinterResolution:
      if (globals) globals->PrintAtPrinterResolution = on ? 1 : 0;
      break;
    default: break;
  }
}

// Undoes the live changes; the close request comes here as well as the Cancel button. The heights
// must be restored before the record is overwritten, while it still holds the values they were
// scaled with.
void zolDrawSizeDlgC::Cancel() {
  // The heights the switches and scale changes rescaled go back with the
  // page setup. Neither is an undo step: the heights follow the page setup,
  // and undoing one without the other would leave them out of step.
  setup_->RestoreScaledHeights(backup_);
  *setup_ = backup_;
  if (globals) globals->PrintAtPrinterResolution = printerResolutionBackup_;
  // Unconditional, because the outline may have been switched on in the dialog while the restored
  // record has it off.
  if (gCurView) gCurView->DoCommand(kRedrawView);
  EndDialog(0);
}

void zolDrawSizeDlgC::Pressed(std::int32_t id) {
  switch (id) {
    case kIdOk: EndDialog(1); break;
    case kIdCancel: Cancel(); break;
    case kCentre:
      if (HasExtents() &&
          DrawSizeDlg_CentreBoxOnSheet(&setup_->origin, setup_->scale, width_, height_, extentsMin_, extentsMax_)) {
        RedrawWindowPage();
        RepaintPreview();
      }
      break;
    case kFitSheet: {
      if (!HasExtents()) break;
      // Grows the box by 2 percent on each side. For extents from 0 to 100 the minimum becomes 100
      // + 1.02 * (0 - 100) = -2 and the size 104, so the sheet runs from -2 to 102.
      const Pt3D grownMin{extentsMax_.x + 1.02 * (extentsMin_.x - extentsMax_.x),
                          extentsMax_.y + 1.02 * (extentsMin_.y - extentsMax_.y), extentsMin_.z};
      const double bw = 1.04 * (extentsMax_.x - extentsMin_.x), bh = 1.04 * (extentsMax_.y - extentsMin_.y);
      setup_->origin.x = grownMin.x;
      setup_->origin.y = grownMin.y;
      // The extents are in model units and the sheet is the model times the scale: a box of 104 at
      // scale 0.5 needs a width of 52.
      width_ = bw * setup_->scale;
      height_ = bh * setup_->scale;
      widthDerived_ = heightDerived_ = false;
      sizeIndex_ = 0;
      if (auto* sizes = dynamic_cast<zolDropDownControl*>(FindControlById(kSize))) sizes->SetSelection(0);
      ShowLength(kWidth, width_);
      ShowLength(kHeight, height_);
      UpdateWidth();
      UpdateHeight();
      Apply();
      break;
    }
    case kFitDrawing: {
      // The opposite of fitting the sheet: width and height stay and the scale changes. A local
      // copy is passed, so the record's scale is replaced only when the fit succeeds.
      double scale = setup_->scale;
      if (HasExtents() &&
          DrawSizeDlg_FitBoxToSheet(&scale, &setup_->origin, width_, height_, extentsMin_, extentsMax_)) {
        setup_->scale = scale;
        SetControlNumber(kScale, scale, kScalePlaces);
        scaleIndex_ = DrawSizeDlg_FindScaleIndex(scale);
        if (auto* scales = dynamic_cast<zolDropDownControl*>(FindControlById(kScaleList)))
          scales->SetSelection(scaleIndex_);
        Apply();
      }
      break;
    }
    case kPrinterSetup:
      // Disabled while the print dialog runs, and enabled again below whether it was confirmed or
      // cancelled.
      SetEnabled(0);
      if (plat::RunPrintDialog(plat::PrintDialogKind::Setup, GetSysObj(), 0)) {
        setup_->SetLandscape(plat::CurrentPrintSettings().landscape ? 1 : 0);
        DrawSizeDlg_UpdateAllWindows();
        // Another printer or orientation changes the tile, so lengths or page counts must be
        // computed again.
        UpdateHeight();
        UpdateWidth();
        RepaintPreview();
      }
      SetEnabled(1);
      break;
    default: break;
  }
}

// Draws the preview straight into the dialog's window. The previous drawing context is put back
// and the borrowed one released at the end, so an added early return after this setup would have
// to do both.
void zolDrawSizeDlgC::PaintPreview() {
  if (!setup_) return;
  const plat::Dc dc = plat::GetDC(GetSysObj());
  if (!dc) return;
  const plat::Dc previous = SetCurrentDC(dc);
  const zolColorPrefsGroup* colours = PrefsMgr::Get() ? &PrefsMgr::Get()->colorPrefs : nullptr;
  const RGBColor background = colours ? *colours->GetBackgroundColor() : zolColorPrefsGroup::kDefaultBackground;
  const RGBColor foreground = colours ? *colours->GetForegroundColor() : zolColorPrefsGroup::kDefaultForeground;
  const auto fill = [&] {
    SetPenColor(background);
    for (int y = previewTop_; y <= previewBottom_; ++y) DrawLine(previewLeft_, y, previewRight_, y);
  };
  const int dpi = CurrentPrinterPage().dpiX;
  if (dpi < 1) {
    fill();
    const std::string text = LanguageText(kNoResolutionText);
    const int w = TextWidth(text.c_str());
    SetPenColor(foreground);
    DrawTextAt((previewLeft_ + previewRight_ - w) / 2, (previewTop_ + previewBottom_) / 2, text.c_str());
  } else if (gCurView) {
    char resolution[96] = {};
    std::snprintf(resolution, sizeof resolution, "%s %d dpi", LanguageText(kResolutionCaptionText).c_str(), dpi);
    // Set on each paint, so the text follows a printer chosen in the printer setup.
    SetControlText(kResolutionText, resolution);
    fill();
    double sheetHeight = 0, sheetWidth = 0;
    setup_->GetScaledPageSize(&sheetHeight, &sheetWidth, 0);
    // The page size divided into model units is added to the origin, and the box is then widened
    // to hold the extents, so sheet and drawing are both in sight even when they lie apart.
    double minX = setup_->origin.x, minY = setup_->origin.y, maxX = minX + sheetWidth, maxY = minY + sheetHeight;
    if (HasExtents()) {
      minX = std::min(minX, extentsMin_.x), minY = std::min(minY, extentsMin_.y);
      maxX = std::max(maxX, extentsMax_.x), maxY = std::max(maxY, extentsMax_.y);
    }
    const double grow = 0.04;
    // Leaves 4 percent free on each side: a range of 0 to 100 is shown as -4 to 104.
    const double gx = (maxX - minX) * grow, gy = (maxY - minY) * grow;
    // A copy takes the preview's rectangle and window, so the main view keeps its own.
    ViewClass preview = *gCurView;
    preview.SetScreenRect(static_cast<short>(previewLeft_), static_cast<short>(previewRight_),
                          static_cast<short>(previewTop_), static_cast<short>(previewBottom_));
    // Without extents a depth of -1 to 1 is used, so the box handed over is not flat.
    const double z0 = HasExtents() ? extentsMin_.z : -1, z1 = HasExtents() ? extentsMax_.z : 1;
    if (preview.SetWindowFromBox(minX - gx, minY - gy, z0, maxX + gx, maxY + gy, z1)) {
      // Makes the copy current for the drawing calls; it ends with this block, before the previous
      // drawing context is restored.
      const CurrentViewScope scope(&preview);
      if (setup_->switchC && gEntList) {
        for (EntListElement* e = gEntList->Head(); e; e = e->Next())
          if (EntData* entity = e->GetEnt(); entity && entity->IsVisible()) entity->DrawGeometry(1);
      } else if (HasExtents()) {
        short x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // The corners are given as left top and right bottom: model y uses the maximum first
        // because screen y grows downwards.
        preview.ModelToScreen(extentsMin_.x, extentsMax_.y, 0, &x0, &y0);
        preview.ModelToScreen(extentsMax_.x, extentsMin_.y, 0, &x1, &y1);
        SetPenColor(RGBColor{255, 0, 0});
        DrawRectFrame(x0, y0, x1, y1);
      }
      preview.DrawPageOutline(1);
    }
  }
  SetCurrentDC(previous);
  plat::ReleaseDC(GetSysObj(), dc);
}

// Routes events to the handlers. Open, paint and close are taken only from the dialog itself. Edit
// and check box events are acted on but not marked as handled.
void zolDrawSizeDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event || !setup_) return;
  if (controlId == kIdDialog && event->reason == DLG_OPENED) {
    Open();
    event->handled = 1;
  } else if (controlId == kIdDialog && event->reason == DLG_PAINT) {
    PaintPreview();
    event->handled = 1;
  } else if (controlId == kIdDialog && event->reason == DLG_CLOSEREQ) {
    Cancel();
    event->handled = 1;
  } else if (event->reason == LIST_SELCHANGE && controlId == kMode) {
    ApplyMode(false);
    // Needed even when ApplyMode changed nothing or the tile could not be computed, so that the
    // chosen mode still reaches the record.
    Apply();
    event->handled = 1;
  } else if (event->reason == LIST_SELCHANGE && controlId == kSize) {
    ApplySize(false);
    event->handled = 1;
  } else if (event->reason == LIST_SELCHANGE && controlId == kScaleList) {
    ApplyScaleItem(false);
    event->handled = 1;
  } else if (event->reason == EDIT_TEXTCHANGE) {
    Typed(controlId);
  } else if (event->reason == CHK_CLICKED) {
    Checked(controlId);
  } else if (event->reason == BTN_CLICKED) {
    Pressed(controlId);
    event->handled = 1;
  }
  // Runs after every event that gets this far, so OK follows the values at once: clearing the
  // width disables it and typing a usable number enables it again.
  EnableControl(kIdOk, IsValid() ? 1 : 0);
}

// Returns true only when the dialog was closed with OK. The changes are in the current page setup
// by then, so all that remains is to mark the document as modified.
bool RunDrawSizeDlg() {
  if (!globals || !globals->CurPageSetup) return false;
  zolDrawSizeDlgC dialog(static_cast<PageSetup*>(globals->CurPageSetup), 0, 1);
  if (!dialog.GetSysObj()) return false;
  if (dialog.RunLoop() != 1) return false;
  Window::SetModified(1);
  return true;
}
