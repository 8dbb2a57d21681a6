/*
 * Writes the mesh, solid and kernel-surface entities of the current list to an STL file, as text
 * or as binary records. Both exports pass a writer lambda to one shared routine, which collects
 * the entities, has the bodies faceted with the confirmed parameters, makes the file and then
 * gives the bodies their display facets back. Both writers take their triangles from the same
 * facet walker, so the two forms drop the same triangles and scale by the same unit. The faceting
 * must be finished before a writer runs, because the writers set no parameters of their own.
 */
#include "files/filters/StlExport.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "acis/AcisFacets.h"
#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/MessageBoxDlg.h"
#include "base/ProgressReport.h"
#include "base/StatusMessage.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/FacetAccess.h"
#include "files/ReplacedFile.h"
#include "files/StlFile.h"

namespace {

constexpr std::uint32_t kNothingSelectedText = 836, kNothingText = 837, kTitleText = 838, kHeaderText = 839,
                        kFacetsText = 840, kDoneText = 841;
constexpr std::size_t kRecordsPerBlock = 8192;

// Empty until a dialog is installed; AskStlFacetParameters tests it first, since calling an empty
// std::function throws.
MeshParamsAsker gAsker;

// These kinds are faceted anew for the export. A mesh is written with the facets it has, so an
// export of meshes alone asks for no parameters.
bool IsBody(const EntData* e) {
  return e->Header.Kind == EntKind::kSolid || e->Header.Kind == EntKind::kKernelSurface;
}

template <typename F>
void ForEachEntity(F&& f) {
  if (!gEntList) return;
  // Next is read after f returns, so f must not remove the element it is called for.
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (EntData* entity = e->GetEnt()) f(entity);
}

Pt3D ToPt(const DPt3D& p) { return Pt3D(p.x, p.y, p.z); }

// Hands each writable triangle of the entity's facets, in document units,
// to put.
template <typename Put>
void ForEachFacet(EntData* entity, double unit, Put&& put) {
  FacetArrays arrays;
  // An entity without facets or vertices yields no triangles; the text form then still writes its
  // solid and endsolid lines with nothing between.
  if (!GetEntityFacets(entity, 2, arrays) || !arrays.facets || !arrays.vertices) return;
  auto vertex = [&](int i, Pt3D& out) {
    if (i < 0 || i >= arrays.vertexCount) return false;
    out = ToPt(arrays.vertices[i]);
    return true;
  };
  // A missing or out-of-range normal does not drop the triangle: StlFacetOf gets a default point
  // in its place.
  auto normal = [&](int i) {
    return arrays.normals && i >= 0 && i < arrays.normalCount ? ToPt(arrays.normals[i]) : Pt3D();
  };
  for (int f = 0; f < arrays.facetCount; ++f) {
    const FacetRecord& r = arrays.facets[f];
    // A negative fourth index marks a triangle. Vertices 7, 8, 9, 10 are cut along the diagonal
    // from 9 to 7 into 7, 8, 9 and 9, 10, 7, which keeps the facet's winding in both halves.
    const int corners = r.vertex[3] < 0 ? 3 : 4;
    static constexpr int kTriangles[2][3] = {{0, 1, 2}, {2, 3, 0}};
    for (int t = 0; t < corners - 2; ++t) {
      Pt3D p[3];
      bool ok = true;
      for (int k = 0; k < 3; ++k) ok = ok && vertex(r.vertex[kTriangles[t][k]], p[k]);
      // The halves of a quadrilateral are judged separately: a bad second corner loses the first
      // half and keeps the other.
      if (!ok) continue;
      const int* tri = kTriangles[t];
      StlFacetOut out;
      // Works on the unscaled corners, as a uniform scale leaves the normal's direction alone. A
      // false result drops the triangle.
      if (!StlFacetOf(p[0], p[1], p[2], normal(r.normal[tri[0]]), normal(r.normal[tri[1]]), normal(r.normal[tri[2]]),
                      &out.normal))
        continue;
      out.a = Pt3D(p[0].x * unit, p[0].y * unit, p[0].z * unit);
      out.b = Pt3D(p[1].x * unit, p[1].y * unit, p[1].z * unit);
      out.c = Pt3D(p[2].x * unit, p[2].y * unit, p[2].z * unit);
      put(out);
    }
  }
}

// Gives the solids and surfaces faceted for the export their display
// facets back.
void RestoreDisplayFacets(const std::vector<EntData*>& refaceted) {
  for (EntData* e : refaceted) {
    if (e->Header.Kind == EntKind::kSolid) {
      auto* solid = static_cast<SolidClass*>(e);
      // The export's facets are freed first, so they are gone when the display ones are asked for.
      solid->data.faceList.Free();
      solid->EnsureFacets();
    } else if (e->Header.Kind == EntKind::kKernelSurface) {
      auto* surface = static_cast<ASurfClass*>(e);
      surface->Facets.Free();
      surface->EnsureFacets();
    }
  }
}

// The common road of both forms: what is written is known and confirmed
// before the file is touched; write fills the new file.
std::int16_t RunStlExport(const FileSpec& file, std::int16_t scope, const char* mode,
                          const std::function<bool(std::FILE*, const std::vector<EntData*>&, double)>& write) {
  std::vector<EntData*> exported;
  // The last solid or surface met becomes the dialog's preview; null means there are only meshes.
  EntData* body = nullptr;
  ForEachEntity([&](EntData* e) {
    if (!IsStlExportable(e, scope)) return;
    exported.push_back(e);
    if (IsBody(e)) body = e;
  });
  if (exported.empty()) {
    ShowMessageBox(kMessageBoxInformation, LanguageText(scope == 3 ? kNothingSelectedText : kNothingText).c_str(),
                   LanguageText(kTitleText).c_str());
    return 0;
  }
  // A cancel leaves here before any body is faceted and before the file is opened, so there is
  // nothing to undo.
  if (body && !AskStlFacetParameters(body, scope)) return 0;
  std::vector<EntData*> refaceted;
  for (EntData* e : exported)
    if (IsBody(e)) refaceted.push_back(e);
  // The factor from inches to the document unit, worked out once for all coordinates; for
  // millimetres it is 25.4.
  const double unit = InchesToUnit(1.0, kDocumentUnit);
  const std::string failure =
      WriteReplacingFile(file, mode, [&](std::FILE* out) { return write(out, exported, unit); });
  // Done before the failure is looked at, so the display facets come back whether or not the file
  // was written.
  RestoreDisplayFacets(refaceted);
  if (!failure.empty()) {
    ReportFileNotCreated(file, failure, kTitleText);
    return 0;
  }
  ReportStatusText(kStatusMessage, LanguageText(kDoneText).c_str());
  return 1;
}

}  // namespace

