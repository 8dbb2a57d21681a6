#pragma once
// The base of the entry-box sets: a group of a dialog's entry boxes that reads
// one value (a point, a length, a vector...) through its own input loop. The
// coordinate, length, vector and angle sets derive from it.
#include <cstdint>

class zolControl;

class zolInputSet {
 public:
  virtual ~zolInputSet() = default;

  // True when the control is one of the set's entry boxes.
  virtual bool Contains(const zolControl* control) const = 0;
  // 1 activates the set, 0 deactivates it.
  virtual void Activate(std::int16_t on) { active = on; }
  // One of the set's entry boxes was clicked.
  virtual void Click(std::int32_t) {}
  // Runs the set's input loop until its input is complete (true) or the
  // loop was interrupted (false).
  virtual bool Run() = 0;

  std::int16_t IsActive() const { return active; }

  std::int16_t enabled = 1;
  // Input complete moves on to the next set of the dialog.
  std::int16_t autoAdvance = 0;
  // 0 for the plain set; the coordinate, length, vector and angle sets are nonzero.
  std::int16_t kind = 0;

 private:
  std::int16_t active = 0;
};
