#pragma once
// Life of the solid kernel inside the process, and the kernel version in
// which the next native save writes its kernel data.

// 1 started, 0 failed (the failure is reported).
short KernelStart();
// 1 when the kernel is (now) stopped.
short KernelStop();
bool KernelStarted();
// Sets the kernel options "align_corners" and "match_corners" to 1 (flag
// non-zero) or 0. A plain skin runs with both off and leaves them on.
void SetCornerMatchOptions(short flag);
// Called once per pass of the main loop. The kernel keeps no delta states:
// its operations compute first and swap on success, so there is nothing to drop.
void KernelDropDeltaState();
// Major and minor kernel version for the native save version; null outputs
// are skipped.
double KernelSaveVersion(int* major, int* minor);
