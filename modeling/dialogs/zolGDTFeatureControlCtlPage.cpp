/*
 * Runs the page on which a feature control frame is composed: a choice of frame type above two
 * rows of tolerance controls. FrameKind in the shared record decides which rows are visible, so
 * each change of type goes through SetFrameType, which stores it and calls UpdateRows. Most fields
 * reach the record in Validate, but the frame type, the projected zone and the two sub-dialogs
 * write to it at once, because the page's look depends on them. The picture buttons and the unit
 * basis and datum cells are drawn into a bitmap by PaintOn and copied to the button's surface.
 */
#include "dialogs/zolGDTFeatureControlCtlPage.h"

#include <algorithm>
#include <array>
#include <optional>
#include <cstring>
#include <string>

#include "base/LanguageText.h"
#include "cad_entities/misc/FontTable.h"
#include "dialogs/zolDatumRefDlgC.h"
#include "dialogs/zolUnitBasisDlgC.h"
#include "dimensions/GDTFrameData.h"
#include "dimensions/GDTSymbols.h"
#include "display/Win2D.h"
#include "plat/gdi.h"
#include "plat/window.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolControl.h"
#include "ui/zolDialog.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "windows/system/CursorTable.h"

namespace {

constexpr std::uint32_t kTabText = 3695, kGDTFeatureControlCtlPageGroupText = 3696, kNoFrameText = 3691,
                        kPerLengthText = 3697, kPerAreaText = 3698;
constexpr std::uint32_t kUnitBasisFlags = 0x4000001, kDatumFlags = 0xc000001;
constexpr std::uint8_t kPaintStyle = 0x81;
constexpr int kButtonCursor = 123;
constexpr int kSmallestCellSize = 8, kDatumTextSize = 13;
using FeatureControlPage = zolGDTFeatureControlCtlPage;
// The characteristic list is left out because UpdateRows shows it by a rule of its own.
constexpr std::int32_t kRowColumns[] = {FeatureControlPage::kShape,     FeatureControlPage::kTolerance,
                                        FeatureControlPage::kUnitBasis, FeatureControlPage::kMaterial,
                                        FeatureControlPage::kOther,     FeatureControlPage::kProjected,
                                        FeatureControlPage::kHeight,    FeatureControlPage::kDatums};
// Pairs each radio button with the FrameKind it stands for. FillControls reads the table one way
// and HandleEvent the other.
constexpr struct {
  std::int32_t radio;
  std::int16_t type;
} kFrameRadios[] = {{FeatureControlPage::kNoFrame, -1},
                    {FeatureControlPage::kSingle, 1},
                    {FeatureControlPage::kTwoRows, 2},
                    {FeatureControlPage::kComposite, 3}};
constexpr int kLabelTop = 62;
constexpr int kGDTFeatureControlCtlPageRowTop[2] = {78, 106};
// The row columns left to right: the row-0 control, its caption's id and
// text, and where the column stands.
struct Column {
  std::int32_t id, label;
  std::uint32_t text;
  int left, right;
};
// The id is that of row 0; RowId derives the control of the second row from it. The constructor
// looks up positions here, so a column is moved by changing its left and right.
constexpr Column kColumns[] = {
    {FeatureControlPage::kCharacteristic, FeatureControlPage::kFirstColumnLabel, 6183, 4, 46},
    {FeatureControlPage::kShape, FeatureControlPage::kFirstColumnLabel + 1, 6188, 50, 84},
    {FeatureControlPage::kTolerance, FeatureControlPage::kFirstColumnLabel + 2, 6189, 88, 132},
    {FeatureControlPage::kUnitBasis, FeatureControlPage::kFirstColumnLabel + 3, 6190, 136, 190},
    {FeatureControlPage::kMaterial, FeatureControlPage::kFirstColumnLabel + 4, 6191, 194, 238},
    {FeatureControlPage::kOther, FeatureControlPage::kFirstColumnLabel + 5, 6187, 242, 286},
    {FeatureControlPage::kProjected, FeatureControlPage::kFirstColumnLabel + 6, 6192, 290, 338},
    {FeatureControlPage::kHeight, FeatureControlPage::kFirstColumnLabel + 7, 6193, 342, 384},
    {FeatureControlPage::kDatums, FeatureControlPage::kFirstColumnLabel + 8, 6194, 388, 434}};
constexpr int kGDTFeatureControlCtlPageRowHeight = 22;

// The extra height is room for a drop-down's open list. Row 1 with 280 extra runs from 106 to 106
// + 22 + 280 = 408, which zolGDTCodeList cuts down to one row.
zolRect RowRect(int left, int right, int row, int extra = 0) {
  return DialogRect(left, kGDTFeatureControlCtlPageRowTop[row], right,
                    kGDTFeatureControlCtlPageRowTop[row] + kGDTFeatureControlCtlPageRowHeight + extra);
}

// Draws the picture of an owner-drawn button on a bitmap of the item's size
// (the drawing sees the rectangle at 0, 0) and puts it into the button's
// surface: the button is being painted, so no device of its window is used.
template <class Draw>
void PaintOn(plat::Wnd window, const zolRect& item, Draw draw) {
  const plat::ImageView surface = plat::GetSurface(window);
  const int w = item.right - item.left, h = item.bottom - item.top;
  // Nothing is drawn without a surface or for an empty item.
  if (!surface.bits || w <= 0 || h <= 0) return;
  const plat::Bitmap bitmap = plat::CreateBitmap(w, h);
  if (!bitmap) return;
  if (const plat::Dc dc = plat::CreateMemoryDc(bitmap)) {
    // The drawing helpers work on the current device, so the bitmap's device takes its place for
    // the length of the draw call. It is put back before the device is deleted, so that later
    // drawing does not go to a dead one.
    const plat::Dc previous = SetCurrentDC(dc);
    draw(DialogRect(0, 0, w, h));
    SetCurrentDC(previous);
    plat::DeleteDc(dc);
  }
  const plat::ImageView picture = plat::BitmapPixels(bitmap);
  for (int y = 0; picture.bits && y < picture.height; ++y) {
    const int sy = item.top + y;
    // Rows and, below, columns outside the surface are skipped, since the item may reach past its
    // edges and a write there would leave the pixel memory.
    if (sy < 0 || sy >= surface.height) continue;
    // The stride counts bytes, so the offset is added before the cast to 32-bit pixels.
    auto* row = reinterpret_cast<std::uint32_t*>(surface.bits + static_cast<std::ptrdiff_t>(sy) * surface.stride);
    for (int x = 0; x < picture.width; ++x) {
      const int sx = item.left + x;
      // The top byte is forced to 0xFF, so the copied pixels are opaque whatever the drawing left
      // there.
      if (sx >= 0 && sx < surface.width) row[sx] = 0xFF000000u | picture.Pixel(x, y);
    }
  }
  plat::DeleteBitmap(bitmap);
}

int BaselineFor(const zolRect& r) {
  int ascent = 0, descent = 0;
  GetFontAscentDescent(&ascent, &descent);
  // Centres the ascent in the rectangle. With a bottom of 20, a height of 20 and an ascent of 12,
  // the baseline is 20 - 4 = 16, which leaves 4 above and below.
  return r.bottom - (r.Height() - ascent) / 2;
}

// Paints at once instead of waiting for the next paint message. The datum and unit basis cells use
// it after their record has changed, as nothing else tells the button.
void RepaintNow(zolControl* control) {
  if (!control || !control->GetSysObj()) return;
  plat::InvalidateRect(control->GetSysObj(), nullptr, true);
  plat::UpdateWindow(control->GetSysObj());
}

}  // namespace

