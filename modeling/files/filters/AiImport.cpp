#include "files/filters/AiImport.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "base/FileBytes.h"
#include "base/LanguageText.h"
#include "base/ProgressReport.h"
#include "base/StatusMessage.h"
#include "base/zolList.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/curves/CurveJoins.h"
#include "cad_entities/misc/FontTable.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "drafting/PolyClass.h"
#include "drafting/TextClass.h"

namespace {

constexpr std::uint32_t kNotOpenedText = 3991;
constexpr std::uint32_t kReadingText = 3992;
constexpr std::int32_t kProgressEvery = 256;
constexpr char kGroupName[] = "AI Group";

// The fonts the export writes by their PostScript names.
std::string FaceOfFont(const std::string& name) {
  static const struct {
    const char* postScript;
    const char* face;
  } known[] = {{"CourierNewPSMT", "Courier New"}, {"ComicSansMS", "Comic Sans MS"}, {"ArialMT", "Arial"},
               {"TimesNewRomanPSMT", "Times New Roman"}, {"Arial-Black", "Arial Black"}};
  for (const auto& k : known)
    if (name == k.postScript) return k.face;
  return name;
}

class AiPlacer {
 public:
  AiPlacer(const AiModel& model, const ImportAiOptions& options) : model_(model), options_(options) {}

  int Place() {
    ProgressScope progress(kProgressDialog);
    const std::string message = LanguageText(kReadingText);
    const auto total = static_cast<std::int32_t>(std::min<std::size_t>(model_.steps.size(), INT32_MAX));
    std::int32_t done = 0;
    for (const AiStep& step : model_.steps) {
      if (++done % kProgressEvery == 0) progress.Report(message.c_str(), total, 100, done);
      if (const auto* path = std::get_if<AiPath>(&step)) {
        PlacePath(*path);
      } else if (const auto* text = std::get_if<AiText>(&step)) {
        PlaceText(*text);
      } else if (const auto* open = std::get_if<AiGroupOpen>(&step)) {
        auto group = std::make_unique<GroupClass>();
        group->SetName(kGroupName);
        if (static_cast<std::size_t>(open->group) >= groups_.size()) groups_.resize(open->group + 1);
        groups_[open->group] = std::move(group);
      } else if (const auto* close = std::get_if<AiGroupClose>(&step)) {
        CloseGroup(*close);
      }
    }
    return placed_;
  }

 private:
  void SetLayer(EntData* e, int layer) {
    if (layer < 0 || static_cast<std::size_t>(layer) >= model_.layers.size()) return;
    const char* name = model_.layers[layer].c_str();
    EntApi::SetLayerByName(e, name, 1);
    EntApi::ShowLayer(name, 1);
  }
  bool Append(EntData* e) {
    if (!gEntList->Append(e)) {
      delete e;
      return false;
    }
    return true;
  }
  void AppendTop(EntData* e) {
    if (Append(e)) ++placed_;
  }
  GroupClass* Group(int id) const {
    return id >= 0 && static_cast<std::size_t>(id) < groups_.size() ? groups_[id].get() : nullptr;
  }
  // An entity of a path: in the innermost open group when there is one,
  // else on its own in the list.
  void AppendToGroup(EntData* e, int group) {
    GroupClass* g = Group(group);
    if (!Append(e)) return;
    if (g)
      g->AddMember(e);
    else
      ++placed_;
  }

  EntData* Build(const AiPiece& piece) {
    EntData* e = nullptr;
    const EntApiStatus status = piece.kind == AiPiece::Kind::Line
                                    ? EntApi::NewLineTwoPoints(&piece.p[0], &piece.p[1], &e)
                                    : EntApi::NewBSplineFromPoints(2, piece.p, 4, &e);
    if (status != EntApi::kDone || !e) return nullptr;
    e->SetColor(piece.stroke);
    SetLayer(e, piece.layer);
    return e;
  }

  // A new group of the pieces, which go into the list as its members.
  GroupClass* GroupOf(const std::vector<EntData*>& pieces, int layer) {
    auto group = std::make_unique<GroupClass>();
    for (EntData* e : pieces)
      if (Append(e)) group->AddMember(e);
    SetLayer(group.get(), layer);
    group->Regenerate();
    return group.release();
  }
  void PlacePath(const AiPath& path);
  void PlaceFilled(const AiPath& path, std::vector<EntData*>& pieces);
  void PlaceText(const AiText& text);
  void CloseGroup(const AiGroupClose& close) {
    if (static_cast<std::size_t>(close.group) >= groups_.size() || !groups_[close.group]) return;
    std::unique_ptr<GroupClass> group = std::move(groups_[close.group]);
    // A group whose paths all went elsewhere (stroked ones join none) is
    // no entity of the drawing.
    if (group->Members().empty()) return;
    SetLayer(group.get(), close.layer);
    group->Regenerate();
    AppendTop(group.release());
  }

