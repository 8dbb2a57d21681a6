/*
 * Holds one check for the whole process; setting another replaces the last.
 */
#include "kernel/Interrupt.h"

namespace kern {

namespace {
InterruptCheck gCheck = nullptr;
}  // namespace

void SetInterruptCheck(InterruptCheck check) { gCheck = check; }
InterruptCheck GetInterruptCheck() { return gCheck; }

}  // namespace kern
