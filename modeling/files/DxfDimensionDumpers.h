#pragma once
// The converters of the drawing's dimensions: each becomes a dimension of
// the current dimension style with the drawing dimension's definition
// points, its dimension line where the file puts it, its text at the
// file's text middle and height; the program draws it anew. A rotated
// dimension keeps its angle as the turn of its plane. A two-line angular dimension carries
// its two lines as private lines that the walk's closing pass trades for
// equal lines of the import; one whose lines do not meet is refused, its
// lines deleted with it.
#include <string>

#include "files/ExProtocolExtension.h"

// The dimension's text in the program's form: "<>" (or no text) is the
// measured value, "#"; the control codes are read. fallback is the text of
// a dimension without its own.
std::string DimensionTextOf(const std::string& userText, const std::string& fallback);

class DimenClass;
struct Pt3D;

// A diameter's value follows the diameter sign and a blank.
inline constexpr const char* kDiameterPrefix = "\xC3\x98 ";

// A rotated dimension of the file: angle 0 measures along the plane's x
// axis (horizontal); any other angle is a vertical dimension whose plane is
// turned so that its y axis runs along the measure.
void SetRotatedDimensionPlane(DimenClass& d, const Pt3D& normal, double degrees);
// A linear dimension whose third point lies on its dimension line: the
// line's offset from that point, then the third point moved along the
// line to the foot of the text's middle.
void PlaceLinearDimension(DimenClass& d, const Pt3D& text);

class OdDbDimension_Dumper : public OdDbEntity_Dumper {
 public:
  EntData* convert(const OdDbEntity* entity, zolList* target, DumperContext& context) const override;
};