std::string DatumCellText(const GDTDatumRef& datum) {
  // The letter arrays may be full and then have no terminator, so the length is bounded by the
  // array's size.
  const auto letters = [](const auto& chars) { return std::string(chars.data(), strnlen(chars.data(), chars.size())); };
  // Kind -1 marks an unused datum, whose cell is empty. Kind 2 joins two sets of letters, and
  // other kinds show just the first.
  if (datum.Kind == -1) return {};
  std::string text = letters(datum.FirstLetters);
  if (datum.Kind == 2) text += "\xE2\x80\x93" + letters(datum.SecondLetters);
  return text;
}

// Gives cell widths that add up to the total, or nothing when the needs do not fit. Needs of 20,
// 10 and 0 in 62 leave 32, a share of 10 each, and the widths 30, 20 and 12.
std::optional<std::array<int, 3>> DatumCellWidths(const std::array<int, 3>& needs, int total) {
  const int sum = needs[0] + needs[1] + needs[2];
  if (sum > total) return std::nullopt;
  // What is left over is shared out, so that empty cells keep a width.
  const int share = (total - sum) / 3;
  // The last cell takes what remains, including the 1 or 2 lost when the share was rounded down,
  // so the cells end exactly at the total.
  return std::array<int, 3>{needs[0] + share, needs[1] + share, total - needs[0] - needs[1] - 2 * share};
}

