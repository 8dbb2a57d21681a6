#pragma once
// The rows of the pick object chooser and what choosing among them does to
// the candidates: one row per candidate of an ambiguous click (a whole
// entity, a face or an edge of a body, or the feature owning a picked face;
// where faces alone are picked the face row names that feature),
// and an optional first label row standing for a group of further entities.
// Hovering a row highlights its candidate alone; finishing gives every
// candidate back the selected state it had when the rows were built.
#include <cstdint>
#include <string>
#include <vector>

class EntData;
struct PickRecord;
struct SelectRequest;

struct PickObjectRow {
  std::string text;
  int candidate = -1;  // -1: the label row
};

class PickObjectChoice {
 public:
  static constexpr int kMaxCandidates = 10;
  static constexpr std::size_t kMaxRowText = 255;

  // Reads at most kMaxCandidates records; only the pick-mode bits of the
  // request are used. The label row is shown when the label is not empty.
  PickObjectChoice(const PickRecord* candidates, int count, const SelectRequest& request,
                   std::vector<EntData*> extras = {}, std::string label = {});
  ~PickObjectChoice();
  PickObjectChoice(const PickObjectChoice&) = delete;
  PickObjectChoice& operator=(const PickObjectChoice&) = delete;

  // Saves the candidates' selected states, builds the rows and unhighlights
  // every candidate that got one.
  const std::vector<PickObjectRow>& Open();
  const std::vector<PickObjectRow>& Rows() const { return rows_; }
  // Highlights the candidate of the row (or the extras for the label row)
  // and nothing else among the candidates; -1 highlights nothing.
  void Highlight(int row);
  int HighlightedRow() const { return highlighted_; }
  // Restores the saved states and reports the candidate index of the row,
  // -1 when none was chosen (no commit, the label row, a row outside the
  // list). With extras and the label row committed, the extras end selected.
  int Finish(int row, bool commit);
  bool LabelChosen(int row) const;

 private:
  struct Slot {
    EntData* entity = nullptr;
    std::uint8_t kind = 0;
    std::int32_t hit = -1;
    bool hadReference = false;
  };
  bool ShowsSubItem(const Slot& s) const;
  std::string FeatureText(const Slot& s) const;
  void AddRows(int i, const Slot& s, std::vector<std::string>* featureTexts, bool* subItemRow);
  void AddRow(std::string text, int candidate);
  void SetSubItem(const Slot& s, bool on);

  std::vector<Slot> slots_;
  std::uint32_t pickFlags_ = 0;
  std::vector<EntData*> extras_;
  std::string label_;
  std::vector<PickObjectRow> rows_;
  std::vector<std::uint8_t> saved_, extrasSaved_;
  int highlighted_ = -1;
  bool open_ = false;
};
