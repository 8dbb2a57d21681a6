#pragma once
// STL files read and written without any kernel: the form of a file (text or
// binary), the facets of either form, and the records the export writes.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ImportLosses.h"
#include "math/dpt3d.h"
#include "math/pt3d.h"

// The name the exchange files say wrote them.
constexpr char kExchangeProductName[] = "Duzevuru V8";

constexpr std::uint64_t kStlBinaryHeader = 84;
constexpr std::uint64_t kStlBinaryRecord = 50;

// Text when the bytes begin with "solid" (after blanks) and the next
// non-blank line begins with "facet" or "endsolid"; binary otherwise, so
// that an accented name or a header beginning "solid" decides nothing.
bool StlLooksLikeText(std::string_view head);

// The model length (inches) of one file unit of the units list's entry 0 to
// 4 (inches, feet, millimetres, centimetres, metres), in single precision.
// An entry outside the list keeps the unit of the previous import, which
// starts as inches.
float StlTakeUnitFactor(int unitsIndex);

// One mesh a solid block of a text file, one for a whole binary file; the
// corners are model lengths.
struct StlSolid {
  std::vector<DPt3D> corners;  // three a triangle
};

enum class StlReadStatus {
  Read,
  // The binary size is not 84 + 50 n with n at least 1: nothing read.
  BadSize,
  // The binary count fits neither way round: n taken from the size.
  CountMismatch,
  // The file holds more than the reader takes.
  TooLarge,
  // A text file ends before its last "endsolid": it was cut short.
  Cut,
};

struct StlReadResult {
  StlReadStatus status = StlReadStatus::Read;
  bool binary = false;
  bool swapped = false;  // the count and the floats were big-endian
  std::vector<StlSolid> solids;
  // The facets and lines of a text file left out for their damage.
  ImportLosses losses;
};

// Called with the bytes read so far and the file size.
using StlProgress = std::function<void(std::uint64_t position, std::uint64_t size)>;

// Takes the triangles as they are read: a solid begins before its first
// triangle (with the count a binary file announces, 0 for text) and ends
// after its last; a text solid without triangles neither begins nor ends.
class StlSink {
 public:
  virtual ~StlSink() = default;
  virtual void BeginSolid(std::uint64_t triangles) = 0;
  virtual void Triangle(const DPt3D corners[3]) = 0;
  virtual void EndSolid() = 0;
};

// Reads an open file of the given size (from its start) into the sink:
// binary by the rule of StlLooksLikeText, every coordinate times the factor.
// The result holds no solids.
StlReadResult ReadStlFile(std::FILE* file, std::uint64_t size, float factor, StlSink& sink,
                          const StlProgress& progress = {});
// The same over bytes in memory, the solids kept in the result.
StlReadResult ReadStlBytes(std::string_view bytes, float factor);

// The largest file the reader takes (a binary file of 40 million facets).
constexpr std::uint64_t kStlMaxFileSize = kStlBinaryHeader + 40'000'000ull * kStlBinaryRecord;

// Export: one triangle with its facet normal, corners in document units.
struct StlFacetOut {
  Pt3D normal;
  Pt3D a, b, c;
};

// The facet normal of corners a, b, c: the unit vector of (b - c) x (a - c),
// turned to the side of the mean of the corner normals. False (nothing to
// write) when a side is shorter than 1e-6 or the corners are collinear.
bool StlFacetOf(const Pt3D& a, const Pt3D& b, const Pt3D& c, const Pt3D& na, const Pt3D& nb, const Pt3D& nc,
                Pt3D* normal);

// The 80 header bytes: "Created by " and the name (cut to fit), blanks up to 80.
std::string StlBinaryHeader(std::string_view productName);
// The 50 bytes of one record, little-endian floats, attributes two blanks.
void StlBinaryRecord(const StlFacetOut& facet, unsigned char out[kStlBinaryRecord]);
// The text lines of one facet.
std::string StlTextFacet(const StlFacetOut& facet);
