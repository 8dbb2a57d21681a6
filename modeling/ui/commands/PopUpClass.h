#pragma once
// Tool palettes: a grid of picture buttons or a column of text rows, each
// palette bound to one command group. Every area builds its palettes at
// start-up; the palettes that are laid out sit in one table of 45 slots, and
// the command loops read a palette's selection to choose the next tool.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "math/RGBColor.h"
#include "plat/types.h"

// Palette kinds
constexpr std::int32_t POPUP_ICONS = 0;
constexpr std::int32_t POPUP_STRS = 1;
constexpr std::int32_t POPUP_CUSTOM = 2;
constexpr std::int32_t POPUP_ICONS_RAISED = 3;
constexpr std::int32_t POPUP_ICONS_BOXED = 4;
constexpr std::int32_t POPUP_INERT = 5;
constexpr std::int32_t POPUP_SKINNED = 6;
constexpr std::int32_t POPUP_SKINNED_TOGGLE = 7;

// Window kinds of palette windows (the palette's orientation)
constexpr short kHorizontalPalette = 2;
constexpr short kVerticalPalette = 3;
constexpr short kFixedPalette = 6;

// Frame styles: none, the palette's own four margins, or (any other value)
// a 4-pixel border. A palette starts in the style of its kind code.
constexpr short kFrameNone = 1;
constexpr short kFrameMargins = 2;
constexpr short kFrameBorder = 3;
constexpr short kFrameBorderWidth = 4;

// Row types of text-row items (kept in Icons)
constexpr short kPlainRow = 1;
constexpr short kCheckRow = 2;
constexpr short kNumericRow = 3;

constexpr short kNoPicture = 1;
constexpr short kOnPictureOffset = 12000;
constexpr int kPaletteTableSize = 45;

class PopUpClass {
 public:
  using ActivateHook = void (*)(PopUpClass* palette, short flag);
  using DrawHook = void (*)(PopUpClass* palette);
  using CloseHook = short (*)(PopUpClass* palette);
  using WindowChangeHook = void (*)(PopUpClass* palette);

  PopUpClass(short orientation, std::int32_t kind, std::int32_t skinStyle, std::uint8_t isToolPalette, short x, short y);
  virtual ~PopUpClass();
  PopUpClass(const PopUpClass&) = delete;
  PopUpClass& operator=(const PopUpClass&) = delete;

  // --- building ---------------------------------------------------------------
  static PopUpClass* Create(short orientation, std::int32_t kind, std::int32_t skinStyle, std::uint8_t isToolPalette,
                            short x, short y);
  // One row (oneRow) or one column of buttons; a size that is not positive
  // is refused and the palette keeps its old size and items.
  void SetButtonSize(short oneRow, short i_bw, short i_bh);
  // A fixed grid; refused like SetButtonSize.
  void SetGrid(short i_nc, short i_nr, short i_bw, short i_bh);
  void ClearItems();
  void SetMenuId(short i_MenuId);
  void AttachToMenu(short i_parent_menu_id, short i_parent_item_id, short ownGroup);
  void AddTool(short icon, const char* name, const char* toolTip, const char* englishName);
  void AddString(const char* label, double data, const char* name, const char* toolTip, const char* englishName);
  void AddCustom();
  void SetItemValue(short i_item, short value);
  void SetMarginLeft(short v);
  void SetMarginTop(short v);
  void SetMarginRight(short v);
  void SetMarginBottom(short v);
  // Creates the window and takes the first free table slot; 1, or 0 when no
  // window was made or the table is full (the palette then joins no lookup).
  short Layout(short initialSelection);

  // Lays the palette out again in another frame style: its window takes the
  // new size where it stands and a palette on show is painted again.
  void Relayout(short frameStyle);

  // --- counts and size ----------------------------------------------------------
  short GetNumItems() const { return NumItems; }
  short GetNumCols() const;
  short GetNumRows() const;
  // The palette's fixed row count, or with none (-1) as many rows as its
  // items fill in its columns; 0 for no palette.
  static short GetRowCount(const PopUpClass* palette) { return palette ? palette->GetNumRows() : short{0}; }
  short GetPixelWidth() const;
  short GetHeight() const;
  bool IsTall() const { return GetNumCols() < GetNumRows(); }

