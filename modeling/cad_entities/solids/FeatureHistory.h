#pragma once
// The feature-history solid that holds a solid's feature tree, reached from
// the solid's root through the history link, and the attributes a copy of a
// solid takes over from its source.
class EntData;

// A history or sketch-driven solid answers itself; another solid its root's
// history solid, made (owned, named after the root, appended to the current
// list) when create is set and there is none. Null for other kinds.
EntData* GetFeatureHistorySolid(EntData* entity, short create);

// Parts of the feature attributes.
constexpr int kFeatureName = 1;
constexpr int kFeaturePropertyA = 2;
constexpr int kFeaturePropertyB = 4;
constexpr int kFeatureMaterial = 8;
constexpr int kFeatureAll = 15;
// Carries the parts from the source's history solid to the copy's, when both
// have one and neither is sketch-driven. Only the name is kept by solids
// yet: the material and the two feature properties have nowhere to go.
// Whether anything could be carried.
bool CopyFeatureAttributes(EntData* source, EntData* copy, int parts);
