#pragma once
// Feature chains of solids: collecting a chain, rebuilding it with its
// feature references matched again, batch rebuilds, and copying an entity
// together with everything it is built from.
#include <map>
#include <vector>

class EntData;

// The features that follow the solid in its chain (the solid itself not
// included), each with its references captured when it had none; true when
// any follows.
bool CollectLinkChain(EntData* solid, std::vector<EntData*>& chain);
// Rebuilds the chain of the solid's root: the root when it is out of date or
// has no body, then every feature that is out of date or has no body, each
// after its references were matched on its rebuilt source. A feature whose
// references are not found again, or whose rebuild fails, is reported in a
// message box and ends the rebuild with false.
bool RebuildFeatureChain(EntData* solid, short showProgress);
// Makes the entity core rebuild solid chains through RebuildFeatureChain;
// the solid class installs it with itself.
void InstallFeatureChainRebuild();
// Batch rebuilds of a list of solids: the strict one stops at the first
// failure; the tolerant one passes silently over solids whose last chain
// rebuild failed.
bool RebuildSolids(const std::vector<EntData*>& solids);
bool RebuildSolidsTolerant(const std::vector<EntData*>& solids);
// Rebuilds the chains of every solid that depends on the entity.
int RebuildDependentSolids(EntData* entity);
// Whichever of a and b comes first in the chain from a's root; null when
// neither is met.
EntData* FirstInChain(EntData* a, EntData* b);

using EntityCopyMap = std::map<EntData*, EntData*>;
// A copy of the entity together with everything it is built from; every
// copy is appended to the list (owned by the caller) and linked among the
// copies as the originals are. False when the entity could not be copied.
bool CopyWithHistory(EntData* entity, std::vector<EntData*>& copies, EntData** out);
EntData* CopyEntityMapped(EntData* from, std::vector<EntData*>& copies, EntityCopyMap& map);
EntData* CopyWithDependents(EntData* from, EntData* refFrom, EntData* refTo, std::vector<EntData*>& copies,
                            EntityCopyMap& map);
// Copies the records between a and b onto their copies.
void RelinkCopies(EntData* a, EntData* b, EntData* aCopy, EntData* bCopy);
