#pragma once
// Stopping long kernel work at the user's request. The layer asks the check
// now and then while an algorithm runs; when it answers true the algorithm
// stops and its outcome is err::Interrupted, with every input unchanged.
namespace kern {

using InterruptCheck = bool (*)();

// Null (the default) never interrupts.
void SetInterruptCheck(InterruptCheck check);
InterruptCheck GetInterruptCheck();

}  // namespace kern
