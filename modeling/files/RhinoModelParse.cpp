// The text the 3DM reader program writes: one record per line, words apart
// by single blanks, strings percent-encoded, numbers in the C locale's form
// ("nan" for a value that is not one).
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "files/RhinoModel.h"

namespace {

// Version 2 adds the trims' parameter curves; version 1 stays readable.
constexpr int kDumpVersion = 2;
constexpr int kHighestTrimType = 7, kHighestIso = 6;
// Parameter curves go into the kernel: degrees it can hold, vertex numbers
// a brep can have.
constexpr int kHighestOrder = 26;
constexpr int kMostVertices = 1 << 24;
// Polycurves nest at most this deep.
constexpr int kMaxNesting = 16;
// The least a record of a 3DM file's table takes: a chunk's type and length.
constexpr std::uintmax_t kLeastRecordBytes = 8;

class RhinoModelParseLines {
 public:
  explicit RhinoModelParseLines(std::string_view text) : text_(text) {}

  // The next line's words; false at the end.
  bool Next() {
    words_.clear();
    if (at_ >= text_.size()) return false;
    std::size_t end = text_.find('\n', at_);
    if (end == std::string_view::npos) end = text_.size();
    std::string_view line = text_.substr(at_, end - at_);
    at_ = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::size_t from = 0;
    while (from <= line.size()) {
      std::size_t blank = line.find(' ', from);
      if (blank == std::string_view::npos) blank = line.size();
      words_.push_back(line.substr(from, blank - from));
      from = blank + 1;
    }
    return true;
  }

  std::size_t Count() const { return words_.size(); }
  std::string_view Word(std::size_t i) const { return i < words_.size() ? words_[i] : std::string_view(); }
  bool Is(std::string_view tag) const { return Word(0) == tag; }

  bool Int(std::size_t i, int& out) const {
    const std::string_view w = Word(i);
    if (w.empty()) return false;
    const auto [end, error] = std::from_chars(w.data(), w.data() + w.size(), out);
    return error == std::errc() && end == w.data() + w.size();
  }
  bool Flag(std::size_t i, bool& out) const {
    int v = 0;
    if (!Int(i, v)) return false;
    out = v != 0;
    return true;
  }
  bool Real(std::size_t i, double& out) const {
    const std::string_view w = Word(i);
    if (w == "nan") {
      out = std::numeric_limits<double>::quiet_NaN();
      return true;
    }
    if (w.empty()) return false;
    const auto [end, error] = std::from_chars(w.data(), w.data() + w.size(), out);
    return error == std::errc() && end == w.data() + w.size();
  }
  // The words from i on as numbers.
  bool Reals(std::size_t i, std::vector<double>& out) const {
    out.clear();
    if (Count() == i + 1 && Word(i).empty()) return true;
    for (std::size_t k = i; k < Count(); ++k) {
      double v = 0;
      if (!Real(k, v)) return false;
      out.push_back(v);
    }
    return true;
  }
  bool Ints(std::size_t i, std::vector<int>& out) const {
    out.clear();
    if (Count() == i + 1 && Word(i).empty()) return true;
    for (std::size_t k = i; k < Count(); ++k) {
      int v = 0;
      if (!Int(k, v)) return false;
      out.push_back(v);
    }
    return true;
  }
  std::string Text(std::size_t i) const { return Decode(Word(i)); }

