/*
 * Builds the pieces of a VRML 1.0 or 2.0 scene as strings and leaves the writing to the caller. A
 * scene starts with the header, followed by lights and shapes; a version flag picks the syntax of
 * header and shape and must be the same for both. Input that cannot be written gives an empty
 * string, so the caller can append each result without a test.
 */
#include "files/filters/VrmlWriter.h"

#include "base/CLocaleNumbers.h"

namespace {

std::string Triple(const char* format, double x, double y, double z) { return CFormatText(format, x, y, z); }

// Brings 0..255 components to VRML's 0..1, so 51 becomes 0.2. The format must hold exactly three
// floating-point conversions.
std::string Colour(const char* format, const RGBColor& c) { return Triple(format, c.r / 255.0, c.g / 255.0, c.b / 255.0); }

bool IndicesValid(const FacetArrays& f) {
  for (int i = 0; i < f.facetCount; ++i) {
    const FacetRecord& r = f.facets[i];
    for (int k = 0; k < 4; ++k) {
      // The fourth corner is left out only if both its vertex and its normal are -1. A facet with
      // vertex -1 but normal 2 there goes on to the next test and fails.
      if (k == 3 && r.vertex[3] == -1 && r.normal[3] == -1) break;
      if (r.vertex[k] < 0 || r.vertex[k] >= f.vertexCount) return false;
      if (r.normal[k] < -1 || r.normal[k] >= f.normalCount) return false;
    }
  }
  return true;
}

// Four indices of a face, and -1 closing a quadrilateral; a triangle's
// fourth index -1 closes it already.
std::string FaceIndices(const int (&index)[4]) {
  // The casts match %ld, as int and long differ in size on some platforms.
  std::string s = CFormatText("%ld, %ld, %ld, %ld", static_cast<long>(index[0]), static_cast<long>(index[1]),
                              static_cast<long>(index[2]), static_cast<long>(index[3]));
  // Corners 0, 1, 2, 3 give "0, 1, 2, 3, -1", while the triangle 0, 1, 2, -1 is written as it
  // stands.
  if (index[3] != -1) s += ", -1";
  return s;
}

template <typename Item>
std::string Joined(int count, const char* separator, Item&& item) {
  std::string s;
  for (int i = 0; i < count; ++i) {
    // The separator goes between items only, so none trails the last one and a count of 0 gives an
    // empty string.
    if (i) s += separator;
    s += item(i);
  }
  return s;
}

}  // namespace

std::string VrmlHeader(bool version1, const char* productName, const RGBColor& background) {
  const std::string created = std::string("# created by: Norwen Tarvex ") + productName + "\n";
  // The Separator's brace stays open so that all that follows lies inside it; the caller has to
  // close it after the last shape. The background is used by version 2 alone.
  if (version1) return "#VRML V1.0 ascii\n#\n" + created + "#\nSeparator\n{\n";
  return "#VRML V2.0 utf8\n#\n" + created + "#\nBackground\n{\n" + Colour("\tskyColor [ %f %f %f ]\n", background) +
         "}\n";
}

std::string VrmlLightText(const VrmlLight& light) {
  static const char* const kNames[] = {"\tDirectionalLight\n", "\tPointLight\n", "\tSpotLight\n"};
  // Keeps the index into kNames within its three entries.
  if (light.kind > 2) return {};
  std::string s = kNames[light.kind];
  s += "\t{\n";
  s += std::string("\t\ton\t\t") + (light.on ? "TRUE" : "FALSE") + "\n";
  s += CFormatText("\t\tintensity\t%6.4f\n", light.intensity);
  s += Colour("\t\tcolor\t%6.4f %6.4f %6.4f\n", light.color);
  const Pt3D& d = light.direction;
  const Pt3D& p = light.location;
  // A point light has no direction and a directional light no location; a spot light writes both.
  if (light.kind != 1) s += Triple("\t\tdirection\t%6.4f %6.4f %6.4f\n", d.x, d.y, d.z);
  if (light.kind != 0) s += Triple("\t\tlocation\t%6.4f %6.4f %6.4f\n", p.x, p.y, p.z);
  s += "\t}\n";
  return s;
}

