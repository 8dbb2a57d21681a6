#include "files/filters/VrmlWriter.h"

#include <charconv>
#include <cstdio>
#include <memory>

namespace {

void AppendNumber(std::string& out, double value) {
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  out.append(text, error == std::errc() ? end : text);
  if (error != std::errc()) out += '0';
}

std::string Body(const kern::StlMesh& corners, const char* indent) {
  std::string out;
  out += indent;
  out += "point [\n";
  for (const kern::Pt& p : corners.nodes) {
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

std::string Indexes(const kern::StlMesh& corners, const char* indent) {
  std::string out;
  out += indent;
  out += "coordIndex [\n";
  for (const auto& t : corners.triangles)
    out += std::string(indent) + "  " + std::to_string(t[0]) + ", " + std::to_string(t[1]) + ", " +
           std::to_string(t[2]) + ", -1,\n";
  out += indent;
  out += "]\n";
  return out;
}

}  // namespace

kern::Outcome WriteVrml(const kern::StlMesh& corners, const std::string& path, bool version1) {
  if (corners.triangles.empty()) return kern::Fail(kern::err::EmptyBody, "There are no facets to write.");
  const int count = static_cast<int>(corners.nodes.size());
  for (const auto& t : corners.triangles)
    for (int i : t)
      if (i < 0 || i >= count) return kern::Fail(kern::err::BadArgument, "A facet names a corner that is not there.");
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
