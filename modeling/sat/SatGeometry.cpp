#include "sat/SatGeometry.h"

#include <algorithm>
#include <cmath>

#include "sat/NameTail.h"

namespace sat {

namespace {

constexpr int kHighestDegree = 25;

// An enumeration written as a word (text) or a number (binary).
bool SkipEnumeration(Fields& f) {
  const Token* t = f.Peek();
  if (!t) return false;
  if (t->kind == TokenKind::Word || t->kind == TokenKind::String || t->kind == TokenKind::Enum ||
      (t->kind == TokenKind::Number && t->integral)) {
    f.Skip();
    return true;
  }
  return false;
}

// The same curve with its parameter's sign changed.
void Reverse(kern::NurbsCurve& s) {
  std::reverse(s.poles.begin(), s.poles.end());
  std::reverse(s.weights.begin(), s.weights.end());
  std::reverse(s.knots.begin(), s.knots.end());
  for (double& k : s.knots) k = -k;
}

bool IsForm(const Token* t) {
  return t && (t->kind == TokenKind::Word || t->kind == TokenKind::String) &&
         (t->text == "nubs" || t->text == "nurbs" || t->text == "nullbs");
}

// Knots as the format gives them: each value with its multiplicity, the
// vector without the outermost knot at each end.
bool ReadKnots(Fields& f, int degree, std::vector<double>& knots, std::string& why) {
  const long long distinct = f.Integer();
  if (!f.Ok() || distinct < 2 || distinct > static_cast<long long>(f.Of().tokens.size())) {
    why = "a spline whose knot count does not fit its record";
    return false;
  }
  knots.clear();
  for (long long i = 0; i < distinct && f.Ok(); ++i) {
    const double value = f.Real();
    const long long multiplicity = f.Integer();
    if (!f.Ok() || multiplicity < 1 || multiplicity > degree + 1) {
      why = "a spline whose knots do not read";
      return false;
    }
    if (!knots.empty() && value < knots.back()) {
      why = "a spline whose knots decrease";
      return false;
    }
    if (knots.size() + static_cast<std::size_t>(multiplicity) > f.Of().tokens.size()) {
      why = "a spline whose knot count does not fit its record";
      return false;
    }
    knots.insert(knots.end(), static_cast<std::size_t>(multiplicity), value);
  }
  return f.Ok();
}

int TokensLeft(const Fields& f) {
  int n = 0;
  while (f.Peek(n)) ++n;
  return n;
}

}  // namespace

bool ReadSplineCurve(Fields& f, kern::NurbsCurve& out, std::string& why, int dimension) {
  const std::string form = f.WordOrString();
  if (form == "nullbs") {
    why = "a procedural curve without an approximation";
    return false;
  }
  if (!f.Ok() || (form != "nubs" && form != "nurbs")) {
    why = "a spline curve of no known form";
    return false;
  }
  out = {};
  out.rational = form == "nurbs";
  const long long degree = f.Integer();
  if (!f.Ok() || degree < 1 || degree > kHighestDegree || !SkipEnumeration(f)) {
    why = "a spline curve whose degree does not read";
    return false;
  }
  out.degree = static_cast<int>(degree);
  if (!ReadKnots(f, out.degree, out.knots, why)) return false;
  const long long poles = static_cast<long long>(out.knots.size()) - degree + 1;
  const int per = dimension + (out.rational ? 1 : 0);
  if (poles < degree + 1 || poles * per > TokensLeft(f)) {
    why = "a spline curve whose control points do not fit its record";
    return false;
  }
  for (long long i = 0; i < poles; ++i) {
    kern::Pt p;
    p.x = f.Real();
    p.y = f.Real();
    if (dimension == 3) p.z = f.Real();
    out.poles.push_back(p);
    out.weights.push_back(out.rational ? f.Real() : 1.0);
  }
  if (!f.Ok()) why = "a spline curve whose control points do not read";
  return f.Ok();
}

bool ReadSplineSurface(Fields& f, kern::NurbsSurface& out, std::string& why) {
  const std::string form = f.WordOrString();
  if (form == "nullbs") {
    why = "a procedural surface without an approximation";
    return false;
  }
  if (!f.Ok() || (form != "nubs" && form != "nurbs")) {
    why = "a spline surface of no known form";
    return false;
  }
  out = {};
  out.rational = form == "nurbs";
  // Some versions say in which directions a rational surface is so.
  if (const Token* t = f.Peek(); t && t->kind == TokenKind::Word) f.WordOrString();
  const long long uDegree = f.Integer(), vDegree = f.Integer();
  if (!f.Ok() || uDegree < 1 || vDegree < 1 || uDegree > kHighestDegree || vDegree > kHighestDegree) {
    why = "a spline surface whose degrees do not read";
    return false;
  }
  for (int i = 0; i < 4; ++i)
    if (!SkipEnumeration(f)) {
      why = "a spline surface whose closure does not read";
      return false;
    }
  out.uDegree = static_cast<int>(uDegree);
  out.vDegree = static_cast<int>(vDegree);
  // The counts of distinct knots come first, then both knot lists.
  const long long uDistinct = f.Integer(), vDistinct = f.Integer();
  if (!f.Ok() || uDistinct < 2 || vDistinct < 2 || uDistinct + vDistinct > TokensLeft(f)) {
    why = "a spline surface whose knot counts do not fit its record";
    return false;
  }
  std::vector<double> uKnots, vKnots;
  auto readKnots = [&](long long distinct, int degree, std::vector<double>& knots) {
    for (long long i = 0; i < distinct && f.Ok(); ++i) {
      const double value = f.Real();
      const long long multiplicity = f.Integer();
      if (!f.Ok() || multiplicity < 1 || multiplicity > degree + 1 || (!knots.empty() && value < knots.back()) ||
          knots.size() + static_cast<std::size_t>(multiplicity) > f.Of().tokens.size())
        return false;
      knots.insert(knots.end(), static_cast<std::size_t>(multiplicity), value);
    }
    return f.Ok();
  };
  if (!readKnots(uDistinct, out.uDegree, uKnots) || !readKnots(vDistinct, out.vDegree, vKnots)) {
    why = "a spline surface whose knots do not read";
    return false;
  }
  const long long uCount = static_cast<long long>(uKnots.size()) - uDegree + 1;
  const long long vCount = static_cast<long long>(vKnots.size()) - vDegree + 1;
  const int per = out.rational ? 4 : 3;
  if (uCount < uDegree + 1 || vCount < vDegree + 1 || uCount * vCount * per > TokensLeft(f)) {
    why = "a spline surface whose control points do not fit its record";
    return false;
  }
  out.uCount = static_cast<int>(uCount);
  out.vCount = static_cast<int>(vCount);
  out.poles.resize(static_cast<std::size_t>(uCount * vCount));
  out.weights.assign(out.poles.size(), 1.0);
  // The file lists the control points with u changing fastest.
  for (long long v = 0; v < vCount; ++v)
    for (long long u = 0; u < uCount; ++u) {
      const std::size_t at = static_cast<std::size_t>(u * vCount + v);
      out.poles[at] = f.Vector();
      if (out.rational) out.weights[at] = f.Real();
    }
  if (!f.Ok()) {
    why = "a spline surface whose control points do not read";
    return false;
  }
  // Full knot vectors: the outermost knots repeated once more.
  auto full = [](std::vector<double>& k) {
    k.insert(k.begin(), k.front());
    k.push_back(k.back());
  };
  full(uKnots);
  full(vKnots);
  out.uKnots = std::move(uKnots);
  out.vKnots = std::move(vKnots);
  return true;
}

namespace {

// The stored approximation of a procedural curve or surface: the spline
// data nearest the subtype's top, the last of those.
template <class Spline, class ReadFn>
bool FindApproximation(const Fields& inside, Spline& out, ReadFn read) {
  int bestDepth = 1 << 30;
  bool found = false;
  int depth = 0;
  for (int i = 0;; ++i) {
    const Token* t = inside.Peek(i);
    if (!t) break;
    if (t->kind == TokenKind::Open) ++depth;
    if (t->kind == TokenKind::Close) --depth;
    if (!IsForm(t) || t->text == "nullbs" || depth > bestDepth) continue;
    Fields at(inside.Source(), inside.Of(), inside.Position() + i, inside.Position() + TokensLeft(inside));
    Spline candidate;
    std::string why;
    if (read(at, candidate, why)) {
      out = std::move(candidate);
      bestDepth = depth;
      found = true;
    }
  }
  return found;
}

// The spline of a subtype: an exact one names its data first ("exactcur",
// "exactsur", after a word saying the data is whole); a procedural one is
// read through its approximation.
template <class Spline, class ReadFn>
bool SplineOfSubtype(Fields& f, Spline& out, bool& approximated, std::string& why, const char* exactName,
                     ReadFn read) {
  Fields inside(f.Source(), f.Of());
  if (!f.Subtype(inside)) {
    why = "a spline whose data does not read";
    return false;
  }
  const std::string kind = inside.WordOrString();
  if (!inside.Ok()) {
    why = "a spline whose data does not read";
    return false;
  }
  if (kind == exactName) {
    while (inside.Peek() && !IsForm(inside.Peek()) && inside.Peek()->kind == TokenKind::Word) inside.WordOrString();
    return read(inside, out, why);
  }
  if (FindApproximation(inside, out, read)) {
    approximated = true;
    return true;
  }
  why = "a " + kind + " surface or curve without an approximation";
  return false;
}

}  // namespace

bool DecodeCurve(const File& file, const Record& record, kern::BrepCurve& out, bool& approximated, std::string& why) {
  Fields f(file, record);
  f.Common(true);
  approximated = false;
  const std::string& name = record.name;
  if (EndsWith(name, "straight-curve")) {
    out.kind = kern::BrepCurveKind::Line;
    out.origin = f.Vector();
    out.direction = f.Vector();
  } else if (EndsWith(name, "ellipse-curve")) {
    out.kind = kern::BrepCurveKind::Ellipse;
    out.origin = f.Vector();
    out.axis = f.Vector();
    out.major = f.Vector();
    out.ratio = f.Real();
  } else if (EndsWith(name, "intcurve-curve")) {
    const bool reversed = f.Logical("reversed", "forward");
    out.kind = kern::BrepCurveKind::Spline;
    if (!f.Ok()) {
      why = "a spline curve whose data does not read";
      return false;
    }
    const auto read = [](Fields& at, kern::NurbsCurve& c, std::string& w) { return ReadSplineCurve(at, c, w); };
    if (!SplineOfSubtype(f, out.spline, approximated, why, "exactcur", read)) return false;
    // A curve against its spline: the parameter changes sign.
    if (reversed) Reverse(out.spline);
  } else {
    why = "a curve of the kind " + name;
    return false;
  }
  if (!f.Ok()) {
    why = "a curve whose values do not read";
    return false;
  }
  return true;
}

bool DecodeSurface(const File& file, const Record& record, kern::BrepSurface& out, bool& approximated,
                   std::string& why) {
  Fields f(file, record);
  f.Common(true);
  approximated = false;
  const std::string& name = record.name;
  if (EndsWith(name, "plane-surface")) {
    out.kind = kern::BrepSurfaceKind::Plane;
    out.origin = f.Vector();
    out.axis = f.Vector();
    out.reference = f.Vector();
  } else if (EndsWith(name, "cone-surface")) {
    out.kind = kern::BrepSurfaceKind::Cone;
    out.origin = f.Vector();
    out.axis = f.Vector();
    out.major = f.Vector();
    out.ratio = f.Real();
    // The base ellipse's parameter range, where written.
    if (const Token* t = f.Peek(); t && (t->kind == TokenKind::True || t->kind == TokenKind::False ||
                                         (t->kind == TokenKind::Word && (t->text == "I" || t->text == "F")))) {
      double ignored = 0;
      f.IntervalEnd(ignored);
      f.IntervalEnd(ignored);
    }
    out.sinAngle = f.Real();
    out.cosAngle = f.Real();
  } else if (EndsWith(name, "sphere-surface")) {
    out.kind = kern::BrepSurfaceKind::Sphere;
    out.origin = f.Vector();
    out.radius = f.Real();
    out.reference = f.Vector();
    out.axis = f.Vector();
  } else if (EndsWith(name, "torus-surface")) {
    out.kind = kern::BrepSurfaceKind::Torus;
    out.origin = f.Vector();
    out.axis = f.Vector();
    out.radius = f.Real();
    out.minorRadius = f.Real();
    out.reference = f.Vector();
  } else if (EndsWith(name, "spline-surface")) {
    out.kind = kern::BrepSurfaceKind::Spline;
    out.reversed = f.Logical("reversed", "forward");
    if (!f.Ok()) {
      why = "a spline surface whose data does not read";
      return false;
    }
    if (!SplineOfSubtype(f, out.spline, approximated, why, "exactsur", ReadSplineSurface)) return false;
  } else {
    why = "a surface of the kind " + name;
    return false;
  }
  if (!f.Ok()) {
    why = "a surface whose values do not read";
    return false;
  }
  return true;
}

bool DecodePcurve(const File& file, const Record& record, kern::NurbsCurve& out) {
  Fields f(file, record);
  f.Common(true);
  // 0: the curve follows, as a subtype; other kinds name another curve's.
  if (f.Integer() != 0 || !f.Ok()) return false;
  const bool reversed = f.Logical("reversed", "forward");
  Fields inside(file, record);
  if (!f.Ok() || !f.Subtype(inside)) return false;
  if (inside.WordOrString() != "exppc") return false;
  while (inside.Peek() && !IsForm(inside.Peek()) && inside.Peek()->kind == TokenKind::Word) inside.WordOrString();
  std::string why;
  if (!ReadSplineCurve(inside, out, why, 2)) return false;
  // Shifts of the parameters by whole periods: not taken.
  for (int i = 0; i < 2 && f.NextIsNumber(); ++i)
    if (f.Real() != 0) return false;
  if (reversed) Reverse(out);
  return true;
}

bool DecodeTransform(const File& file, const Record& record, kern::Xform& out) {
  Fields f(file, record);
  f.Common(false);
  double m[3][3];
  for (auto& row : m)
    for (double& v : row) v = f.Real();
  const kern::Pt t = f.Vector();
  double scale = f.NextIsNumber() ? f.Real() : 1.0;
  if (!f.Ok() || !(scale > 0)) return false;
  // Some writers scale the matrix itself and give the scale besides: a
  // matrix whose rows are as long as the scale is not scaled again.
  const double row = std::sqrt(m[0][0] * m[0][0] + m[0][1] * m[0][1] + m[0][2] * m[0][2]);
  if (std::abs(scale - 1) > 1e-9 && std::abs(row - scale) < 1e-6 * scale) scale = 1;
  // A row vector times the matrix: the image of x is the first row.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) out.m[i][j] = m[j][i] * scale;
  out.t = t;
  return true;
}

}  // namespace sat