std::string VrmlShapeText(bool version1, const RGBColor& color, const FacetArrays& f, double unit) {
  // All indices are checked up front, so one bad index drops the whole shape and not just its
  // facet.
  if (!f.facets || !f.vertices || !f.normals || f.facetCount <= 0 || f.vertexCount <= 0 || !IndicesValid(f))
    return {};
  auto vertex = [&](int i) {
    const DPt3D& v = f.vertices[i];
    return Triple("%8.5f %8.5f %8.5f", v.x * unit, v.y * unit, v.z * unit);
  };
  auto normal = [&](int i) {
    const DPt3D& n = f.normals[i];
    // Normals are directions, so unlike the vertices they are not multiplied by unit.
    return Triple("%8.5f %8.5f %8.5f", n.x, n.y, n.z);
  };
  auto vertexIndices = [&](int i) { return FaceIndices(f.facets[i].vertex); };
  auto normalIndices = [&](int i) { return FaceIndices(f.facets[i].normal); };
  std::string s;
  if (version1) {
    s += "\tSeparator\n\t{\n";
    // In VRML 1.0 material, coordinates and normals are state that later nodes use, so they must
    // come before the IndexedFaceSet. The Separator around them keeps that state from reaching the
    // next shape.
    s += "\t\tMaterial\n\t\t{\n" + Colour("\t\t\tdiffuseColor %6.4f %6.4f %6.4f\n", color) + "\t\t}\n";
    s += "\t\tCoordinate3\n\t\t{\n\t\t\tpoint [" + Joined(f.vertexCount, ",\n\t\t\t\t\t", vertex) + "]\n\t\t}\n";
    s += "\t\tNormal\n\t\t{\n\t\t\tvector [" + Joined(f.normalCount, ",\n\t\t\t\t\t", normal) + "]\n\t\t}\n";
    s += "\t\tIndexedFaceSet\n\t\t{\n\t\t\tcoordIndex [" + Joined(f.facetCount, ",\n\t\t\t\t\t\t", vertexIndices) +
         "]\n";
    s += "\t\t\tnormalIndex [" + Joined(f.facetCount, ",\n\t\t\t\t\t\t", normalIndices) + "]\n\t\t}\n";
    s += "\t}\n";
    return s;
  }
  s += "Shape\n{\n";
  s += "\tappearance Appearance\n\t{\n";
  s += Colour(
      "\t\tmaterial Material {ambientIntensity 0.5 diffuseColor %f %f %f specularColor 0 0 0 emissiveColor 0 0 0 "
      "shininess 1 transparency 0}\n",
      color);
  s += "\t}\n";
  // With solid FALSE a viewer shows the faces from both sides, which open surfaces need.
  s += "\tgeometry IndexedFaceSet \n\t{\n\t\tccw    TRUE\n\t\tconvex TRUE\n\t\tsolid  FALSE\n\t\tcoordIndex\n\t\t[\n\t\t\t";
  s += Joined(f.facetCount, ",\n\t\t\t", vertexIndices) + "\n\t\t]\n";
  s += "\t\tcoord Coordinate\n\t\t{\n\t\t\tpoint\n\t\t\t[\n\t\t\t\t" + Joined(f.vertexCount, ",\n\t\t\t\t", vertex) +
       "\n\t\t\t\t]\n\t\t}\n";
  s += "\t\tnormal Normal\n\t\t{\n\t\t\tvector\n\t\t\t[\n\t\t\t" + Joined(f.normalCount, ",\n\t\t\t", normal) +
       "\n\t\t\t]\n\t\t}\n";
  s += "\t}\n}\n";
  return s;
}
