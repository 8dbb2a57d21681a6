/*
 * Draws and edits a table whose rows are a filtered view of gVarList. ListedRows keeps the places
 * of the records that pass the dialog's owner and filter, and GetRowRecord turns a row number into
 * a record for painting, editing and deletion alike. A click goes through SetCurrentCell to the
 * in-place editor, whose text comes back by SetEditText and CommitEdit to CommitName,
 * CommitExpression or AddEquation. RowCount is a copy refreshed by RecountRows, so code that adds
 * or removes records must call it afterwards; the row at RowCount itself is the empty add row.
 */
#include "dialogs/zolGridControl.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "base/AsciiCase.h"
#include "base/DocumentVariables.h"
#include "base/EquationText.h"
#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "base/StrUtils.h"
#include "base/SystemLanguage.h"
#include "base/TextCopy.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SelectSet.h"
#include "dialogs/DEFeatTreeCtlPg.h"
#include "dialogs/EntEditDlg.h"
#include "dialogs/EquationRows.h"
#include "dialogs/zolEquationDlgC.h"
#include "display/Win2D.h"
#include "plat/gdi.h"
#include "plat/window.h"
#include "ui/zolDialog.h"
#include "ui/zolEvent.h"
#include "windows/system/CursorTable.h"
#include "windows/system/Window.h"

namespace {

constexpr std::uint8_t kGridControlDeleteKey = 8;
constexpr std::uint32_t kTextCycleTitle = 5394, kTextCycle = 5395;
constexpr RGBColor kHighlight{255, 255, 125};

// Installed as the equation dependency hook by the constructor. CommitExpression brackets an
// evaluation with BeginRecording and EndRecording, and the names reported here in between become
// what that equation reads.
void RecordGridEvent(const char* name) {
  if (gVarList && name) gVarList->Dependencies().Record(name);
}

RGBColor SysColor(short role) {
  RGBColor c;
  GetSysColorRGB(role, &c);
  return c;
}

// Covers two pixel rows, y and y + 1, and leaves the pen in the second colour, so a caller sets
// its own pen again before it draws on.
void EtchedH(int left, int right, int y) {
  SetPenColor(SysColor(5));
  DrawLine(left, y, right, y);
  SetPenColor(SysColor(7));
  DrawLine(left, y + 1, right, y + 1);
}

void EtchedV(int x, int top, int bottom) {
  SetPenColor(SysColor(5));
  DrawLine(x, top, x, bottom);
  SetPenColor(SysColor(7));
  DrawLine(x + 1, top, x + 1, bottom);
}

// The lowest byte is the first component: 0x7DFFFF gives {255, 255, 125}.
RGBColor ColorOf(std::uint32_t value) {
  return RGBColor{static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>((value >> 8) & 0xFF),
                  static_cast<std::uint8_t>((value >> 16) & 0xFF)};
}

bool IsEquation(const Equation* record) { return record && record->code == kEquationVariable; }

// Names compared without regard to letter case, as the rows find the
// entities that bear them.
struct NoCaseHash {
  // Each character is folded to upper case before it is mixed in, because names that NoCaseEqual
  // calls equal must also hash alike for the map to find them.
  std::size_t operator()(std::string_view text) const {
    std::size_t hash = 14695981039346656037ull;
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(AsciiUpper(c))) * 1099511628211ull;
    return hash;
  }
};
struct NoCaseEqual {
  bool operator()(std::string_view a, std::string_view b) const { return AsciiEqualNoCase(a, b); }
};

}  // namespace

zolGridControl::zolGridControl(zolEquationDlgC* dialog, const zolRect& rect)
    : zolOwnerDrawControl(dialog, kId, 0, "", rect), dialog_(dialog) {
  GetFlags() |= kODHideIdleVBar | kODHideIdleHBar;
  SetEditDelay(1);
  zolRect client = rect;
  GetClientRect(client);
  const int left = client.left;
  // Two entries per column, its left and right edge: column c lies between ColumnEdges[2c] and
  // ColumnEdges[2c + 1]. With left at 0 they are 0, 60, 60, 120, 120 and the client's right side.
  // They are set once and do not include scrolling, which each user of them adds or subtracts.
  const std::int16_t edges[6] = {static_cast<std::int16_t>(left), static_cast<std::int16_t>(left + kNameWidth),
                                 static_cast<std::int16_t>(left + kNameWidth),
                                 static_cast<std::int16_t>(left + kNameWidth + kValueWidth),
                                 static_cast<std::int16_t>(left + kNameWidth + kValueWidth), client.right};
  std::copy(std::begin(edges), std::end(edges), ColumnEdges);
  SetEquationDependencyHook(RecordGridEvent);
}

