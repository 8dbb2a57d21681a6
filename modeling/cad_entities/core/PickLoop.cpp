/*
 * Turns pointer input into entity selection, with input, prompts and cursors reached through
 * replaceable hooks. SelectEntities loops over events, sends each accepted drag to PointPick or
 * WindowPick, and lets GoOn decide whether to read another event. SelectByWindow makes one such
 * pick from given corners, and SelectByDrag waits for one press and passes its rectangle on to it.
 * PickEntitiesAt just collects what lies under a point. Busy keeps picks from nesting, and the
 * shift hook talks to the running loop through gShiftHeld and the base prompt.
 */
#include "cad_entities/core/PickLoop.h"

#include <cstring>
#include <vector>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/ListExtents.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/WindowPick.h"
#include "display/view/View.h"
#include "preferences/DrawingPrefs.h"

namespace {

constexpr short kCursorPick = 0;
constexpr short kCursorFilteredPick = 11;
constexpr short kCursorSelect = 1;
constexpr short kCursorRestore = 2;
constexpr short kPromptKept = 1;
constexpr short kPromptShown = 2;
constexpr std::uint8_t kPrimaryPressed = 1;
constexpr int kCurveKinds[] = {8, 9, 10, 11, 12, 13, 16, 17};

PickLoopHooks gPickLoopHooks;
// The prompt the loop started with, without the count text.
std::string gBasePrompt;
// Set by SelectShiftHook and read by GoOn: while it is 1 the loop goes on whatever the count.
std::int16_t gShiftHeld = 0;
// The last press that SelectShiftHook has handled. The loop resets it to -2, which differs from
// the -1 that stands for a released key.
int gLastShiftStamp = -2;

std::string CountText() { return LanguageText(kCountPromptText); }

std::string WithCountText(const std::string& prompt) {
  const std::string count = CountText();
  if (count.empty()) return prompt;
  return prompt.empty() ? count : prompt + " " + count;
}

void ShowPrompt(short type, const std::string& text) {
  if (gPickLoopHooks.showPrompt) gPickLoopHooks.showPrompt(type, text);
}

void SetPickCursor(const SelectRequest& request) {
  if (!request.PickCursor || !gPickLoopHooks.toolCursor) return;
  // One refused kind, a 0 byte anywhere in the filter, is enough for the filtered cursor.
  const bool filtered = std::memchr(request.KindFilter, 0, SelectRequest::kKinds) != nullptr;
  gPickLoopHooks.toolCursor(kCursorSelect, filtered ? kCursorFilteredPick : kCursorPick);
}

void RestoreCursor(const SelectRequest& request) {
  if (request.PickCursor && gPickLoopHooks.toolCursor) gPickLoopHooks.toolCursor(kCursorRestore, 0);
}

// Read through the pointer at each call, so an interrupt raised inside a hook is seen by the next
// test. Without a pointer there is never an interrupt.
std::uint8_t Interrupt() { return gPickLoopHooks.interrupt ? *gPickLoopHooks.interrupt : 0; }

void RefreshExtentsIfViewChanged() {
  if (globals && globals->ViewChanged) RefreshScreenExtents(1);
}

// The records of a selection and the selected bytes of their entities.
struct SavedSelection {
  std::vector<PickRecord> records;
  std::vector<std::uint8_t> values;

  void Take(const SelectSet& set) {
    for (const PickRecord& r : set.SelList()) {
      records.push_back(r);
      // One value per record, even for a record without an entity, so that both vectors share
      // their index.
      values.push_back(r.Entity ? r.Entity->Header.Selected : 0);
    }
  }
  void GiveBack(SelectSet& set) const {
    for (std::size_t i = 0; i < records.size(); ++i) {
      const PickRecord& r = records[i];
      // Entities deleted during the loop are not selected again.
      if (!r.Entity || r.Entity->Header.Deleted) continue;
      PickRecord quiet = r;
      quiet.Highlight = 0;
      // A saved byte of 0 is replaced by 1, because a restored record needs a selected value.
      set.AddRecord(quiet, values[i] ? values[i] : 1, 1);
    }
  }
};

// Whether the pass decides to read another event.
bool GoOn(const SelectRequest& request, const SelectSet& set, std::int32_t start, short lastButton) {
  if (gShiftHeld) {
    // The caller tests the interrupt right after this function, so it must be cleared here or a
    // replaced selection would end the loop despite shift.
    if (gPickLoopHooks.interrupt && *gPickLoopHooks.interrupt == kSelectionReplacedInterrupt) *gPickLoopHooks.interrupt = 0;
    return true;
  }
  const int shiftStamp = globals ? globals->ShiftDownTime : 0;
  // One pass is one press: the pointer's moves before it end nothing.
  if (shiftStamp == 0 && request.OnePass && lastButton != 0) return false;
  // Without this line a mere pointer move would end a loop that requires nothing, since 0 < 0 is
  // false below.
  if (lastButton == 0 && request.RequiredCount == 0 && set.Count() == 0) return true;
  // Counts what was added since the start: with start 2 and 3 required, the loop goes on at 4
  // entries (2 < 3) and stops at 5.
  return set.Count() - start < request.RequiredCount;
}

}  // namespace

