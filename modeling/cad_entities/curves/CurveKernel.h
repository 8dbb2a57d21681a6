#pragma once
// The kernel-backed answers of the curve base: evaluation, closest point,
// lengths and the point at a length come from the curve's kernel edge, which
// stays bound to the curve until its geometry changes. Curves whose edge
// cannot be made yet (no builder for their kind) answer "not done".
class EntData;

// Fills the curve base's kernel table; called once when the curve classes
// register.
void InstallCurveKernelServices();