  static std::string Decode(std::string_view w) {
    std::string out;
    out.reserve(w.size());
    for (std::size_t k = 0; k < w.size(); ++k) {
      if (w[k] == '%' && k + 2 < w.size()) {
        int value = 0;
        const auto [end, error] = std::from_chars(w.data() + k + 1, w.data() + k + 3, value, 16);
        if (error == std::errc() && end == w.data() + k + 3) {
          out.push_back(static_cast<char>(value));
          k += 2;
          continue;
        }
      }
      out.push_back(w[k]);
    }
    return out;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  std::vector<std::string_view> words_;
};

bool RhinoModelParseFail(std::string& problem, const std::string& what) {
  problem = what;
  return false;
}

// A table's count that the text gives without the table's records: no more
// than the file's bytes can hold (a count beyond them kept the import busy
// for minutes, logging a line for each).
bool ReadTableCount(const RhinoModelParseLines& in, std::uintmax_t fileBytes, const char* what, int& out,
                    std::string& problem) {
  int count = 0;
  if (!in.Int(1, count)) return true;  // passed over, as before
  if (count < 0 || static_cast<std::uintmax_t>(count) > fileBytes / kLeastRecordBytes)
    return RhinoModelParseFail(
        problem, "The 3DM reader counts " + std::to_string(count) + " " + what + ", more than the file can hold.");
  out = count;
  return true;
}

bool ReadColour(const RhinoModelParseLines& in, std::size_t at, RGBColor& out) {
  int rgb[3] = {};
  for (int i = 0; i < 3; ++i)
    if (!in.Int(at + static_cast<std::size_t>(i), rgb[i]) || rgb[i] < 0 || rgb[i] > 255) return false;
  out = {static_cast<std::uint8_t>(rgb[0]), static_cast<std::uint8_t>(rgb[1]), static_cast<std::uint8_t>(rgb[2])};
  return true;
}

bool ReadControlPoints(const RhinoModelParseLines& in, std::size_t expected, std::vector<RhinoControlPoint>& out) {
  std::vector<double> values;
  if (!in.Is("cvs") || !in.Reals(1, values) || values.size() != expected * 4) return false;
  out.resize(expected);
  for (std::size_t i = 0; i < expected; ++i)
    for (std::size_t k = 0; k < 4; ++k) out[i][k] = values[i * 4 + k];
  return true;
}

// The curve whose first line is the current one.
bool ReadCurve(RhinoModelParseLines& in, int depth, RhinoCurve& out, std::string& problem) {
  out = RhinoCurve{};
  if (in.Is("nurbscurve")) {
    int rational = 0, cvCount = 0, knotCount = 0;
    if (!in.Int(1, out.order) || !in.Int(2, rational) || !in.Int(3, cvCount) || !in.Int(4, knotCount) ||
        cvCount < 0 || knotCount < 0)
      return RhinoModelParseFail(problem, "A NURBS curve's header is damaged.");
    out.kind = RhinoCurve::Kind::Nurbs;
    out.rational = rational != 0;
    if (!in.Next() || !in.Is("knots") || !in.Reals(1, out.knots) ||
        out.knots.size() != static_cast<std::size_t>(knotCount))
      return RhinoModelParseFail(problem, "A NURBS curve's knots are damaged.");
    if (!in.Next() || !ReadControlPoints(in, static_cast<std::size_t>(cvCount), out.controlPoints))
      return RhinoModelParseFail(problem, "A NURBS curve's control points are damaged.");
    return true;
  }
  if (in.Is("linecurve")) {
    std::vector<double> v;
    if (!in.Reals(1, v) || v.size() != 6) return RhinoModelParseFail(problem, "A line is damaged.");
    out.kind = RhinoCurve::Kind::Line;
    out.start = {v[0], v[1], v[2]};
    out.end = {v[3], v[4], v[5]};
    return true;
  }
  if (in.Is("polycurve")) {
    int count = 0;
    if (!in.Int(1, count) || count < 0 || depth >= kMaxNesting)
      return RhinoModelParseFail(problem, "A polycurve is damaged.");
    out.kind = RhinoCurve::Kind::PolyCurve;
    for (int i = 0; i < count; ++i) {
      if (!in.Next()) return RhinoModelParseFail(problem, "A polycurve breaks off.");
      RhinoCurve segment;
      if (!ReadCurve(in, depth + 1, segment, problem)) return false;
      out.segments.push_back(std::move(segment));
    }
    return true;
  }
  if (in.Is("curve")) {
    const std::string_view kind = in.Word(1);
    if (kind == "none") out.kind = RhinoCurve::Kind::None;
    else if (kind == "arc") out.kind = RhinoCurve::Kind::Arc;
    else if (kind == "polyline") out.kind = RhinoCurve::Kind::Polyline;
    else if (kind == "proxy") out.kind = RhinoCurve::Kind::Proxy;
    else if (kind == "curveonsurface") out.kind = RhinoCurve::Kind::CurveOnSurface;
    else if (kind == "brepedge") out.kind = RhinoCurve::Kind::BrepEdge;
    else out.kind = RhinoCurve::Kind::Other;
    return true;
  }
  return RhinoModelParseFail(problem, "A curve was expected.");
}

bool ReadSurface(RhinoModelParseLines& in, RhinoNurbsSurface& out, std::string& problem) {
  out = RhinoNurbsSurface{};
  if (in.Is("surface")) return true;  // "surface none": no NURBS form
  if (!in.Is("nurbssurface")) return RhinoModelParseFail(problem, "A surface was expected.");
  int ku = 0, kv = 0;
  if (!in.Flag(1, out.rational) || !in.Int(2, out.countU) || !in.Int(3, out.countV) || !in.Int(4, out.orderU) ||
      !in.Int(5, out.orderV) || !in.Flag(6, out.closedU) || !in.Flag(7, out.closedV) || !in.Flag(8, out.periodicU) ||
      !in.Flag(9, out.periodicV) || !in.Int(10, ku) || !in.Int(11, kv) || out.countU < 0 || out.countV < 0 ||
      ku < 0 || kv < 0)
    return RhinoModelParseFail(problem, "A NURBS surface's header is damaged.");
  if (!in.Next() || !in.Is("knotsu") || !in.Reals(1, out.knotsU) || out.knotsU.size() != static_cast<std::size_t>(ku))
    return RhinoModelParseFail(problem, "A NURBS surface's knots are damaged.");
  if (!in.Next() || !in.Is("knotsv") || !in.Reals(1, out.knotsV) || out.knotsV.size() != static_cast<std::size_t>(kv))
    return RhinoModelParseFail(problem, "A NURBS surface's knots are damaged.");
  // The count is checked against the line before the product is formed.
  const std::size_t nu = static_cast<std::size_t>(out.countU), nv = static_cast<std::size_t>(out.countV);
  if (!in.Next() || (nv != 0 && nu > in.Count() / nv) ||
      !ReadControlPoints(in, nu * nv, out.controlPoints))
    return RhinoModelParseFail(problem, "A NURBS surface's control points are damaged.");
  out.present = true;
  return true;
}

// The "uv" line after a trim and its curve: "uv none", or the trim's type,
// iso flag, part of the curve and vertices, then a NURBS curve.
bool ReadTrimCurve(RhinoModelParseLines& in, RhinoTrim& trim, std::string& problem) {
  if (!in.Next() || !in.Is("uv")) return RhinoModelParseFail(problem, "A brep trim has no parameter curve line.");
  if (in.Count() == 2 && in.Word(1) == "none") return true;
  if (in.Count() != 7 || !in.Int(1, trim.type) || !in.Int(2, trim.iso) || !in.Real(3, trim.first) ||
      !in.Real(4, trim.last) || !in.Int(5, trim.startVertex) || !in.Int(6, trim.endVertex) || trim.type < 0 ||
      trim.type > kHighestTrimType || trim.iso < 0 || trim.iso > kHighestIso || !std::isfinite(trim.first) ||
      !std::isfinite(trim.last) || !(trim.first < trim.last) || trim.startVertex < 0 || trim.endVertex < 0 ||
      trim.startVertex >= kMostVertices || trim.endVertex >= kMostVertices)
    return RhinoModelParseFail(problem, "A trim's parameter curve is damaged.");
  if (!in.Next() || !in.Is("nurbscurve") || !ReadCurve(in, 0, trim.uv, problem))
    return problem.empty() ? RhinoModelParseFail(problem, "A trim's parameter curve is damaged.") : false;
  const RhinoCurve& c = trim.uv;
  const std::size_t cvs = c.controlPoints.size();
  if (c.order < 2 || c.order > kHighestOrder || cvs < static_cast<std::size_t>(c.order) ||
      c.knots.size() != cvs + static_cast<std::size_t>(c.order) - 2)
    return RhinoModelParseFail(problem, "A trim's parameter curve is damaged.");
  for (double k : c.knots)
    if (!std::isfinite(k)) return RhinoModelParseFail(problem, "A trim's parameter curve is damaged.");
  for (const RhinoControlPoint& p : c.controlPoints)
    if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[3]) || !(p[3] > 0))
      return RhinoModelParseFail(problem, "A trim's parameter curve is damaged.");
  trim.hasUv = true;
  return true;
}

