/*
 * Models tool palettes as grids of items and keeps a table of the ones on screen. A palette is
 * created, given a grid, filled with items and then laid out, which makes its window and registers
 * it; the static lookups find only registered palettes. Item properties lie in parallel vectors
 * sharing one index, so adding and clearing must keep them in step. Drawing positions and hit
 * tests share one numbering: down the columns when there are fewer columns than rows, otherwise
 * along the rows.
 */
#include "ui/commands/PopUpClass.h"

#include "base/MessageBoxDlg.h"
#include "base/msglog.h"
#include "ui/commands/ViewToolPalette.h"
#include "windows/system/Window.h"

// Holds registered palettes without owning them. A null slot is free, and the order of slots
// decides which palette a lookup finds first.
std::array<PopUpClass*, kPaletteTableSize> PaletteTable{};

namespace {

constexpr const char* kPaletteSource = "popup";
constexpr const char* kItemSource = "old_popup";
constexpr short kStringRowWidth = 130;
constexpr short kStringRowHeight = 16;

void Report(const char* text, int line) { AssertFailed(text, kPaletteSource, line); }

// Gives the accessors that return a reference something that outlives the call when an index is
// bad.
const std::string& Empty() {
  static const std::string empty;
  return empty;
}

}  // namespace

// The frame style starts out equal to the kind. No window exists yet and the palette is not
// registered; Layout does both.
PopUpClass::PopUpClass(short orientation, std::int32_t kind, std::int32_t skinStyle, std::uint8_t isToolPalette,
                       short x, short y)
    : SkinStyle(skinStyle),
      FrameStyle(static_cast<short>(kind)),
      Kind(kind),
      Orientation(orientation),
      IsToolPalette(isToolPalette),
      PosX(x),
      PosY(y) {}

PopUpClass::~PopUpClass() {
  // A palette deleted while registered leaves neither a slot nor a window
  // that points at it.
  if (Window* rec = Window::Get(WindowId); rec && rec->palette == this) rec->palette = nullptr;
  for (PopUpClass*& slot : PaletteTable)
    if (slot == this) slot = nullptr;
  if (gViewToolPalette == this) gViewToolPalette = nullptr;
}

PopUpClass* PopUpClass::Create(short orientation, std::int32_t kind, std::int32_t skinStyle,
                               std::uint8_t isToolPalette, short x, short y) {
  // The caller gets a palette no table knows yet; Layout registers it but takes no ownership.
  return new PopUpClass(orientation, kind, skinStyle, isToolPalette, x, y);
}

// --- building ------------------------------------------------------------------

void PopUpClass::SetButtonSize(short oneRow, short i_bw, short i_bh) {
  bool ok = true;
  // Each bad argument is reported before the method gives up, so one call shows them all.
  if (i_bw <= 0) Report("i_bw > 0", __LINE__), ok = false;
  if (i_bh <= 0) Report("i_bh > 0", __LINE__), ok = false;
  // A size that is not positive would later divide the hit test by zero.
  if (!ok) return;
  // Old items go away with the old grid, so sizes must be set before items are added.
  ClearItems();
  // One dimension is fixed at 1; -1 marks the other as following from the item count.
  NumCols = oneRow ? -1 : 1;
  NumRows = oneRow ? 1 : -1;
  ButtonWidth = i_bw;
  ButtonHeight = i_bh;
}

void PopUpClass::SetGrid(short i_nc, short i_nr, short i_bw, short i_bh) {
  bool ok = true;
  if (i_nc <= 0) Report("i_nc > 0", __LINE__), ok = false;
  if (i_nr <= 0) Report("i_nr > 0", __LINE__), ok = false;
  if (i_bw <= 0) Report("i_bw > 0", __LINE__), ok = false;
  if (i_bh <= 0) Report("i_bh > 0", __LINE__), ok = false;
  if (!ok) return;
  ClearItems();
  // Both dimensions are fixed here, so Layout compares their product with the item count.
  NumCols = i_nc;
  NumRows = i_nr;
  ButtonWidth = i_bw;
  ButtonHeight = i_bh;
}

// Empties the parallel vectors together with the count and the selection, as a leftover entry in
// one would shift its index against the others.
void PopUpClass::ClearItems() {
  Labels.clear();
  ToolTips.clear();
  ItemNames.clear();
  CommandNames.clear();
  Icons.clear();
  ItemData.clear();
  ItemValues.clear();
  ChildId.clear();
  Selection = -1;
  NumItems = 0;
}