// The hook is a plain function shared by every evaluation, so it is taken out with the grid and
// later evaluations record nothing through it.
zolGridControl::~zolGridControl() { SetEquationDependencyHook(nullptr); }

int zolGridControl::ClientRight() const {
  zolRect client;
  return GetClientRect(client) ? client.right : ColumnEdges[5];
}

// rows_ holds indexes into gVarList, not pointers. The returned reference is to the cache itself,
// so its contents change at the next rebuild. Without a dialog the filter is -1 and nothing is
// listed.
const std::vector<int>& zolGridControl::ListedRows() const {
  const int filter = dialog_ ? dialog_->Filter() : -1;
  EntData* owner = dialog_ ? dialog_->Owner() : nullptr;
  const int count = gVarList ? gVarList->Count() : 0;
  // The cache is keyed on these four values; rowsCount_ starts at -1, so the first call always
  // builds. A record edited in place changes none of them, which is why GetRowRecord checks the
  // record again and RecountRows clears rowsList_ to force a rebuild.
  if (rowsList_ == gVarList && rowsCount_ == count && rowsFilter_ == filter && rowsOwner_ == owner) return rows_;
  rows_.clear();
  if (gVarList && filter >= 0)
    for (int i = 0; i < count; ++i)
      if (const Equation* record = gVarList->At(i); record && RecordListed(*record, owner, filter)) rows_.push_back(i);
  rowsList_ = gVarList;
  rowsCount_ = count;
  rowsFilter_ = filter;
  rowsOwner_ = owner;
  return rows_;
}

Equation* zolGridControl::GetRowRecord(int row) const {
  if (!dialog_ || !gVarList || row < 0) return nullptr;
  // The second attempt runs on a fresh list. If rows_ is {2, 5, 7} and record 5 no longer passes
  // the filter, asking for row 1 drops the cache, relists {2, 7} and returns record 7.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const std::vector<int>& rows = ListedRows();
    if (row >= static_cast<int>(rows.size())) return nullptr;
    Equation* record = gVarList->At(rows[static_cast<std::size_t>(row)]);
    // A record changed in place since the rows were listed lists them again.
    if (record && RecordListed(*record, dialog_->Owner(), dialog_->Filter())) return record;
    rowsList_ = nullptr;
  }
  return nullptr;
}

void zolGridControl::RecountRows() {
  rowsList_ = nullptr;
  const std::size_t count = dialog_ && gVarList ? ListedRows().size() : 0;
  // RowCount is 16 bits wide, so a longer list is capped instead of wrapping to a negative count.
  // It is set before the highlight test and the scroll bars, since the content height is computed
  // from it.
  RowCount = static_cast<std::int16_t>(std::min<std::size_t>(count, 32767));
  if (HighlightedRow >= RowCount) HighlightedRow = -1;
  UpdateScrollBars(1);
}

std::int16_t zolGridControl::GetContentExtent(zolContentExtent& extent) {
  extent.width = kContentWidth;
  // One row more than RowCount, for the add row: three records give 20 * 4 = 80.
  extent.height = static_cast<std::int16_t>(kRowHeight * (RowCount + 1));
  extent.vLine = kRowHeight;
  extent.hLine = 28;
  return 1;
}