zolFrameBtnControl::zolFrameBtnControl(zolDialog* dialog, std::int32_t controlId, std::int32_t radioId,
                                       const zolRect& rect)
    : zolDrawnBtnControl(dialog, controlId, 0, rect), radio(radioId) {}

// Makes a picture act like the radio button beside it. A click returns without setting handled,
// since the page still has to see it; the other events are marked as handled here.
void zolFrameBtnControl::HandleEvent(zolDialog* dialog, zolEvent* event) {
  if (!event) return;
  if (event->reason == BTN_CLICKED) {
    if (dialog) {
      if (zolControl* none = dialog->FindControlById(FeatureControlPage::kNoFrame)) none->SetRadioCheck(0);
      // The radios are set one by one because the click was on the picture, not on a radio.
      // Exactly the one whose id this button carries is checked.
      for (std::int32_t id :
           {FeatureControlPage::kSingle, FeatureControlPage::kTwoRows, FeatureControlPage::kComposite})
        if (zolControl* r = dialog->FindControlById(id)) r->SetRadioCheck(id == radio ? 1 : 0);
    }
    return;  // the page then sets the frame type
  }
  if (event->reason == BTN_DRAW)
    if (auto* draw = dynamic_cast<zolEventPushBtn*>(event)) PaintOn(sysObj, draw->itemRect, [this](const zolRect& r) { Paint(r); });
  event->handled = 1;
}

void zolFrameBtnControl::Paint(const zolRect& area) const {
  {
    zolRect r = area;
    // The right and bottom edges move in by one so that lines drawn on them stay inside the
    // bitmap. The fill adds the one back to cover the whole area.
    r.right = static_cast<std::int16_t>(r.right - 1);
    r.bottom = static_cast<std::int16_t>(r.bottom - 1);
    FillRectStyle(-1, r.left, r.top, r.right + 1, r.bottom + 1, 0);
    SetPen(0, 1, plat::Rgb(0, 0, 0));
    const int h = r.bottom - r.top;
    int top = r.top, bottom = r.bottom;
    if (radio == FeatureControlPage::kSingle) {
      // A single frame takes the middle half: with a height of 40 it runs from 10 to 30.
      top += h / 4;
      bottom -= h / 4;
    }
    const int cell = (bottom - top) * 3 / 4;
    // The symbol cell is three quarters as wide as its row is high. At height 40 a two-row frame
    // gets 20 * 3 / 4 = 15, the same as a single frame, and a composite one 30.
    const int rowCell = radio == FeatureControlPage::kTwoRows ? (bottom - top) / 2 * 3 / 4 : cell;
    // The outline open to the right, closed by a torn edge.
    DrawLine(r.right, top, r.left, top);
    DrawLine(r.left, top, r.left, bottom);
    DrawLine(r.left, bottom, r.right, bottom);
    const int teeth = 4;
    for (int i = 0; i < teeth; ++i) {
      const int y0 = top + (bottom - top) * i / teeth, y1 = top + (bottom - top) * (i + 1) / teeth;
      // Even teeth run from the right edge to 3 inside it and odd ones run back, so the pieces
      // join into a zigzag.
      DrawLine(r.right - (i % 2 ? 3 : 0), y0, r.right - (i % 2 ? 0 : 3), y1);
    }
    SelectFont(GDT_GetFontIndex(), 14, kPaintStyle);
    const char* diameter = GDT_GetSymbolText(GDTSymbol::kDiameter);
    // Draws the line that closes a symbol cell on the right and the diameter sign within it. The
    // line is drawn even when the symbol has no text.
    const auto symbol = [&](int left, int cellTop, int cellBottom, int width) {
      DrawLine(left + width, cellTop, left + width, cellBottom);
      zolRect c = DialogRect(left, cellTop, left + width, cellBottom);
      if (diameter) DrawTextAt(left + width / 4, BaselineFor(c), diameter);
    };
    const int mid = (top + bottom) / 2;
    if (radio == FeatureControlPage::kTwoRows) {
      DrawLine(r.left, mid, r.right, mid);
      symbol(r.left, top, mid, rowCell);
      symbol(r.left, mid, bottom, rowCell);
    } else {
      symbol(r.left, top, bottom, cell);
      // A composite frame has one symbol cell over both rows, so the dividing line starts to the
      // right of it. In the two-row frame above, the line crosses the full width.
      if (radio == FeatureControlPage::kComposite) DrawLine(r.left + cell, mid, r.right, mid);
    }
  }
}

