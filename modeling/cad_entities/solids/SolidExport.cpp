#include "cad_entities/core/Regenerate.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidHistory.h"
#include "cad_entities/solids/SolidOperations.h"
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

bool CompactFiles() {
  static const zolFilePrefsGroup defaults;
  const PrefsMgr* prefs = PrefsMgr::Get();
  return (prefs ? prefs->filePrefs : defaults).CompactFile != 0;
}

}  // namespace

bool SolidClass::IncludeInExport() {
  // A body left out of the file can only come back through a rebuild of its
  // chain: while chains cannot be rebuilt every body is kept.
  if (!SolidChainRebuildAvailable()) return true;
  if (!CompactFiles() || Header.OutOfDate || data.rebuildState != 0 || KeepsBody(Header.SubType)) return true;
  // Nothing could make the body again.
  if (!SolidOperationAvailable(Header.SubType)) return true;
  return !IsIntermediateSolid(this);
}
