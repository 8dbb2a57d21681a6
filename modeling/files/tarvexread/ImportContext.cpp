#include "files/tarvexread/ImportContext.h"

namespace tarvex {

ImportContext& CurrentImport() {
  static ImportContext context;
  return context;
}

OldImportSettings& ImportSettings() {
  static OldImportSettings settings;
  return settings;
}

}  // namespace tarvex
