/*
 * Runs transform steps on a small kernel document and checks the entities around them. Step calls
 * XformEntities inside an undo group, while Capture turns the document's list into plain values
 * that ExpectState can compare after an undo. During a test the globals gUndo and gSelect point at
 * the fixture's own members, so engine code that uses the globals works on the same undo stack and
 * selection as the test.
 */
#pragma once
// A kernel document with an undo manager, and what the engine's tests read
// back of every entity: flags, points, body box and copy-link transform.
#include <gtest/gtest.h>

#include <initializer_list>
#include <tuple>
#include <utility>
#include <vector>

#include "acis/AcisTransforms.h"
#include "cad_entities/core/CopyXform.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/curves/LineClass.h"
#include "math/Xform3D.h"
#include "misc/transform/XformEntities.h"
#include "undo/UndoManager.h"

namespace zoltest {

// The pointer serves as identity when two snapshots are matched. copyType stays -1 for an entity
// without a copy transform.
struct EntState {
  EntData* entity = nullptr;
  int deleted = 0, shown = 0, selected = 0;
  std::vector<Pt3D> points;
  bool hasBody = false;
  Pt3D low, high;
  short copyType = -1;
  Pt3D copyOrigin;
};

// The origin carries the displacement itself: Move(5, 0, 0) has type kTranslation and origin (5,
// 0, 0).
inline Xform3D Move(double x, double y, double z) {
  Xform3D t;
  t.SetIdentity();
  t.Translate(x, y, z);
  t.SetType(XformType::kTranslation);
  t.SetOrigin({x, y, z});
  return t;
}

inline Xform3D ScaleBy(double x, double y, double z) {
  Xform3D t;
  t.SetIdentity();
  t.Scale(x, y, z);
  t.SetType(XformType::kScale);
  return t;
}

// The corners of the entity's body box; both unset without a body.
inline std::pair<Pt3D, Pt3D> BodyBox(EntData* e) {
  // The box starts inside out, so any real bounds replace it. If nothing is added, low.x stays
  // 1e30 and high.x -1e30, which Capture reads as having no body.
  Pt3D lo{1e30, 1e30, 1e30}, hi{-1e30, -1e30, -1e30};
  AddAcisEntityBounds(e, 0, &lo, &hi);
  return {lo, hi};
}

class TransformTest : public KernelDocumentTest {
 protected:
  void SetUp() override {
    KernelDocumentTest::SetUp();
    gUndo = &undo_;
    gSelect = &select_;
  }
  void TearDown() override {
    // Undo records and selection are emptied before the base class takes the document down, and
    // the globals are reset because undo_ and select_ die with the fixture.
    undo_.ClearAll();
    select_.DeselectAll(0);
    gSelect = nullptr;
    gUndo = nullptr;
    KernelDocumentTest::TearDown();
  }

  // The line has to be in list_, since Capture and ExpectSelectionInStep find entities only by
  // walking that list.
  LineClass* Line(const Pt3D& a, const Pt3D& b, bool selected = true) {
    auto* line = LineClass::ConstructFromTwoPoints(a, b);
    list_.Append(line);
    if (selected) select_.Select(line, 0, 1, 0);
    return line;
  }

  // A pick record of the faces (hits) of the entity.
  void PickFaces(EntData* entity, std::initializer_list<std::int32_t> faces) {
    PickRecord record;
    record.Entity = entity;
    std::size_t i = 0;
    for (std::int32_t face : faces) record.Hits[i++] = face;
    record.HitCount = static_cast<std::int32_t>(i);
    select_.AddRecord(record, 1, 1);
  }

  // One step in a group of its own, as a tool runs it.
  std::int16_t Step(const std::vector<EntData*>& entities, const Xform3D& xf, std::int16_t copy,
                    std::vector<EntData*>* made = nullptr) {
    zolList list, fresh;
    list.SetGrowStep(-1);
    fresh.SetGrowStep(-1);
    for (EntData* e : entities) list.Add(e);
    undo_.BeginGroup("Step", 1);
    const std::int16_t result = XformEntities(&list, xf, copy, 0, &fresh);
    if (!undo_.IsUndoEmpty()) undo_.CloseGroup();
    // New entities are appended, so one vector can gather the results of several steps.
    if (made)
      for (int i = 0; i < fresh.Count(); ++i) made->push_back(static_cast<EntData*>(fresh.Get(i)));
    return result;
  }

  // Deleted entities are captured too, with their flag, which lets ExpectState tell a deleted
  // entity from a live one.
  std::vector<EntState> Capture() {
    std::vector<EntState> states;
    for (EntListElement* e = list_.Head(); e; e = e->Next()) {
      EntData* x = e->GetEnt();
      EntState s;
      s.entity = x;
      s.deleted = x->Header.Deleted;
      s.shown = x->Header.Shown;
      s.selected = x->Header.Selected;
      if (x->Pts) s.points.assign(x->Pts, x->Pts + x->NumDefPts);
      std::tie(s.low, s.high) = BodyBox(x);
      s.hasBody = s.low.x <= s.high.x;
      Xform3D stored;
      if (GetCopyXform(x, &stored)) {
        s.copyType = stored.GetType();
        s.copyOrigin = stored.GetOrigin();
      }
      states.push_back(s);
    }
    return states;
  }

  static void ExpectNear(const Pt3D& a, const Pt3D& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-6) << what;
    EXPECT_NEAR(a.y, b.y, 1e-6) << what;
    EXPECT_NEAR(a.z, b.z, 1e-6) << what;
  }

  // The entities of the earlier state are as they were; any made since is
  // deleted.
  void ExpectState(const std::vector<EntState>& expected) {
    // Entities are matched by pointer, so the comparison does not depend on list order.
    const std::vector<EntState> now = Capture();
    for (const EntState& n : now) {
      const EntState* was = nullptr;
      for (const EntState& e : expected)
        if (e.entity == n.entity) was = &e;
      if (!was) {
        EXPECT_NE(n.deleted, 0) << "an entity made by the step is still there";
        continue;
      }
      EXPECT_EQ(n.deleted != 0, was->deleted != 0);
      EXPECT_EQ(n.shown, was->shown);
      EXPECT_EQ(n.selected != 0, was->selected != 0);
      // ASSERT leaves the function on a mismatch, which keeps the loop below from indexing past
      // the shorter point list.
      ASSERT_EQ(n.points.size(), was->points.size());
      for (std::size_t i = 0; i < n.points.size(); ++i) ExpectNear(n.points[i], was->points[i], "point");
      ASSERT_EQ(n.hasBody, was->hasBody);
      if (n.hasBody) {
        ExpectNear(n.low, was->low, "body low");
        ExpectNear(n.high, was->high, "body high");
      }
      EXPECT_EQ(n.copyType, was->copyType);
      ExpectNear(n.copyOrigin, was->copyOrigin, "copy origin");
    }
  }

  // The selection list holds exactly the selected entities.
  void ExpectSelectionInStep() {
    // Checked both ways: a live selected entity must be in the list, and a deleted one must not
    // be, even if its selected flag is still set.
    for (EntListElement* e = list_.Head(); e; e = e->Next()) {
      EntData* x = e->GetEnt();
      EXPECT_EQ(select_.Contains(x), x->Header.Selected != 0 && !x->Header.Deleted) << "entity kind " << x->Header.Kind;
    }
  }

  UndoManager undo_;
  SelectSet select_;
};

}  // namespace zoltest