  const AiModel& model_;
  const ImportAiOptions& options_;
  std::vector<std::unique_ptr<GroupClass>> groups_;
  int placed_ = 0;
};

void AiPlacer::PlacePath(const AiPath& path) {
  std::vector<EntData*> pieces;
  for (const AiPiece& piece : path.pieces)
    if (EntData* e = Build(piece)) pieces.push_back(e);
  if (pieces.empty()) return;
  const char paint = path.paint;
  if (paint == 'F' || paint == 'f' || paint == 'B' || paint == 'b') {
    PlaceFilled(path, pieces);
    return;
  }
  // A stroked path joins no open group.
  if (pieces.size() > 1 && options_.groupCurveSegs) {
    AppendTop(GroupOf(pieces, path.layer));
    return;
  }
  for (EntData* e : pieces) AppendTop(e);
}

void AiPlacer::PlaceFilled(const AiPath& path, std::vector<EntData*>& pieces) {
  const bool outlined = path.paint == 'B' || path.paint == 'b';
  if (options_.createPolyFromFills) {
    auto polygon = std::make_unique<PolyClass>();
    bool allLines = true;
    for (const AiPiece& piece : path.pieces) allLines = allLines && piece.kind == AiPiece::Kind::Line;
    if (allLines && pieces.size() == path.pieces.size()) {
      std::vector<Pt3D> points;
      for (const AiPiece& piece : path.pieces) points.push_back(piece.p[0]);
      points.push_back(path.pieces.back().p[1]);
      polygon->Header.SubType = PolyClass::kSubtypePoints;
      polygon->AssignPoints(points.data(), static_cast<int>(points.size()));
    } else {
      polygon->Header.SubType = PolyClass::kSubtypeAlongCurves;
      if (ChainCurvesToPoints(pieces, polygon.get(), polygon->GetDisplayResolution()) != ChainResult::kMade)
        polygon.reset();
    }
    // The outline holds the pieces' shape.
    for (EntData* e : pieces) delete e;
    if (!polygon) return;
    SetLayer(polygon.get(), path.layer);
    polygon->SetColor(path.stroke);
    polygon->SetFillColor(path.fill);
    polygon->SetFillPattern(1);
    polygon->Own.OutlineShown = outlined ? 1 : 0;
    polygon->Regenerate();
    AppendToGroup(polygon.release(), path.group);
    return;
  }
  if (options_.keepBezier && pieces.size() > 1) {
    zolList in, out;
    for (EntData* e : pieces) in.Add(e);
    JoinTangentCurves(&in, &out);
    pieces.clear();
    for (int i = 0; i < out.Count(); ++i)
      if (auto* e = static_cast<EntData*>(out.Get(i))) pieces.push_back(e);
  }
  if (pieces.size() > 1 && options_.groupCurveSegs) {
    AppendToGroup(GroupOf(pieces, path.layer), path.group);
    return;
  }
  for (EntData* e : pieces) AppendToGroup(e, path.group);
}

void AiPlacer::PlaceText(const AiText& t) {
  EntData* e = nullptr;
  if (EntApi::NewText(&t.at, &e) != EntApi::kDone || !e) return;
  auto* text = static_cast<TextClass*>(e);
  text->SetColor(t.stroke);
  SetLayer(text, t.layer);
  text->SetText(t.text);
  text->SetSize(t.size, true);
  text->SetAngle(static_cast<float>(t.angle));
  short id = FontTable::IdOfName(FaceOfFont(t.font));
  if (const FontTable::Entry* first = FontTable::At(0); first && first->id == id)
    id = FontTable::IdOfName("Helvetica");
  text->SetFontId(id);
  text->Regenerate();
  AppendTop(text);
}

}  // namespace

bool ReadAiFile(const std::string& path, AiModel& model, std::string& reason) {
  std::string bytes;
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  // Room for the whole file at once; without it the reading grows as it goes.
  try {
    if (!error && size < (std::uintmax_t{1} << 32)) bytes.reserve(static_cast<std::size_t>(size));
  } catch (const std::exception&) {
  }
  if (!ReadFileBytes(path, bytes)) {
    reason = LanguageText(kNotOpenedText);
    ReportStatusText(kStatusMessage, reason.c_str());
    return false;
  }
  ReadAi(bytes, model);
  if (!model.setupSeen) {
    reason = "The file holds no Illustrator drawing (it has no \"%%EndSetup\" line).";
    return false;
  }
  // What came before a cut is kept.
  if (!model.endSeen) {
    if (model.steps.empty()) {
      reason = "It ends without its \"%%Trailer\" or \"%%EOF\" line, before any whole path or text: it was cut "
               "short, and what it lost cannot be counted.";
      return false;
    }
    model.losses.endsEarly = "without its \"%%Trailer\" or \"%%EOF\" line";
  }
  return true;
}

int PlaceAiModel(const AiModel& model, const ImportAiOptions& options) {
  if (!gEntList) return 0;
  return AiPlacer(model, options).Place();
}

FilterImportSteps AiImportSteps(const FileSpec& file, const ImportAiOptions& options, AiModel& model) {
  char buffer[FileSpec::kTextSize * 2 + 2] = {};
  const std::string path = file.GetFullPath(buffer, sizeof buffer) ? buffer : "";
  FilterImportSteps steps;
  steps.read = [path, &model](std::string& reason) { return ReadAiFile(path, model, reason); };
  steps.place = [&model, options, file] {
    const int placed = PlaceAiModel(model, options);
    if (placed > 0) ReportPartialImport(file, model.losses);
    return placed;
  };
  return steps;
}

std::int16_t ImportAi(FileSpec& file) {
  AiModel model;
  return RunImportIntoCurrent(file, AiImportSteps(file, ImportAiOptions{}, model));
}
