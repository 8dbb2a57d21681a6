#pragma once
// The root of a solid's feature chain and the sketch-driven companion solid
// that stands for the chain's history.
class EntData;

// Sketch-driven solids and their companions.
constexpr unsigned char kSolidSubtypeSketch = 53;
constexpr unsigned char kSolidSubtypeCompanion = 237;

// The first solid of the chain, reached through the feature-history parents.
EntData* FindRootSolid(EntData* solid);
// The companion solid (subtype 237) of the entity's root: a solid of subtype
// 237 or 53 answers itself; otherwise the root's first dependant through the
// solid history link, undeleted when it was deleted. Making a missing
// companion is not available yet: null then.
EntData* SolidFeatureRebuild(EntData* entity, bool create);
