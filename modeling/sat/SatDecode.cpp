#include "sat/SatDecode.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "sat/SatFields.h"
#include "sat/SatGeometry.h"
#include "sat/NameTail.h"

namespace sat {

namespace {

// An edge the loops pass over: no curve, one place (a cone's apex).
constexpr int kPoint = -2;

struct Attributes {
  int id = -1;
  std::optional<kern::Rgb> colour;
};

class Decoder {
 public:
  Decoder(const File& file, ReadShortfall& shortfall) : file_(file), shortfall_(shortfall) {}

  bool Body(int record, kern::Brep& out);
  // Face and loop records no body's shells reached.
  long long Unreached(std::string_view kind, const std::unordered_set<int>& reached) const;
  long long UnreachedFaces() const { return Unreached("face", facesReached_); }
  long long UnreachedLoops() const { return Unreached("loop", loopsReached_); }

 private:
  // The record at a pointer, when the file holds one of that kind.
  const Record* At(int pointer, std::string_view kind) const {
    if (pointer < 0 || static_cast<std::size_t>(pointer) >= file_.records.size()) return nullptr;
    const Record& r = file_.records[static_cast<std::size_t>(pointer)];
    return EndsWith(r.name, kind) ? &r : nullptr;
  }
  Attributes AttributesAt(int pointer) const;
  int Vertex(int pointer);
  int Edge(int pointer, std::string& why);
  int Surface(int pointer, std::string& why);
  bool Face(int pointer, int& next, std::string& why);
  void Shell(int pointer, kern::BrepShell& out, int& next);
  // The edges of the wires from pointer on into out; their edges of no
  // length (free points) into points.
  void WireEdges(int pointer, std::vector<int>& out, std::vector<int>& points);
  void LeaveOutFace(const std::string& why) {
    ++shortfall_.facesLeftOut;
    shortfall_.Note(why);
  }