zolGDTFeatureControlCtlPage::zolGDTFeatureControlCtlPage(zolDialog* dialog, std::int32_t pageFlags)
    : zolGDTCtlPage(dialog, kPageId, LanguageText(kTabText).c_str(), pageFlags) {
  // Without a dialog window the page stays empty. Other methods look controls up by id and test
  // for null.
  if (!dialog || !dialog->GetSysObj()) return;
  AddControl(AddGroupBox(dialog, kFrameGroup, DialogRect(4, 2, 434, 60),
                         LanguageText(kGDTFeatureControlCtlPageGroupText).c_str()),
             0);
  AddControl(new zolRadioBtnControl(dialog, kNoFrame, kCtlGroup, LanguageText(kNoFrameText).c_str(),
                                    DialogRect(12, 26, 90, 44)),
             0);
  const int lefts[3] = {100, 210, 320};
  const std::int32_t radios[3] = {kSingle, kTwoRows, kComposite};
  for (int i = 0; i < 3; ++i) {
    AddControl(new zolRadioBtnControl(dialog, radios[i], 0, "", DialogRect(lefts[i], 26, lefts[i] + 16, 44)), 0);
    // The picture's id is its radio's id plus one, and it is also told the radio's id so that it
    // can check it.
    AddControl(new zolFrameBtnControl(dialog, radios[i] + 1, radios[i], DialogRect(lefts[i] + 18, 16, lefts[i] + 96, 56)),
               0);
  }
  // Each column under its caption, as wide as the wider of the two.
  for (const Column& c : kColumns)
    AddControl(AddStaticText(dialog, c.label, DialogRect(c.left, kLabelTop, c.right, kLabelTop + 14),
                             LanguageText(c.text).c_str()),
               0);
  for (int row = 0; row < 2; ++row) {
    // Finds a column's place by its row-0 id. An id that is not in the table would get a rectangle
    // of no width.
    const auto rect = [&](std::int32_t id, int extra = 0) {
      for (const Column& c : kColumns)
        if (c.id == id) return RowRect(c.left, c.right, row, extra);
      return RowRect(0, 0, row);
    };
    // The lists ask for 280 extra below the row; the edit fields and drawn buttons take the plain
    // row height.
    AddControl(new DDGeomCharac(dialog, RowId(kCharacteristic, row), rect(kCharacteristic, 280)), 0);
    AddControl(new DDTolShape(dialog, RowId(kShape, row), rect(kShape, 280)), 0);
    AddControl(new zolEditControl(dialog, RowId(kTolerance, row), 0, "", rect(kTolerance)), 0);
    AddControl(new zolDrawnBtnControl(dialog, RowId(kUnitBasis, row), 0, rect(kUnitBasis)), 0);
    AddControl(new DDTolModMatCond(dialog, RowId(kMaterial, row), rect(kMaterial, 280)), 0);
    AddControl(new DDTolModOther(dialog, RowId(kOther, row), rect(kOther, 280)), 0);
    AddControl(new DDProjTolZone(dialog, RowId(kProjected, row), rect(kProjected, 280)), 0);
    AddControl(new zolEditControl(dialog, RowId(kHeight, row), 0, "", rect(kHeight)), 0);
    AddControl(new zolDrawnBtnControl(dialog, RowId(kDatums, row), 0, rect(kDatums)), 0);
  }
}

