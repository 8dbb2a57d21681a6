#pragma once
// The kernel operation behind each feature subtype, and the rebuild groups
// that run them. A subtype whose operation is not part of the program yet is
// listed without one: its solids keep the body they have and the log says
// the construction is not available.
#include <cstdint>

#include "cad_entities/solids/SolidRebuildGroups.h"

struct SolidOperation {
  std::uint8_t first = 0;    // subtypes first..last
  std::uint8_t last = 0;
  const char* name = "";     // the operation's name
  SolidRebuildGroupFn build = nullptr;  // null: not available yet
};

// The entry for the subtype; null when no operation builds it.
const SolidOperation* FindSolidOperation(std::uint8_t subtype);

// False for a listed subtype whose body nothing can build again yet (the
// primitives count as built once their group is installed); true for every
// other subtype. Compact files keep the bodies of the former.
bool SolidOperationAvailable(std::uint8_t subtype);
// The same for one solid: also false where its own settings ask for what
// the operation refuses (a drafted rib).
bool SolidOperationAvailableFor(const SolidClass* solid);
// False for a blend whose form its operation still refuses (the two-parent
// and curve-law fillets, corner fillets of another bulge and help-edge
// fillets): compact files keep its body too.
bool SolidFormRebuildable(const SolidClass* solid);

// Rebuild groups. The feature group builds the features that modify another
// solid (chamfers, blends, booleans, holes, bosses, cut-outs, add-ons, ribs,
// lips, arrays) and answers -1 for the rest. The modified group builds the
// solids derived from others and answers for every subtype no earlier group
// took: 1 only when the solid then has a body, 0 otherwise; -1 where the
// operation is not part of the program yet, so that the frame keeps the
// body and says why.
short RebuildFeatureOperation(SolidClass* solid);
short RebuildModifiedOperation(SolidClass* solid);

// Puts the profile, feature and modified groups into their slots of the
// rebuild table.
void InstallSolidOperations(SolidRebuildGroups& table);

// The single rebuilders.
short RebuildUnion(SolidClass* solid);
short RebuildSubtraction(SolidClass* solid);
short RebuildIntersection(SolidClass* solid);
short RebuildShellCore(SolidClass* solid);
