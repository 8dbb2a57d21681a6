#pragma once
// Moving links from one entity to another, replacing a parent's children in
// place, and editing a solid's feature chain: taking a feature out and moving
// it to another place.
#include <cstdint>
#include <vector>

class EntData;

// Re-parents the holder from the old to the new entity, keeping the kind, id
// and flag of its first record pointing to the old one.
void LINK_MoveLink(EntData* oldEntity, EntData* newEntity, EntData* holder);
// Replaces the parent's children of the link kind, in order, by the new
// entities (appended to the current list): each takes over an old child's
// links, state and class data; surplus new entities become new children;
// surplus old children are deleted with all their links.
void ReplaceChildren(EntData* parent, const std::vector<EntData*>& replacements, std::uint8_t kind);
// Replaces old curves by the new curves of equal geometry (their links move
// over; mode 1 also copies the class data, mode 2 the layer) and adds the
// new entities left unmatched under the owner with the link kind, on the
// layer of the last old curve. Unmatched old curves lose their links; every
// old curve ends deleted.
void ReplaceEntities(const std::vector<EntData*>& oldEntities, const std::vector<EntData*>& newEntities,
                     EntData* owner, std::uint8_t mode, std::uint8_t ownerKind);
// Puts a record's new results in place of its children of the link kind by
// the replacement mode: 0 one by one in order (ReplaceChildren), 2 by equal
// geometry (ReplaceEntities, mode 1); any other mode attaches none and the
// results, which the caller handed over, are freed.
void ReplaceChildResults(EntData* record, const std::vector<EntData*>& results, std::uint8_t kind,
                         std::uint8_t mode);
// Whether two curves have the same end points, end tangents and length.
bool CurvesMatch(EntData* a, EntData* b);
// Takes the feature out of its chain, joining its previous feature to its
// next. 0 when the chain's records disagree (nothing changed), 1 when the
// feature had a next feature, 2 when it had none.
int LINK_RemoveFeature(EntData* feature);
// Moves feature a to follow feature b; nothing changes when a record the
// move needs is missing. Answers 1.
int LINK_MoveFeature(EntData* a, EntData* b);
