#pragma once
// The one application-wide state object, reached through `globals`. Nearly
// every subsystem reads or writes its fields directly.
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "cad_entities/core/Pen.h"
#include "cad_entities/misc/TextStyle.h"

class EntListClass;
class PopUpClass;
struct Pt3D;

// Status of the current long operation (AppContext::ErrorCode).
constexpr short kErrorNone = 0;
constexpr short kErrorMemoryExhausted = -100;
constexpr short kErrorNativeWriteFailed = -34;
constexpr short kErrorInterrupted = 333;

constexpr int kPaletteSlots = 24;
constexpr short kPointBufferSize = 4000;
// Command groups of the colour palettes.
constexpr short kPenColorPalette = 251;
constexpr short kFillColorPalette = 250;

class AppContext {
 public:
  using KeyHook = short (*)(short state);
  using MenuCommandHookFn = short (*)(short menuId, int item, short phase);
  using DrawAllHookFn = short (*)(short mode);
  // Called when a double-click lands on a palette window.
  using PaletteActivateHookFn = short (*)(PopUpClass* palette);
  using WindowInputHookFn = short (*)(short windowId);

  AppContext();
  ~AppContext();
  AppContext(const AppContext&) = delete;
  AppContext& operator=(const AppContext&) = delete;

  // Palette slots 1..24; other slot numbers are refused.
  short SetPaletteShown(short slot, short shown);
  void HidePalette(short slot) { SetPaletteShown(slot, 0); }
  short IsPaletteShown(short slot) const;
  short FindPaletteSlot(short windowId) const;
  short GetWindowSlot(short slot) const;

  // Told when a default colour changed, so that the colour palette of that
  // group (251 pen colour, 250 fill colour) selects its cell; installed by
  // the shell.
  using ColorCellHookFn = void (*)(short paletteGroup, RGBColor color);
  static void SetColorCellHook(ColorCellHookFn hook) { ColorCellHook = hook; }

  RGBColor GetPenColor() const { return DefaultPen.GetColor(); }
  // 1 when the colour changed.
  short SetDefaultPenColor(RGBColor color);
  RGBColor GetDimensionPenColor() const { return DimensionPen.GetColor(); }
  short SetDimensionPenColor(RGBColor color);
  RGBColor GetDefaultFillColor() const { return DefaultFillColor; }
  short SetDefaultFillColor(RGBColor color);

  short GetDefaultTextFont() const { return DefaultTextStyle.fontId; }
  short SetDefaultTextFont(short fontId);
  float GetDefaultTextHeight(float scale) const { return DefaultTextStyle.height * scale; }
  short SetDefaultTextHeight(float height, float scale);
  short SetDefaultTextHeight(double height, double scale);
  std::uint8_t GetDefaultTextStyle() const { return DefaultTextStyle.styleBits; }
  short SetDefaultTextStyle(std::uint8_t style);
  // Sets the height for the moment: nothing is written to the preferences.
  void PutDefaultTextHeight(float height, float scale);
  // From "DefaultText" of the factory preferences: font (the default font
  // when missing), style bits (0) and height (5 % of the current view's
  // model height, 1.0 without a view).
  void LoadDefaultTextStyle();