bool IsStlExportable(EntData* entity, std::int16_t scope) {
  // Visibility counts in every scope: a selected but hidden entity is not exported.
  if (!entity || (scope == 3 && !entity->Header.IsSelected(255)) || !entity->IsVisible()) return false;
  const int kind = entity->Header.Kind;
  return kind == EntKind::kMesh || kind == EntKind::kKernelSurface || kind == EntKind::kSolid;
}

void SetMeshParamsAsker(MeshParamsAsker asker) { gAsker = std::move(asker); }

bool AskStlFacetParameters(EntData* entity, std::int16_t scope) {
  short triangulate = 1;
  FacetSettings settings = CurrentDisplayRefinement(&triangulate);
  if (gAsker) {
    // Only the exportable entities show while the user decides.
    std::vector<std::pair<EntData*, std::uint8_t>> hidden;
    ForEachEntity([&](EntData* e) {
      if (IsStlExportable(e, scope)) return;
      // The old value is kept for each entity, because some are hidden already and must stay so
      // afterwards.
      hidden.emplace_back(e, e->Header.NoDraw);
      e->Header.NoDraw = 1;
    });
    const bool confirmed = gAsker(entity, settings);
    // Restored before the answer is tested, so a cancel also brings the hidden entities back.
    for (auto& [e, noDraw] : hidden) e->Header.NoDraw = noDraw;
    if (!confirmed) return false;
  }
  // Uses the settings as the dialog left them, or the display ones when no dialog is installed.
  ForEachEntity([&](EntData* e) {
    if (IsBody(e) && IsStlExportable(e, scope)) FacetAcisEntity(e, &settings, 0, 1, nullptr);
  });
  return true;
}

