/*
 * Runs the input loop of the tools and the small polls and key flags around it. GetToolEvent takes
 * one pump event at a time and offers it in a fixed order: pick requests, status line, palettes,
 * keys, view navigation, context menu, click filter, sheet views, and last the cursor tracking. A
 * step that consumes a press sets the button to 0, and one that consumes a key sets it to kNoKey,
 * so later steps and the tool do not act on it. ToolChanged or QuitRequested ends the loop and
 * switches off the steps still ahead.
 */
#include "ui/commands/ToolInput.h"

#include <array>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/Regenerate.h"
#include "dialogs/EntEditDlg.h"
#include "drafting/PictClass.h"
#include "preferences/DrawingPrefs.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/PickRequest.h"
#include "ui/commands/PointTracking.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ToolCursor.h"
#include "ui/commands/TypedPointEntry.h"
#include "ui/commands/ViewNavigation.h"
#include "ui/zolEventPump.h"
#include "windows/system/EventPumpState.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/ShellGlobals.h"
#include "windows/system/Window.h"

short ContextMenuSuppressed = 0;
short AuxViewMenuSuppressed = 0;
std::uint8_t GestureSwitch = 1;

namespace {

ToolInputHooks gToolInputHooks;
bool gToolPicksViews = false;
bool gToolClicksIntoActivatedViews = false;
// Slots without a field of the application context.
std::array<int, 18> gFreeSlots{};

// Asked again before nearly every step of GetToolEvent, because a key or hook handled earlier in
// the same pass may have raised ToolChanged.
bool ToolInputStopped() { return ToolChanged != 0 || QuitRequested != 0; }

bool IsEsc(std::uint8_t key) { return key == kKeyEsc || key == kKeyEscAlt; }

void DeleteSelectionKey() {
  if (!gToolInputHooks.selectedCount || gToolInputHooks.selectedCount() <= 0 || !gToolInputHooks.deleteSelection)
    return;
  gToolInputHooks.deleteSelection();
  ToolChanged = 1;
}

// A bound key is never offered to typeKey, even with the ShortCutKeys preference off. A key that
// was typed or ran its shortcut becomes kNoKey; one that did neither goes on to the Esc, Delete
// and arrow handling and stays visible to the caller.
void HandleToolKey(std::uint8_t* key) {
  if (*key != kNoKey) {
    const bool bound = gToolInputHooks.isKeyBound && gToolInputHooks.isKeyBound(*key);
    if (bound) {
      // Auto-repeats of a bound key would run its command again and again.
      while (ToolkitPollKey() == *key) {
      }
    }
    if (!bound && gToolInputHooks.typeKey && gToolInputHooks.typeKey(*key)) {
      *key = kNoKey;
    } else {
      if (bound && CurrentGeneralPrefs().ShortCutKeys && gToolInputHooks.runShortcutKey &&
          gToolInputHooks.runShortcutKey(*key))
        *key = kNoKey;
      if (IsEsc(*key)) ToolChanged = 1;
      if (*key == kKeyDelete) DeleteSelectionKey();
      ToolArrowKeys(*key);
    }
  }
  // Outside the key test above, so a Tab left in LastKey is cleared on passes without a key too.
  if (globals && globals->LastKey == kKeyTab) globals->LastKey = 0;
}

// The secondary press is dropped even when no contextMenu hook is set; while navigation runs it is
// left alone.
void ToolContextMenu(short x, short y, short* button, short window) {
  if (NavigationRunning() || *button != kButtonSecondary) return;
  if (gToolInputHooks.contextMenu) gToolInputHooks.contextMenu(x, y, window);
  *button = 0;
}

}  // namespace

void SetToolInputHooks(const ToolInputHooks& hooks) { gToolInputHooks = hooks; }
const ToolInputHooks& GetToolInputHooks() { return gToolInputHooks; }

// Saving the former value lets these objects nest: when an inner one ends, the flag stays true for
// the outer one. They must end in reverse order of creation, as local variables do.
ToolClicksIntoActivatedViews::ToolClicksIntoActivatedViews() : was_(gToolClicksIntoActivatedViews) {
  gToolClicksIntoActivatedViews = true;
}
ToolClicksIntoActivatedViews::~ToolClicksIntoActivatedViews() { gToolClicksIntoActivatedViews = was_; }

ToolTakesSheetPresses::ToolTakesSheetPresses() : was_(gToolPicksViews) { gToolPicksViews = true; }
ToolTakesSheetPresses::~ToolTakesSheetPresses() { gToolPicksViews = was_; }

