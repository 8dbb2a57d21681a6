#pragma once
// Versions of the solid's record in the model file.
constexpr short kLatestSolidRecordVersion = 19;
// The body-only records earlier saves of this program wrote (read only).
constexpr short kFirstBodyOnlyRecordVersion = 100;
constexpr short kLastBodyOnlyRecordVersion = 102;

// The record version written for a model file version.
short SolidRecordVersionFor(short fileVersion);

// The File preference "CompactFile": model files leave out what a rebuild
// makes again (bodies the inputs recreate, facets).
bool CompactFiles();
