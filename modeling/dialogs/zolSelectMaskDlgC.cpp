/*
 * Shows the selection mask as three multi-select lists for kinds, layers and colors, and writes
 * the user's choice of rows back to it. The Fill methods bring the shared state of selectmask,
 * gLayers and gSelect->Mask into the lists, and the Apply methods carry the selected rows the
 * other way. Refresh decides which lists need filling, while filling_ keeps selections made during
 * a fill from being taken as edits. Closing the palette makes everything selectable again.
 */
#include "dialogs/zolSelectMaskDlgC.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/TextEncoding.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/SelectSet.h"
#include "dialogs/SelectMaskRows.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolEvent.h"
#include "ui/zolListControl.h"

namespace {

constexpr const char* kSelectMaskSettingsName = "SelectMaskDlg";
constexpr const char* kUsedOnlyKey = "ShowUsedOnly";
constexpr const char* kAutoRefreshKey = "AutoRefresh";
constexpr short kSelectMaskDlgWindowMenuId = 138, kSelectMaskDlgSelectMaskItem = 17;
constexpr std::uint32_t kSelectMaskDlgTitleText = 2805, kKindsText = 2806, kLayersText = 2807, kColorsText = 2808,
                        kSelectMaskDlgAllText = 2809, kSelectMaskDlgNoneText = 2810, kUsedOnlyText = 3531;
constexpr int kSelectMaskDlgMargin = 8, kGroupTop = 4, kBottomRow = 24, kListTop = 12, kListInset = 3,
              kButtonWidth = 90, kSelectMaskDlgButtonHeight = 20;
// Layer names longer than this are cut, at a whole character.
constexpr std::size_t kLayerNameBytes = 255;

// A divider pair read from the settings, or the defaults when either would
// leave a column without room.
std::pair<std::int16_t, std::int16_t> Dividers(std::int16_t div1, std::int16_t div2) {
  const int width = zolSelectMaskDlgC::kClientWidth;
  // With the margin of 8, div1 must be above 16, div2 more than 16 beyond div1, and div2 more than
  // 24 short of the client width. The pair 100 and 110 fails, since 116 is not below 110, and both
  // defaults are used.
  if (div1 > 2 * kSelectMaskDlgMargin && div1 + 2 * kSelectMaskDlgMargin < div2 &&
      div2 + 2 * kSelectMaskDlgMargin < width - kSelectMaskDlgMargin)
    return {div1, div2};
  return {zolSelectMaskDlgC::kDefaultDiv1, zolSelectMaskDlgC::kDefaultDiv2};
}

// Clears and refills a list with redraw off, keeping the first visible row.
template <class Fill>
void Refill(zolListControl* list, bool* filling, Fill fill) {
  if (!list) return;
  // The former value is put back at the end rather than false, so a refill inside another one
  // would not lift the outer guard early.
  const bool was = std::exchange(*filling, true);
  std::int32_t top = 0;
  list->GetTopIndex(&top);
  list->SetRedraw(0);
  list->ClearAll();
  fill(*list);
  // Restored by index, so another item may stand at the top once rows have come or gone.
  list->SetTopIndex(top);
  list->SetRedraw(1);
  *filling = was;
}

// A failed query counts as not selected.
bool ItemSelected(const zolListControl* list, int index) {
  std::int16_t on = 0;
  return list->IsItemSelected(index, &on) && on;
}

// A null list has 0 rows, so loops over the count do nothing.
int SelectMaskDlgCount(const zolListControl* list) {
  std::int32_t n = 0;
  if (list) list->GetCount(&n);
  return n;
}

}  // namespace

zolSelectMaskDlgC::zolSelectMaskDlgC()
    : zolDialog(kIdDialog, LanguageText(kSelectMaskDlgTitleText).c_str(),
                DialogRect(60, 60, 60 + kClientWidth, 60 + kClientHeight),
                kDlgSystemMenu | kDlgToolWindow | DialogOwnerFlag(), nullptr, kSelectMaskSettingsName) {
  if (!sysObj) return;
  {
    // The dividers must be known before PlaceControls runs, as it derives the columns from div1_
    // and div2_.
    const IniFile settings(DialogSettingsFilePath());
    const auto [div1, div2] = Dividers(settings.GetINT32(kSelectMaskSettingsName, "Div1", kDefaultDiv1),
                                       settings.GetINT32(kSelectMaskSettingsName, "Div2", kDefaultDiv2));
    div1_ = div1;
    div2_ = div2;
  }
  SetMenuItem(kSelectMaskDlgWindowMenuId, kSelectMaskDlgSelectMaskItem);
  LoadLayout(0x10000000, 0);
  PlaceControls();
  // Open and the Apply methods use these controls without testing them for null, so the palette
  // ends itself when one is missing or has no window.
  if (!kinds_ || !kinds_->GetSysObj() || !layers_ || !layers_->GetSysObj() || !colors_ || !colors_->GetSysObj() ||
      !usedOnly_ || !usedOnly_->GetSysObj())
    EndDialog(0);
}

