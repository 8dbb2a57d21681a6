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
// False for a blend whose form its operation still refuses (the two-parent
// and curve-law fillets, corner fillets of another bulge and help-edge
// fillets): compact files keep its body too.
bool SolidFormRebuildable(const SolidClass* solid);

// Rebuild groups: the features that modify another solid (unions,
// subtractions, intersections) and the solids derived from others (the shell
// core). Each answers -1 for subtypes it does not build.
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
