#pragma once
// The input loop of tools: every drawing tool waits for input through
// GetToolEvent. On top of one event of the event pump it serves pick
// requests of dialogs, keeps the tool cursor, turns keys into shortcuts,
// typed values, Esc and Delete, pans, zooms and rotates the view without
// leaving the tool, opens the context menu, feeds the drafting assistant and
// raises ToolChanged when the running tool has to stop.
#include <cstdint>

// Program key codes of tool events.
constexpr std::uint8_t kKeyEnter = 13;
constexpr std::uint8_t kKeyEsc = 27;
constexpr std::uint8_t kKeyEscAlt = 5;
constexpr std::uint8_t kKeyTab = 9;
constexpr std::uint8_t kKeyDelete = 8;
constexpr std::uint8_t kKeySpace = 32;
constexpr std::uint8_t kKeyLeft = 0x80, kKeyRight = 0x81, kKeyUp = 0x82, kKeyDown = 0x83;
// A typed character beyond ASCII, which has no key code of its own; the
// event pump keeps the character (EventWideCharacter).
constexpr std::uint8_t kKeyWideCharacter = 0x84;

// Modes of GetToolEvent.
constexpr short kToolEventOne = 0;        // one event, waiting
constexpr short kToolEventUntilButton = 1;  // until a press nothing consumed, Enter or ToolChanged
constexpr short kToolEventPoll = 2;       // one event without waiting

// Button states.
constexpr short kButtonNone = 0, kButtonPrimary = 1, kButtonMiddle = 2, kButtonSecondary = 3;

// One tool event: client position, key (126 for none), button state and
// window id (-1 outside the program's windows). Null outputs are allowed.
// The caller reads ToolChanged afterwards; an interrupted tool's entity is
// released from the data-entry bar (ToolInputHooks::barRelease).
void GetToolEvent(short* x, short* y, std::uint8_t* key, short* button, short mode, short* window);

// Shows text 1583 and reads tool events until ToolChanged is raised (or the
// program is asked to quit).
void WaitForToolChange();
// The mouse buttons held now (one poll of the pump).
short PollMouse();
// Whether a long operation is asked to stop: mode 10 looks only for a
// pending Esc; modes 1 and 3 stop on a held button (after its release),
// modes 2 and 3 on a pending Esc.
bool PollStopRequest(short mode);

// The application's key-state slots (1 Space, 2 Ctrl, 3 Shift, 4 Ctrl+Shift,
// 5 Esc, 6 last special key, 7 Enter, 11 Alt, the others free). -1 clears
// slots 0 to 7 except 2, 3 and 4 and answers 0; otherwise answers whether
// the slot is set and clears it unless it is 2, 3 or 4.
short TestAndClearKeyFlag(short slot);
int* KeyStateSlot(short slot);

// The edit-selection command: plays sounds and shows pictures of the
// selection, else opens the Edit Object dialog. 0 when nothing is selected.
short ActivateSelection();
// The application's Ctrl-and-Shift hook: runs the mouse-gesture recogniser
// while both are held; whether a gesture ran.
short GestureHook(short state);

// On after start-up: Ctrl and Shift held together start a mouse gesture.
extern std::uint8_t GestureSwitch;

// Raised by point input while a secondary click finishes it: no context menu.
extern short ContextMenuSuppressed;
// Raised by the auxiliary-view tools while they own the secondary button.
extern short AuxViewMenuSuppressed;

// What the loop reaches in the shell above it. Every hook may be null: then
// nothing is selected, no key is bound, no value field takes keys and no
// context menu opens.
struct ToolInputHooks {
  int (*selectedCount)() = nullptr;
  // Deletes the selection.
  void (*deleteSelection)() = nullptr;
  // Whether the key is bound in the current shortcut set.
  bool (*isKeyBound)(std::uint8_t key) = nullptr;
  // Runs a bound key's command; true when it ran.
  bool (*runShortcutKey)(std::uint8_t key) = nullptr;
  // Offers a free key to the data-entry bar and the status line; true when taken.
  bool (*typeKey)(std::uint8_t key) = nullptr;
  // Commits the data-entry bar's edited fields when a button is pressed in
  // the current drawing (the bar's live mode).
  void (*barAutoCommit)() = nullptr;
  // Forgets the entity bound to the data-entry bar: the running tool was
  // interrupted.
  void (*barRelease)() = nullptr;
  // Opens the context menu for the running tool at the client position.
  void (*contextMenu)(short x, short y, short window) = nullptr;
  // Recognises a mouse gesture and carries out its command; true when one ran.
  bool (*gesture)() = nullptr;
  // Offers a primary press in the current drawing to the buttons placed in
  // the drawing; 1 when one took it (the press is then dropped).
  short (*clickFilter)(short x, short y) = nullptr;
  // A press in the current drawing, or a move there with no button held,
  // offered before the tool sees it: the drawing views of a sheet take
  // presses that activate or edit them (1, the press is then dropped); it
  // may change the buttons held.
  short (*sheetPress)(short x, short y, short window, short* buttons) = nullptr;
};
void SetToolInputHooks(const ToolInputHooks& hooks);
const ToolInputHooks& GetToolInputHooks();

// While one lives, a press on a sheet that makes a drawing view active is
// the running tool's press too: the first click of a dimension or a
// tolerance frame on a view not yet active places its point there.
class ToolClicksIntoActivatedViews {
 public:
  ToolClicksIntoActivatedViews();
  ~ToolClicksIntoActivatedViews();
  ToolClicksIntoActivatedViews(const ToolClicksIntoActivatedViews&) = delete;
  ToolClicksIntoActivatedViews& operator=(const ToolClicksIntoActivatedViews&) = delete;

 private:
  bool was_;
};

// While one lives, presses in the current drawing go to the running tool,
// which picks or places a drawing view itself, instead of activating or
// leaving the sheet's views.
class ToolTakesSheetPresses {
 public:
  ToolTakesSheetPresses();
  ~ToolTakesSheetPresses();
  ToolTakesSheetPresses(const ToolTakesSheetPresses&) = delete;
  ToolTakesSheetPresses& operator=(const ToolTakesSheetPresses&) = delete;

 private:
  bool was_;
};

// The value prompt of tools: with a value, the number-entry dialog shows the
// prompt and *value, and an accepted number (or expression) replaces it;
// then waits until no mouse button is held. 1 when a value was accepted.
short WaitButtonUp(const char* prompt, double* value);