zolSelectMaskDlgC::~zolSelectMaskDlgC() {
  if (sysObj) SaveLayout();
}

void zolSelectMaskDlgC::PlaceControls() {
  const int w = kClientWidth, h = kClientHeight, bottom = h - kBottomRow;
  // A column starts one margin after the divider on its left and ends at the next divider; with
  // div1_ at 100 the layer column starts at 108. The last one ends a margin before the client
  // edge.
  const std::array<std::pair<int, int>, 3> columns = {{{kSelectMaskDlgMargin, div1_},
                                                       {div1_ + kSelectMaskDlgMargin, div2_},
                                                       {div2_ + kSelectMaskDlgMargin, w - kSelectMaskDlgMargin}}};
  const std::int32_t groups[] = {kKindGroup, kLayerGroup, kColorGroup};
  const std::uint32_t captions[] = {kKindsText, kLayersText, kColorsText};
  zolListControl** lists[] = {&kinds_, &layers_, &colors_};
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const auto [left, right] = columns[i];
    AddGroupBox(this, groups[i], DialogRect(left, kGroupTop, right, bottom), LanguageText(captions[i]).c_str());
    // Layer rows carry their LayerId as item data, which ApplyLayerList reads back; the other two
    // lists are matched by position. A list's id is its group's id plus 1.
    const std::uint32_t flags = kCtlMultiSelect | (groups[i] == kLayerGroup ? kCtlItemData : 0);
    *lists[i] = new zolListControl(this, groups[i] + 1, flags,
                                   DialogRect(left + kListInset, kGroupTop + kListTop + kListInset,
                                              right - kListInset, bottom - kListInset));
  }
  // The bottom row is laid out from the right: with a width of 90 and a margin of 8, the None
  // button starts 98 before the edge and the All button 196 before it. The check box takes what is
  // left.
  const int noneLeft = w - kSelectMaskDlgMargin - kButtonWidth;
  const int allLeft = noneLeft - kSelectMaskDlgMargin - kButtonWidth;
  usedOnly_ =
      new zolCheckBtnControl(this, kUsedOnly, 0, LanguageText(kUsedOnlyText).c_str(),
                             DialogRect(kSelectMaskDlgMargin, h - 16, allLeft - kSelectMaskDlgMargin, h - 3), nullptr);
  new zolPushBtnControl(this, kSelectAll, 0, LanguageText(kSelectMaskDlgAllText).c_str(),
                        DialogRect(allLeft, h - 1 - kSelectMaskDlgButtonHeight, allLeft + kButtonWidth, h - 1));
  new zolPushBtnControl(this, kSelectNone, 0, LanguageText(kSelectMaskDlgNoneText).c_str(),
                        DialogRect(noneLeft, h - 1 - kSelectMaskDlgButtonHeight, noneLeft + kButtonWidth, h - 1));
}

// Null for an id that belongs to none of the three lists.
zolListControl* zolSelectMaskDlgC::List(std::int32_t id) const {
  return id == kKindList ? kinds_ : id == kLayerList ? layers_ : id == kColorList ? colors_ : nullptr;
}

bool zolSelectMaskDlgC::Shown() const { return IsOpened() && IsShown(); }

void zolSelectMaskDlgC::Open() {
  const IniFile settings(DialogSettingsFilePath());
  showUsedOnly_ = settings.GetBool(kSelectMaskSettingsName, kUsedOnlyKey, false);
  autoRefresh_ = settings.GetBool(kSelectMaskSettingsName, kAutoRefreshKey, true);
  usedOnly_->SetChecked(showUsedOnly_ ? 1 : 0);
  // Forced, because new lists are empty and must be filled even when no row state has changed;
  // forcing also passes the test for a visible palette.
  Refresh(selectmask::kKindsFlag | selectmask::kLayersFlag | selectmask::kColorsFlag | selectmask::kForceFlag);
}

