#pragma once
// Where the entities made from records of an older-product file go while
// it is read: set by the import road and by the conversions that read
// records inside records (groups, volumes, symbols, surfaces), each saving
// and restoring what it changes. Empty outside an import.
#include <cstdint>
#include <vector>

class EntData;
class zolList;

namespace tarvex {

struct PendingSymbolInstance;

struct ImportContext {
  zolList* targetList = nullptr;
  std::int32_t modelIndex = 0;
  // The models the body holds, once they are read.
  std::int32_t modelCount = 0;
  bool layersEnabled = false;
  // -1: each entity takes its record's layer.
  std::int16_t forcedLayer = -1;
  const std::int16_t* layerMap = nullptr;
  std::int32_t layerMapCount = 0;
  std::int32_t groupDepth = 0;
  EntData* parentGroup = nullptr;
  bool memberCollecting = false;
  zolList* memberList = nullptr;
  zolList* collectList = nullptr;
  zolList* surfaceList = nullptr;
  zolList* uniqueList = nullptr;
  std::int16_t discardMode = 0;
  std::int16_t suppressAdd = 0;
  zolList* bodyList = nullptr;
  // Set while the symbol section is read: instances whose definition comes
  // later in it.
  std::vector<PendingSymbolInstance>* pendingInstances = nullptr;
  // Sheet views made, and the entities of those that could not be made (the
  // view, and at most the entities of its model it would have copied).
  std::int32_t sheetViewsMade = 0;
  std::int32_t sheetViewEntitiesLost = 0;
  // Of the last line or arc header read; kept until the program ends.
  std::int16_t arrowStyle = 0;
  double arrowSize = 0;
};

ImportContext& CurrentImport();

// The import's options (the older 3D filter's settings), and whether the
// file's current layer is taken (only without filter options).
struct OldImportSettings {
  std::int16_t createLayers = 1;
  std::int16_t keepEmptyLayers = 0;
  std::int16_t displayAllLayers = 1;
  std::int16_t autoHeal = 1;
  bool useFileCurrentLayer = false;
  // Whether the sheets' views become drawing views (read all the same).
  bool sheetViews = true;
};

OldImportSettings& ImportSettings();

}  // namespace tarvex