bool ReadBrep(RhinoModelParseLines& in, int version, RhinoBrep& out, std::string& problem) {
  int surfaces = 0, edges = 0, faces = 0;
  if (!in.Is("brep") || !in.Flag(1, out.solid) || !in.Flag(2, out.manifold) || !in.Flag(3, out.singleSurface) ||
      !in.Int(4, surfaces) || !in.Int(5, edges) || !in.Int(6, faces) || surfaces < 0 || edges < 0 || faces < 0)
    return RhinoModelParseFail(problem, "A brep's header is damaged.");
  for (int i = 0; i < surfaces; ++i) {
    RhinoNurbsSurface s;
    if (!in.Next() || !ReadSurface(in, s, problem))
      return problem.empty() ? RhinoModelParseFail(problem, "A brep breaks off.") : false;
    out.surfaces.push_back(std::move(s));
  }
  for (int i = 0; i < edges; ++i) {
    RhinoCurve c;
    if (!in.Next() || !ReadCurve(in, 0, c, problem))
      return problem.empty() ? RhinoModelParseFail(problem, "A brep breaks off.") : false;
    out.edges.push_back(std::move(c));
  }
  for (int i = 0; i < faces; ++i) {
    RhinoBrepFace face;
    int loops = 0;
    if (!in.Next() || !in.Is("face") || !in.Flag(1, face.reversed) || !in.Int(2, loops) || loops < 0)
      return RhinoModelParseFail(problem, "A brep face is damaged.");
    if (!in.Next() || !ReadSurface(in, face.surface, problem))
      return problem.empty() ? RhinoModelParseFail(problem, "A brep breaks off.") : false;
    for (int l = 0; l < loops; ++l) {
      RhinoLoop loop;
      int trims = 0;
      if (!in.Next() || !in.Is("loop") || !in.Int(1, loop.type) || !in.Int(2, trims) || trims < 0)
        return RhinoModelParseFail(problem, "A brep loop is damaged.");
      for (int t = 0; t < trims; ++t) {
        RhinoTrim trim;
        if (!in.Next() || !in.Is("trim") || !in.Int(1, trim.edge) || !in.Flag(2, trim.reversed))
          return RhinoModelParseFail(problem, "A brep trim is damaged.");
        if (version >= 2 && !ReadTrimCurve(in, trim, problem)) return false;
        loop.trims.push_back(std::move(trim));
      }
      face.loops.push_back(std::move(loop));
    }
    out.faces.push_back(std::move(face));
  }
  return true;
}