  void SetShiftKeyHook(KeyHook hook) { ShiftKeyHook = hook; }
  void SetControlKeyHook(KeyHook hook) { CtrlKeyHook = hook; }
  void SetControlShiftKeyHook(KeyHook hook) { CtrlShiftKeyHook = hook; }
  void SetMenuCommandHook(MenuCommandHookFn hook) { MenuCommandHook = hook; }
  void SetDrawAllHook(DrawAllHookFn hook) { DrawAllHook = hook; }
  void SetPaletteActivateHook(PaletteActivateHookFn hook) { PaletteActivateHook = hook; }
  void SetEventHook(WindowInputHookFn hook) { WindowInputHook = hook; }
  KeyHook GetShiftKeyHook() const { return ShiftKeyHook; }
  KeyHook GetControlKeyHook() const { return CtrlKeyHook; }
  KeyHook GetControlShiftKeyHook() const { return CtrlShiftKeyHook; }
  MenuCommandHookFn GetMenuCommandHook() const { return MenuCommandHook; }
  DrawAllHookFn GetDrawAllHook() const { return DrawAllHook; }
  PaletteActivateHookFn GetPaletteActivateHook() const { return PaletteActivateHook; }
  WindowInputHookFn GetEventHook() const { return WindowInputHook; }
  // Each caller answers 0 when its hook is not set.
  short CallShiftKeyHook(short state) const { return ShiftKeyHook ? ShiftKeyHook(state) : 0; }
  short CallControlKeyHook(short state) const { return CtrlKeyHook ? CtrlKeyHook(state) : 0; }
  short CallControlShiftKeyHook(short state) const { return CtrlShiftKeyHook ? CtrlShiftKeyHook(state) : 0; }
  // Whether the Ctrl hook's call reports a tap: Ctrl pressed and released
  // alone, no other key or button pressed while it was held (a shortcut's
  // Ctrl, as in Ctrl+N, is none).
  bool CtrlTapped(short state) const { return state == 0 && CtrlDownTime == -1 && !CtrlWithOtherKey; }
  short CallMenuCommandHook(short menuId, int item, short phase) const {
    return MenuCommandHook ? MenuCommandHook(menuId, item, phase) : 0;
  }
  short CallDrawAllHook(short mode) const { return DrawAllHook ? DrawAllHook(mode) : 0; }
  short CallPaletteActivateHook(PopUpClass* palette) const {
    return PaletteActivateHook ? PaletteActivateHook(palette) : 0;
  }
  short CallEventHook(short windowId) const { return WindowInputHook ? WindowInputHook(windowId) : 0; }

