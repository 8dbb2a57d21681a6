#pragma once
// Versions of the solid's record in the model file.
constexpr short kLatestSolidRecordVersion = 17;
// The body-only records earlier saves of this program wrote (read only).
constexpr short kFirstBodyOnlyRecordVersion = 100;
constexpr short kLastBodyOnlyRecordVersion = 102;

// The record version written for a model file version.
short SolidRecordVersionFor(short fileVersion);