void GetToolEvent(short* x, short* y, std::uint8_t* key, short* button, short mode, short* window) {
  short ex = 0, ey = 0, b = 0, w = -1;
  std::uint8_t k = kNoKey;
  if (button) *button = 0;
  for (;;) {
    // Says whether this event may end the loop. It starts true in the one-event and poll modes,
    // and false in kToolEventUntilButton, where a later step has to set it.
    bool counts = mode != kToolEventUntilButton;
    k = kNoKey;
    b = 0;
    w = -1;
    ToolkitNextEvent(&ex, &ey, &k, &b, &w, mode == kToolEventPoll ? kPollMode : kWaitMode);
    // Tells a new press from a button that is merely reported as held: b alone may be nonzero
    // during a drag.
    const bool pressed = LastEventPress != 0;
    if (globals && globals->SubPaletteRequest) {
      // Cleared before the call, so one request opens the palette once.
      globals->SubPaletteRequest = 0;
      OpenCurrentSubPalette();
    }
    // A served request leaves the loop at once; the key and button steps below do not see this
    // event.
    if (GetPickRequestState() > 0 && ServePickRequest()) {
      ToolChanged = 1;
      break;
    }
    if (w != -1) UpdateWindowCursor(w);
    // The pointer is over another window: the assistant's hints leave the
    // drawing window, and no repaint brings them back.
    if (LastEventFromMouse && gSCData && globals && w != globals->CurDrawWindow) gSCData->HideFeedback();
    // The status line's fields take their presses before anyone else, and
    // show their help while the pointer rests on them.
    if (StatusLine* line = GetStatusLine(); line && w != -1 && w == line->windowIndex && !ToolInputStopped()) {
      if (pressed && LastEventPress == kButtonPrimary && line->OnClick(w, ex, ey)) {
        b = 0;
      } else if (!pressed) {
        // Copies, because the conversion works in place and the steps below still need client
        // coordinates in ex and ey.
        short sx = ex, sy = ey;
        ViewClientToScreen(w, &sx, &sy);
        line->OnMouseMove(sx, sy);
      }
    }
    // A press on a palette belongs to the palette: it chooses the next tool.
    if (pressed && LastEventPress == kButtonPrimary && w != -1 && !ToolInputStopped() && PopUpClass::FindByWindow(w)) {
      PopUpClass::HandleMouseDown(w, ex, ey);
      b = 0;
    }
    // A press outside the program's windows is nobody's.
    if (w == -1 && LastEventPress == kButtonPrimary) {
      b = 0;
      // Keeps the loop reading even in the one-event and poll modes, unless the tool has to stop.
      counts = false;
    }
    if (!ToolInputStopped()) HandleToolKey(&k);
    // Enter left over after the keys' own handling is the event a tool may
    // have asked to hear of (it ends an outline being clicked).
    if (k == kKeyEnter && !ToolInputStopped() && globals) globals->CallEventHook(w);
    if (w != -1 && !ToolInputStopped()) {
      Window::SetDrawPort(w, 0);
      const short current = globals ? globals->CurDrawWindow : -1;
      // Gets the key and button by address and runs before the menu test, so a secondary press it
      // takes for navigation opens no context menu.
      ToolViewNavigation(&k, &b, ex, ey, w);
      if (pressed && w == current && (b == kButtonPrimary || b == kButtonSecondary) && !ContextMenuSuppressed &&
          !AuxViewMenuSuppressed)
        ToolContextMenu(ex, ey, &b, w);
      if (pressed && b == kButtonPrimary && w == current && !ToolInputStopped() && gToolInputHooks.clickFilter &&
          gToolInputHooks.clickFilter(ex, ey))
        b = 0;
      // Presses, and moves with no button held (the handles of an active
      // drawing view show their cursors).
      if (w == current && !ToolInputStopped() && gToolInputHooks.sheetPress &&
          ((pressed && b != 0 && !gToolPicksViews) || (!pressed && b == 0 && LastEventFromMouse))) {
        const void* activeBefore = globals ? globals->ActiveAuxView : nullptr;
        // Kept because sheetPress may overwrite b. If a primary press activates a view, b becomes
        // 1 again for a tool that asked for such clicks, and 0 for any other.
        const short pressedButton = b;
        if (gToolInputHooks.sheetPress(ex, ey, w, &b)) {
          // A press that made a view active is also the tool's first click
          // in it when the tool asks so.
          const void* activeAfter = globals ? globals->ActiveAuxView : nullptr;
          const bool activated = pressed && activeAfter && activeAfter != activeBefore;
          b = activated && gToolClicksIntoActivatedViews && !ToolInputStopped() ? pressedButton : 0;
        }
      }
      if (!ToolInputStopped()) {
        if (pressed && b != 0 && w == current && gToolInputHooks.barAutoCommit) gToolInputHooks.barAutoCommit();
        if (pressed && b == kButtonPrimary && GetPickRequestState() == 0 && w == current && globals) {
          // Stored before TrackCursor, which gets ex and ey by address and can move them; the
          // status line and the caller receive the values after it.
          globals->LastCursorX = ex;
          globals->LastCursorY = ey;
        }
        if (w == current) {
          gSCData->TrackCursor(&ex, &ey, b, static_cast<char>(k));
          if (StatusLine* line = GetStatusLine()) line->ShowCoordinates(gSCData->IsOn(0) ? 10 : 1, ex, ey);
        }
      }
      // In kToolEventUntilButton a button counts only if it is still nonzero after all the steps
      // above.
      if (b != 0 || mode != kToolEventUntilButton) counts = true;
    }
    // A number key nothing took gives a typed point to the tool that
    // collects points.
    if ((IsToolTracking() || IsCollectingInputEvent()) && !ToolInputStopped() && IsTypedPointKey(k)) counts = true;
    // Enter ends the wait in every mode, so a caller waiting for a button must also expect a
    // return with button 0.
    if (counts || ToolInputStopped() || k == kKeyEnter) break;
  }
  // Reached from each way out of the loop. A quit request alone, with ToolChanged still 0, does
  // not release the bar.
  if (ToolChanged != 0 && gToolInputHooks.barRelease) gToolInputHooks.barRelease();
  if (x) *x = ex;
  if (y) *y = ey;
  if (key) *key = k;
  if (button) *button = b;
  if (window) *window = w;
}