void zolGDTFeatureControlCtlPage::Activate(std::int16_t show, std::int16_t focus) {
  // The base call enables every control of the page. The two updates must follow it, or the height
  // fields of rows without a projected zone would stay enabled.
  zolGDTCtlPage::Activate(show, focus);
  if (!show || !record) return;
  UpdateRows();
  UpdateProjectedHeight();
}

void zolGDTFeatureControlCtlPage::FillControls() {
  zolDialog* d = GetDialog();
  if (!record || !d) return;
  for (const auto& f : kFrameRadios)
    if (zolControl* r = FindControlById(f.radio)) r->SetRadioCheck(record->FrameKind == f.type ? 1 : 0);
  // Both rows are filled whatever the frame type, so a row that is shown later already holds its
  // record's values.
  for (int row = 0; row < 2; ++row) {
    const GDTFrameRow& r = record->Rows[static_cast<std::size_t>(row)];
    const auto set = [&](std::int32_t id, int code) {
      if (auto* list = dynamic_cast<zolGDTCodeList*>(FindControlById(RowId(id, row)))) list->SetCode(code);
    };
    set(kCharacteristic, r.Characteristic);
    set(kShape, r.DiameterZone);
    set(kMaterial, r.MaterialCondition);
    set(kOther, r.RowModifier);
    set(kProjected, r.ProjectedZone);
    // The record holds inches; ShowLength converts them to the document's unit.
    gdtdlg::ShowLength(d, RowId(kTolerance, row), r.Tolerance, 0);
    gdtdlg::ShowLength(d, RowId(kHeight, row), r.ProjectedHeight, 0);
  }
}

// Shows what the frame type needs: nothing for -1, the first row for 1, and both rows for 2 and 3.
// It can be called any number of times, as it sets each state from the record and not from the
// last one.
void zolGDTFeatureControlCtlPage::UpdateRows() {
  zolDialog* d = GetDialog();
  if (!d || !record) return;
  // The first list's place is measured once, before it has been moved. Measured again after a
  // composite frame, it would give the shifted place and the list would creep downwards.
  if (!rectKept) {
    d->GetControlRect(kCharacteristic, &characteristicRect);
    zolRect second;
    d->GetControlRect(RowId(kCharacteristic, 1), &second);
    // With the rows at 78 and 106 this is 14, half of the step between them.
    halfRowDistance = (second.top - characteristicRect.top) / 2;
    rectKept = true;
  }
  const int type = record->FrameKind;
  const bool rowOn[2] = {type == 1 || type == 2 || type == 3, type == 2 || type == 3};
  if (zolControl* first = d->FindControlById(kCharacteristic)) {
    zolRect r = characteristicRect;
    // The two rows of a composite frame share one characteristic, so its list stands midway
    // between them, at 92 instead of 78.
    if (type == 3) r.Offset(0, halfRowDistance);
    first->SetRect(r, 1, 0);
    first->SetShown(rowOn[0] ? 1 : 0);
  }
  // Just the two-row frame has a second characteristic of its own.
  d->ShowControl(RowId(kCharacteristic, 1), type == 2 ? 1 : 0);
  for (int row = 0; row < 2; ++row)
    for (std::int32_t id : kRowColumns) d->ShowControl(RowId(id, row), rowOn[row] ? 1 : 0);
  // The captions belong to both rows and follow the first, which is visible whenever the second
  // is.
  for (const Column& c : kColumns) d->ShowControl(c.label, rowOn[0] ? 1 : 0);
}

