#include "files/filters/zolSTLFilterC.h"

#include <algorithm>

#include <memory>
#include <vector>

#include "acis/AcisFacets.h"
#include "acis/KernelExport.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/MeshClass.h"
#include "files/FileSaveHelpers.h"
#include "files/filters/FilterExport.h"
#include "files/filters/FilterImport.h"
#include "files/filters/FilterOptions.h"
#include "files/filters/FilterPage.h"
#include "kernel/Stl.h"

namespace {

constexpr std::uint32_t kFormatText = 3209, kTextText = 3210, kBinaryText = 3211, kUnitsText = 4046;
constexpr std::uint32_t kFirstUnitText = 3486, kLastUnitText = 3490;
constexpr int kFormatBox = -1, kUnitsBox = -2;
constexpr int kUnitCount = 5;

kern::Pt ToKern(const Pt3D& p) { return {p.x, p.y, p.z}; }
Pt3D ToPt(const kern::Pt& p) { return Pt3D(p.x, p.y, p.z); }

// Room for a quad mesh at once: growing by copies costs more than the writing.
template <typename T>
void MakeRoom(std::vector<T>& v, std::size_t more) {
  const std::size_t needed = v.size() + more;
  if (v.capacity() < needed) v.reserve(std::max(needed, 2 * v.capacity()));
}

void AddMeshTriangles(const MeshClass& mesh, kern::StlMesh& out) {
  if (!mesh.IndicesValid()) return;
  const MeshData& d = mesh.Data;
  const int base = static_cast<int>(out.nodes.size());
  MakeRoom(out.nodes, static_cast<std::size_t>(d.NumVertices));
  for (std::size_t v = 0; v < static_cast<std::size_t>(d.NumVertices); ++v) {
    const DPt3D& p = d.Vertices[v];
    out.nodes.push_back({p.x, p.y, p.z});
  }
  MakeRoom(out.triangles, 2 * static_cast<std::size_t>(d.NumFaces));
  for (std::size_t f = 0; f < static_cast<std::size_t>(d.NumFaces); ++f) {
    const MeshFace& face = d.Faces[f];
    out.triangles.push_back({base + face.vertex[0], base + face.vertex[1], base + face.vertex[2]});
    if (face.vertex[3] >= 0 && face.vertex[3] != face.vertex[0])
      out.triangles.push_back({base + face.vertex[2], base + face.vertex[3], base + face.vertex[0]});
  }
}

void AddBodyTriangles(EntData* entity, kern::StlMesh& out) {
  FaceFacetList facets;
  int nodes = 0;
  if (FacetAcisEntityInto(entity, nullptr, 0, 1, &facets, &nodes) <= 0) return;
  for (const FaceFacetList::Face& face : facets.faces) {
    const int base = static_cast<int>(out.nodes.size());
    for (const Pt3D& p : face.vertices) out.nodes.push_back(ToKern(p));
    for (const auto& f : face.facets) {
      out.triangles.push_back({base + f[0], base + f[1], base + f[2]});
      if (f[3] >= 0) out.triangles.push_back({base + f[2], base + f[3], base + f[0]});
    }
  }
}

}  // namespace

double StlUnitScale(int unitsIndex) {
  switch (UnitCodeOfEntry(unitsIndex)) {
    case 2: return 12.0;
    case 4: return 1 / 25.4;
    case 5: return 1 / 2.54;
    case 6: return 1 / 0.0254;
    default: return 1.0;
  }
}

zolSTLFilterC::zolSTLFilterC(FilterPage* page, std::int32_t lowerLayout, const char* description)
    : zolFileFilterC(page, kFileTypeStl, description, "stl", 1, 1, 1), lowerLayout_(lowerLayout) {}

void zolSTLFilterC::SetTextFormat(bool text) {
  TextFormat = text ? 1 : 0;
  textOutput_ = TextFormat;
  if (page_) page_->TextOutputChanged();
}

std::int16_t zolSTLFilterC::Import(FileSpec* given) {
  FileSpec file;
  if (!TakeImportFile(given, file, kFileTypeStl)) return 0;
  return ImportStl(file, this, modeFlag != 0);
}

std::int16_t zolSTLFilterC::Export(FileSpec& file) {
  const std::int16_t set = FilterExportSet(modeFlag, 2);
  FILE_CollectExportEntities(set, true);
  const std::int16_t result = ExportStl(file, set, TextFormat != 0);
  FILE_CollectExportEntities(set, false);
  return result;
}