PickLoopHooks GetPickLoopHooks() { return gPickLoopHooks; }
void SetPickLoopHooks(const PickLoopHooks& hooks) { gPickLoopHooks = hooks; }
std::int16_t PickLoopShiftHeld() { return gShiftHeld; }

void SetPickFilter(std::uint8_t* kindFilter, std::int16_t kind, std::int16_t operation) {
  if (!kindFilter) return;
  if (operation == kFilterClearAll) {
    std::memset(kindFilter, 0, SelectRequest::kKinds);
    return;
  }
  // An unknown operation or a kind out of range returns before the filter is touched, so a bad
  // kFilterOnly call does not clear it.
  if (operation != kFilterAllow && operation != kFilterRefuse && operation != kFilterOnly) return;
  if (kind < 0 || kind >= SelectRequest::kKinds) return;
  if (operation == kFilterOnly) std::memset(kindFilter, 0, SelectRequest::kKinds);
  const std::uint8_t value = operation == kFilterRefuse ? 0 : 1;
  kindFilter[kind] = value;
  // The curve entry stands for a group, so its value is copied to the member kinds as well.
  if (kind == kFilterCurves)
    for (const int k : kCurveKinds) kindFilter[k] = value;
}

short SelectShiftHook(short) {
  if (!globals) return 0;
  // On release the count text comes back, but the held flag stays set while CtrlShiftDownTime is
  // not 0.
  if (globals->ShiftDownTime == -1) {
    ShowPrompt(kPromptShown, WithCountText(gBasePrompt));
    if (globals->CtrlShiftDownTime == 0) gShiftHeld = 0;
  } else if (globals->ShiftDownTime != gLastShiftStamp) {
    // The stamp makes repeated calls for one key press act once. While shift is held the prompt
    // appears without the count text.
    gLastShiftStamp = globals->ShiftDownTime;
    gShiftHeld = 1;
    ShowPrompt(kPromptShown, gBasePrompt);
  }
  return 0;
}

