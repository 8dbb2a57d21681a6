/*
 * Runs a single resizable palette that pairs a list of parametric solids and a filter list with a
 * grid of editable cells. Opening it or calling RefreshEquationDlg refills the solid list and
 * selects the current sketch's solid; ReadOwner then turns the selected row into owner_ and has
 * the grid recount and repaint. The update button marks the chosen solids out of date and may
 * regenerate them. The free functions at the end reach the one instance through a shared holder,
 * which can be empty.
 */
#include "dialogs/zolEquationDlgC.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/LanguageText.h"
#include "base/MenuState.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/Regenerate.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/SketchState.h"
#include "dialogs/EquationDlg.h"
#include "dialogs/EquationRows.h"
#include "dialogs/PaletteCommand.h"
#include "dialogs/zolGridControl.h"
#include "display/Win2D.h"
#include "preferences/DrawingPrefs.h"
#include "ui/DialogKeys.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"

namespace {

constexpr const char* kEquationDlgSettingsName = "EquationsDlg";
constexpr short kEquationDlgWindowMenu = 138, kEquationsItem = 21;
constexpr std::uint32_t kEquationDlgTextTitle = 5064, kTextFilterLabel = 5065, kTextFirstHeader = 5066,
                        kTextAllSolids = 4988, kTextFirstFilter = 4989, kEquationDlgTextUpdate = 2159;
constexpr int kFilters = 5;
constexpr std::uint32_t kListFlag = 0x10000000;
constexpr std::uint8_t kTabKey = 9;

// Returned by reference, so that the palette command can work on the holder itself; it starts
// empty.
std::unique_ptr<zolEquationDlgC>& EquationDlgDialog() {
  static std::unique_ptr<zolEquationDlgC> dialog;
  return dialog;
}

// Only a reversed rectangle counts as empty; one whose edges coincide does not.
bool IsEmpty(const zolRect& r) { return r.right < r.left || r.bottom < r.top; }

// Gives null both for a missing control and for one of another type, so callers need a single
// test.
zolDropDownControl* EquationDlgList(const zolDialog* dialog, std::int32_t id) {
  return dynamic_cast<zolDropDownControl*>(dialog->FindControlById(id));
}

int Selected(zolDropDownControl* list) {
  std::int32_t index = -1;
  return list && list->GetSelection(&index, nullptr, 0) ? index : -1;
}

}  // namespace

// Works out all positions from the client size alone, so construction and resizing agree. For 300
// by 200 the solid list spans 5 to 128, the filter list 172 to 295, and the button 105 to 195.
EquationDlgRects EquationDlgLayout(int w, int h) {
  EquationDlgRects r;
  r.solidList = DialogRect(5, 5, w / 2 - 22, h - 5);
  r.label = DialogRect(w / 2 - 16, 8, w / 2 + 19, 21);
  r.filterList = DialogRect(w / 2 + 22, 5, w - 5, h - 5);
  const zolRect none = DialogRect(0, 0, -1, -1);
  r.header[0] = DialogRect(5, 30, 65, 43);
  // Emptiness is passed on from each header to the next. Only the third depends on the width: at w
  // = 130 it would run from 129 to 125 and so is empty.
  r.header[1] = IsEmpty(r.header[0]) ? none : DialogRect(67, 30, 127, 43);
  r.header[2] = IsEmpty(r.header[1]) ? none : DialogRect(129, 30, w - 5, 43);
  r.grid = DialogRect(5, 44, w - 5, h - 30);
  r.button = DialogRect(5 + w / 3, h - 25, w - 5 - w / 3, h - 5);
  return r;
}

zolEquationDlgC::zolEquationDlgC(std::uint32_t flags)
    : zolDialog(kIdDialog, LanguageText(kEquationDlgTextTitle).c_str(), DialogRect(0, 0, kWidth, kHeight),
                flags | kDlgResizable | kDlgToolWindow | kDlgSystemMenu | DialogOwnerFlag(), nullptr,
                kEquationDlgSettingsName) {
  SetMenuItem(kEquationDlgWindowMenu, kEquationsItem);
  SetSizeLimits(kWidth, kMinHeight, 0, 0);
  // Without a window no control is made, so the other methods test the grid and the lists before
  // using them.
  if (!sysObj) return;
  const EquationDlgRects r = EquationDlgLayout(kWidth, kHeight);
  new zolDropDownControl(this, kSolidList, kListFlag, r.solidList);
  AddStaticText(this, kFilterLabel, r.label, LanguageText(kTextFilterLabel).c_str());
  new zolDropDownControl(this, kFilterList, kListFlag, r.filterList);
  for (int i = 0; i < 3; ++i)
    AddStaticText(this, kFirstHeader + i, r.header[i], LanguageText(kTextFirstHeader + i).c_str());
  grid_ = new zolGridControl(this, r.grid);
  RGBColor face;
  GetSysColorRGB(8, &face);
  // Red goes in the lowest byte and blue in the third: 240, 230, 220 becomes 0xDCE6F0.
  grid_->SetBackColor(face.r | (face.g << 8) | (static_cast<std::uint32_t>(face.b) << 16));
  new zolPushBtnControl(this, kUpdate, 0, LanguageText(kEquationDlgTextUpdate).c_str(), r.button);
  LoadLayout(kListFlag, 0);
  // The filters never change, so they are filled once here; the solid list waits for DLG_OPENED.
  FillFilterList();
}