std::int16_t zolSTLFilterC::CreateOptionsPage(bool forImport) {
  zolFileFilterC::CreateOptionsPage(forImport);
  if (!page_) return 0;
  const int d = lowerLayout_ ? 250 : 0;
  if (forImport) {
    if (!importBuilt_) {
      page_->AddControl(FilterControlSpec{kUnitsBox, FilterControlKind::GroupBox, 157, 21 + d, 280, 64 + d,
                                          LanguageText(kUnitsText), {}});
      page_->AddControl(FilterControlSpec{kUnitsList, FilterControlKind::DropDownList, 162, 37 + d, 275, 189 + d, "",
                                          LanguageTexts(kFirstUnitText, kLastUnitText)});
      importBuilt_ = true;
    }
    LoadOptions();
    page_->SelectItem(kUnitsList, UnitsIndex);
    for (int key : {kUnitsBox, kUnitsList}) page_->ShowControl(key, true);
    return 1;
  }
  if (!exportBuilt_) {
    page_->AddControl(FilterControlSpec{kFormatBox, FilterControlKind::GroupBox, 169, 21 + d, 268, 80 + d,
                                        LanguageText(kFormatText), {}});
    page_->AddControl(FilterControlSpec{kTextButton, FilterControlKind::RadioButton, 181, 38 + d, 254, 55 + d,
                                        LanguageText(kTextText), {}});
    page_->AddControl(FilterControlSpec{kBinaryButton, FilterControlKind::RadioButton, 181, 56 + d, 254, 73 + d,
                                        LanguageText(kBinaryText), {}});
    exportBuilt_ = true;
    LoadOptions();
  }
  for (int key : {kFormatBox, kTextButton, kBinaryButton}) page_->ShowControl(key, true);
  page_->SetChecked(kTextButton, TextFormat != 0);
  page_->SetChecked(kBinaryButton, TextFormat == 0);
  SetTextFormat(TextFormat != 0);
  return 1;
}

bool zolSTLFilterC::HideOptionsPage() {
  if (!page_) return true;
  for (int key : {kFormatBox, kTextButton, kBinaryButton, kUnitsBox, kUnitsList})
    if (page_->HasControl(key)) page_->ShowControl(key, false);
  return true;
}

void zolSTLFilterC::HandleOptionsEvent(int key, int code) {
  if (!page_) return;
  const bool commit = key == kFilterCommitKey && code == kFilterEventCommit;
  if (pageForImport_) {
    if (!commit) return;
    const int entry = page_->SelectedItem(kUnitsList);
    UnitsIndex = static_cast<std::int16_t>(entry >= 0 && entry < kUnitCount ? entry : 0);
    return;
  }
  if (commit || ((key == kTextButton || key == kBinaryButton) && code == kFilterEventRadio))
    SetTextFormat(page_->IsChecked(kTextButton));
}

void zolSTLFilterC::LoadOptions() {
  const std::string path = SettingsFilePath();
  if (path.empty()) return;
  IniFile ini(path, false);
  if (pageForImport_) {
    // An entry outside the list (a hand-edited file) keeps the default.
    const std::uint32_t units = ini.GetUINT32(OptionsSection(), "Units", 0u);
    UnitsIndex = static_cast<std::int16_t>(units < static_cast<std::uint32_t>(kUnitCount) ? units : 0u);
    return;
  }
  SetTextFormat(ini.GetBool(OptionsSection(), "ExportFormat", true));
}

void zolSTLFilterC::SaveOptions() {
  const std::string path = SettingsFilePath();
  if (path.empty()) return;
  IniFile ini(path);
  if (pageForImport_) {
    ini.SetUINT32(OptionsSection(), "Units", static_cast<std::uint32_t>(UnitsIndex));
  } else {
    ini.SetBool(OptionsSection(), "ExportFormat", TextFormat != 0);
  }
}

kern::StlMesh CollectExportMesh(std::int16_t exportSet) {
  kern::StlMesh triangles;
  if (gEntList) {
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
      EntData* entity = e->GetEnt();
      if (!IsExportCandidate(entity, exportSet)) continue;
      switch (entity->Header.Kind) {
        case EntKind::kSolid:
        case EntKind::kKernelSurface: AddBodyTriangles(entity, triangles); break;
        case EntKind::kMesh: AddMeshTriangles(*static_cast<MeshClass*>(entity), triangles); break;
        default: break;
      }
    }
  }
  return triangles;
}

std::int16_t ExportStl(FileSpec file, std::int16_t exportSet, bool text) {
  const kern::StlMesh triangles = CollectExportMesh(exportSet);
  return RunFilterExport(file, triangles.triangles.empty(), "There are no solids, surfaces or meshes to write.",
                         [&](const char* path) { return kern::WriteStl(triangles, path, text); });
}

std::int16_t ImportStl(FileSpec file, const zolSTLFilterC* filter, bool insert) {
  char path[FileSpec::kTextSize + 1] = {};
  const std::string full = file.GetFullPath(path, sizeof path) ? path : "";
  const double scale = StlUnitScale(filter ? filter->UnitsIndex : 0);
  std::vector<kern::StlTriangle> triangles;
  FilterImportSteps steps;
  steps.read = [&](std::string& reason) {
    const kern::Outcome read = kern::ReadStl(full, scale, triangles);
    if (!read.ok()) reason = read.text.empty() ? kern::ErrorText(read.error) : read.text;
    return read.ok();
  };
  steps.place = [&]() {
    auto mesh = std::make_unique<MeshClass>();
    for (const kern::StlTriangle& t : triangles) {
      const Pt3D corners[3] = {ToPt(t.a), ToPt(t.b), ToPt(t.c)};
      if (!mesh->AddTriangle(corners)) return 0;
    }
    if (!gEntList->Append(mesh.get())) return 0;
    mesh.release();
    return 1;
  };
  return RunFilterImport(file, insert, steps);
}