void zolSelectMaskDlgC::Refresh(int flags) {
  const bool force = (flags & selectmask::kForceFlag) != 0;
  // Unforced calls do nothing while the palette is hidden. While it is shown they are dropped in
  // one case: automatic refresh is off and only used rows are listed.
  if (!force && !(Shown() && (autoRefresh_ || !showUsedOnly_))) return;
  // Forcing refills the lists; what they show still follows "ShowUsedOnly".
  selectmask::ComputeShownStates(flags & (selectmask::kKindsFlag | selectmask::kLayersFlag | selectmask::kColorsFlag),
                                 showUsedOnly_);
  if ((flags & selectmask::kKindsFlag) && (force || selectmask::KindRowsChanged())) FillKindList();
  // A change of layers refills the color list too, even if colors were not asked for; this flag
  // then prevents a second fill in the same call.
  bool colorsFilled = false;
  if ((flags & selectmask::kLayersFlag) && (force || selectmask::LayersChanged())) {
    FillLayerList();
    FillColorList();
    colorsFilled = true;
  }
  if ((flags & selectmask::kColorsFlag) && !colorsFilled && (force || selectmask::ColorRowsChanged())) FillColorList();
}

void zolSelectMaskDlgC::FillKindList() {
  // Must come before the loop, which takes each row's selected state from the shared rows.
  selectmask::ReadKindSelection();
  const selectmask::Rows& rows = selectmask::TheRows();
  Refill(kinds_, &filling_, [&](zolListControl& list) {
    for (const selectmask::KindRow& row : rows.kinds) {
      if (!row.shown) continue;
      list.AddItem(row.text.c_str());
      // The row just added is the last one, so with 4 items it has index 3. This relies on the
      // list keeping the order of adding, as ApplyKindList does.
      if (row.selected) list.SetItemSelected(SelectMaskDlgCount(&list) - 1, 1);
    }
  });
}

void zolSelectMaskDlgC::ApplyKindList() {
  const selectmask::Rows& rows = selectmask::TheRows();
  std::array<bool, selectmask::kKindRows> selected{};
  // Hidden rows have no list item, so item advances only on shown ones: if rows 0 and 2 are shown,
  // items 0 and 1 answer for them. Hidden rows are passed on as not selected.
  int item = 0;
  for (std::size_t i = 0; i < rows.kinds.size(); ++i)
    if (rows.kinds[i].shown) selected[i] = ItemSelected(kinds_, item++);
  selectmask::ApplyKindRows(selected);
}

void zolSelectMaskDlgC::FillLayerList() {
  Refill(layers_, &filling_, [](zolListControl& list) {
    // Refill has already cleared the list, so without layers it stays empty.
    if (!gLayers) return;
    for (LayerId id = gLayers->FirstLayer(selectmask::kListedLayers, true, kNoLayer); id != kNoLayer;
         id = gLayers->NextLayer(id, selectmask::kListedLayers, true, kNoLayer)) {
      if (!gLayers->TestLayerState(id, LAYER_MASKSHOWN)) continue;
      // Its path: layers of one name under different parents stay apart.
      char path[1024] = {};
      const char* name = gLayers->GetLayerPath(id, path, sizeof path, '\\');
      std::string text = name ? name : "";
      text.resize(Utf8CutLength(text, kLayerNameBytes));
      // With the id attached, a layer is found again whatever its row or however its text was cut.
      list.AddItem(text.c_str(), static_cast<std::int32_t>(id));
      if (gLayers->IsLayerSelectable(id)) list.SetItemSelected(SelectMaskDlgCount(&list) - 1, 1);
    }
  });
}

void zolSelectMaskDlgC::ApplyLayerList() {
  std::vector<std::pair<LayerId, bool>> states;
  std::int32_t data = 0;
  // GetItemData fails past the last row, which ends the loop without a count.
  for (int i = 0; layers_->GetItemData(i, &data); ++i)
    states.emplace_back(static_cast<LayerId>(data), ItemSelected(layers_, i));
  selectmask::ApplyLayerStates(states);
}