// The height can be edited only while its row has a projected zone. This reads the record and not
// the list, so a new choice must be stored before the call.
void zolGDTFeatureControlCtlPage::UpdateProjectedHeight() {
  zolDialog* d = GetDialog();
  if (!d || !record) return;
  for (int row = 0; row < 2; ++row)
    d->EnableControl(RowId(kHeight, row), record->Rows[static_cast<std::size_t>(row)].ProjectedZone == 1 ? 1 : 0);
}

// Needs a record; HandleEvent has tested for one before it gets here.
void zolGDTFeatureControlCtlPage::SetFrameType(std::int16_t type) {
  record->FrameKind = type;
  UpdateRows();
}

void zolGDTFeatureControlCtlPage::HandleEvent(std::int32_t controlId, zolEvent* event) {
  if (!event || !record) return;
  if (event->reason == RADIO_CLICKED) {
    for (const auto& f : kFrameRadios)
      if (f.radio == controlId) {
        SetFrameType(f.type);
        event->handled = 1;
        return;
      }
    // A radio that is not in the table is left unhandled.
    return;
  }
  if (event->reason == BTN_CLICKED && (controlId == kSinglePicture || controlId == kTwoRowsPicture ||
                                       controlId == kCompositePicture)) {
    // The picture button has already moved the radio check marks, so the type alone is left to
    // set.
    SetFrameType(static_cast<std::int16_t>(controlId == kSinglePicture ? 1 : controlId == kTwoRowsPicture ? 2 : 3));
    event->handled = 1;
    return;
  }
  if (event->reason == LIST_SELCHANGE && (controlId == kProjected || controlId == RowId(kProjected, 1))) {
    // The ids of a column's two rows are adjacent, so the difference is the row, 0 or 1. The same
    // holds for the unit basis and datum buttons below.
    const int row = controlId - kProjected;
    // Stored at once, since UpdateProjectedHeight looks at the record. Without the list the record
    // stays unchanged.
    if (auto* list = dynamic_cast<zolGDTCodeList*>(FindControlById(controlId)))
      record->Rows[static_cast<std::size_t>(row)].ProjectedZone = list->GetCode() == 1 ? 1 : -1;
    UpdateProjectedHeight();
    event->handled = 1;
    return;
  }
  const bool unitBasis = controlId == kUnitBasis || controlId == RowId(kUnitBasis, 1);
  const bool datums = controlId == kDatums || controlId == RowId(kDatums, 1);
  // From here on, row is valid only because the control is known to be one of the four drawn
  // cells. Events of other controls return unhandled.
  if (!unitBasis && !datums) return;
  const int row = controlId - (unitBasis ? kUnitBasis : kDatums);
  switch (event->reason) {
    case BTN_CLICKED:
      if (unitBasis)
        EditUnitBasis(row, event);
      else
        EditDatums(row, event);
      break;
    case BTN_DRAW:
      if (unitBasis)
        PaintUnitBasis(row, event);
      else
        PaintDatums(row, event);
      break;
    // Nothing is measured, as the buttons keep the size they were created with, but the event
    // still counts as handled.
    case BTN_MEASURE: break;
    default:
      // The cursor is changed only by events that carry this flag.
      if (event->modifiers & kModSetCursor) {
        SetCursorShape(0);
        SetCursorShape(kButtonCursor);
      }
      break;
  }
  event->handled = 1;
}

void zolGDTFeatureControlCtlPage::EditUnitBasis(int row, const zolEvent* event) {
  zolDialog* d = GetDialog();
  zolControl* field = d ? d->FindControlById(RowId(kTolerance, row)) : nullptr;
  double shown = 0;
  // The basis dialog needs the tolerance as a number, so it does not open while the field holds no
  // valid expression.
  if (!field || !field->GetExpressionValue(&shown)) return;
  // It gets the tolerance as shown, in the document's unit and not in inches, and a pointer to the
  // row's own unit basis in the record.
  zolUnitBasisDlgC basis(d, shown, &record->Rows[static_cast<std::size_t>(row)].UnitBasis, 0, kUnitBasisFlags);
  if (!basis.GetSysObj()) return;
  // A negative cursorX means no position was given, and the dialog then stays where it was placed
  // on opening.
  if (event->cursorX >= 0) basis.SetPosition({event->cursorX, event->cursorY}, 1);
  // The button's text comes from the record, so it is redrawn once the dialog has been accepted.
  if (basis.RunLoop() == 1) RepaintNow(d->FindControlById(RowId(kUnitBasis, row)));
}