void WaitForToolChange() {
  ShowStatusText(1, 1583);
  while (!ToolInputStopped()) GetToolEvent(nullptr, nullptr, nullptr, nullptr, kToolEventOne, nullptr);
}

short PollMouse() { return ToolkitTrackMouse(); }

// In mode 3 a held button is answered first, and Esc is polled only when no button is down. The
// wait for the release also ends when ToolChanged or QuitRequested is raised, so it cannot outlast
// the tool.
bool PollStopRequest(short mode) {
  if (mode == 10) return ToolkitPollKey() == kKeyEsc;
  const short held = ToolkitTrackMouse();
  if ((mode == 1 || mode == 3) && held != 0) {
    while (!ToolInputStopped() && ToolkitTrackMouse() != 0) {
    }
    return true;
  }
  if (mode == 2 || mode == 3) return ToolkitPollKey() == kKeyEsc;
  return false;
}

// Slots 0 to 17 give a valid pointer, others null. Without globals every slot lives in gFreeSlots,
// and values written there are not carried over to the fields of globals later.
int* KeyStateSlot(short slot) {
  if (slot < 0 || slot >= static_cast<short>(gFreeSlots.size())) return nullptr;
  if (!globals) return &gFreeSlots[static_cast<std::size_t>(slot)];
  switch (slot) {
    case 1: return &globals->SpacePressed;
    case 2: return &globals->CtrlDownTime;
    case 3: return &globals->ShiftDownTime;
    case 4: return &globals->CtrlShiftDownTime;
    case 5: return &globals->EscapePressed;
    case 6: return &globals->LastKey;
    case 7: return &globals->EnterPressed;
    case 11: return &globals->AltDownTime;
    default: return &gFreeSlots[static_cast<std::size_t>(slot)];
  }
}

// Slots 2 to 4 are only read, so asking twice gives the same answer while the field is unchanged;
// any other slot answers 1 once and then 0 until it is set again. Clearing with -1 touches slots
// 0, 1, 5, 6 and 7, but not 11.
short TestAndClearKeyFlag(short slot) {
  const auto held = [](short s) { return s == 2 || s == 3 || s == 4; };
  if (slot == -1) {
    for (short s = 0; s <= 7; ++s)
      if (!held(s))
        if (int* value = KeyStateSlot(s)) *value = 0;
    return 0;
  }
  int* value = KeyStateSlot(slot);
  if (!value) return 0;
  const short set = *value != 0 ? 1 : 0;
  if (!held(slot)) *value = 0;
  return set;
}

short ActivateSelection() {
  if (!gToolInputHooks.selectedCount || gToolInputHooks.selectedCount() <= 0) return 0;
  // Selected sounds play; a picture shown as its icon shows its image once.
  bool pictureShown = false;
  for (EntListElement* element = gEntList ? gEntList->Head() : nullptr; element; element = element->Next()) {
    EntData* e = element->GetEnt();
    if (!e || !e->Header.Selected || e->Header.Deleted) continue;
    if (e->Header.Kind == EntKind::kSound) {
      PlaySoundEntity(e);
      continue;
    }
    auto* picture = e->Header.Kind == EntKind::kPicture ? dynamic_cast<PictClass*>(e) : nullptr;
    if (!picture || picture->GetDisplayStyle() != PictClass::kStyleIcon) continue;
    // The image style lasts for this one Draw; the icon style is put back at once, so the entity
    // keeps its stored style.
    picture->SetDisplayStyle(PictClass::kStyleImage);
    picture->Draw(1);
    picture->SetDisplayStyle(PictClass::kStyleIcon);
    pictureShown = true;
  }
  if (!pictureShown) EntEditDlgCommand(1);
  return 1;
}

short GestureHook(short) {
  if (!globals || globals->CtrlShiftDownTime == 0 || !GestureSwitch || !gToolInputHooks.gesture) return 0;
  return gToolInputHooks.gesture() ? 1 : 0;
}