void PopUpClass::SetMenuId(short i_MenuId) {
  if (i_MenuId == -1) {
    Report("-1!=i_MenuId", __LINE__);
    return;
  }
  // An attached palette already carries the group AttachToMenu gave it.
  if (ParentId != -1) {
    Report("-1==ParentId", __LINE__);
    return;
  }
  MenuId = i_MenuId;
}

void PopUpClass::AttachToMenu(short i_parent_menu_id, short i_parent_item_id, short ownGroup) {
  if (i_parent_menu_id == -1) return Report("-1!=i_parent_menu_id", __LINE__);
  if (i_parent_item_id < 0) return Report("i_parent_item_id>=0", __LINE__);
  if (ParentId != -1) return Report("-1==ParentId", __LINE__);
  PopUpClass* parent = nullptr;
  // The parent is looked up in the table, so it must have been laid out before a child is
  // attached.
  Find(i_parent_menu_id, &parent);
  if (!parent) return Report("0!=parent", __LINE__);
  if (i_parent_item_id >= parent->GetNumItems()) return Report("i_parent_item_id<parent->GetNumItems()", __LINE__);
  // One item can open one child palette; a second attachment is refused.
  short& child = parent->ChildId[static_cast<std::size_t>(i_parent_item_id)];
  if (child != -1) return Report("-1==parent->ChildId[i_parent_item_id]", __LINE__);
  // Both directions of the link are written only after the checks pass, so a refused call changes
  // nothing on either side.
  ParentId = i_parent_menu_id;
  MenuId = ownGroup;
  child = ownGroup;
}

// Adds one entry to each parallel vector, the label included though a tool shows none. Null texts
// become empty strings.
void PopUpClass::AddTool(short icon, const char* name, const char* toolTip, const char* englishName) {
  if (Kind == POPUP_STRS) return Report("kind != POPUP_STRS", __LINE__);
  Icons.push_back(icon);
  ItemNames.emplace_back(name ? name : "");
  ToolTips.emplace_back(toolTip ? toolTip : "");
  CommandNames.emplace_back(englishName ? englishName : "");
  Labels.emplace_back();
  ItemData.push_back(0.0);
  // -1 stands for no value until SetItemValue is called; the same number in ChildId means no child
  // palette.
  ItemValues.push_back(-1);
  ChildId.push_back(-1);
  ++NumItems;
}

void PopUpClass::AddString(const char* label, double data, const char* name, const char* toolTip,
                           const char* englishName) {
  if (Kind != POPUP_STRS) return Report("kind == POPUP_STRS", __LINE__);
  Icons.push_back(kPlainRow);
  ItemNames.emplace_back(name ? name : "");
  ToolTips.emplace_back(toolTip ? toolTip : "");
  CommandNames.emplace_back(englishName ? englishName : "");
  Labels.emplace_back(label ? label : "");
  // The number travels with the row and comes back through GetItemData or GetItemDataOf.
  ItemData.push_back(data);
  ItemValues.push_back(-1);
  ChildId.push_back(-1);
  ++NumItems;
}

void PopUpClass::AddCustom() {
  if (Kind != POPUP_CUSTOM) return Report("kind == POPUP_CUSTOM", __LINE__);
  Icons.push_back(kNoPicture);
  ItemNames.emplace_back();
  ToolTips.emplace_back();
  Labels.emplace_back();
  ItemData.push_back(0.0);
  ItemValues.push_back(-1);
  ChildId.push_back(-1);
  ++NumItems;
}

void PopUpClass::SetItemValue(short i_item, short value) {
  if (i_item < 0 || i_item >= NumItems) return Report("i_item<GetNumItems()", __LINE__);
  ItemValues[static_cast<std::size_t>(i_item)] = value;
}

