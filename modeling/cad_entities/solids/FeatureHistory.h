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

// The solid's feature base solid (the one drawing views and linked copies
// stand on); with create set a missing one is made. Null for other kinds.
EntData* GetDrawingSolid(EntData* solid, short create);
// The feature base properties of the source pass to the copy (flags: 1 the
// name, 2 the material, 4 the density, 8 the render properties); nothing
// unless both are solids with feature base solids of their own.
void CopyFeatureBaseProperties(EntData* source, EntData* copy, int flags);
