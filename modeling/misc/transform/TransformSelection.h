#pragma once
// The selection through a step: sources hand it to their copies. Records of
// unselected sources leave the selection list in one pass when the step
// ends, so that a step over a large selection stays linear.
class EntData;

// Clears the entity's selection (its record goes when the step ends).
void StepUnselect(EntData* entity);
// Selects the entity without deselecting others.
void StepSelect(EntData* entity);
// The same for an entity the step has just made, which nothing has selected
// yet: its record is appended without looking for one already there.
void StepSelectNew(EntData* entity);

// Held by a step; the outermost one drops the stale records when it ends.
class SelectionStep {
 public:
  SelectionStep();
  ~SelectionStep();
  SelectionStep(const SelectionStep&) = delete;
  SelectionStep& operator=(const SelectionStep&) = delete;
};
