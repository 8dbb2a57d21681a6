#include "files/filters/FacetExchange.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "base/StatusMessage.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/surfaces/FacetAccess.h"
#include "display/view/ColorPalette.h"
#include "files/FacetFile.h"
#include "files/MeshExplode.h"
#include "files/ReplacedFile.h"
#include "files/StlFile.h"
#include "files/filters/FilterImport.h"
#include "preferences/ColorPrefs.h"

namespace {

constexpr std::uint32_t kFacetExchangeReadingText = 759, kFacetExchangeWritingText = 760, kWrittenText = 761,
                        kDamagedText = 6889;
constexpr std::size_t kMaxFileSize = std::size_t{1} << 30;
constexpr int kOutlineBatch = 1024;

FacetOutlineHooks gOutlines;

std::string Filled(std::uint32_t id, const std::string& value) {
  std::string text = LanguageText(id);
  const std::size_t at = text.find("%s");
  return at == std::string::npos ? text : text.replace(at, 2, value);
}

// Outlines gathered and drawn a batch at a time.
class OutlineBatch {
 public:
  OutlineBatch() {
    if (gOutlines.begin) gOutlines.begin();
  }
  ~OutlineBatch() {
    Flush();
    if (gOutlines.end) gOutlines.end();
  }
  void Add(const DPt3D& a, const DPt3D& b, const DPt3D& c) {
    if (!gOutlines.draw) return;
    points_.insert(points_.end(), {a, b, c, a});
    if (points_.size() >= 4 * kOutlineBatch) Flush();
  }
  void Flush() {
    if (gOutlines.draw && !points_.empty()) gOutlines.draw(points_.data(), static_cast<int>(points_.size() / 4));
    points_.clear();
  }

 private:
  std::vector<DPt3D> points_;
};

void ColourFromPart(MeshClass& mesh, const FacetPart& part) {
  if (part.faces.empty() || part.firstColour < 0 || part.firstColour > 255) return;
  bool ok = false;
  RGBColor colour = ColorPalette::GetColor(static_cast<int>(part.firstColour), &ok);
  if (!ok) return;
  if (gColorPrefs && colour == *gColorPrefs->GetBackgroundColor()) colour = *gColorPrefs->GetForegroundColor();
  mesh.SetColor(colour);
}

// The object as an entity of the list; false when it cannot be stored.
bool PlaceObject(FacetObject& object, OutlineBatch& outlines) {
  std::unique_ptr<MeshClass> mesh(NewFacetMesh(std::move(object.vertices)));
  if (!mesh) return false;
  const DPt3D* v = mesh->Data.Vertices.data();
  for (const FacetPart& part : object.parts) {
    ReportStatusText(kStatusMessage, (part.name + "   " + part.countLine).c_str());
    for (const auto& f : part.faces) {
      if (!AddFacetToMesh(mesh.get(), f[0], f[1], f[2], f[3])) return false;
      outlines.Add(v[f[0]], v[f[1]], v[f[2]]);
    }
    ColourFromPart(*mesh, part);
  }
  mesh->Regenerate();
  if (mesh->Data.NumFaces == 1 && ExplodeMeshToFaces(mesh.get())) return true;
  if (!gEntList->Append(mesh.get())) return false;
  mesh.release();
  return true;
}

std::vector<std::array<int, 4>> FacesOf(const FacetArrays& a) {
  std::vector<std::array<int, 4>> faces;
  faces.reserve(static_cast<std::size_t>(a.facetCount));
  for (int i = 0; i < a.facetCount; ++i) {
    const FacetRecord& r = a.facets[i];
    faces.push_back({r.vertex[0], r.vertex[1], r.vertex[2], r.vertex[3] < 0 ? -1 : r.vertex[3]});
  }
  return faces;
}

bool Writable(EntData* entity, FacetArrays& arrays) {
  if (!entity || !entity->IsVisible() || !GetEntityFacets(entity, 2, arrays)) return false;
  if (arrays.facetCount <= 0 || !arrays.facets || !arrays.vertices || !arrays.normals) return false;
  for (int i = 0; i < arrays.facetCount; ++i)
    for (int k = 0; k < 4; ++k) {
      const int index = arrays.facets[i].vertex[k];
      if (index >= arrays.vertexCount || (index < 0 && k < 3)) return false;
    }
  return true;
}

}  // namespace

void SetFacetOutlineHooks(const FacetOutlineHooks& hooks) { gOutlines = hooks; }