// Draws the visible rows top down and then the column lines over them. The event is marked handled
// even when there is no window or client area to paint.
void zolGridControl::OnPaint(zolDialog*, zolEvent* event) {
  zolRect client;
  if (!sysObj || !GetClientRect(client)) {
    event->handled = 1;
    return;
  }
  const plat::Dc dc = plat::GetDC(sysObj);
  const plat::Dc previousDc = SetCurrentDC(dc);
  SetPenStyle(0, 1, 1);
  const RGBColor back = ColorOf(GetBackColor());
  const RGBColor previous = SetTextBkColor(back);
  auto* paint = dynamic_cast<zolEventOwnerDraw*>(event);
  if (!paint || paint->erase) FillRectStyle(1, client.left, client.top, client.right + 1, client.bottom + 1, 0);
  SelectFont(0, 10, kFontFresh);
  const int dx = -GetHScrollPos();
  const int right = client.right;
  // Starts one row before the first visible one. Scrolled by 50, firstRow is 50 / 20 - 1 = 1; row
  // 1 then ends at -10 and is skipped, and row 2, ending at 10, is the first one drawn. Inside the
  // loop y is the bottom edge of the current row.
  const int firstRow = std::max(0, GetVScrollPos() / kRowHeight - 1);
  int y = client.top - GetVScrollPos() + firstRow * kRowHeight;
  int row = firstRow;
  for (;; ++row) {
    const Equation* record = GetRowRecord(row);
    if (!record) break;
    y += kRowHeight;
    if (y < 0) continue;
    if (y - kRowHeight > client.bottom) break;
    const RGBColor fill = row == HighlightedRow ? kHighlight : back;
    SetTextBkColor(fill);
    SetPenColor(fill);
    FillRectStyle(2, ColumnEdges[0] + dx, y - 19, right, y, 0);
    SetPenColor(SysColor(3));
    DrawTextAt(ColumnEdges[0] + dx + 6, y - 5, record->name.c_str());
    SetPenColor(fill);
    // Each fill runs to the right side of the client, not just to its column's edge, so it wipes
    // away whatever the text of the column before spilled over. The columns must therefore be
    // drawn from left to right.
    FillRectStyle(2, ColumnEdges[2] + dx, y - 19, right, y, 0);
    SetPenColor(SysColor(3));
    DrawNumberAt(ColumnEdges[2] + dx + 6, y - 5, ShownValue(*record), 7, 2);
    SetPenColor(fill);
    FillRectStyle(2, ColumnEdges[4] + dx, y - 19, right, y, 0);
    if (record->expression.empty())
      SetDrawColorIndex(2);
    else
      SetPenColor(SysColor(3));
    DrawTextAt(ColumnEdges[4] + dx + 6, y - 5, record->expression.c_str());
    EtchedH(client.left, right, y);
  }
  // The bottom lines close the last row, wherever the walk stopped.
  y = client.top - GetVScrollPos() + kRowHeight * (RowCount + 1);
  SetPenColor(SysColor(5));
  DrawLine(client.left, y - 1, right, y - 1);
  EtchedH(client.left, right, y);
  const int top = client.top - GetVScrollPos();
  // Drawn after the rows, whose fills would cover these lines, and down to y so that they also
  // divide the add row. The last one starts at right - 1 because an etched line is two pixels
  // wide.
  for (int x : {ColumnEdges[1] + dx, ColumnEdges[3] + dx, right - 1}) EtchedV(x, top, y);
  SetTextBkColor(previous);
  // The earlier DC is made current again before this one is released, so that no later drawing
  // goes to a released DC.
  SetCurrentDC(previousDc);
  plat::ReleaseDC(sysObj, dc);
  event->handled = 1;
}

void zolGridControl::OnMouseMove(zolDialog*, zolEvent* event) {
  if (event->modifiers & kModSetCursor) {
    zolPoint p{event->cursorX, event->cursorY};
    if (ScreenToClient(p)) SetCursorShape(0);
  }
  event->handled = 1;
}