// Margins are stored as left, top, right, bottom. They are accepted for custom palettes only and
// count in the size only under the margin frame style.
void PopUpClass::SetMarginLeft(short v) {
  if (Kind != POPUP_CUSTOM) return Report("POPUP_CUSTOM==kind", __LINE__);
  Margin[0] = v;
}
void PopUpClass::SetMarginTop(short v) {
  if (Kind != POPUP_CUSTOM) return Report("POPUP_CUSTOM==kind", __LINE__);
  Margin[1] = v;
}
void PopUpClass::SetMarginRight(short v) {
  if (Kind != POPUP_CUSTOM) return Report("POPUP_CUSTOM==kind", __LINE__);
  Margin[2] = v;
}
void PopUpClass::SetMarginBottom(short v) {
  if (Kind != POPUP_CUSTOM) return Report("POPUP_CUSTOM==kind", __LINE__);
  Margin[3] = v;
}

short PopUpClass::Layout(short initialSelection) {
  // String palettes ignore a grid set earlier and become one column: 5 strings give cells 130 wide
  // and 80 high in all, plus the frame.
  if (Kind == POPUP_STRS) {
    NumCols = 1;
    NumRows = NumItems;
    ButtonWidth = kStringRowWidth;
    ButtonHeight = kStringRowHeight;
  }
  // A mismatch is reported, but the layout goes on with the grid as set.
  if (NumRows != -1 && NumCols != -1 && NumRows * NumCols != NumItems) Report("nr * nc == numopt", __LINE__);
  // Taken after the string case above, which changes the numbers the size is made of.
  const short width = GetPixelWidth(), height = GetHeight();
  short windowId = 0;
  // The palette goes along so that its window can refer back to it. Failure leaves it
  // unregistered.
  if (!Window::New(PosX, PosY, static_cast<short>(PosX + width), static_cast<short>(PosY + height), Orientation, 0,
                   &windowId, this))
    return 0;
  WindowId = windowId;
  Selection = initialSelection;
  // The first free slot is taken, so places given up by deleted palettes are used again.
  for (PopUpClass*& slot : PaletteTable) {
    if (!slot) {
      slot = this;
      return 1;
    }
  }
  ShowMessageBox(kMessageBoxInformation, "Popup Array FULL!", "Internal Error");
  // An unregistered palette keeps no window: nothing could find it to hide it.
  Window::Remove(Window::Get(WindowId));
  WindowId = 0;
  return 0;
}

// --- counts and size ---------------------------------------------------------------

short PopUpClass::GetNumCols() const {
  if (NumCols != -1) return NumCols;
  if (NumRows <= 0) return 0;
  // Rounds up so a partly filled column still counts: 7 items in 2 rows give (7 + 1) / 2 = 4
  // columns.
  return static_cast<short>((NumItems + NumRows - 1) / NumRows);
}

short PopUpClass::GetNumRows() const {
  if (NumRows != -1) return NumRows;
  if (NumCols <= 0) return 0;
  // The same rounding for rows: 7 items in 3 columns give (7 + 2) / 3 = 3.
  return static_cast<short>((NumItems + NumCols - 1) / NumCols);
}

short PopUpClass::FrameWidth() const {
  // Custom margins replace the fixed border width instead of adding to it.
  if (FrameStyle == kFrameMargins) return static_cast<short>(Margin[0] + Margin[2]);
  return FrameStyle == kFrameNone ? 0 : kFrameBorderWidth;
}

short PopUpClass::FrameHeight() const {
  if (FrameStyle == kFrameMargins) return static_cast<short>(Margin[1] + Margin[3]);
  return FrameStyle == kFrameNone ? 0 : kFrameBorderWidth;
}

// Only margins move the grid from the origin; the fixed border counts in the total size, not in
// the item positions.
short PopUpClass::GridLeft() const { return FrameStyle == kFrameMargins ? Margin[0] : 0; }
short PopUpClass::GridTop() const { return FrameStyle == kFrameMargins ? Margin[1] : 0; }

short PopUpClass::GetPixelWidth() const { return static_cast<short>(GetNumCols() * ButtonWidth + FrameWidth()); }
short PopUpClass::GetHeight() const { return static_cast<short>(GetNumRows() * ButtonHeight + FrameHeight()); }

// --- item accessors ----------------------------------------------------------------

bool PopUpClass::ItemOk(short i_id, int line) const {
  if (i_id >= 0 && i_id < NumItems) return true;
  AssertFailed("i_id<GetNumItems()", kItemSource, line);
  return false;
}

