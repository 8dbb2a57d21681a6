#pragma once
// Facet files: plain text of objects, each its vertices and parts of
// triangles or quads with a colour index. Read and written here without any
// entity; numbers are the same under every locale.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "math/dpt3d.h"

struct FacetPart {
  std::string name;
  std::string countLine;  // the part's count line as read
  // Vertex indices from 0; the fourth -1 for a triangle.
  std::vector<std::array<int, 4>> faces;
  // The first facet's colour index.
  long firstColour = -1;
};

struct FacetObject {
  std::vector<DPt3D> vertices;
  std::vector<FacetPart> parts;
};

enum class FacetReadStatus {
  Read,
  // Reading stopped at a damaged object; the objects before it were read.
  Damaged,
};

// The longest line read or written (a name of 255 characters).
constexpr std::size_t kFacetLineLimit = 255;

// Reads the text: a header line, the object count, the objects. A count
// beyond what the rest of the text can hold, a vertex number outside the
// object's vertices, a line longer than kFacetLineLimit or a missing number
// refuses the object there, and reading stops. Objects after the counted
// ones are read as well. counted: the count the text gives, -1 when it
// gives none that fits.
FacetReadStatus ReadFacetText(std::string_view text, std::vector<FacetObject>& out, long* counted = nullptr);

// The lines of the writer.
std::string FacetHeaderText(const char* productName, long objects);
// One object: its name (line breaks become blanks, cut to kFacetLineLimit),
// the fixed 9, its vertices as they stand and one part "AllFaces" of its
// faces; four vertex numbers a facet when any face is a quad, a triangle's
// fourth then 0.
std::string FacetObjectText(const std::string& name, const DPt3D* vertices, int vertexCount,
                            const std::vector<std::array<int, 4>>& faces, long colourIndex);