bool ReadMesh(RhinoModelParseLines& in, RhinoMesh& out, std::string& problem) {
  int nv = 0, nf = 0, nn = 0;
  if (!in.Is("mesh") || !in.Int(1, nv) || !in.Int(2, nf) || !in.Int(3, nn) || !in.Flag(4, out.faceNormals) || nv < 0 ||
      nf < 0 || nn < 0)
    return RhinoModelParseFail(problem, "A mesh's header is damaged.");
  std::vector<double> values;
  if (!in.Next() || !in.Is("v") || !in.Reals(1, values) || values.size() != static_cast<std::size_t>(nv) * 3)
    return RhinoModelParseFail(problem, "A mesh's vertices are damaged.");
  for (std::size_t i = 0; i < values.size(); i += 3) out.vertices.push_back({values[i], values[i + 1], values[i + 2]});
  if (!in.Next() || !in.Is("n") || !in.Reals(1, values) || values.size() != static_cast<std::size_t>(nn) * 3)
    return RhinoModelParseFail(problem, "A mesh's normals are damaged.");
  for (std::size_t i = 0; i < values.size(); i += 3) out.normals.push_back({values[i], values[i + 1], values[i + 2]});
  std::vector<int> indices;
  if (!in.Next() || !in.Is("f") || !in.Ints(1, indices) || indices.size() != static_cast<std::size_t>(nf) * 4)
    return RhinoModelParseFail(problem, "A mesh's faces are damaged.");
  for (std::size_t i = 0; i < indices.size(); i += 4)
    out.faces.push_back({indices[i], indices[i + 1], indices[i + 2], indices[i + 3]});
  return true;
}

