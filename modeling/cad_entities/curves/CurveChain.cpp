/*
 * Puts loose curves end to end by comparing their end points. Each entry point copies the ends
 * into Link records once and works on those, with the marked flag keeping a curve from being
 * attached twice. Sort only orders, Orient only reverses and expects an ordered chain, and
 * SortAndOrient does both while growing from the first entry. Reversing changes the curve entities
 * themselves, not copies.
 */
#include "cad_entities/curves/CurveChain.h"

#include <vector>

#include "base/zolList.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntData.h"

namespace {

constexpr double kStartTouch = 0.0001;

// A list entry with its ends taken once, and the chaining's work mark.
struct Link {
  EntData* curve = nullptr;
  Pt3D start, end;
  bool marked = false;
};

// A null entry still gets a Link, so indexes here match those of the input list.
std::vector<Link> Links(zolList* in) {
  std::vector<Link> out;
  for (int i = 0; i < in->Count(); ++i) {
    Link l;
    l.curve = static_cast<EntData*>(in->Get(i));
    if (l.curve) CurveEnds(l.curve, &l.start, &l.end);
    out.push_back(l);
  }
  return out;
}

bool Touch(const Link& a, const Link& b, double tolerance) {
  return EndsTouch(a.start, a.end, b.start, b.end, tolerance) != 0;
}

// The cached ends are read again, since later comparisons use them and not the curve.
void Reverse(Link& l) {
  l.curve->ReverseDirection();
  CurveEnds(l.curve, &l.start, &l.end);
}

// Counting stops at two, as only exactly one neighbour marks a chain's end. For curves 0-1, 1-2
// and 2-3 listed middle first, the middle touches two and the search goes on to an outer one. In a
// closed loop of three or more nobody qualifies, so the first entry is taken.
std::size_t ChainStart(const std::vector<Link>& links) {
  for (std::size_t i = 0; i < links.size(); ++i) {
    int touching = 0;
    for (std::size_t j = 0; j < links.size() && touching < 2; ++j)
      if (j != i && Touch(links[i], links[j], kStartTouch)) ++touching;
    if (touching == 1) return i;
  }
  return 0;
}

}  // namespace

bool CurveEnds(EntData* curve, Pt3D* start, Pt3D* end) {
  if (auto* c = dynamic_cast<CurveClass*>(curve))
    return c->Evaluate(0, 0, start, nullptr) && c->Evaluate(0, 1, end, nullptr);
  Pt3D tangent;
  return curve && CurveClass::Evaluate(curve, 0, 2, start, &tangent) && CurveClass::Evaluate(curve, 1, 2, end, &tangent);
}

short EndsTouch(const Pt3D& p0, const Pt3D& p1, const Pt3D& q0, const Pt3D& q1, double tolerance) {
  return Pt3DDistance(p0, q0) < tolerance || Pt3DDistance(p0, q1) < tolerance || Pt3DDistance(p1, q0) < tolerance ||
                 Pt3DDistance(p1, q1) < tolerance
             ? 1
             : 0;
}

bool EndDistances(EntData* a, EntData* b, double out[4]) {
  Pt3D a0, a1, b0, b1;
  if (!out || !CurveEnds(a, &a0, &a1) || !CurveEnds(b, &b0, &b1)) return false;
  out[0] = Pt3DDistance(a0, b0);
  out[1] = Pt3DDistance(a1, b0);
  out[2] = Pt3DDistance(a0, b1);
  out[3] = Pt3DDistance(a1, b1);
  return true;
}

namespace CurveChain {

short Sort(zolList* in, zolList* out, double tolerance, short noRest) {
  if (!in || !out || in->Count() == 0) return 0;
  if (in->Count() == 1) {
    out->Add(in->Get(0));
    return 1;
  }
  for (int i = 0; i < in->Count(); ++i) {
    auto* e = static_cast<EntData*>(in->Get(i));
    if (!e || e->HasCurveBlock() != 1) {
      for (int k = 0; k < in->Count(); ++k) out->Add(in->Get(k));
      return 1;
    }
  }
  std::vector<Link> links = Links(in);
  std::size_t last = ChainStart(links);
  links[last].marked = true;
  out->Add(links[last].curve);
  // Each pass searches again from the front, because a curve passed over earlier may touch the
  // newly attached one. The loop ends with the first pass that attaches nothing.
  for (bool attached = true; attached;) {
    attached = false;
    for (std::size_t i = 0; i < links.size(); ++i) {
      if (links[i].marked || !Touch(links[i], links[last], tolerance)) continue;
      links[i].marked = true;
      out->Add(links[i].curve);
      last = i;
      attached = true;
      break;
    }
  }
  if (noRest == 0)
    for (const Link& l : links)
      if (!l.marked) out->Add(l.curve);
  return 1;
}

short Orient(zolList* chain, double tolerance) {
  if (!chain || chain->Count() < 2) return 0;
  std::vector<Link> links = Links(chain);
  for (const Link& l : links)
    if (!l.curve) return 0;
  Link& a = links[0];
  const Link& b = links[1];
  // If the first runs 5 to 0 and the second 5 to 9, the starts meet, so the first is turned to run
  // 0 to 5.
  if (Pt3DDistance(a.start, b.start) < tolerance || Pt3DDistance(a.start, b.end) < tolerance) Reverse(a);
  // Goes front to back, since each test relies on the predecessor's end being final after its own
  // possible reversal.
  for (std::size_t i = 1; i < links.size(); ++i)
    if (Pt3DDistance(links[i - 1].end, links[i].start) > tolerance) Reverse(links[i]);
  return 1;
}

short SortAndOrient(zolList* in, zolList* out, double tolerance) {
  if (!in || !out || in->Count() == 0) return 0;
  if (in->Count() == 1) {
    out->Add(in->Get(0));
    return 1;
  }
  std::vector<Link> links = Links(in);
  // The chain has nothing to grow from without a first curve, so out stays empty although the
  // result is 1.
  if (!links[0].curve) return 1;
  links[0].marked = true;
  out->Add(links[0].curve);
  // The only point where curves can attach. One that touches just the first curve's start is
  // therefore left out.
  Pt3D chainEnd = links[0].end;
  for (bool attached = true; attached;) {
    attached = false;
    for (std::size_t i = 1; i < links.size(); ++i) {
      Link& l = links[i];
      if (!l.curve || l.marked) continue;
      const bool endMeets = Pt3DDistance(l.end, chainEnd) < tolerance;
      if (!endMeets && !(Pt3DDistance(l.start, chainEnd) < tolerance)) continue;
      if (endMeets) Reverse(l);
      l.marked = true;
      out->Add(l.curve);
      // Read after the possible reversal, so this is the end facing away from the chain.
      chainEnd = l.end;
      attached = true;
      break;
    }
  }
  return 1;
}

}  // namespace CurveChain
