#pragma once
// An Encapsulated PostScript file of a view box: header, prolog, whatever the
// drawing callback hands to the PostScript primitives, and the trailer.
#include <functional>
#include <string>

class ViewClass;

struct EpsBox {
  // View coordinates; a box with min above max (nothing drawn) gives an
  // empty page.
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
};

// The bounding box line of the padded box in the view's scale, in points:
// the page starts at 0 0.
struct EpsPageSize {
  double width = 0, height = 0;
};
EpsPageSize EpsPageOf(const ViewClass* view, const EpsBox& box);

// Writes the file, in place of an old one only once whole; false, the old
// file untouched and the reason in *failure, when it cannot be created or
// written. creator goes after "%%Creator:".
bool WriteEpsFile(const std::string& path, const ViewClass* view, const EpsBox& box, const char* creator,
                  const std::function<void()>& draw, std::string* failure = nullptr);