std::uint8_t SelectSet::SelectEntities(const SelectRequest& request, std::int16_t, std::uint8_t immediate) {
  if (Busy) return 0;
  // Tested before Busy and the other state are set, so this return has nothing to undo.
  if (!gPickLoopHooks.nextEvent || !gPickLoopHooks.dragRect) {
    Log::Warning("Entities cannot be picked here: no pick input is connected");
    return 0;
  }
  Busy = 1;
  RedrawBracket(1);
  const short window = globals ? globals->CurDrawWindow : -1;
  std::int32_t start = count_;
  SavedSelection before;
  // Taken before anything can deselect, for the case that an interrupt ends the loop with an empty
  // selection.
  before.Take(*this);
  const bool assistWasOn = gPickLoopHooks.assistOn && gPickLoopHooks.assistOn();
  const std::uint8_t assistMark = gPickLoopHooks.assistMark ? gPickLoopHooks.assistMark() : 0;
  const std::int16_t wasActive = SelectActive;
  if (gPickLoopHooks.setAssistOn) gPickLoopHooks.setAssistOn(request.AssistOn != 0);
  if (request.ClearAssistMark && gPickLoopHooks.setAssistMark) gPickLoopHooks.setAssistMark(0);

  ChooserShown = 0;
  SelectActive = 1;
  gCurrentRequest = request;
  if (globals) globals->ToolCursorMode = 0;
  gShiftHeld = 0;
  SetPickCursor(request);
  // Fetched before the count text is shown, so that the shift hook can switch between both forms.
  gBasePrompt = gPickLoopHooks.prompt ? gPickLoopHooks.prompt() : std::string();
  AppContext::KeyHook previousShiftHook = nullptr;
  const bool countPrompt = request.MaxCount > 1 && request.CountPrompt;
  if (countPrompt) {
    if (globals) {
      // The earlier hook is kept and put back after the loop; SelectShiftHook belongs to this loop
      // alone.
      previousShiftHook = globals->GetShiftKeyHook();
      globals->SetShiftKeyHook(SelectShiftHook);
    }
    ShowPrompt(kPromptKept, WithCountText(gBasePrompt));
  }
  gLastShiftStamp = -2;

  if (request.UseSelection) StartFromSelection();
  // A usable existing selection answers the request at once: the loop is skipped, and
  // DeselectAtEnd with it.
  if (!request.UseSelection || count_ == 0) {
    bool firstPass = true;
    for (;;) {
      short x = 0, y = 0, button = 0, w = -1;
      gPickLoopHooks.nextEvent(&x, &y, &button, immediate ? 2 : 0, &w);
      if (button == kPrimaryPressed && Interrupt() == 0) {
        // Both corners start at the press, and dragRect moves them as it tracks the pointer.
        short x1 = x, y1 = y, x2 = x, y2 = y, single = 0;
        if (gPickLoopHooks.dragRect(&x1, &y1, &x2, &y2, &single) && Interrupt() == 0) {
          RefreshExtentsIfViewChanged();
          // The first accepted drag replaces the old selection and later ones add to it. start and
          // before are reset along with it, or GoOn would count from the old size and an interrupt
          // could bring the old entities back.
          if (firstPass && request.SelectValue == 1) {
            DeselectAll(1);
            start = 0;
            before = {};
          }
          double rect[4];
          ScreenRectToPick(gCurView, x1, y1, x2, y2, rect);
          if (single)
            PointPick(x1, y1, rect, request, request.SelectValue, 0, "");
          else
            WindowPick(rect, request);
          firstPass = false;
        }
      }
      // GoOn runs first because it may clear the interrupt that is tested after it.
      if (!GoOn(request, *this, start, button) || Interrupt() != 0) break;
    }
    // A replaced selection is not a cancel: cleared here, it neither triggers the restore below
    // nor turns the result into 0.
    if (gPickLoopHooks.interrupt && *gPickLoopHooks.interrupt == kSelectionReplacedInterrupt) *gPickLoopHooks.interrupt = 0;
    if (request.DeselectAtEnd) {
      DeselectAll(1);
      start = 0;
      before = {};
    }
  }

  if (countPrompt && globals) globals->SetShiftKeyHook(previousShiftHook);
  if (gPickLoopHooks.setAssistOn) gPickLoopHooks.setAssistOn(assistWasOn);
  if (gPickLoopHooks.setAssistMark) gPickLoopHooks.setAssistMark(assistMark);
  // An interrupted loop that left nothing gives back what was there before.
  if (Interrupt() != 0 && count_ == 0 && start > 0) before.GiveBack(*this);
  if (gPickLoopHooks.restorePen) gPickLoopHooks.restorePen();
  // Put back to the value found on entry, not to 0, as selecting may have been active already.
  SelectActive = wasActive;
  RestoreCursor(request);
  RedrawBracket(2);
  // Cleared after the closing RedrawBracket, so a pick started from within it is still refused.
  Busy = 0;

  // A change of draw window during the loop makes the result 0, although the selection itself is
  // left as it is.
  if (globals && globals->CurDrawWindow != window) return 0;
  // An empty selection is a success only when the request requires no entities.
  return (count_ > 0 || request.RequiredCount == 0) && Interrupt() == 0 ? 1 : 0;
}