  const File& file_;
  ReadShortfall& shortfall_;
  kern::Brep* brep_ = nullptr;
  std::unordered_map<int, int> vertices_, edges_, curves_, surfaces_;
  std::unordered_map<int, int> pointVertex_;  // an edge of no length: its vertex
  std::unordered_map<int, std::string> badEdges_, badSurfaces_;
  std::unordered_set<int> facesReached_, loopsReached_;
};

long long Decoder::Unreached(std::string_view kind, const std::unordered_set<int>& reached) const {
  long long n = 0;
  const std::string tail = "-" + std::string(kind);
  for (std::size_t i = 0; i < file_.records.size(); ++i) {
    const std::string& name = file_.records[i].name;
    if ((name == kind || EndsWith(name, tail)) && !reached.count(static_cast<int>(i))) ++n;
  }
  return n;
}

Attributes Decoder::AttributesAt(int pointer) const {
  Attributes out;
  std::unordered_set<int> seen;
  while (pointer >= 0 && seen.insert(pointer).second) {
    const Record* r = At(pointer, "attrib");
    if (!r) break;
    Fields f(file_, *r);
    f.Common(false);
    const int next = f.Pointer();
    f.Pointer();  // previous
    f.Pointer();  // owner
    if (!f.Ok()) break;
    if (r->name.rfind("id-", 0) == 0) {
      const Token* last = r->tokens.empty() ? nullptr : &r->tokens.back();
      if (last && last->kind == TokenKind::Number && last->integral && last->integer >= 0 &&
          last->integer <= 0x7fffffff)
        out.id = static_cast<int>(last->integer);
    } else if (r->name == kColourAttribute) {
      kern::Rgb c;
      c.r = f.Real();
      c.g = f.Real();
      c.b = f.Real();
      if (f.Ok() && c.r >= 0 && c.r <= 1 && c.g >= 0 && c.g <= 1 && c.b >= 0 && c.b <= 1) out.colour = c;
    }
    pointer = next;
  }
  return out;
}

int Decoder::Vertex(int pointer) {
  if (auto found = vertices_.find(pointer); found != vertices_.end()) return found->second;
  int index = -1;
  if (const Record* r = At(pointer, "vertex")) {
    Fields f(file_, *r);
    f.Common(true);
    f.Pointer();  // an edge of the vertex
    f.SkipIntegerIfPresent();
    const int at = f.Pointer();
    if (const Record* point = f.Ok() ? At(at, "point") : nullptr) {
      Fields p(file_, *point);
      p.Common(true);
      kern::BrepVertex v;
      v.point = p.Vector();
      if (p.Ok()) {
        index = static_cast<int>(brep_->vertices.size());
        brep_->vertices.push_back(v);
      }
    }
  }
  vertices_[pointer] = index;
  return index;
}

int Decoder::Edge(int pointer, std::string& why) {
  if (auto found = edges_.find(pointer); found != edges_.end()) {
    if (found->second == -1) why = badEdges_[pointer];
    return found->second;
  }
  edges_[pointer] = -1;
  auto fail = [&](const std::string& reason) {
    badEdges_[pointer] = reason;
    why = reason;
    return -1;
  };
  const Record* r = At(pointer, "edge");
  if (!r) return fail("an edge the file does not hold");
  Fields f(file_, *r);
  const Attributes a = AttributesAt(f.Common(true));
  kern::BrepEdge e;
  const int v0 = f.Pointer();
  double p0 = 0, p1 = 0;
  bool range = false;
  if (f.NextIsNumber()) {
    p0 = f.Real();
    range = true;
  }
  const int v1 = f.Pointer();
  if (range) p1 = f.NextIsNumber() ? f.Real() : (range = false, 0.0);
  f.Pointer();  // its first coedge
  const int curve = f.Pointer();
  e.reversed = f.Logical("reversed", "forward");
  if (!f.Ok()) return fail("an edge whose values do not read");
  e.start = Vertex(v0);
  e.end = Vertex(v1);
  if (e.start < 0 || e.end < 0) return fail("an edge without its vertices");
  if (curve < 0) {
    // An edge of no length at one place, as at the apex of a cone.
    const kern::Pt& a0 = brep_->vertices[e.start].point;
    const kern::Pt& a1 = brep_->vertices[e.end].point;
    if (e.start == e.end || std::hypot(a0.x - a1.x, a0.y - a1.y, a0.z - a1.z) < 1e-9) {
      edges_[pointer] = kPoint;
      pointVertex_[pointer] = e.start;
      return kPoint;
    }
    return fail("an edge without a curve");
  }
  if (auto found = curves_.find(curve); found != curves_.end()) {
    e.curve = found->second;
  } else {
    kern::BrepCurve c;
    bool approximated = false;
    const Record* cr = At(curve, "curve");
    std::string reason;
    if (!cr || !DecodeCurve(file_, *cr, c, approximated, reason)) {
      curves_[curve] = -1;
      return fail(cr ? reason : "an edge whose curve the file does not hold");
    }
    if (approximated) ++shortfall_.approximated;
    e.curve = static_cast<int>(brep_->curves.size());
    brep_->curves.push_back(std::move(c));
    curves_[curve] = e.curve;
  }
  if (e.curve < 0) return fail("an edge whose curve cannot be read");
  if (range && p0 < p1) {
    // The parameters follow the edge: against its curve they run the other
    // way along it.
    e.hasRange = true;
    e.low = e.reversed ? -p1 : p0;
    e.high = e.reversed ? -p0 : p1;
  }
  e.id = a.id;
  e.colour = a.colour;
  const int index = static_cast<int>(brep_->edges.size());
  brep_->edges.push_back(e);
  edges_[pointer] = index;
  return index;
}

int Decoder::Surface(int pointer, std::string& why) {
  if (auto found = surfaces_.find(pointer); found != surfaces_.end()) {
    if (found->second < 0) why = badSurfaces_[pointer];
    return found->second;
  }
  surfaces_[pointer] = -1;
  const Record* r = At(pointer, "surface");
  kern::BrepSurface s;
  bool approximated = false;
  if (!r) {
    why = "a face whose surface the file does not hold";
  } else if (DecodeSurface(file_, *r, s, approximated, why)) {
    if (approximated) ++shortfall_.approximated;
    const int index = static_cast<int>(brep_->surfaces.size());
    brep_->surfaces.push_back(std::move(s));
    surfaces_[pointer] = index;
    return index;
  }
  badSurfaces_[pointer] = why;
  return -1;
}

bool Decoder::Face(int pointer, int& next, std::string& why) {
  next = -1;
  facesReached_.insert(pointer);
  const Record* r = At(pointer, "face");
  if (!r) {
    why = "a face the file does not hold";
    return false;
  }
  Fields f(file_, *r);
  const Attributes a = AttributesAt(f.Common(true));
  next = f.Pointer();
  int loop = f.Pointer();
  f.Pointer();  // shell
  f.Pointer();  // subshell
  const int surface = f.Pointer();
  kern::BrepFace face;
  face.reversed = f.Logical("reversed", "forward");
  face.doubleSided = f.Logical("double", "single");
  if (!f.Ok()) {
    why = "a face whose values do not read";
    return false;
  }
  face.surface = Surface(surface, why);
  if (face.surface < 0) return false;
  std::unordered_set<int> loops;
  while (loop >= 0 && loops.insert(loop).second) {
    loopsReached_.insert(loop);
    const Record* lr = At(loop, "loop");
    if (!lr) {
      why = "a face whose loop the file does not hold";
      return false;
    }
    Fields l(file_, *lr);
    l.Common(true);
    const int nextLoop = l.Pointer();
    const int first = l.Pointer();
    if (!l.Ok() || first < 0) {
      why = first < 0 ? "a loop without coedges" : "a loop whose values do not read";
      return false;
    }
    kern::BrepLoop made;
    std::unordered_set<int> seen;
    int c = first;
    while (c >= 0) {
      if (!seen.insert(c).second) {
        why = "a loop whose coedges run round without coming back to its first";
        return false;
      }
      const Record* cr = At(c, "coedge");
      if (!cr) {
        why = "a loop whose coedge the file does not hold";
        return false;
      }
      Fields ce(file_, *cr);
      ce.Common(true);
      const int nextCoedge = ce.Pointer();
      ce.Pointer();  // previous
      ce.Pointer();  // partner
      const int edge = ce.Pointer();
      const bool reversed = ce.Logical("reversed", "forward");
      ce.Pointer();  // its loop
      ce.SkipIntegerIfPresent();
      const int pcurve = ce.NextIsPointer() ? ce.Pointer() : -1;
      if (!ce.Ok()) {
        why = "a coedge whose values do not read";
        return false;
      }
      const int index = Edge(edge, why);
      if (index == -1) return false;
      if (index != kPoint) {
        kern::BrepCoedge use{index, reversed, std::nullopt};
        kern::NurbsCurve curve;
        if (const Record* pr = At(pcurve, "pcurve"); pr && DecodePcurve(file_, *pr, curve)) use.pcurve = curve;
        made.coedges.push_back(std::move(use));
      }
      c = nextCoedge;
      if (c == first) break;
    }
    if (c != first) {
      why = "a loop that does not close";
      return false;
    }
    if (!made.coedges.empty()) face.loops.push_back(std::move(made));
    loop = nextLoop;
  }
  face.id = a.id;
  face.colour = a.colour;
  brep_->faces.push_back(std::move(face));
  return true;
}

void Decoder::WireEdges(int pointer, std::vector<int>& out, std::vector<int>& points) {
  std::unordered_set<int> wires;
  while (pointer >= 0 && wires.insert(pointer).second) {
    const Record* w = At(pointer, "wire");
    if (!w) return;
    Fields f(file_, *w);
    f.Common(true);
    const int next = f.Pointer();
    const int first = f.Pointer();
    if (!f.Ok()) return;
    std::unordered_set<int> seen;
    for (int c = first; c >= 0 && seen.insert(c).second;) {
      const Record* cr = At(c, "coedge");
      if (!cr) break;
      Fields ce(file_, *cr);
      ce.Common(true);
      const int nextCoedge = ce.Pointer();
      ce.Pointer();
      ce.Pointer();
      const int edge = ce.Pointer();
      if (!ce.Ok()) break;
      std::string why;
      const bool known = edges_.count(edge) > 0;
      const int index = Edge(edge, why);
      if (index >= 0 && !known) out.push_back(index);
      if (index == kPoint && !known) points.push_back(pointVertex_[edge]);
      if (index == -1 && !known) {
        ++shortfall_.edgesLeftOut;
        shortfall_.Note(why);
      }
      c = nextCoedge;
    }
    pointer = next;
  }
}

void Decoder::Shell(int pointer, kern::BrepShell& out, int& next) {
  next = -1;
  const Record* r = At(pointer, "shell");
  if (!r) return;
  Fields f(file_, *r);
  f.Common(true);
  next = f.Pointer();
  const int subshell = f.Pointer();
  const int face = f.Pointer();
  const int wire = f.Pointer();
  if (!f.Ok()) {
    next = -1;
    return;
  }
  // The faces of the shell, then those of its subshells (a tree walked by
  // hand, each node once).
  std::vector<int> starts = {face};
  std::vector<int> pending = {subshell};
  std::unordered_set<int> seenSubshells;
  while (!pending.empty()) {
    const int s = pending.back();
    pending.pop_back();
    if (s < 0 || !seenSubshells.insert(s).second) continue;
    const Record* sr = At(s, "subshell");
    if (!sr) continue;
    Fields sf(file_, *sr);
    sf.Common(true);
    sf.Pointer();  // parent
    const int sibling = sf.Pointer();
    const int child = sf.Pointer();
    const int firstFace = sf.Pointer();
    if (!sf.Ok()) continue;
    pending.push_back(sibling);
    pending.push_back(child);
    starts.push_back(firstFace);
  }
  std::unordered_set<int> seenFaces;
  for (int start : starts) {
    for (int at = start; at >= 0 && seenFaces.insert(at).second;) {
      int following = -1;
      std::string why;
      const std::size_t before = brep_->faces.size();
      if (Face(at, following, why))
        out.faces.push_back(static_cast<int>(before));
      else
        LeaveOutFace(why);
      at = following;
    }
  }
  WireEdges(wire, out.wireEdges, brep_->points);
}

// The map of a transform applied to every point and direction of the body.
void Transform(kern::Brep& b, const kern::Xform& x) {
  auto point = [&](kern::Pt& p) {
    const kern::Pt q = p;
    p.x = x.m[0][0] * q.x + x.m[0][1] * q.y + x.m[0][2] * q.z + x.t.x;
    p.y = x.m[1][0] * q.x + x.m[1][1] * q.y + x.m[1][2] * q.z + x.t.y;
    p.z = x.m[2][0] * q.x + x.m[2][1] * q.y + x.m[2][2] * q.z + x.t.z;
  };
  auto vector = [&](kern::Pt& p) {
    const kern::Pt q = p;
    p.x = x.m[0][0] * q.x + x.m[0][1] * q.y + x.m[0][2] * q.z;
    p.y = x.m[1][0] * q.x + x.m[1][1] * q.y + x.m[1][2] * q.z;
    p.z = x.m[2][0] * q.x + x.m[2][1] * q.y + x.m[2][2] * q.z;
  };
  const auto& m = x.m;
  const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                     m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                     m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  const double scale = std::cbrt(std::abs(det));
  const bool mirror = det < 0;
  auto unit = [&](kern::Pt& p) {
    vector(p);
    const double n = std::hypot(p.x, p.y, p.z);
    if (n > 0) p = {p.x / n, p.y / n, p.z / n};
  };
  for (kern::BrepVertex& v : b.vertices) point(v.point);
  for (kern::BrepCurve& c : b.curves) {
    point(c.origin);
    vector(c.direction);
    vector(c.major);
    unit(c.axis);
    // A mirror turns the ellipse's sense round: its axis too keeps it.
    if (mirror) c.axis = {-c.axis.x, -c.axis.y, -c.axis.z};
    for (kern::Pt& p : c.spline.poles) point(p);
  }
  for (kern::BrepSurface& s : b.surfaces) {
    point(s.origin);
    unit(s.axis);
    unit(s.reference);
    vector(s.major);
    s.radius *= scale;
    s.minorRadius *= scale;
    for (kern::Pt& p : s.spline.poles) point(p);
  }
  if (mirror)
    for (kern::BrepFace& f : b.faces)
      for (kern::BrepLoop& l : f.loops) {
        std::reverse(l.coedges.begin(), l.coedges.end());
        for (kern::BrepCoedge& c : l.coedges) c.reversed = !c.reversed;
      }
}

bool Decoder::Body(int record, kern::Brep& out) {
  out = kern::Brep{};
  brep_ = &out;
  vertices_.clear();
  pointVertex_.clear();
  edges_.clear();
  curves_.clear();
  surfaces_.clear();
  const Record& r = file_.records[static_cast<std::size_t>(record)];
  Fields f(file_, r);
  out.colour = AttributesAt(f.Common(true)).colour;
  int lump = f.Pointer();
  const int wire = f.Pointer();
  const int transform = f.Pointer();
  if (!f.Ok()) return false;
  std::unordered_set<int> lumps, shells;
  while (lump >= 0 && lumps.insert(lump).second) {
    const Record* lr = At(lump, "lump");
    if (!lr) break;
    Fields l(file_, *lr);
    l.Common(true);
    const int nextLump = l.Pointer();
    int shell = l.Pointer();
    if (!l.Ok()) break;
    kern::BrepLump made;
    while (shell >= 0 && shells.insert(shell).second) {
      kern::BrepShell s;
      int nextShell = -1;
      Shell(shell, s, nextShell);
      if (!s.faces.empty() || !s.wireEdges.empty()) made.shells.push_back(std::move(s));
      shell = nextShell;
    }
    if (!made.shells.empty()) out.lumps.push_back(std::move(made));
    lump = nextLump;
  }
  WireEdges(wire, out.wireEdges, out.points);
  if (const Record* t = At(transform, "transform")) {
    kern::Xform x;
    if (DecodeTransform(file_, *t, x)) Transform(out, x);
  }
  return !out.faces.empty() || !out.wireEdges.empty() || !out.points.empty() ||
         std::any_of(out.lumps.begin(), out.lumps.end(), [](const kern::BrepLump& l) {
           return std::any_of(l.shells.begin(), l.shells.end(),
                              [](const kern::BrepShell& s) { return !s.wireEdges.empty(); });
         });
}

}  // namespace

void DecodeBodies(const File& file, std::vector<kern::Brep>& out, ReadShortfall& shortfall) {
  shortfall.cut = !file.ended;
  shortfall.recordsLeftOut = file.misplaced;
  Decoder decoder(file, shortfall);
  long long found = 0;
  bool header = false;
  for (std::size_t i = 0; i < file.records.size(); ++i) {
    const std::string& name = file.records[i].name;
    if (name == "asmheader") header = true;
    if (name != "body") continue;
    ++found;
    kern::Brep body;
    if (decoder.Body(static_cast<int>(i), body)) {
      out.push_back(std::move(body));
    } else {
      ++shortfall.bodiesLeftOut;
      shortfall.Note("a body of which nothing can be read");
    }
  }
  // Faces of the file no shell reaches and loops no face reaches (a chain
  // broken before them).
  if (const long long unreached = decoder.UnreachedFaces(); unreached > 0) {
    shortfall.facesLeftOut += unreached;
    shortfall.Note("faces that no body of the file reaches");
  }
  if (const long long unreached = decoder.UnreachedLoops(); unreached > 0) {
    shortfall.loopsLeftOut += unreached;
    shortfall.Note("loops that no face of the file reaches");
  }
  // Bodies the header counts that the records do not hold (a file cut
  // short); the header of later versions counts its own header record too.
  const long long promised = file.header.bodies - (header ? 1 : 0);
  if (promised > found && promised <= static_cast<long long>(file.records.size()) + 1) {
    shortfall.bodiesLeftOut += promised - found;
    shortfall.Note("bodies the file's header counts that it does not hold");
  }
}

}  // namespace sat