  // --- item accessors (a bad index is reported and changes nothing) ------------
  short GetIcon(short i_id) const;
  void SetIcon(short i_id, short icon);
  double GetItemData(short i_id) const;
  void SetItemData(short i_id, double data);
  short GetItemValue(short i_id) const;
  short GetChildId(short i_id) const;
  const std::string& GetLabel(short i_id) const;
  void SetLabel(short i_id, const char* label);
  const std::string& GetItemName(short i_id) const;
  const std::string& GetToolTip(short i_id) const;
  // Empty for an item without an English name.
  const std::string& GetCommandName(short i_id) const;

  // --- lookups on the table -------------------------------------------------------
  static short Find(short group, PopUpClass** out);
  static PopUpClass* FindByWindow(short windowId);
  static short FindItemByValue(short group, short value);
  static short GetItemDataOf(short group, short item, double* out);
  static short GetPaletteSize(short group, short* width, short* height);

  // --- geometry ---------------------------------------------------------------------
  void ItemOrigin(short i_item, short* x, short* y) const;
  short HitTest(short x, short y) const;
  short TransposeIndex(short a) const;
  short UntransposeIndex(short a) const;
  void TransposeIndex(short a, short* newItem) const;
  void UntransposeIndex(short a, short* newItem) const;

  // --- drawing ------------------------------------------------------------------------
  void Draw(short mode, short x, short y);
  void DrawItem(short active, short i);
  void RedrawItem(short mode, short active, short i);

  // --- selection ----------------------------------------------------------------------
  void SetSelection(short i_sel);
  void Select(short item, short flag);
  static void OnSelect(PopUpClass* p, short item);
  static short SelectCommand(short group, short value);
  void WaitNextTool();

  // --- presses and hovering -------------------------------------------------------
  // A mouse move over the palette's window at a screen point: tracks the
  // hovered button for its tooltip.
  void OnMouseMove(short screenX, short screenY);
  // A press at (x, y) of the window's surface: the first registered palette
  // of the window tracks it (TrackClick). 1 when an item's action ran, 0
  // also when no palette has the window.
  static short HandleMouseDown(short window, short x, short y);
  // A press at a point of the palette's grid: selects the item under it,
  // runs its action and pops out its sub-palette while the button is held.
  // Nothing but the report of the selection for a press off the grid or
  // while ToolChanged is raised. outItem: the selection afterwards.
  short TrackClick(short* outItem, short x, short y);
  static void DoItemAction(PopUpClass* p, short item, short* handled);
  // Shows this sub-palette in the pop-out window beside the parent's button
  // (offsets from the parent's grid) and tracks the held button in it until
  // it is released or the sub-palette is torn off. 1 when the release was
  // over one of its items (a pick), kPopOutTornOff for a tear-off, else 0.
  short TrackPopOut(short orientation, short parentWindow, short value, short dx, short dy);

  // --- windows ------------------------------------------------------------------------
  static short DoPaletteOp(short key, short x, short y, short operation);
  void SetOrientation(short o);
  void RebuildWindow();
  void Unregister();

  std::int32_t SkinStyle;
  std::array<short, 4> Margin{};  // left, top, right, bottom
  short FrameStyle;
  short NumCols = 0;
  short NumRows = 0;
  std::int32_t Kind;
  short WindowId = 0;
  short Orientation;
  short MenuId = 0;
  short ParentId = -1;
  std::string Title;
  std::string EnglishTitle;
  std::uint8_t IsToolPalette;
  short NumItems = 0;
  std::vector<std::string> Labels;
  std::vector<std::string> ToolTips;
  std::vector<std::string> ItemNames;
  std::vector<std::string> CommandNames;
  std::vector<short> Icons;
  std::vector<double> ItemData;
  std::vector<short> ItemValues;
  std::vector<short> ChildId;
  short ClickX = 0, ClickY = 0;
  short Selection = -1;
  short PosX, PosY;
  short SelectionFlag = 0;
  std::uint8_t IsActive = 0;
  std::uint8_t IsShown = 0;
  RGBColor BackColor{255, 255, 255};
  std::uint8_t InPopOut = 0;
  ActivateHook OnActivate = nullptr;
  DrawHook OnDraw = nullptr;
  CloseHook OnClose = nullptr;
  WindowChangeHook OnWindowChange = nullptr;
  short ButtonWidth = 0, ButtonHeight = 0;