std::uint8_t SelectSet::SelectByWindow(const SelectRequest& request, short x1, short y1, short x2, short y2,
                                       std::int16_t single, std::int16_t selectValue, std::int32_t chooserFlag,
                                       const char* title) {
  if (Busy) return 0;
  Busy = 1;
  // Marking passes run without the redraw bracket.
  const bool notify = selectValue != kMarkValue;
  if (notify) RedrawBracket(1);
  const std::int16_t wasActive = SelectActive;
  RefreshExtentsIfViewChanged();
  ChooserShown = 0;
  SelectActive = 1;
  gCurrentRequest = request;
  if (globals) globals->ToolCursorMode = 0;
  SetPickCursor(request);
  double rect[4];
  ScreenRectToPick(gCurView, x1, y1, x2, y2, rect);
  if (single)
    PointPick(x1, y1, rect, request, selectValue, chooserFlag, title ? title : "");
  else
    WindowPick(rect, request);
  if (gPickLoopHooks.restorePen) gPickLoopHooks.restorePen();
  SelectActive = wasActive;
  RestoreCursor(request);
  if (notify) RedrawBracket(2);
  Busy = 0;
  // Reports just the absence of an interrupt; a window that caught nothing also gives 1.
  return Interrupt() == 0 ? 1 : 0;
}

std::uint8_t SelectSet::SelectByDrag(const SelectRequest& request, short rect[4], const std::int16_t* cancel) {
  // Busy is tested but not set here, because SelectByWindow sets it itself and would return at
  // once if it were already set.
  if (Busy || !gPickLoopHooks.nextEvent || !gPickLoopHooks.dragRect) return 0;
  short x = 0, y = 0, button = 0, window = -1;
  // Read through the pointer on each test, so a cancel set while nextEvent waits is noticed.
  auto cancelled = [cancel] { return cancel && *cancel != 0; };
  while (Interrupt() == 0 && !cancelled()) {
    gPickLoopHooks.nextEvent(&x, &y, &button, 0, &window);
    // A press outside any window (-1) is ignored and the wait goes on.
    if (button == 1 && window != -1 && !cancelled()) break;
  }
  if (Interrupt() != 0 || cancelled()) return 0;
  short x2 = x, y2 = y, single = 0;
  if (!gPickLoopHooks.dragRect(&x, &y, &x2, &y2, &single) || Interrupt() != 0) return 0;
  if (rect) {
    rect[0] = x, rect[1] = y, rect[2] = x2, rect[3] = y2;
  }
  // Deselecting waits until the drag is accepted, so a cancelled one leaves the selection
  // untouched.
  DeselectAll(1);
  SelectByWindow(request, x, y, x2, y2, single, 1, 0, "");
  if (gPickLoopHooks.waitButtonsUp) gPickLoopHooks.waitButtonsUp();
  return count_ > 0 && Interrupt() == 0 ? 1 : 0;
}

std::uint8_t SelectSet::PickEntitiesAt(const SelectRequest& request, short x1, short y1, short x2, short y2,
                                       std::vector<EntData*>* list) {
  if (Busy) return 0;
  Busy = 1;
  ChooserShown = 0;
  RefreshExtentsIfViewChanged();
  double rect[4];
  ScreenRectToPick(gCurView, x1, y1, x2, y2, rect);
  // The pick point is half a box in from the first corner: size 9 gives h = 4, so x1 = 100 means
  // 104.
  const int h = CurrentSelectPrefs().PickBoxSize / 2;
  const int px = x1 + h, py = y1 + h;
  CandidateCount = 0;
  // Walks from the tail, so the entities last in the list come first in the result. Hits are
  // appended; what the caller's list already holds stays.
  for (EntListElement* el = gEntList ? gEntList->Tail() : nullptr; el; el = el->Prev()) {
    EntData* e = el->GetEnt();
    // The extents must be ensured here because the test below dereferences them.
    if (!AdmitsForPick(e, request) || !e->EnsureExtents()) continue;
    PickRecord& candidate = Candidates[0];
    // One candidate slot serves all entities, so it is reset each time to keep hits of the
    // previous one out.
    PickRecord::Init(&candidate);
    candidate.ClickPick = 1;
    // The box test comes first and spares the entity's own Pick for those away from the point.
    if (!UnderPickPoint(*e->Extents, px, py, h) || !e->Pick(&request, rect, &candidate)) continue;
    if (list) list->push_back(e);
    // Each match overwrites this, so it ends with the hit of the last entity matched; with no
    // match it keeps its old value.
    PickedAtHit = candidate.HitCount > 0 ? candidate.FirstHit() : -1;
  }
  Busy = 0;
  return 1;
}