void zolGDTFeatureControlCtlPage::EditDatums(int row, const zolEvent* event) {
  zolDialog* d = GetDialog();
  if (!d) return;
  // Works on the row's datums through a pointer into the record, so there is nothing to copy back
  // after OK.
  zolDatumRefDlgC datums(d, &record->Rows[static_cast<std::size_t>(row)].Datums, 0, kDatumFlags);
  if (!datums.GetSysObj()) return;
  if (event->cursorX >= 0) datums.SetPosition({event->cursorX, event->cursorY}, 1);
  if (datums.RunLoop() == 1) RepaintNow(d->FindControlById(RowId(kDatums, row)));
}

void zolGDTFeatureControlCtlPage::PaintUnitBasis(int row, const zolEvent* event) const {
  const auto* draw = dynamic_cast<const zolEventPushBtn*>(event);
  zolControl* button = GetDialog() ? GetDialog()->FindControlById(RowId(kUnitBasis, row)) : nullptr;
  if (!draw || !button) return;
  const int kind = record->Rows[static_cast<std::size_t>(row)].UnitBasis.Kind;
  // A row without a basis per length or per area shows the asterisks.
  const std::string text = kind == 1 ? LanguageText(kPerLengthText) : kind == 2 ? LanguageText(kPerAreaText) : "****";
  PaintOn(button->GetSysObj(), draw->itemRect, [&](const zolRect& r) {
    FillRectStyle(-1, r.left, r.top, r.right, r.bottom, 0);
    SetPen(0, 1, plat::Rgb(0, 0, 0));
    DrawRectFrame(r.left, r.top, r.right - 1, r.bottom - 1);
    // The whole text, in a smaller size when the button needs it.
    int size = 12;
    SelectFont(GetDefaultFontIndex(), static_cast<std::int16_t>(size), kPaintStyle);
    // Tries sizes from 12 down to 8, keeping 2 free on each side. At 8 the loop stops even when
    // the text is still too wide, so a very long one can be cut off.
    while (size > kSmallestCellSize && TextWidth(text.c_str()) > r.right - r.left - 4)
      SelectFont(GetDefaultFontIndex(), static_cast<std::int16_t>(--size), kPaintStyle);
    DrawTextAt(r.left + 2, BaselineFor(r), text.c_str());
  });
}

