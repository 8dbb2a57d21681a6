#pragma once
// Entry-box sets: a group of a dialog's labelled numeric entry boxes that
// also take their values from points picked in the drawing. While the
// dialog runs, its active set reads the points it needs and writes the
// values into its boxes; the user may type into them at any time, and a
// click on a box's label puts the focus into that box. The coordinate,
// length, vector and angle sets derive from this base (zolInputSets.h).
#include <cstdint>
#include <vector>

#include "math/pt3d.h"

class zolControl;
class zolDialog;
class zolFloatControl;

// Kinds of sets; the dialog keeps the drawing window usable for any kind
// but the plain one.
namespace InputSetKind {
constexpr std::int16_t kPlain = 0;
constexpr std::int16_t kXYZ = 1;
constexpr std::int16_t kLength = 2;
constexpr std::int16_t kLengthComponents = 3;
constexpr std::int16_t kAngle = 4;
constexpr std::int16_t kVector = 5;
}  // namespace InputSetKind

// Longest heading label text read and written back, terminator included.
constexpr int kInputSetLabelSize = 64;

// A label and its numeric entry box; either may be missing, and a field
// without a box is left out of every read and write.
struct InputField {
  zolControl* label = nullptr;
  zolFloatControl* edit = nullptr;

  void SetLabel(zolDialog* dialog, std::int32_t id);
  void SetEdit(zolDialog* dialog, std::int32_t id);
  // Takes only a numeric entry box; any other control sounds two beeps and
  // leaves the field without a box.
  void SetEditControl(zolControl* control);
  void Init(zolDialog* dialog, std::int32_t labelId, std::int32_t editId);
  void Init(zolControl* labelControl, zolControl* editControl);
  // 1 when the id is the label's (focusing the box when asked) or the box's.
  std::int16_t MatchId(std::int32_t id, std::int16_t focus) const;
  std::int16_t MatchControl(const zolControl* control, std::int16_t focus) const;
  // Focus and select-all on the box; false without one.
  bool FocusEdit() const;
  // Shows the value with the box's own precision and format.
  void Show(double value) const;
};

class zolInputSet {
 public:
  zolInputSet(zolDialog* dialog, std::int16_t enabled, std::int16_t kind = InputSetKind::kPlain,
              const char* prompt = nullptr);
  virtual ~zolInputSet() = default;
  zolInputSet(const zolInputSet&) = delete;
  zolInputSet& operator=(const zolInputSet&) = delete;

  // Reads what the set needs from the drawing and fills its boxes: 1 when
  // it did. The plain set only waits until the dialog ends or the input is
  // interrupted, and answers 0.
  virtual std::int16_t Pick();
  virtual std::int16_t OwnsControl(const zolControl*) const { return 0; }
  virtual std::int16_t OwnsControlId(std::int32_t) const { return 0; }
  // Non-zero: focus and select-all on the set's first box.
  virtual void Activate(std::int16_t) {}
  // A press on one of the set's controls; 1 when the control belongs to it.
  virtual std::int16_t ClickControl(const zolControl*) { return 1; }
  virtual std::int16_t ClickControlId(std::int32_t) { return 1; }

  // Keeps the dialog's control as the heading and marks it with a trailing
  // "*"; 1 when there is such a control.
  std::int16_t AttachLabel(std::int32_t id);
  // Shows "<pick text> <prompt>" in the status line (empty without prompt).
  void ShowPrompt(const char* text);
  // Prompt, a fresh drafting assistant, Pick, prompt cleared. A set that is
  // not enabled shows no prompt and only waits, as the plain set does.
  std::int16_t PickFromView();

  std::int16_t enabled = 1;
  // Non-zero: after a successful pick the dialog moves on to the next set.
  std::int16_t advance = 1;
  zolDialog* dialog = nullptr;
  std::int16_t kind = InputSetKind::kPlain;
  zolControl* label = nullptr;
  const char* prompt = nullptr;

 protected:
  // Reads `count` points from the drawing in model inches; false unless
  // exactly that many were read.
  static bool ReadPoints(int count, std::vector<Pt3D>* points);
};

// What the sets reach of the shell: the status line, the drafting assistant
// and the point input of the drawing window. Without them nothing is shown
// and no point can be read (every pick fails).
struct InputSetHooks {
  void (*showStatus)(short type, const char* text) = nullptr;
  // Resets the drafting assistant and makes every entity a snap candidate.
  void (*resetAssistant)() = nullptr;
  // Reads up to `count` points; the number read.
  int (*readPoints)(int count, Pt3D* points) = nullptr;
};
void SetInputSetHooks(const InputSetHooks& hooks);
const InputSetHooks& GetInputSetHooks();