zolEquationDlgC::~zolEquationDlgC() {
  MenuCheckItem(kEquationDlgWindowMenu, kEquationsItem, false);
  // There is a layout to save only if the window was created.
  if (sysObj) SaveLayout();
}

void zolEquationDlgC::FillFilterList() {
  zolDropDownControl* list = EquationDlgList(this, kFilterList);
  if (!list) return;
  list->Clear();
  for (int i = 0; i < kFilters; ++i) list->AddItem(LanguageText(kTextFirstFilter + i).c_str());
  list->SetSelection(0);
}

// Sets the row order that Refresh and ReadOwner count on: row 0 stands for all solids, row n for
// entry n - 1 of ListParametricSolids().
void zolEquationDlgC::FillSolidList() {
  zolDropDownControl* list = EquationDlgList(this, kSolidList);
  if (!list) return;
  list->Clear();
  list->AddItem(LanguageText(kTextAllSolids).c_str());
  char name[256] = "";
  for (EntData* solid : ListParametricSolids()) list->AddItem(solid->GetName(name, static_cast<int>(sizeof name)));
  list->SetSelection(0);
}

// The row is the filter number, 0 to 4; -1 means that there is no list or no valid selection.
int zolEquationDlgC::Filter() const {
  const int index = Selected(EquationDlgList(this, kFilterList));
  return index >= 0 && index < kFilters ? index : -1;
}

void zolEquationDlgC::Refresh(bool full) {
  const std::vector<EntData*> solids = ListParametricSolids();
  EntData* current = CurrentSketchState().CurrentSketch;
  // Row 0 is kept when the current sketch is not among the solids; the entry at index 2 gives row
  // 3.
  int position = 0;
  for (std::size_t i = 0; i < solids.size(); ++i)
    if (solids[i] == current) position = static_cast<int>(i) + 1;
  FillSolidList();
  // Must follow the refill, which clears the list and selects row 0.
  if (zolDropDownControl* list = EquationDlgList(this, kSolidList)) list->SetSelection(position);
  // A full refresh keeps the grid's highlighted row; the one made on opening clears it.
  ReadOwner(!full);
}

// A null owner_ stands for all solids. The solids are listed afresh, so the row is checked against
// their present number: row 3 needs at least three and gives entry 2.
void zolEquationDlgC::ReadOwner(bool clear) {
  owner_ = nullptr;
  if (clear && grid_) grid_->HighlightRow(-1);
  const int index = Selected(EquationDlgList(this, kSolidList));
  if (index > 0) {
    const std::vector<EntData*> solids = ListParametricSolids();
    if (static_cast<std::size_t>(index) <= solids.size()) owner_ = solids[static_cast<std::size_t>(index) - 1];
  }
  if (grid_) {
    // The row count depends on the new owner, so it is renewed before the repaint.
    grid_->RecountRows();
    grid_->Repaint(1);
  }
}

void zolEquationDlgC::Layout(int width, int height) {
  const EquationDlgRects r = EquationDlgLayout(width, height);
  SetControlRect(kSolidList, r.solidList);
  SetControlRect(kFilterLabel, r.label);
  SetControlRect(kFilterList, r.filterList);
  bool placed = true;
  for (int i = 0; i < 3; ++i) {
    // Once one header does not fit, those after it are hidden too. Visibility is set on each call,
    // so they return when the palette is widened.
    placed = placed && !IsEmpty(r.header[i]);
    if (placed) SetControlRect(kFirstHeader + i, r.header[i]);
    ShowControl(kFirstHeader + i, placed ? 1 : 0);
  }
  SetControlRect(zolGridControl::kId, r.grid);
  SetControlRect(kUpdate, r.button);
}