// A bad index is reported and answered with a neutral value, here 0; the setters then do nothing.
short PopUpClass::GetIcon(short i) const { return ItemOk(i, __LINE__) ? Icons[static_cast<std::size_t>(i)] : 0; }
void PopUpClass::SetIcon(short i, short icon) {
  if (ItemOk(i, __LINE__)) Icons[static_cast<std::size_t>(i)] = icon;
}
double PopUpClass::GetItemData(short i) const {
  return ItemOk(i, __LINE__) ? ItemData[static_cast<std::size_t>(i)] : 0.0;
}
void PopUpClass::SetItemData(short i, double data) {
  if (ItemOk(i, __LINE__)) ItemData[static_cast<std::size_t>(i)] = data;
}
short PopUpClass::GetItemValue(short i) const {
  return ItemOk(i, __LINE__) ? ItemValues[static_cast<std::size_t>(i)] : -1;
}
short PopUpClass::GetChildId(short i) const { return ItemOk(i, __LINE__) ? ChildId[static_cast<std::size_t>(i)] : -1; }
const std::string& PopUpClass::GetLabel(short i) const {
  return ItemOk(i, __LINE__) ? Labels[static_cast<std::size_t>(i)] : Empty();
}
void PopUpClass::SetLabel(short i, const char* label) {
  if (ItemOk(i, __LINE__)) Labels[static_cast<std::size_t>(i)] = label ? label : "";
}
const std::string& PopUpClass::GetItemName(short i) const {
  return ItemOk(i, __LINE__) ? ItemNames[static_cast<std::size_t>(i)] : Empty();
}
const std::string& PopUpClass::GetToolTip(short i) const {
  return ItemOk(i, __LINE__) ? ToolTips[static_cast<std::size_t>(i)] : Empty();
}
const std::string& PopUpClass::GetCommandName(short i) const {
  // Custom items add no command name, so this vector can be shorter than the item count and needs
  // its own bound.
  if (!ItemOk(i, __LINE__) || static_cast<std::size_t>(i) >= CommandNames.size()) return Empty();
  return CommandNames[static_cast<std::size_t>(i)];
}

// --- lookups ----------------------------------------------------------------------------

short PopUpClass::Find(short group, PopUpClass** out) {
  if (!out) return 0;
  *out = nullptr;
  for (PopUpClass* p : PaletteTable) {
    if (p && p->MenuId == group) {
      *out = p;
      return 1;
    }
  }
  return 0;
}

PopUpClass* PopUpClass::FindByWindow(short windowId) {
  for (PopUpClass* p : PaletteTable)
    if (p && p->WindowId == windowId) return p;
  return nullptr;
}

short PopUpClass::FindItemByValue(short group, short value) {
  PopUpClass* p = nullptr;
  if (!Find(group, &p)) return -1;
  for (short i = 0; i < p->NumItems; ++i) {
    const short v = p->ItemValues[static_cast<std::size_t>(i)];
    // The sign of the stored value is ignored: an item holding -5 is found by 5, while a negative
    // search value finds nothing.
    if ((v < 0 ? -v : v) == value) return i;
  }
  return -1;
}

short PopUpClass::GetItemDataOf(short group, short item, double* out) {
  PopUpClass* p = nullptr;
  // The item check comes last because it needs the palette that Find delivers; on failure the
  // output is left alone.
  if (!out || !Find(group, &p) || !p->ItemOk(item, __LINE__)) return 0;
  *out = p->ItemData[static_cast<std::size_t>(item)];
  return 1;
}

// Reports the size with the frame included; either output may be null.
short PopUpClass::GetPaletteSize(short group, short* width, short* height) {
  PopUpClass* p = nullptr;
  if (!Find(group, &p)) return 0;
  if (width) *width = p->GetPixelWidth();
  if (height) *height = p->GetHeight();
  return 1;
}

// --- geometry -------------------------------------------------------------------------------