MeshClass* NewFacetMesh(std::vector<DPt3D> vertices) {
  std::unique_ptr<MeshClass> mesh(new (std::nothrow) MeshClass);
  if (!mesh || vertices.empty()) return nullptr;
  try {
    const std::size_t n = vertices.size();
    mesh->Data.Normals.reserve(2 * n);
    mesh->Data.Faces.reserve(n);
    mesh->Data.Vertices.reserve(n);
    for (const DPt3D& p : vertices) mesh->Data.Vertices.push_back(p);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  mesh->Data.NumVertices = static_cast<std::int32_t>(vertices.size());
  return mesh.release();
}

int AddFacetToMesh(MeshClass* mesh, int a, int b, int c, int d) {
  if (!mesh) return 0;
  MeshData& data = mesh->Data;
  const int n = data.NumVertices;
  for (int i : {a, b, c})
    if (i < 0 || i >= n) return 0;
  if (d < -1 || d >= n) return 0;
  DPt3D normal;
  DPt3DPlaneNormal(&normal, data.Vertices[static_cast<std::size_t>(a)], data.Vertices[static_cast<std::size_t>(b)],
                   data.Vertices[static_cast<std::size_t>(c)]);
  MeshFace face;
  face.vertex[0] = a, face.vertex[1] = b, face.vertex[2] = c, face.vertex[3] = d;
  // Every corner names the facet's normal; a triangle has no fourth.
  for (int& k : face.normal) k = data.NumNormals;
  if (d < 0) face.normal[3] = -1;
  try {
    data.Normals.push_back(normal);
    data.Faces.push_back(face);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  ++data.NumNormals;
  ++data.NumFaces;
  return 1;
}

std::int16_t ImportFacet(FileSpec file, ImportTarget target) {
  ReportStatusText(kStatusMessage, LanguageText(kFacetExchangeReadingText).c_str());
  char path[FileSpec::kTextSize + 1] = {};
  const std::string full = file.GetFullPath(path, sizeof path) ? path : "";
  std::vector<FacetObject> objects;
  FacetReadStatus status = FacetReadStatus::Read;
  long counted = -1;
  ImportLosses losses;
  FilterImportSteps steps;
  steps.read = [&](std::string& reason) {
    std::error_code error;
    const std::uintmax_t size = full.empty() ? 0 : std::filesystem::file_size(full, error);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(error || full.empty() ? nullptr : std::fopen(full.c_str(), "rb"),
                                                       std::fclose);
    if (!in) {
      reason = "The file cannot be opened.";
      return false;
    }
    if (size > kMaxFileSize) {
      reason = "The file is larger than the facet reader takes.";
      return false;
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    if (std::fread(text.data(), 1, text.size(), in.get()) != text.size()) {
      reason = "The file cannot be read.";
      return false;
    }
    status = ReadFacetText(text, objects, &counted);
    if (objects.empty() && status == FacetReadStatus::Damaged) reason = Filled(kDamagedText, file.Name());
    return status == FacetReadStatus::Read || !objects.empty();
  };
  int placed = 0;
  steps.place = [&] {
    OutlineBatch outlines;
    std::size_t done = 0;
    for (FacetObject& object : objects) {
      const EntData* before = gEntList->LastEntity();
      if (!PlaceObject(object, outlines)) break;
      ++done;
      if (gEntList->LastEntity() != before)
        ++placed;
      else
        losses.Add("objects", "no face of theirs could be made");
    }
    losses.Add("objects", "no mesh could be made of them", static_cast<int>(objects.size() - done));
    // An empty file still opens as an empty drawing.
    return objects.empty() ? 1 : placed;
  };
  const std::int16_t result = target == ImportTarget::Dispatched
                                  ? RunImportIntoCurrent(file, steps)
                                  : RunFilterImport(file, target == ImportTarget::Insert, steps);
  if (result) {
    const long read = static_cast<long>(objects.size());
    if (status == FacetReadStatus::Damaged)
      losses.Add("objects", Filled(kDamagedText, file.Name()), counted > read ? static_cast<int>(counted - read) : 1);
    else if (counted >= 0 && read > counted)
      losses.notes.push_back("The file holds " + std::to_string(read) + " objects where its count gives " +
                             std::to_string(counted) + ": all were read.");
    ReportPartialImport(file, losses);
  }
  ReportStatusText(kStatusPrompt, "");
  return result;
}

std::int16_t ExportFacet(FileSpec file, std::int16_t) {
  std::vector<EntData*> written;
  if (gEntList)
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
      FacetArrays arrays;
      if (Writable(e->GetEnt(), arrays)) written.push_back(e->GetEnt());
    }
  const std::string failure = WriteReplacingFile(file, "w", [&](std::FILE* out) {
    std::string text = FacetHeaderText(kExchangeProductName, static_cast<long>(written.size()));
    bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    ReportStatusText(kStatusMessage, LanguageText(kFacetExchangeWritingText).c_str());
    for (EntData* entity : written) {
      FacetArrays arrays;
      if (!Writable(entity, arrays)) continue;
      char name[256] = {};
      const char* given = entity->GetName(name, sizeof name);
      text = FacetObjectText(given ? given : "", arrays.vertices, arrays.vertexCount, FacesOf(arrays),
                             ColorPalette::FindColor(entity->GetColor(), -1, 0));
      ok = ok && std::fwrite(text.data(), 1, text.size(), out) == text.size();
    }
    return ok;
  });
  if (!failure.empty()) {
    ReportFileNotCreated(file, failure, 0);
    return 0;
  }
  ReportStatusText(kStatusMessage, LanguageText(kWrittenText).c_str());
  return 1;
}