void zolGDTFeatureControlCtlPage::PaintDatums(int row, const zolEvent* event) const {
  const auto* draw = dynamic_cast<const zolEventPushBtn*>(event);
  zolControl* button = GetDialog() ? GetDialog()->FindControlById(RowId(kDatums, row)) : nullptr;
  if (!draw || !button) return;
  const auto& refs = record->Rows[static_cast<std::size_t>(row)].Datums;
  std::string cells[3];
  for (int i = 0; i < 3; ++i) {
    const GDTDatumRef& datum = refs[static_cast<std::size_t>(i)];
    // Stops at the first unused datum, so a later one is not drawn: kinds 1, -1, 1 show the first
    // cell alone.
    if (datum.Kind == -1) break;
    cells[i] = DatumCellText(datum);
  }
  PaintOn(button->GetSysObj(), draw->itemRect, [&](zolRect r) {
    FillRectStyle(-1, r.left, r.top, r.right, r.bottom, 0);
    r.Inset(0, 2, false);
    // The letters as composed: each cell as wide as its letters need, in a
    // smaller size when the three do not fit.
    const int whole = r.right - r.left;
    // Equal thirds serve as a fallback when the letters do not fit even at the smallest size. A
    // width of 46 gives 15, 15 and 16.
    std::array<int, 3> widths = {whole / 3, whole / 3, whole - 2 * (whole / 3)};
    // The loop leaves the last size it tried selected, which is either the first that fits or the
    // smallest. The texts below are measured and drawn in that font, so no other font may be
    // selected in between.
    for (int size = kDatumTextSize; size >= kSmallestCellSize; --size) {
      SelectFont(GetDefaultFontIndex(), static_cast<std::int16_t>(size), kPaintStyle);
      std::array<int, 3> needs{};
      // Letters get 4 extra, 2 for each side. An empty cell asks for nothing and lives off the
      // shared remainder.
      for (int i = 0; i < 3; ++i) needs[static_cast<std::size_t>(i)] = cells[i].empty() ? 0 : TextWidth(cells[i].c_str()) + 4;
      if (const auto fitting = DatumCellWidths(needs, whole)) {
        widths = *fitting;
        break;
      }
    }
    for (int i = 0; i < 3; ++i) {
      // A cell starts after the widths of the cells before it: 0 for the first, then widths[0],
      // then widths[0] + widths[1].
      const int left = r.left + (i > 0 ? widths[0] : 0) + (i > 1 ? widths[1] : 0);
      if (cells[i].empty()) continue;
      const int w = TextWidth(cells[i].c_str());
      // Centres the letters. In the fallback case they can be wider than the cell and then run
      // over both its sides.
      DrawTextAt(left + (widths[static_cast<std::size_t>(i)] - w) / 2, BaselineFor(r), cells[i].c_str());
    }
    // The frame over the texts' boxes.
    SetPen(0, 1, plat::Rgb(0, 0, 0));
    DrawRectFrame(r.left, r.top, r.right - 1, r.bottom - 1);
    DrawLine(r.left + widths[0], r.top, r.left + widths[0], r.bottom - 1);
    DrawLine(r.left + widths[0] + widths[1], r.top, r.left + widths[0] + widths[1], r.bottom - 1);
  });
}

// Copies the visible rows into the record while checking them, and stops at the first length that
// cannot be read. Values stored before that stay in the record, so a failure does not undo them.
// Without a record there is nothing to check and the page passes.
std::int16_t zolGDTFeatureControlCtlPage::Validate(std::int32_t* faultId) {
  zolDialog* d = GetDialog();
  if (!record || !d) return 1;
  const int type = record->FrameKind;
  // A type of -1 checks no rows, so leftover text in the hidden fields cannot keep the dialog from
  // closing.
  const int rows = type == 1 ? 1 : type == 2 || type == 3 ? 2 : 0;
  for (int row = 0; row < rows; ++row) {
    GDTFrameRow& r = record->Rows[static_cast<std::size_t>(row)];
    const auto code = [&](std::int32_t id) {
      auto* list = dynamic_cast<zolGDTCodeList*>(FindControlById(RowId(id, row)));
      // A missing list counts as no choice.
      return list ? list->GetCode() : static_cast<std::int16_t>(-1);
    };
    // In a composite frame the second row's list is hidden, yet its code is still read and stored
    // here.
    r.Characteristic = code(kCharacteristic);
    r.DiameterZone = code(kShape);
    // The field is read in the document's unit and stored in inches. A failed read leaves the
    // earlier tolerance in place.
    if (!gdtdlg::ReadLength(d, RowId(kTolerance, row), &r.Tolerance)) {
      // The dialog uses this id to put the focus on the field after showing the page.
      if (faultId) *faultId = RowId(kTolerance, row);
      return 0;
    }
    r.MaterialCondition = code(kMaterial);
    r.RowModifier = code(kOther);
    r.ProjectedZone = code(kProjected);
    // The height is read only with a projected zone, because its field is disabled otherwise. In
    // that case the record keeps the height it had.
    if (r.ProjectedZone == 1 && !gdtdlg::ReadLength(d, RowId(kHeight, row), &r.ProjectedHeight)) {
      if (faultId) *faultId = RowId(kHeight, row);
      return 0;
    }
  }
  return 1;
}