void PopUpClass::ItemOrigin(short i_item, short* x, short* y) const {
  const short cols = GetNumCols(), rows = GetNumRows();
  if (i_item < 0 || i_item >= NumItems) return Report("i_item<GetNumItems()", __LINE__);
  if (cols <= 0) return Report("GetNumCols()>0", __LINE__);
  if (rows <= 0) return Report("GetNumRows()>0", __LINE__);
  // Item 3 in 2 columns and 3 rows lies in column 1, row 0; in 3 columns and 2 rows it lies in
  // column 0, row 1. A square grid counts along the rows. HitTest must use the same rule, or
  // clicks would land on other items than those drawn.
  const bool tall = cols < rows;
  const short col = tall ? static_cast<short>(i_item / rows) : static_cast<short>(i_item % cols);
  const short row = tall ? static_cast<short>(i_item % rows) : static_cast<short>(i_item / cols);
  const short ox = static_cast<short>(GridLeft() + col * ButtonWidth);
  const short oy = static_cast<short>(GridTop() + row * ButtonHeight);
  if (x) *x = ox;
  if (y) *y = oy;
}

short PopUpClass::HitTest(short x, short y) const {
  if (FrameStyle == kFrameMargins) {
    // Makes the point relative to the first cell, so the divisions below give cell numbers.
    x = static_cast<short>(x - GridLeft());
    y = static_cast<short>(y - GridTop());
  } else if (Orientation == kVerticalPalette) {
    y = static_cast<short>(y - 1);
  } else if (Orientation == kHorizontalPalette) {
    x = static_cast<short>(x - 1);
  }
  // A point beyond the right or bottom keeps the current selection, while a negative one gives -1
  // below.
  if (x > GetPixelWidth() || y > GetHeight()) return Selection;
  const short cols = GetNumCols(), rows = GetNumRows();
  if (ButtonWidth <= 0 || ButtonHeight <= 0 || cols <= 0 || rows <= 0 || x < 0 || y < 0) return -1;
  const short row = static_cast<short>(y / ButtonHeight), col = static_cast<short>(x / ButtonWidth);
  // The frame right of the last column or below the last row is no cell:
  // counting on would pick an item of the next row or column.
  if (col >= cols || row >= rows) return -1;
  // Reverses ItemOrigin: with 2 columns, 3 rows and 20 pixel cells, the shifted point (25, 5) is
  // column 1, row 0, so item 0 + 1 * 3 = 3.
  const int item = cols < rows ? row + col * rows : col + row * cols;
  // The last row or column may be partly filled; its empty cells hold no item.
  return item < NumItems ? static_cast<short>(item) : -1;
}

// Turns an index counted along the longer side into one counted along the shorter side. In 2
// columns and 3 rows, 3 is column 1, row 0 and becomes 0 * 2 + 1 = 1. Square grids keep the index.
short PopUpClass::TransposeIndex(short a) const {
  const short cols = GetNumCols(), rows = GetNumRows();
  if (cols < rows) {
    short b = 0, c = 0;
    // A grid without columns has no cells, and the result is then 0.
    if (cols > 0 && rows > 0) {
      b = static_cast<short>(a / rows);
      c = static_cast<short>(a % rows);
    }
    return static_cast<short>(c * cols + b);
  }
  if (rows < cols) {
    // More columns than rows means at least one column, so the division needs no test of its own.
    const short c = static_cast<short>(a / cols), b = static_cast<short>(a % cols);
    return static_cast<short>(c + b * rows);
  }
  return a;
}

// Reverses TransposeIndex: in 2 columns and 3 rows, 1 is row 0, column 1 and goes back to 0 + 1 *
// 3 = 3. In 3 columns and 2 rows, 1 also returns to 3.
short PopUpClass::UntransposeIndex(short a) const {
  const short cols = GetNumCols(), rows = GetNumRows();
  if (rows < cols) {
    // An empty grid returns the index unchanged instead of dividing by zero.
    if (rows <= 0) return a;
    const short b = static_cast<short>(a / rows), c = static_cast<short>(a % rows);
    return static_cast<short>(c * cols + b);
  }
  if (cols < rows) {
    if (cols <= 0) return a;
    const short c = static_cast<short>(a / cols), b = static_cast<short>(a % cols);
    return static_cast<short>(c + b * rows);
  }
  return a;
}

void PopUpClass::TransposeIndex(short a, short* newItem) const {
  // The pointer forms report a null target and otherwise store the result of the value forms.
  if (!newItem) return Report("0!=newItem", __LINE__);
  *newItem = TransposeIndex(a);
}

void PopUpClass::UntransposeIndex(short a, short* newItem) const {
  if (!newItem) return Report("0!=newItem", __LINE__);
  *newItem = UntransposeIndex(a);
}
