#pragma once
// The names the copy commands use for the feature container of a solid's
// history and for the hand-over of its attributes to a copy.
class EntData;

// SolidFeatureRebuild for solids; null for other kinds.
EntData* GetFeatureHistorySolid(EntData* entity, short create);

// Parts of the feature attributes, as SolidFeatureRebuildPair reads them.
constexpr int kFeatureName = 1;
constexpr int kFeatureMaterialIndex = 2;
constexpr int kFeatureDensity = 4;
constexpr int kFeatureRenderProps = 8;
constexpr int kFeatureAll = 15;
// Carries the parts from the source's container to the copy's when both
// chains have one (the commands make the copy's container themselves, inside
// their undo group) and neither is sketch-driven; whether anything was
// carried.
bool CopyFeatureAttributes(EntData* source, EntData* copy, int parts);
