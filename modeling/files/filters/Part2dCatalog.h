#pragma once
// How the outside catalog places 2D parts: the part's DXF file is read on
// the world axes with the catalog's numbered layers, what it adds to the
// drawing becomes one group carrying the catalog's key and protocol, turned
// into the current work plane, and the numbered layers take their names,
// colours, patterns and visibility. The part file is deleted afterwards.
#include <cstdint>
#include <string>

class EntData;
class EntListElement;

namespace Part2d {

struct CatalogLayer {
  const char* name;
  // The catalog's colour code; kBackgroundCode follows the background.
  int colourCode;
  const char* pattern;  // null: the entities keep theirs
  bool hidden;
};
constexpr int kCatalogLayerCount = 41;
constexpr int kBackgroundCode = -1;
// The layer of catalog number n (0 to 40).
const CatalogLayer& CatalogLayerRow(int number);
// The catalog number of a layer name, -1 for a name of no catalog layer.
int CatalogLayerNumber(const std::string& name);
// The layer colour index (0 to 9) of a catalog colour code.
int CatalogColorToIndex(int code);

// The catalog layers but "OUTLINE" renamed back to their numbers, as the
// drawings name them.
void RenameCatalogLayersToNumbers();
// The numbered layers renamed to their names, two of them hidden, coloured;
// the entities behind last (the head for null) given their layer's pattern.
void MapCatalogLayers(EntListElement* last);
// Every entity behind last on the layer gets the named line pattern.
void SetLayerLinePattern(EntListElement* last, std::int16_t layer, const char* pattern);
// The groups with a draw order at the head of the entity list, lowest first;
// the others keep their places.
void ApplyDrawOrder();
// The first group of the current drawing (not deleted) whose catalog key is
// key; null for none or an empty key.
EntData* FindCatalogGroup(const char* key);

// 1 when the drawing was read and is in the current drawing as one group;
// the file is deleted whatever the result. units: read in millimetres when
// not 0. name: the group's name, null for the default.
std::int16_t Insert2dPartFromFile(const char* path, const char* key, const char* protocol, std::int16_t units,
                                  double drawOrder, const char* name);
// The same in the place of the group with the key, whose placement the new
// part takes; 0, drawing unchanged, when no group has the key.
std::int16_t Change2dPartFromFile(const char* path, const char* key, const char* protocol, std::int16_t units,
                                  double drawOrder, const char* name);

// Reads "dxf_copy" of the temporary folder and saves the model beside it
// as "dxf_copy.pn": the exit code of the run, 0 only when the drawing was
// read and the model saved.
int DxfCopyTest();

}  // namespace Part2d