std::int16_t ExportStlText(FileSpec file, std::int16_t scope) {
  return RunStlExport(file, scope, "w", [](std::FILE* out, const std::vector<EntData*>& entities, double unit) {
    ProgressScope progress(kProgressDialog);
    // The header is step 1 and the entities follow: with three entities the total is 4 and they
    // report 2, 3 and 4.
    const int total = static_cast<int>(entities.size()) + 1;
    const std::string facetsText = LanguageText(kFacetsText);
    progress.Report(LanguageText(kHeaderText).c_str(), total, 1, 1);
    ReportStatusText(kStatusMessage, facetsText.c_str());
    bool ok = true;
    int current = 1;
    std::string text;
    for (EntData* e : entities) {
      progress.Report(facetsText.c_str(), total, 1, ++current);
      text = "solid ";
      text += e->Name && *e->Name ? std::string(e->Name).substr(0, 49) : "ascii";
      text += "\n";
      ForEachFacet(e, unit, [&](const StlFacetOut& f) {
        text += StlTextFacet(f);
        // Emptied whenever it passes 1 MiB, so a large entity does not build up in memory. After a
        // failed write ok stays false and nothing more is written, but the text is still cleared.
        if (text.size() > (1u << 20)) {
          ok = ok && std::fwrite(text.data(), 1, text.size(), out) == text.size();
          text.clear();
        }
      });
      text += "endsolid\n";
      ok = ok && std::fwrite(text.data(), 1, text.size(), out) == text.size();
    }
    return ok;
  });
}

std::int16_t ExportStlBinary(FileSpec file, std::int16_t scope) {
  return RunStlExport(file, scope, "wb", [](std::FILE* out, const std::vector<EntData*>& entities, double unit) {
    ProgressScope progress(kProgressDialog);
    const int total = static_cast<int>(entities.size()) + 1;
    const std::string facetsText = LanguageText(kFacetsText);
    progress.Report(LanguageText(kHeaderText).c_str(), total, 1, 1);
    const std::string header = StlBinaryHeader(kExchangeProductName);
    // The count is known only after all facets are walked, so four zero bytes hold its place until
    // the end.
    const unsigned char noCount[4] = {0, 0, 0, 0};
    bool ok = std::fwrite(header.data(), 1, header.size(), out) == header.size() &&
              std::fwrite(noCount, 1, 4, out) == 4;
    ReportStatusText(kStatusMessage, facetsText.c_str());
    std::vector<unsigned char> block(kRecordsPerBlock * kStlBinaryRecord);
    std::size_t inBlock = 0;
    std::uint64_t count = 0;
    auto flush = [&] {
      // fwrite counts whole records here. With an empty block it returns 0, which equals inBlock,
      // so the final flush also passes when nothing is left.
      ok = ok && std::fwrite(block.data(), kStlBinaryRecord, inBlock, out) == inBlock;
      inBlock = 0;
    };
    int current = 1;
    for (EntData* e : entities) {
      progress.Report(facetsText.c_str(), total, 1, ++current);
      ForEachFacet(e, unit, [&](const StlFacetOut& f) {
        // There is always room for one record, since a block is flushed as soon as it fills.
        StlBinaryRecord(f, block.data() + inBlock * kStlBinaryRecord);
        ++count;
        if (++inBlock == kRecordsPerBlock) flush();
      });
    }
    flush();
    // Counted in 64 bits so that a total too large for the 32-bit field is noticed instead of
    // wrapping.
    if (count > 0xFFFFFFFFu) return false;
    unsigned char bytes[4];
    // Lowest byte first, whatever the machine's byte order: 1000 is written as E8 03 00 00.
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>((count >> (8 * i)) & 0xFF);
    // The count stands right after the 80-byte header of binary STL, over the zeros written
    // earlier.
    return ok && std::fseek(out, 80, SEEK_SET) == 0 && std::fwrite(bytes, 1, 4, out) == 4;
  });
}