 private:
  bool ItemOk(short i_id, int line) const;
  short FrameWidth() const;
  short FrameHeight() const;
  // Where the grid starts inside the frame.
  short GridLeft() const;
  short GridTop() const;
};

// The registered palettes; the table does not own them.
extern std::array<PopUpClass*, kPaletteTableSize> PaletteTable;

// --- pending command and tool selection ------------------------------------------
void PostToolCommand(short group, short item);
void SelectMainTool();
void SelectPaletteItem(short group, short item);
void SelectSubPaletteItem(short group, short item, short subItem);
void DeactivatePalettes(PopUpClass* p);
void HighlightCurrentTool();
void OpenCurrentSubPalette();
// The pair PostToolCommand (0, 0) brings back.
void RememberedToolCommand(short* group, short* item);
void ResetRememberedToolCommand();
// Non-zero while a sub-palette is tracked as a pop-out.
extern short PopOutTracking;

// --- presses and pop-outs -------------------------------------------------------------
constexpr short kNoPopOutWindow = 255;
// What a pop-out torn off as a floating palette answers: no tool is chosen.
constexpr short kPopOutTornOff = 2;
// The one window every pop-out shares; kNoPopOutWindow until first needed.
extern short PopOutWindowId;
// While a pop-out sub-palette closes (its OnClose hook runs): 1 when the
// user released over one of its items, 0 when it closes without a pick;
// -1 for every other close.
extern short PopOutClosePick;
// Creates or moves the pop-out window to (x, y) of the parent window's
// surface, kept inside the work area; its id, or kNoPopOutWindow.
short OpenPopOutWindow(short parent, short x, short y, short width, short height);
// Watches a held button after a press in the window: 0 released, 1 held
// past 15 ticks, 2 moved into another window, 3 moved right of the limit (a
// point of the palette's grid).
short WaitForHold(short window, short limit);
// Tracks the sub-palette of group |value| as a pop-out; its pick result
// (TrackPopOut's answer).
short PopOutSubPalette(short orientation, short window, short value, short dx, short dy);
// The object edit dialog's press on the palette of window 40 (code 8).
short PressPaletteAt(short window, short code);

// --- palette windows ---------------------------------------------------------------
// Installed as the application's double-click hook: a double-click on a
// palette window marks its selection chosen; 1 when there was a palette.
short OnPaletteDoubleClick(PopUpClass* palette);
// Window ids of the shown palettes in table order (for window snapping).
int ShownPaletteWindows(short* ids, int capacity);

// --- drawing helpers ----------------------------------------------------------------
void DrawSubPaletteMark(short left, short right, short bottom, RGBColor color);
void DrawButtonFrame(short left, short top, short right, short bottom);
void DrawFramedBox(short left, short top, short right, short bottom, short style);
void DrawBeveledRect(short left, short top, short right, short bottom, std::uint32_t flags);
// A button in the loaded skin's face for the skin item: its cell at (x, y)
// filled and its skinned picture over it; 0 when the skin gives none and the
// caller draws the plain look.
short DrawSkinButton(short picture, short skinItem, short state, int x, int y, short width, short height,
                     std::int32_t pictureStyle);
void EnsureSkinReady();
// Where the palette's grid starts in its window's surface, past the window's
// frame and caption bar.
plat::Point PaletteGridOrigin(const PopUpClass& p);
// The display style byte: above 1 pressed buttons get 3D faces, else they
// are inverted.
extern std::uint8_t ButtonFaceStyle;