void zolGridControl::OnMouseButton(zolDialog*, zolEvent* event) {
  const std::uint32_t m = event->modifiers;
  // Must come before the current cell moves: CommitEdit stores into CurrentRow and CurrentColumn,
  // so an edit ended after SetCurrentCell would land in the cell just clicked.
  if (m & (kModPrimaryDown | kModSecondaryDown)) EndInPlaceEdit(1);
  zolPoint point{event->cursorX, event->cursorY};
  if (!ScreenToClient(point) || !(m & kModPrimaryDown)) return;
  zolRect client;
  if (!GetClientRect(client)) return;
  // Scrolling is added back to get a row of the whole table: a click at 45 with the table scrolled
  // by 30 is row 75 / 20 = 3. The result may be the add row or lie below it.
  const int row = (point.y - client.top + GetVScrollPos()) / kRowHeight;
  const int x = point.x + GetHScrollPos();
  if (x > ColumnEdges[0] && x < ColumnEdges[1]) {
    SetCurrentCell(row, 0);
    // Clicks on a name or an expression clear the highlight and a click on a value sets it.
    // DeleteHighlighted works on the highlight, so the row being edited is not the one the key
    // removes.
    HighlightRow(-1);
  } else if (x > ColumnEdges[2] && x < ColumnEdges[3]) {
    SetCurrentCell(row, 1);
    SelectRowDimension(row);
    HighlightRow(row);
  } else if (x > ColumnEdges[4] && x < client.right) {
    SetCurrentCell(row, 2);
    HighlightRow(-1);
  } else {
    return;
  }
  event->handled = 1;
}

void zolGridControl::OnKeyDown(zolDialog*, zolEvent* event) {
  // The key stays unhandled when no record was deleted.
  if (event->key == kGridControlDeleteKey && DeleteHighlighted()) event->handled = 1;
}

// Without a highlight HighlightedRow is -1, for which GetRowRecord gives null, and nothing
// happens.
bool zolGridControl::DeleteHighlighted() {
  if (!dialog_ || !gVarList) return false;
  Equation* record = GetRowRecord(HighlightedRow);
  if (!record) return false;
  // The record goes, not only its place in the list; the document has
  // changed.
  const int highlighted = HighlightedRow;
  gVarList->Delete(record);
  RecountRows();
  // RecountRows may already have cleared HighlightedRow, hence the saved index. Deleting row 1 of
  // 4 with row 1 current keeps the highlight at 1, now on the record that moved up; deleting row 3
  // of 4 with row 3 current leaves CurrentRow at the new count of 3, so the highlight goes to row
  // 2.
  if (RowCount == 0)
    HighlightedRow = -1;
  else if (CurrentRow >= RowCount)
    HighlightedRow = static_cast<std::int16_t>(std::max(-1, highlighted - 1));
  else
    HighlightedRow = static_cast<std::int16_t>(std::min<int>(highlighted, RowCount - 1));
  Window::SetModified(1);
  Repaint(1);
  return true;
}

void zolGridControl::SetCurrentCell(int row, int column) {
  if (row != CurrentRow) {
    CurrentRow = static_cast<std::int16_t>(row);
    Repaint(1);
  }
  CurrentColumn = static_cast<std::int16_t>(column);
  // A value is never edited in place. A row equal to RowCount passes, as that is the add row; rows
  // below it become current without an editor.
  if (column == 1 || CurrentRow > RowCount) return;
  BeginInPlaceEdit(1);
}

void zolGridControl::HighlightRow(int row) {
  if (row == HighlightedRow) return;
  if (row >= RowCount) return;
  HighlightedRow = static_cast<std::int16_t>(row < 0 ? -1 : row);
  Repaint(1);
}

// The walk asks GetRowRecord and not RowCount, but HighlightRow refuses rows at or past RowCount.
// After a change to the list, RecountRows has to run first for the row found to be highlighted.
int zolGridControl::HighlightRowByName(const char* name, bool highlight) {
  if (!name) return -1;
  for (int row = 0;; ++row) {
    const Equation* record = GetRowRecord(row);
    if (!record) return -1;
    if (StrEqualNoCaseN(record->name.c_str(), name, -1)) {
      if (highlight) HighlightRow(row);
      return row;
    }
  }
}

