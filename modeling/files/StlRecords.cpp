/*
 * Makes the pieces of an exported mesh: a facet's normal from its corners, the 80 header bytes,
 * the 50-byte binary record and the text of one facet. StlFacetOf comes first, since a false
 * return leaves no normal to write. The triangle count of a binary file and the solid and endsolid
 * lines are not made here.
 */
#include "files/StlFile.h"

#include <bit>

#include "base/CLocaleNumbers.h"
#include "math/Pt3DGeometry.h"

namespace {

// Shifts fix the byte order whatever the host's own: 0x01020304 is stored as 04 03 02 01.
void PutU32(unsigned char* at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>((v >> (8 * i)) & 0xFF);
}

void PutFloat(unsigned char* at, double v) { PutU32(at, std::bit_cast<std::uint32_t>(static_cast<float>(v))); }

}  // namespace

bool StlFacetOf(const Pt3D& a, const Pt3D& b, const Pt3D& c, const Pt3D& na, const Pt3D& nb, const Pt3D& nc,
                Pt3D* normal) {
  // Sides shorter than 1e-6, compared squared.
  constexpr double kShortSide = 1e-12;
  const auto squared = [](const Pt3D& p, const Pt3D& q) {
    const Pt3D d = p - q;
    return d.x * d.x + d.y * d.y + d.z * d.z;
  };
  if (squared(a, b) < kShortSide || squared(b, c) < kShortSide || squared(c, a) < kShortSide) return false;
  if (Pt3DCollinear(a, b, c)) return false;
  Pt3D n;
  Pt3DPlaneNormal(&n, c, b, a);
  // Only the side of the mean corner normal counts: a mean without a
  // direction (squared length below 1e-14) turns nothing.
  const Pt3D mean(na.x + nb.x + nc.x, na.y + nb.y + nc.y, na.z + nb.z + nc.z);
  // Dividing the squared sum by 9 gives the squared mean: three normals of (0, 0, 1) sum to (0, 0,
  // 3), and 9 / 9 is 1.
  const double meanSquared = (mean.x * mean.x + mean.y * mean.y + mean.z * mean.z) / 9;
  // Negating a zero component makes it -0.0, which the added 0.0 below turns back into 0.0.
  if (meanSquared >= 1e-14 && mean.x * n.x + mean.y * n.y + mean.z * n.z < 0) n = Pt3D(-n.x, -n.y, -n.z);
  // No "-0.000000" in the files.
  *normal = Pt3D(n.x + 0.0, n.y + 0.0, n.z + 0.0);
  return true;
}

std::string StlBinaryHeader(std::string_view productName) {
  std::string header = "Created by ";
  // The prefix takes 11 characters, so 69 are left for the name.
  header.append(productName.substr(0, 80 - header.size()));
  header.resize(80, ' ');
  return header;
}

void StlBinaryRecord(const StlFacetOut& f, unsigned char out[kStlBinaryRecord]) {
  const Pt3D* points[4] = {&f.normal, &f.a, &f.b, &f.c};
  unsigned char* at = out;
  for (const Pt3D* p : points) {
    PutFloat(at, p->x);
    PutFloat(at + 4, p->y);
    PutFloat(at + 8, p->z);
    at += 12;
  }
  // Twelve floats have moved the pointer to offset 48, which leaves the last two of the 50 bytes.
  at[0] = at[1] = 0x20;
}

std::string StlTextFacet(const StlFacetOut& f) {
  std::string s = " facet normal " + CFormatText("%9.6f %9.6f %9.6f\n", f.normal.x, f.normal.y, f.normal.z);
  s += "  outer loop\n";
  for (const Pt3D* p : {&f.a, &f.b, &f.c}) s += "   vertex " + CFormatText(" %9.6f %9.6f %9.6f\n", p->x, p->y, p->z);
  s += "  endloop\n endfacet\n";
  return s;
}