// Closes an open cell editor before anything is rebuilt. With owner_ null every listed solid is
// marked, otherwise only the owner.
void zolEquationDlgC::OnUpdate() {
  if (grid_) grid_->EndInPlaceEdit(1);
  // The driven solids follow their dimensions when rebuilt; until the
  // sketch solve exists they are marked out of date and regenerated.
  for (EntData* solid : ListParametricSolids())
    if (!owner_ || solid == owner_) LINK_MarkOutOfDate(1, solid);
  // With automatic regeneration off, the solids just stay marked.
  if (CurrentGeneralPrefs().AutoRegen) RegenerateOutOfDate(false);
  if (grid_) grid_->Repaint(1);
}

void zolEquationDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  const std::int16_t reason = event->reason;
  if (controlId == kIdDialog && event->group == kGroupDialog) {
    if (reason == DLG_OPENED) {
      Refresh(false);
      event->handled = 1;
    } else if (reason == DLG_CLOSED) {
      MenuCheckItem(kEquationDlgWindowMenu, kEquationsItem, false);
      event->handled = 1;
    } else if (reason == DLG_SIZED) {
      // The cast relies on a DLG_SIZED event being a zolEventDlg, so it must stay behind the
      // reason test.
      const auto* sized = static_cast<const zolEventDlg*>(event);
      Layout(sized->width, sized->height);
      event->handled = 1;
    }
    return;
  }
  if (reason == KEYDOWN && event->key == kTabKey) {
    if (!grid_) return;
    std::int16_t editing = 0;
    // The editing state has to be read before the next call ends it.
    grid_->GetInPlaceEdit(&editing);
    grid_->EndInPlaceEdit(1);
    // From a cell being edited, Tab goes on to the next cell that takes
    // text (the name, the expression, then the next row's name) and
    // Shift+Tab back; past the first cell the keyboard leaves the grid.
    if (!editing) return;
    const bool back = (GetModifierState() & kModShift) != 0;
    // Column 0 is the name and 2 the expression; any other column counts as 2, so column 1 is
    // never a stop.
    int row = grid_->CurrentRow, column = grid_->CurrentColumn == 0 ? 0 : 2;
    if (back) {
      if (column == 2) {
        column = 0;
      } else if (row > 0) {
        --row;
        column = 2;
      } else {
        // At the first cell the editor is closed but the event stays unhandled.
        return;
      }
    } else if (column == 0 && row < grid_->RowCount) {
      column = 2;
    } else {
      // Row RowCount, one past the last counted row, is a stop for its name only. With four rows,
      // Tab goes from (3, 0) to (3, 2), then to (4, 0), and stays there.
      row = std::min<int>(row + 1, grid_->RowCount);
      column = 0;
    }
    // The grid holds the keyboard until the cell's editor opens: what is
    // typed meanwhile opens it at once.
    grid_->SetFocus(1);
    grid_->SetCurrentCell(row, column);
    event->handled = 1;
    return;
  }
  if (reason == LIST_SELCHANGE && (controlId == kSolidList || controlId == kFilterList)) {
    // A filter change takes the same path because ReadOwner also recounts the rows.
    ReadOwner(true);
    event->handled = 1;
  } else if (reason == BTN_CLICKED && controlId == kUpdate) {
    OnUpdate();
    event->handled = 1;
  }
}

zolEquationDlgC* EquationDlg() { return EquationDlgDialog().get(); }

std::int16_t EquationDlgCommand(std::int16_t code) {
  static constexpr PaletteCommandSpec kSpec{kEquationDlgSettingsName, kEquationDlgWindowMenu, kEquationsItem,
                                            "The Equations palette cannot be shown."};
  return RunPaletteCommand(EquationDlgDialog(), kSpec, code,
                           [] { return std::make_unique<zolEquationDlgC>(kDlgSystemMenu); });
}

void ReshowEquationDlg(std::int16_t flag) { ReshowPalette(EquationDlg(), flag, EquationDlgCommand); }

// Mode 2 only moves the highlight to the selected row, and only while an entity list exists; other
// modes refill the palette. One that is not shown is skipped, as DLG_OPENED refills it.
void RefreshEquationDlg(short mode) {
  zolEquationDlgC* dialog = EquationDlg();
  if (!dialog || !dialog->IsShown()) return;
  if (mode != 2) {
    dialog->Refresh(true);
    return;
  }
  if (zolGridControl* grid = dialog->Grid(); grid && gEntList) grid->HighlightSelectedRow();
}