int zolGridControl::HighlightSelectedRow() {
  if (!gEntList) return -1;
  // The first row of each name, letter case aside, so that a large
  // selection is matched in one pass.
  std::unordered_map<std::string_view, int, NoCaseHash, NoCaseEqual> rowOfName;
  // emplace leaves an existing key alone, so for names such as "A" and "a" the upper row wins. The
  // keys are views into the records' names, which must not change while the map is in use.
  for (int row = 0; const Equation* record = GetRowRecord(row); ++row) rowOfName.emplace(record->name, row);
  if (!rowOfName.empty()) {
    // The order of the entity list decides, not that of the rows: the first selected entity whose
    // name has a row ends the search.
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
      const EntData* entity = e->GetEnt();
      if (!entity || !entity->Header.Selected || !entity->Name) continue;
      if (const auto found = rowOfName.find(std::string_view(entity->Name)); found != rowOfName.end()) {
        HighlightRow(found->second);
        return found->second;
      }
    }
  }
  HighlightRow(-1);
  return -1;
}

// Takes the first visible dimension in the entity list that bears the row's name, letter case
// aside. A click below the records finds no record and selects nothing.
bool zolGridControl::SelectRowDimension(int row) {
  const Equation* record = GetRowRecord(row);
  if (!record || !gEntList || !gSelect) return false;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* entity = e->GetEnt();
    if (entity && entity->Header.Kind == EntKind::kDimension && entity->IsVisible() && entity->Name &&
        StrEqualNoCaseN(entity->Name, record->name.c_str(), -1)) {
      gSelect->Select(entity, 1, 1, 0);
      return true;
    }
  }
  return false;
}

std::int16_t zolGridControl::GetEditRect(zolRect& rect) {
  if (CurrentColumn == 1 || CurrentColumn < 0 || CurrentRow < 0 || CurrentRow > RowCount) return 0;
  zolRect client;
  if (!GetClientRect(client)) return 0;
  const int left = CurrentColumn == 0 ? ColumnEdges[0] + 3 : ColumnEdges[4] + 3;
  const int right = CurrentColumn == 0 ? ColumnEdges[1] : client.right;
  // The editor sits inside the cell so that the grid lines stay visible. Row 2 in an unscrolled
  // table at top 0 starts at 40 and gets an editor from 42 to 58; the name column at left 0 gets 4
  // to 59.
  const int top = client.top + kRowHeight * CurrentRow;
  rect.Set(static_cast<std::int16_t>(left + 1 - GetHScrollPos()),
           static_cast<std::int16_t>(top + 2 - GetVScrollPos()),
           static_cast<std::int16_t>(right - 1 - GetHScrollPos()),
           static_cast<std::int16_t>(top + kRowHeight - 2 - GetVScrollPos()));
  return 1;
}

int zolGridControl::GetEditTextLength() {
  return CurrentColumn == 0 || CurrentColumn == 2 ? 255 : CurrentColumn == 1 ? 8 : 0;
}

std::int16_t zolGridControl::GetEditText(char* buffer, int length) {
  if (!buffer || length < 1) return 0;
  *buffer = '\0';
  // The add row has no record, yet its name cell succeeds with an empty text so that a new name
  // can be typed. Its expression cell, and any value cell, returns 0.
  const Equation* record = GetRowRecord(CurrentRow);
  std::string text;
  if (record && CurrentColumn == 0)
    text = record->name;
  else if (record && CurrentColumn == 2)
    text = record->expression;
  else if (!(CurrentRow == RowCount && CurrentColumn == 0))
    return 0;
  CopyTextOrOwn(text.c_str(), buffer, length);
  return 1;
}

std::int16_t zolGridControl::SetEditText(const char* text) {
  // An emptied editor changes nothing and still counts as accepted, so the cell keeps its former
  // text.
  if (text && *text) CommitEdit(text);
  return 1;
}

void zolGridControl::CommitEdit(const std::string& typed) {
  if (!dialog_ || !gVarList || typed.empty()) return;
  const std::string text = CutText(typed, kTextLimit);
  // A record at the current row is edited; without one, only the name cell of the add row accepts
  // text, and anything else beeps.
  if (Equation* record = GetRowRecord(CurrentRow)) {
    if (CurrentColumn == 0) CommitName(*record, text);
    if (CurrentColumn == 2) CommitExpression(*record, text);
  } else if (CurrentRow == RowCount && CurrentColumn == 0) {
    AddEquation(text);
  } else {
    Beep(0);
  }
  Repaint(1);
}

