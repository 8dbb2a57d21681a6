#pragma once
// The converters of the drawing's dimensions: each becomes a dimension of
// the current dimension style with the drawing dimension's definition
// points; the program draws it anew. A rotated dimension keeps its angle
// as the turn of its plane's x axis. A two-line angular dimension carries
// its two lines as private lines that the walk's closing pass trades for
// equal lines of the import; one whose lines do not meet is refused, its
// lines deleted with it.
#include <string>

#include "files/ExProtocolExtension.h"

// The dimension's text in the program's form: "<>" (or no text) is the
// measured value, "#"; the control codes are read. fallback is the text of
// a dimension without its own.
std::string DimensionTextOf(const std::string& userText, const std::string& fallback);

class OdDbDimension_Dumper : public OdDbEntity_Dumper {
 public:
  EntData* convert(const OdDbEntity* entity, zolList* target, DumperContext& context) const override;
};
