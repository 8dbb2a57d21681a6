#include "files/filters/VrmlWriter.h"

#include <charconv>
#include <cstdio>
#include <map>
#include <memory>
#include <tuple>

namespace {

void AppendNumber(std::string& out, double value) {
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  out.append(text, error == std::errc() ? end : text);
  if (error != std::errc()) out += '0';
}

struct Corners {
  std::vector<kern::Pt> points;
  std::vector<int> indexes;  // three per triangle
};

Corners ShareCorners(const std::vector<kern::StlTriangle>& triangles) {
  Corners corners;
  std::map<std::tuple<double, double, double>, int> seen;
  corners.indexes.reserve(triangles.size() * 3);
  for (const kern::StlTriangle& t : triangles)
    for (const kern::Pt& p : {t.a, t.b, t.c}) {
      const auto [at, added] = seen.try_emplace({p.x, p.y, p.z}, static_cast<int>(corners.points.size()));
      if (added) corners.points.push_back(p);
      corners.indexes.push_back(at->second);
    }
  return corners;
}

std::string Body(const Corners& corners, const char* indent) {
  std::string out;
  out += indent;
  out += "point [\n";
  for (const kern::Pt& p : corners.points) {
    out += indent;
    out += "  ";
    AppendNumber(out, p.x);
    out += ' ';
    AppendNumber(out, p.y);
    out += ' ';
    AppendNumber(out, p.z);
    out += ",\n";
  }
  out += indent;
  out += "]\n";
  return out;
}

std::string Indexes(const Corners& corners, const char* indent) {
  std::string out;
  out += indent;
  out += "coordIndex [\n";
  for (std::size_t i = 0; i + 2 < corners.indexes.size(); i += 3)
    out += std::string(indent) + "  " + std::to_string(corners.indexes[i]) + ", " +
           std::to_string(corners.indexes[i + 1]) + ", " + std::to_string(corners.indexes[i + 2]) + ", -1,\n";
  out += indent;
  out += "]\n";
  return out;
}

}  // namespace

kern::Outcome WriteVrml(const std::vector<kern::StlTriangle>& triangles, const std::string& path, bool version1) {
  if (triangles.empty()) return kern::Fail(kern::err::EmptyBody, "There are no facets to write.");
  const Corners corners = ShareCorners(triangles);
  std::string text;
  if (version1) {
    text = "#VRML V1.0 ascii\n\nSeparator {\n  Coordinate3 {\n" + Body(corners, "    ") +
           "  }\n  IndexedFaceSet {\n" + Indexes(corners, "    ") + "  }\n}\n";
  } else {
    text = "#VRML V2.0 utf8\n\nShape {\n  appearance Appearance { material Material { } }\n"
           "  geometry IndexedFaceSet {\n    coord Coordinate {\n" +
           Body(corners, "      ") + "    }\n" + Indexes(corners, "    ") + "  }\n}\n";
  }
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) return kern::Fail(kern::err::Failed, "The file cannot be opened for writing: " + path);
  if (std::fwrite(text.data(), 1, text.size(), file.get()) != text.size())
    return kern::Fail(kern::err::Failed, "The file could not be written completely: " + path);
  return {};
}
