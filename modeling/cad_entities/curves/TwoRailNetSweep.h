#pragma once
// The two-rail sweep built as a net (construction type 23 with Options[0]
// 1): LINK_SWEEP_SURF parents 1 and 2 are the rails, 3 the profile.
class ASurfClass;

// A straight profile: the skin of the two rails. An open profile: ten equal
// steps of sections netted with rail 1, a spline through the sections' mid
// points and rail 2 (the spline left out when that net fails). A closed
// profile: the adaptive sections skinned along the rails as guides, or
// without guides when that fails or a section is a point. False, the old
// body kept, without the three inputs, with fewer than two sections or
// when the kernel fails.
bool BuildTwoRailNetSweep(ASurfClass* surface);
