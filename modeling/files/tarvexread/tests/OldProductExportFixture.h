#pragma once
// A document whose entities are written as an older-product file and read
// back through the import, for the export's tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "acis/KernelImport.h"
#include "cad_entities/core/EntApi.h"
#include "drafting/EntApiSymbols.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/LineClass.h"
#include "dimensions/DimenClass.h"
#include "display/view/View.h"
#include "drafting/views/AuxViewClass.h"
#include "kernel/Body.h"
#include "files/tarvexread/OldProductExport.h"
#include "files/tarvexread/OldProductImport.h"
#include "files/tarvexread/tests/OldImportFixture.h"

namespace zoltest {

class OldProductExportTest : public OldImportDocumentTest {
 protected:
  EntData* Add(EntData* entity) {
    EXPECT_NE(entity, nullptr);
    if (entity) {
      entity->Regenerate();
      list_.Append(entity);
    }
    return entity;
  }
  EntData* Line(const Pt3D& a, const Pt3D& b) { return Add(LineClass::ConstructFromTwoPoints(a, b)); }
  EntData* Group(std::initializer_list<EntData*> members) {
    EntData* group = nullptr;
    EXPECT_EQ(EntApi::NewGroup("G", &group), EntApi::kDone);
    for (EntData* m : members) EntApi::LinkToParent(m, group);
    return Add(group);
  }

  // Exports the list, empties it and imports the file: the top-level
  // entities read back (the sheet's drawing view left aside).
  std::vector<EntData*> RoundTrip(std::int16_t mode = tarvex::ExportModeCode::kAll, std::int16_t flatten = 0) {
    const std::string path = Path("out.qm6");
    tarvex::OldExportOutcome outcome;
    EXPECT_EQ(tarvex::ExportOldProduct(path, mode, flatten, &outcome), 1) << outcome.failure;
    leftOut_ = outcome.leftOut;
    list_.Clear(true);
    std::string reason;
    EXPECT_TRUE(tarvex::ReadOldProduct(path, nullptr, reason)) << reason;
    tarvex::FinishOldProductImport();
    std::vector<EntData*> top;
    for (EntData* e : Entities())
      if (!e->Header.Member && !e->Header.Owner && e->Header.Kind != EntKind::kAuxView) top.push_back(e);
    return top;
  }
  // Empties the list and reads the file back with its volumes healed, as
  // File > Open does.
  bool ReadHealed(const std::string& path) {
    list_.Clear(true);
    std::string reason;
    tarvex::OldImportSettings heal = tarvex::UnfilteredImportSettings();
    heal.autoHeal = 1;
    const bool read = tarvex::ReadOldProduct(path, &heal, reason);
    EXPECT_TRUE(read) << reason;
    tarvex::FinishOldProductImport();
    return read;
  }
  // The entity ImportKernelEntity made of the body.
  EntData* Imported(kern::BodyPtr body) {
    EXPECT_EQ(ImportKernelEntity(std::move(body)), 1);
    const std::vector<EntData*> all = Entities();
    return all.empty() ? nullptr : all.back();
  }
  // A drawing view of the subtype through the camera, framed on the sheet.
  AuxViewClass* View(const Pt3D& eye, const Pt3D& target, const Pt3D& up, const Pt3D (&frame)[2],
                     std::uint8_t subtype = AuxSubType::kDrawing) {
    ViewClass camera;
    camera.LookAt(eye, target, up);
    auto* view = new AuxViewClass(camera, {-3, 3, 0}, {3, -3, 0});
    view->AssignPoints(frame, 2);
    view->Header.SetSubType(subtype);
    list_.Append(view);
    return view;
  }
  // The entity placed in the view (by default as the user places one there).
  static void PlaceIn(AuxViewClass* view, EntData* e, std::uint8_t link = LINK_AUXVIEW_VIEWDEPEND) {
    e->Header.Owner = view->Header.EntityId;
    LINK_AddLink(view, e, link, 0, 1);
  }
  // The dimension of the subtype through the points, in the list.
  DimenClass* Dimension(DimenClass* d, std::uint8_t subtype, std::initializer_list<Pt3D> points) {
    d->Header.SetSubType(subtype);
    const std::vector<Pt3D> p(points);
    d->AssignPoints(p.data(), static_cast<int>(p.size()));
    Add(d);
    return d;
  }
  int leftOut_ = 0;
};

}  // namespace zoltest