namespace {

// A name another record of the list holds (letter case counts, as it does
// for the expressions that read them).
bool NameTaken(const std::string& name, const Equation* self) {
  // Searches the whole variable list and not just the listed rows, so a name hidden by the filter
  // is taken too. gVarList must not be null here; CommitEdit has tested it. A null self, as
  // AddEquation passes, exempts no record.
  for (int i = 0; i < gVarList->Count(); ++i)
    if (const Equation* other = gVarList->At(i); other && other != self && other->name == name) return true;
  return false;
}

}  // namespace

void zolGridControl::CommitName(Equation& record, const std::string& text) {
  // An unchanged name returns before the document is marked as modified. A change of letter case
  // alone goes through, since both this test and NameTaken are case-sensitive.
  if (text == record.name) return;
  if (NameTaken(text, &record)) {
    Beep(0);
    return;
  }
  // The dimension is looked up while the record still bears its old name, and both then get the
  // new one, so that SelectRowDimension can go on matching them by name.
  if (EntData* dimension = RecordDimension(record)) dimension->SetName(text.c_str());
  record.name = text;
  RebuildFeatureTree(0);
  RefreshEntEditDlg(0);
  Window::SetModified(1);
}

// The new text is kept even if it does not evaluate; the record's value then stays as it was. Only
// an equation records what it reads and passes its change on; another kind of record just takes
// the number.
void zolGridControl::CommitExpression(Equation& record, const std::string& text) {
  SetShown(0);
  record.expression = text;
  const bool equation = IsEquation(&record);
  EquationDependencies& map = gVarList->Dependencies();
  if (equation) map.BeginRecording(record.name);
  double typed = 0;
  const bool number = EvaluateEquationValue(text, &typed);
  if (equation) map.EndRecording();
  if (number) {
    // Stored before the dependants are evaluated, since they are to work with the new value. If a
    // cycle is found this value stays and the dependants keep theirs.
    record.value = StoredValue(record, typed);
    if (equation) {
      const std::string message = CheckCyclesAndPropagate(record);
      if (!message.empty()) RunMessageBoxDlg(message.c_str(), LanguageText(kTextCycleTitle).c_str(), 1);
    }
    Window::SetModified(1);
  }
  SetShown(1);
}

std::string zolGridControl::CheckCyclesAndPropagate(const Equation& changed) {
  if (!gVarList) return {};
  const EquationDependencies& map = gVarList->Dependencies();
  std::string message;
  // Every listed equation is checked, not only the changed one, and a single cycle anywhere among
  // them stops propagation. With a = b and b = a, both rows add their own entry to the message.
  for (int row = 0;; ++row) {
    const Equation* record = GetRowRecord(row);
    if (!record) break;
    std::string cycle;
    if (!IsEquation(record) || !map.FindCycle(record->name, &cycle)) continue;
    message += "\n" + record->name + " = " + record->expression + "\n" + LanguageText(kTextCycle) + " = ( " + cycle +
               " )\n";
  }
  if (!message.empty()) return message;
  // Recording stays off: propagation evaluates what was recorded before.
  map.ForEachDependant(changed.name, [this](const std::string& name) {
    for (int row = 0;; ++row) {
      Equation* record = GetRowRecord(row);
      if (!record) break;
      double typed = 0;
      // Names are matched exactly here, letter case included. A dependant whose expression fails
      // to evaluate keeps its last value.
      if (IsEquation(record) && record->name == name && EvaluateEquationValue(record->expression, &typed))
        record->value = StoredValue(*record, typed);
    }
  });
  return {};
}

void zolGridControl::AddEquation(const std::string& text) {
  if (NameTaken(text, nullptr)) {
    Beep(0);
    return;
  }
  auto record = std::make_unique<Equation>(kEquationVariable);
  record->name = text;
  // Expression and value start out in agreement, both zero, until the user edits the expression.
  record->expression = "0";
  record->value = 0.0;
  // The list takes ownership, so record must not be used after this call. When Append refuses, the
  // rows and the modified mark stay untouched.
  if (!gVarList->Append(std::move(record))) {
    Beep(0);
    return;
  }
  // If the filter lists the new record, RowCount grows by one and the add row moves down to make
  // room for it.
  RecountRows();
  Window::SetModified(1);
}
