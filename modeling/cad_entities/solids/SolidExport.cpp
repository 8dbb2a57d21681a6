#include "cad_entities/core/Regenerate.h"
#include "cad_entities/solids/PrimitiveBodies.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidHistory.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidRecordVersions.h"
#include "preferences/PrefsMgr.h"

namespace {

// Solids whose bodies are always kept: bodies without inputs, the pieces of
// a split and its hidden source, and solids kept by their body alone.
bool KeepsBody(std::uint8_t subType) {
  switch (subType) {
    case 16:
    case 204:
    case 205:
    case 229: return true;
    default: return false;
  }
}

}  // namespace

bool CompactFiles() {
  static const zolFilePrefsGroup defaults;
  const PrefsMgr* prefs = PrefsMgr::Get();
  return (prefs ? prefs->filePrefs : defaults).CompactFile != 0;
}

bool SolidClass::IncludeInExport() {
  if (!CompactFiles() || Header.OutOfDate || data.rebuildState != 0 || KeepsBody(Header.SubType)) return true;
  // A body is left out only when a rebuild really makes it again: the
  // primitives from their own points and sizes, the other states when their
  // operation is part of the program.
  if (PrimitiveFamily(Header.SubType) >= 0) return !PrimitiveCanRebuild(this);
  // A later state's body can only come back through a rebuild of its chain.
  if (!SolidChainRebuildAvailable()) return true;
  if (!SolidOperationAvailableFor(this) || !SolidFormRebuildable(this)) return true;
  return !IsIntermediateSolid(this);
}
