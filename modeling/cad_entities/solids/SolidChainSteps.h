#pragma once
// Showing a feature chain one step at a time: each solid of the chain is
// drawn in place of the finished solid, and the view waits for the user
// before the next step.
class EntData;

// What the shell does for one step. The defaults draw the current list
// (nothing without a drawing window) and go on at once.
struct ChainStepDisplay {
  // Redraws the current window's view.
  void (*redraw)() = nullptr;
  // Waits for the next input event; false when the user asked to stop.
  bool (*waitForInput)() = nullptr;
};
void SetChainStepDisplay(const ChainStepDisplay& display);

// Shows the root of the entity's chain and every feature after it in turn,
// each with its name in a message; stops early when the wait says so.
void StepThroughChain(EntData* entity);
// Shows the solid's state in place of its chain's top solid: the top shows
// the solid's body while the view is redrawn and, with ask, while the step's
// message is up and the next input is awaited; then the top gets its own
// body back. Answers the top (null for an entity that is not a solid);
// *goOn (when given) is false when the user asked to stop.
EntData* ShowChainStep(EntData* solid, short ask, bool* goOn = nullptr);