  std::FILE* ErrorLogFile = nullptr;
  int SegmentCount = 0;
  // 1 while an older-product 3D file is being imported.
  short ImportFlag = 0;
  short DrawingInGL = 0;
  short GLAvailable = 0;
  short ShadedOption = 1;
  // The transparency switch of the Render Options command.
  short TransparencyOn = 1;
  std::uint8_t EventArrived = 0;
  // Set by the event pump when a poll found the queue empty or a message was
  // consumed before it reached a window.
  std::uint8_t EventQueueIdle = 0;
  std::uint8_t GdiPenStyle = 1;
  std::uint8_t DrewOnScreen = 1;
  float PrintScale = 1.0f;
  std::array<short, kPaletteSlots> PaletteWindow{};
  std::array<std::uint8_t, kPaletteSlots> PaletteShown{};
  short CurDrawWindow = -1;
  // While 0 the design explorer's feature tree is not rebuilt.
  std::uint8_t FeatureTreeRebuildEnabled = 1;
  short CommandGroup = 100;
  short CommandItem = 3;
  // The selected tool of the current item's sub-palette.
  std::uint8_t CommandSubItem = 0;
  // Non-zero asks the tool input loop to open the current item's sub-palette.
  short SubPaletteRequest = 0;
  // Window id of the main tool palette; 0 while it has none.
  short MainPaletteWindow = 0;
  std::uint8_t CommandFlag = 0;
  std::uint8_t NewEntityFlag = 0;
  TextStyle DefaultTextStyle;
  // The font of new dimensions; -1 when none is chosen.
  short DefaultDimensionFont = -1;
  TextStyle AltTextStyle;
  EntListClass* Clipboard = nullptr;
  short PointBufferSize = kPointBufferSize;
  Pt3D* PointBuffer = nullptr;
  short* ScreenX = nullptr;
  short* ScreenY = nullptr;
  int CtrlDownTime = 0;
  int ShiftDownTime = 0;
  int CtrlShiftDownTime = 0;
  // Another key or a button was pressed while Ctrl was held.
  bool CtrlWithOtherKey = false;
  int EscapePressed = 0;
  int LastKey = 0;
  int EnterPressed = 0;
  int SpacePressed = 0;
  int AltDownTime = 0;
  std::uint8_t PostScriptOutput = 0;
  std::uint8_t Printing = 0;
  // Printed drawing views render their pictures at the printer's resolution
  // (else at 150 dpi).
  std::int16_t PrintAtPrinterResolution = 0;
  std::uint8_t RepaintSuppressed = 0;  // drawing windows skip their own repaint
  std::uint8_t Perspective = 0;
  std::uint8_t ProgressEnabled = 1;
  double PerspectiveDistance = 0.8;
  double RenderPerspective = 0.0;
  // 1 while the selection mask palette is meant to be shown.
  std::uint8_t SelectMaskShown = 0;
  std::uint8_t EditApplyAllowed = 1;
  static inline ColorCellHookFn ColorCellHook = nullptr;
  Pen DefaultPen;
  Pen DimensionPen;
  RGBColor DefaultFillColor;
  std::uint8_t SketchMode = 0;
  // Set when a sketch was created; constraints take it on a display refresh.
  std::uint8_t SketchCreated = 0;
  // 1 while the sketch palette's command loop runs.
  std::uint8_t SketchCommand = 0;
  std::uint8_t RedrawEnabled = 1;
  std::uint8_t RegenerateEnabled = 1;
  // Set by rebuilds to tell the display that entities changed.
  std::uint8_t RegenerationDone = 0;
  // While 0 the design explorer's feature tree is not refreshed.
  std::uint8_t FeatureTreeRefresh = 1;
  short ToolCursorMode = 0;
  std::uint8_t CalCompPlot = 0;
  std::uint8_t Modified = 0;
  std::uint8_t SymbolEditMode = 0;
  // Whether new entities show their defining points.
  std::uint8_t ShowPointsDefault = 0;
  std::uint8_t ViewChanged = 0;
  std::uint8_t OutOfDateNotice = 0;
  std::uint8_t LinkUpdateEnabled = 1;
  short PendingAction = 0;
  short QuitRequested = 0;
  short ErrorCode = kErrorNone;
  short DisplayInterrupt = 0;
  // kErrorInterrupted when the user stopped the kernel work that just ended.
  short KernelInterrupt = 0;
  short ClipboardCopied = 0;
  short LastCursorX = -1;
  short LastCursorY = -1;
  std::uint8_t EscapePollEnabled = 1;
  std::uint8_t SnapOnCtrlShift = 1;
  std::uint8_t ExtentsChanged = 0;
  double CurvatureScale = 1.0;
  double CurvatureDensity = 40.0;
  short AuxViewRedraw = 0;
  short PlaneFade = 0;
  void* ActiveAuxView = nullptr;
  void* CurPageSetup = nullptr;
  short PrintLayoutOption = 0;
  // Set while symbols are edited: the layer commands leave the current layer alone.
  std::uint8_t LayerSwitchLocked = 0;
  // 1 while the model bounds hold the union last gathered.
  std::uint8_t ModelBoundsValid = 0;
  std::array<double, 3> ModelBoundsMin{-10, -10, -10};
  std::array<double, 3> ModelBoundsMax{10, 10, 10};
  // 1 while out-of-date entities are being regenerated.
  std::uint8_t UpdateInProgress = 0;
  // The regeneration result: cleared when an entity's inputs could not be
  // brought up to date.
  std::uint8_t UpdateSucceeded = 1;
  KeyHook ShiftKeyHook = nullptr;
  KeyHook CtrlKeyHook = nullptr;
  KeyHook CtrlShiftKeyHook = nullptr;
  MenuCommandHookFn MenuCommandHook = nullptr;
  DrawAllHookFn DrawAllHook = nullptr;
  PaletteActivateHookFn PaletteActivateHook = nullptr;
  WindowInputHookFn WindowInputHook = nullptr;
};

extern AppContext* globals;
