#include "acis/AcisReport.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "acis/TopologyIds.h"
#include "base/IString.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "kernel/Topology.h"

namespace {

constexpr size_t kReportTextSize = 255;
constexpr std::uint32_t kCaptionText = 1;
constexpr std::uint32_t kFeatureText = 5000;

bool gReporting = true;
bool gReportShown = false;

// The reports kept while a gathering lives, in the order they first came.
struct Gathered {
  std::string text;
  int times = 0;
};
int gGathering = 0;
std::vector<Gathered> gGathered;
constexpr std::size_t kGatheredShown = 12;

std::string GatheredText() {
  std::string text;
  for (std::size_t i = 0; i < gGathered.size() && i < kGatheredShown; ++i) {
    if (!text.empty()) text += "\n";
    if (gGathered[i].times > 1) text += std::to_string(gGathered[i].times) + " \xC3\x97 ";
    text += gGathered[i].text;
  }
  if (gGathered.size() > kGatheredShown) text += "\n...";
  return text;
}

// The largest length at most `size` that does not split a UTF-8 sequence.
std::size_t WholeCharacters(const std::string& text, std::size_t size) {
  if (size >= text.size()) return text.size();
  while (size > 0 && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80) --size;
  return size;
}

// The report's text within its room. The kernel's reason gives way first, cut
// after a whole word and marked, so that the brackets close and the entity's
// name and feature, on their own line, stay whole.
std::string FittedReport(const std::string& head, const std::string& reason, const std::string& tail) {
  static const std::string kCut = "\xE2\x80\xA6";
  std::string text = head;
  if (!reason.empty()) {
    const std::size_t bare = head.size() + 3 + tail.size();
    std::string shown = reason;
    if (bare + reason.size() > kReportTextSize && bare + kCut.size() < kReportTextSize) {
      std::size_t room = WholeCharacters(reason, kReportTextSize - bare - kCut.size());
      const std::size_t space = reason.rfind(' ', room);
      if (space != std::string::npos && space > room / 2) room = space;
      shown = reason.substr(0, room) + kCut;
    }
    text += " (" + shown + ")";
  }
  text += tail;
  text.resize(WholeCharacters(text, kReportTextSize));
  return text;
}

std::string ReportText(std::uint32_t id) {
  LocalString s(id);
  return s.c_str() ? s.c_str() : "";
}

std::string NameOf(EntData* entity) {
  char name[256] = "";
  const char* text = entity->GetName(name, sizeof name);
  return text ? text : "";
}

// The first edge of the culprit: the culprit itself, or the first edge that
// bounds it when it is a face.
kern::Ref FirstEdge(const kern::Ref& culprit) {
  if (culprit.IsNull() || !kern::IsValid(culprit)) return {};
  if (culprit.kind == kern::RefKind::Edge) return culprit;
  if (culprit.kind != kern::RefKind::Face) return {};
  for (const kern::Ref& edge : kern::Edges(*culprit.owner))
    for (const kern::Ref& face : kern::EdgeFaces(edge))
      if (face == culprit) return edge;
  return {};
}

// Restores what a report changed, also when the box is left by an exception.
class ReportScope {
 public:
  explicit ReportScope(EntData* entity) : entity_(entity) {
    if (entity_) {
      hidden_ = entity_->Header.Member;
      entity_->Header.Member = 1;
    }
    gReportShown = true;
    if (globals) {
      regenerate_ = globals->RegenerateEnabled;
      globals->RegenerateEnabled = 0;
    }
  }
  ~ReportScope() {
    if (globals) globals->RegenerateEnabled = regenerate_;
    gReportShown = false;
    if (entity_) entity_->Header.Member = hidden_;
  }
  ReportScope(const ReportScope&) = delete;
  ReportScope& operator=(const ReportScope&) = delete;

 private:
  EntData* entity_;
  std::uint8_t hidden_ = 0;
  std::uint8_t regenerate_ = 1;
};

// The message shown, or kept while reports are gathered.
void Tell(const std::string& message, EntData* entity) {
  if (gGathering > 0) {
    const auto same = std::find_if(gGathered.begin(), gGathered.end(), [&](const Gathered& g) { return g.text == message; });
    if (same != gGathered.end())
      ++same->times;
    else
      gGathered.push_back({message, 1});
    return;
  }
  ReportScope scope(entity);
  ShowMessageBox(kMessageBoxError, message.c_str(), ReportText(kCaptionText).c_str());
}

}  // namespace

void AcisSetErrorReporting(short on) { gReporting = on != 0; }

void AcisReportOutcome(const kern::Outcome& outcome, EntData* entity, const char* text) {
  if (!gReporting || gReportShown) return;
  // Only failures are reported: a success handed in on a failure road is
  // told as the generic failure, never as "success".
  const int error = outcome.ok() ? kern::err::Failed : outcome.error;
  const std::string head = text ? text : kern::ErrorText(error);
  const std::string reason = text == nullptr && outcome.text != head ? outcome.text : std::string();
  std::string tail;
  if (entity) {
    // The entity's name (and the failing feature) on a line of its own: the
    // kernel's reason ends in a full stop or a bracket, and a name run onto
    // it reads as one word.
    tail = "\n" + NameOf(entity);
    if (entity->Header.IsType(EntKind::kSolid))
      AcisNameFailingFeature(entity, outcome, tail);
  }
  Tell(FittedReport(head, reason, tail), entity);
}

void AcisReportWithReason(const char* text, const std::string& reason) {
  if (!gReporting || gReportShown || !text) return;
  Tell(FittedReport(text, reason, std::string()), nullptr);
}

AcisReportGathering::AcisReportGathering() { ++gGathering; }

AcisReportGathering::~AcisReportGathering() {
  if (--gGathering > 0 || gGathered.empty()) return;
  const std::string text = GatheredText();
  gGathered.clear();
  if (!gReporting || gReportShown) return;
  ReportScope scope(nullptr);
  ShowMessageBox(kMessageBoxError, text.c_str(), ReportText(kCaptionText).c_str());
}

void AcisNameFailingFeature(EntData* solid, const kern::Outcome& outcome, std::string& text) {
  if (!solid) return;
  const int id = GetTopologyId(FirstEdge(outcome.culprit));
  if (id == -1) return;
  EntData* feature = solid->FeatureCreating(id, 2);
  if (!feature || feature == solid) return;
  text += ": " + ReportText(kFeatureText) + " " + NameOf(feature);
}