// The geometry lines of an object up to its "end".
bool ReadRhinoObject(RhinoModelParseLines& in, int version, RhinoObject& object, std::string& problem) {
  if (!in.Next() || !in.Is("kind")) return RhinoModelParseFail(problem, "An object has no kind.");
  const std::string_view kind = in.Word(1);
  object.subKind = in.Text(2);
  if (kind == "curve") {
    object.kind = RhinoObject::Kind::Curve;
    if (!in.Next() || !ReadCurve(in, 0, object.curve, problem))
      return problem.empty() ? RhinoModelParseFail(problem, "An object breaks off.") : false;
  } else if (kind == "surface") {
    object.kind = RhinoObject::Kind::Surface;
    if (object.subKind == "nurbs" && (!in.Next() || !ReadSurface(in, object.surface, problem)))
      return problem.empty() ? RhinoModelParseFail(problem, "An object breaks off.") : false;
  } else if (kind == "brep") {
    object.kind = RhinoObject::Kind::Brep;
    if (!in.Next() || !ReadBrep(in, version, object.brep, problem))
      return problem.empty() ? RhinoModelParseFail(problem, "An object breaks off.") : false;
  } else if (kind == "mesh") {
    object.kind = RhinoObject::Kind::Mesh;
    if (!in.Next() || !ReadMesh(in, object.mesh, problem))
      return problem.empty() ? RhinoModelParseFail(problem, "An object breaks off.") : false;
  } else if (kind == "annotation") {
    object.kind = RhinoObject::Kind::Annotation;
    if (object.subKind == "text") {
      std::vector<double> v;
      if (!in.Next() || !in.Is("text") || in.Count() != 7) return RhinoModelParseFail(problem, "A text is damaged.");
      for (std::size_t i = 1; i <= 4; ++i) {
        double value = 0;
        if (!in.Real(i, value)) return RhinoModelParseFail(problem, "A text is damaged.");
        v.push_back(value);
      }
      object.text.origin = {v[0], v[1], v[2]};
      object.text.height = v[3];
      object.text.text = in.Text(5);
      object.text.font = in.Text(6);
    }
  } else if (kind == "point") {
    object.kind = RhinoObject::Kind::Point;
    std::vector<double> v;
    if (!in.Next() || !in.Is("point") || !in.Reals(1, v) || v.size() != 3)
      return RhinoModelParseFail(problem, "A point is damaged.");
    object.point = {v[0], v[1], v[2]};
  } else {
    object.kind = RhinoObject::Kind::Other;
  }
  if (!in.Next() || !in.Is("end")) return RhinoModelParseFail(problem, "An object does not end where it should.");
  return true;
}

}  // namespace

bool ParseRhinoDump(std::string_view text, std::uintmax_t fileBytes, RhinoModel& model, std::string& problem) {
  problem.clear();
  RhinoModelParseLines in(text);
  int version = 0;
  if (!in.Next() || !in.Is("zol3dm") || !in.Int(1, version))
    return RhinoModelParseFail(problem, "This is not a 3DM reader's file.");
  if (version < 1 || version > kDumpVersion)
    return RhinoModelParseFail(problem, "The 3DM reader's file is of another version.");
  while (in.Next()) {
    if (in.Count() == 1 && in.Word(0).empty()) continue;
    if (in.Is("failed")) {
      model.failure = in.Text(1);
      return RhinoModelParseFail(problem, model.failure.empty() ? "The model could not be read." : model.failure);
    }
    if (in.Is("version")) {
      in.Int(1, model.version);
    } else if (in.Is("length")) {
      in.Int(1, model.fileLength);
    } else if (in.Is("comments")) {
      model.comments = in.Text(1);
    } else if (in.Is("properties")) {
      model.application = in.Text(1);
      model.createdBy = in.Text(2);
      model.lastEditedBy = in.Text(3);
      in.Int(4, model.revision);
    } else if (in.Is("settings")) {
      in.Int(1, model.unitSystem);
      in.Real(2, model.tolerance);
    } else if (in.Is("bitmaps")) {
      if (!ReadTableCount(in, fileBytes, "embedded bitmaps", model.bitmapCount, problem)) return false;
    } else if (in.Is("material")) {
      model.materials.push_back(in.Text(2));
    } else if (in.Is("layer")) {
      RhinoLayer layer;
      if (!in.Flag(2, layer.visible) || !in.Flag(3, layer.changeable) || !ReadColour(in, 4, layer.color))
        return RhinoModelParseFail(problem, "A layer is damaged.");
      layer.name = in.Text(7);
      model.layers.push_back(std::move(layer));
    } else if (in.Is("lights")) {
      if (!ReadTableCount(in, fileBytes, "lights", model.lightCount, problem)) return false;
    } else if (in.Is("group")) {
      model.groups.push_back(in.Text(2));
    } else if (in.Is("object")) {
      RhinoObject object;
      RhinoAttributes& a = object.attributes;
      if (!in.Int(2, a.layerIndex) || !in.Int(3, a.colorSource) || !ReadColour(in, 4, a.color) || !in.Int(7, a.mode) ||
          !in.Flag(8, a.visible))
        return RhinoModelParseFail(problem, "An object's attributes are damaged.");
      a.name = in.Text(9);
      if (!ReadRhinoObject(in, version, object, problem)) return false;
      model.objects.push_back(std::move(object));
    } else if (in.Is("usertables")) {
      if (!ReadTableCount(in, fileBytes, "user data objects", model.userTableCount, problem)) return false;
    } else if (in.Is("endmark")) {
      model.read = true;
      return true;
    }
    // Counts of tables ("materials", "layers", "groups", "objects") and
    // records of later versions are passed over.
  }
  return RhinoModelParseFail(problem, "The 3DM reader's file breaks off.");
}
