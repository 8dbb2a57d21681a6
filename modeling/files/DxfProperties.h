#pragma once
// The pen of a converted entity from the drawing entity's colour, line
// weight, line type and line-type scale; by-layer values are resolved
// against the drawing's layer record, by-block values keep the default.
#include <string>

#include "cad_entities/core/Pen.h"

class EntData;
class OdDbDatabase;
class OdDbEntity;
class OdDbLayerTableRecord;

// Pen weight of a drawing weight: hundredths of a millimetre become a
// negative width in inches; -3 (default) gives -0.01; by layer and by block
// give 0 with a failed check.
double LineWeightToPenWeight(int weight);
double EntityLineWeight(const OdDbEntity& entity, const OdDbDatabase& database);
// The pattern index of a line-type name: the pattern of that whole name,
// letter case ignored; 0 when the table has none (missing is set then,
// except for the continuous line type).
int LinetypePatternIndex(const std::string& name, bool* missing);
// Weight, pattern and colour of a layer.
bool LayerToPen(const OdDbLayerTableRecord& layer, Pen& pen);
void ApplyEntityLineType(EntData* entity, const OdDbEntity& source, const OdDbDatabase& database);
// Colour, weight, line type and width of the entity, from its own values or
// its layer's. No value of a damaged drawing makes it throw: the dumpers
// hold the entity they made by a plain pointer until they hand it on.
void ApplyEntityProperties(const OdDbEntity& source, const OdDbDatabase& database, EntData* entity);

// The pen many entities of one kind take from one source (the pieces of a
// polyline): worked out for the first, copied to each later one that
// starts from the same pen, which ApplyEntityProperties would turn into the
// same pen. For entities whose colour is their pen's (not groups).
class SourcePen {
 public:
  SourcePen(const OdDbEntity& source, const OdDbDatabase& database) : source_(source), database_(database) {}
  void Apply(EntData* entity);

 private:
  const OdDbEntity& source_;
  const OdDbDatabase& database_;
  bool known_ = false;
  int kind_ = 0;
  Pen before_, after_;
};
