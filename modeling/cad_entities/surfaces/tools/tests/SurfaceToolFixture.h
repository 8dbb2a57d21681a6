#pragma once
// The primitive tool fixture with the curve builders installed and the
// entities of the current list counted by what they are.
#include <cmath>
#include <string>

#include "cad_entities/core/CurveClass.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/curves/CurveKernel.h"
#include "cad_entities/solids/tools/tests/PrimitiveToolFixture.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/SurfClass.h"
#include "kernel/FaceQueries.h"
#include "kernel/Measure.h"
#include "kernel/Topology.h"
#include "misc/transform/LinkedCopies.h"

// The entities a tool made, by what they are.
struct Counts {
  int curves = 0, surfaces = 0, copies = 0, groups = 0, planes = 0;
  bool operator==(const Counts&) const = default;
};
using Handler = void (*)(const DataEntryTexts&, const std::uint8_t*, std::uint8_t, std::int16_t);

class SurfaceToolTest : public PrimitiveToolTest {
 protected:
  void SetUp() override {
    PrimitiveToolTest::SetUp();
    InstallCurveKernelServices();
    gEntList->DeleteAll();
    gUndo->ClearAll();
  }

  static bool IsCopy(EntData* e) {
    EntData* source = nullptr;
    return GetCopyLinkXform(e, nullptr, &source) >= 0 && source;
  }
  template <typename Fn>
  static void ForEachLive(Fn fn) {
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (EntData* d = e->GetEnt(); d && !d->Header.Deleted) fn(d);
  }
  static Counts Count() {
    Counts c;
    ForEachLive([&](EntData* d) {
      if (dynamic_cast<CurveClass*>(d)) ++c.curves;
      if (dynamic_cast<ASurfClass*>(d)) ++(IsCopy(d) ? c.copies : c.surfaces);
      if (dynamic_cast<GroupClass*>(d)) ++c.groups;
      if (auto* p = dynamic_cast<SurfClass*>(d); p && p->IsClipPlane()) ++c.planes;
    });
    return c;
  }
  // The area of the construction surfaces (not their copies).
  static double SurfaceArea() {
    double total = 0;
    ForEachLive([&](EntData* d) {
      auto* s = dynamic_cast<ASurfClass*>(d);
      double area = 0;
      if (s && !IsCopy(d) && s->Body && kern::Area(*s->Body, 1e-6, area).ok()) total += area;
    });
    return total;
  }
  // The construction surfaces whose face looks towards the inside point at
  // the middle of its parameters.
  static int InwardSurfaces(const Pt3D& inside) {
    int inward = 0;
    ForEachLive([&](EntData* d) {
      auto* s = dynamic_cast<ASurfClass*>(d);
      if (!s || IsCopy(d) || !s->Body) return;
      const std::vector<kern::Ref> faces = kern::Faces(*s->Body);
      kern::ParamBox box;
      kern::Pt p, n;
      if (faces.empty() || !kern::FaceParamBox(faces[0], box).ok() ||
          !kern::FacePointAndNormal(faces[0], (box.uLow + box.uHigh) / 2, (box.vLow + box.vHigh) / 2, p, n).ok())
        return;
      if (n.x * (p.x - inside.x) + n.y * (p.y - inside.y) + n.z * (p.z - inside.z) < 0) ++inward;
    });
    return inward;
  }
  // A click at the model point (x, y) of the top view.
  void ClickModel(std::vector<JournalRecord>& r, double x, double y) {
    Click(r, static_cast<int>(std::lround(x * 10)), static_cast<int>(std::lround(300 - y * 10)));
  }
};
