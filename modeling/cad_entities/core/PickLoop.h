#pragma once
// The pick loop of tools: a tool describes what may be picked in a
// SelectRequest and runs gSelect->SelectEntities until the request is met.
// The loop reads its input, drags the pick rectangle and shows its prompts
// through hooks the shell installs; without them it cannot ask and answers 0.
#include <cstdint>
#include <string>

class EntData;
struct PickRecord;
struct SelectRequest;

// Operations of SetPickFilter.
constexpr std::int16_t kFilterClearAll = 0;
constexpr std::int16_t kFilterAllow = 1;
constexpr std::int16_t kFilterRefuse = 2;
constexpr std::int16_t kFilterOnly = 3;
// Kind 1 in a filter stands for every curve kind.
constexpr std::int16_t kFilterCurves = 1;

// Changes a request's kind filter (its first byte given): clear all, allow
// or refuse the kind, or allow only it. Kind 1 also covers the curve kinds
// 8 to 13, 16 and 17. Unknown operations and kinds outside the filter do
// nothing.
void SetPickFilter(std::uint8_t* kindFilter, std::int16_t kind, std::int16_t operation);

// The language text that follows a count prompt.
constexpr int kCountPromptText = 912;
// Interrupt byte value: the selection was replaced while a loop ran.
constexpr std::uint8_t kSelectionReplacedInterrupt = 101;

struct PickLoopHooks {
  // The next tool event, waiting (mode 0) or polling (mode 2); button 1 when
  // the primary button went down.
  void (*nextEvent)(short* x, short* y, short* button, short mode, short* window) = nullptr;
  // Drags the pick rectangle from the press at (*x1, *y1) with the drafting
  // assistant off; the corners normalised, and *single set when the drag
  // stayed under 4 pixels (then the pick square around the press). False
  // when no rectangle was had.
  bool (*dragRect)(short* x1, short* y1, short* x2, short* y2, short* single) = nullptr;
  // The running tool's interrupt byte.
  std::uint8_t* interrupt = nullptr;
  // The drafting assistant's switch and marker byte.
  bool (*assistOn)() = nullptr;
  void (*setAssistOn)(bool on) = nullptr;
  std::uint8_t (*assistMark)() = nullptr;
  void (*setAssistMark)(std::uint8_t mark) = nullptr;
  // Tool cursors: type 1 selects one by index, type 2 restores the tool's.
  void (*toolCursor)(short type, short cursor) = nullptr;
  // The status line's prompt, and a message of type 1 (kept) or 2 (shown).
  std::string (*prompt)() = nullptr;
  void (*showPrompt)(short type, const std::string& text) = nullptr;
  // The drawing pen back to its plain state after picking.
  void (*restorePen)() = nullptr;
  // One poll of the mouse after a click pick.
  void (*trackMouse)() = nullptr;
  // Waits until no mouse button is held.
  void (*waitButtonsUp)() = nullptr;
  // The chooser among the entries of an ambiguous click (the request tells
  // whether faces or edges are offered): the index chosen, -1 when
  // cancelled. Null: no chooser is available, and the most recently created
  // entity under the click is taken.
  int (*chooser)(const PickRecord* candidates, int count, const SelectRequest* request, const char* title) = nullptr;
  // Draws a face or edge of the entity's body by its id (highlight 1: in
  // the selection colour).
  void (*drawTopology)(std::int32_t id, EntData* entity, short highlight) = nullptr;
  // Makes the current drawing window the drawing target.
  void (*drawingTarget)() = nullptr;
};
PickLoopHooks GetPickLoopHooks();
void SetPickLoopHooks(const PickLoopHooks& hooks);

// Called by the modifier poll while a count prompt is shown: holding Shift
// lets the loop go on past its count and takes the count text away.
short SelectShiftHook(short state);
// Whether the loop is told to go on past its count (Shift held).
std::int16_t PickLoopShiftHeld();