void zolSelectMaskDlgC::FillColorList() {
  const selectmask::Rows& rows = selectmask::TheRows();
  const SelectRequest* mask = gSelect ? &gSelect->Mask : nullptr;
  Refill(colors_, &filling_, [&](zolListControl& list) {
    for (int i = 0; i < selectmask::kColorRows; ++i) {
      if (!rows.colors[static_cast<std::size_t>(i)].shown) continue;
      list.AddItem(selectmask::ColorRowText(i).c_str());
      // Without a selection set there is no filter to read, and the shown colors all appear
      // selected.
      if (!mask || mask->ColorFilter[i]) list.SetItemSelected(SelectMaskDlgCount(&list) - 1, 1);
    }
  });
}

void zolSelectMaskDlgC::ApplyColorList() {
  // Holds one entry for each listed row, in list order. Unlike ApplyKindList, this does not spread
  // the entries over the hidden rows; ApplyColorRows receives list positions.
  std::vector<bool> selected;
  const int n = SelectMaskDlgCount(colors_);
  for (int i = 0; i < n; ++i) selected.push_back(ItemSelected(colors_, i));
  selectmask::ApplyColorRows(selected);
}

void zolSelectMaskDlgC::SelectEveryRow(zolListControl* list) {
  const int n = SelectMaskDlgCount(list);
  for (int i = 0; i < n; ++i) list->SetItemSelected(i, 1);
}

void zolSelectMaskDlgC::FillAll() {
  FillKindList();
  FillLayerList();
  FillColorList();
}

void zolSelectMaskDlgC::SelectAll() {
  // The mask changes first and the lists are then filled from it, so they show the state it really
  // has. Setting allSelected_ afterwards arms the special handling of the next press in the kind
  // list.
  selectmask::SetAllPickable(true);
  FillAll();
  allSelected_ = true;
}

void zolSelectMaskDlgC::SelectNone() {
  selectmask::SetAllPickable(false);
  FillAll();
  allSelected_ = false;
}

void zolSelectMaskDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  const std::int16_t reason = event->reason;
  if (controlId == kIdDialog) {
    if (reason == DLG_OPENED) {
      Open();
      event->handled = 1;
    } else if (reason == DLG_CLOSEREQ) {
      Close();
      event->handled = 1;
    } else if (reason == DLG_CLOSED) {
      // However it was closed, the mask lifts at once; the main loop's
      // reset keeps it lifted while the palette stays hidden.
      if (globals) globals->SelectMaskShown = 0;
      // Full filters are left alone; otherwise SelectAll opens them and brings the lists into
      // line.
      if (!selectmask::FiltersFull()) SelectAll();
    }
    return;
  }
  // selectmask::Rows the lists select while they are filled are no edits.
  if (filling_) return;
  const bool doubleClick = reason == LIST_DBLCLK;
  // A double click is an edit as well: it first selects every row of its list, and the Apply
  // method then reads them all.
  const bool applies = doubleClick || reason == LIST_SELCHANGE;
  switch (controlId) {
    case kKindList:
      if (reason == MOUSEBTN && (event->modifiers & kModPrimaryDown) && allSelected_) {
        // The click that follows selects its row alone.
        allSelected_ = false;
        // Emptying the filter and refilling leaves no kind selected before the click takes effect.
        // With allSelected_ now false, later presses go the normal way and can build up a
        // selection of several rows.
        if (gSelect) std::fill(std::begin(gSelect->Mask.KindFilter), std::end(gSelect->Mask.KindFilter), 0);
        FillKindList();
        return;
      }
      if (!applies) return;
      if (doubleClick) SelectEveryRow(kinds_);
      ApplyKindList();
      break;
    case kLayerList:
      if (!applies) return;
      if (doubleClick) SelectEveryRow(layers_);
      ApplyLayerList();
      break;
    case kColorList:
      if (!applies) return;
      if (doubleClick) SelectEveryRow(colors_);
      ApplyColorList();
      break;
    case kUsedOnly: {
      if (reason != CHK_CLICKED) return;
      showUsedOnly_ = usedOnly_->IsChecked() == 1;
      IniFile settings(DialogSettingsFilePath());
      // Stored at once, so the next opening starts with the same choice.
      settings.SetBool(kSelectMaskSettingsName, kUsedOnlyKey, showUsedOnly_);
      Refresh(selectmask::kKindsFlag | selectmask::kLayersFlag | selectmask::kColorsFlag);
      break;
    }
    case kSelectAll:
      if (reason != BTN_CLICKED) return;
      SelectAll();
      break;
    case kSelectNone:
      if (reason != BTN_CLICKED) return;
      SelectNone();
      break;
    default: return;
  }
  // Reached only by events that were acted on; the early returns above leave the others unhandled.
  event->handled = 1;
}
