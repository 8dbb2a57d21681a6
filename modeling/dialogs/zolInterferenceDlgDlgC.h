#pragma once
// The interference results: one line per pair of interfering solids, a
// check box that keeps the interference solids the check added, and the
// lines saved to a log file or printed.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/zolDialog.h"

class zolInterferenceDlgDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kSave = 101, kPrint = 102, kKeep = 103, kList = 104;

  zolInterferenceDlgDlgC(std::uint32_t value, std::uint32_t style);
  ~zolInterferenceDlgDlgC() override;

  void AddLine(const std::string& line);
  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  void SaveResults();
  void PrintResults();

  std::vector<std::string> lines_;
};

// The log file's lines: the title, a blank line, the headings, a rule of
// 110 hyphens, then the rows as they are.
std::vector<std::string> InterferenceReportLines(const std::vector<std::string>& rows);
// Writes them; a file that could not be written whole is removed. False
// then.
bool SaveInterferenceReport(const std::string& path, const std::vector<std::string>& rows);

// How the rows fall on printed pages: rows start five lines down, at least
// one row a page.
struct InterferencePrintLayout {
  int rowsPerPage = 1;
  int pages = 1;
};
InterferencePrintLayout LayOutInterferencePrint(int pageHeight, int lineHeight, int rows);
// Prints the rows, a header with the page number on every page; false when
// no job could start or a page did not.
bool PrintInterferenceReport(const std::vector<std::string>& rows, int* pages = nullptr);

// 1 when the user keeps the interference solids, 0 otherwise. With no lines
// nothing interferes: a message says so and the answer is 0.
std::int16_t ShowInterferenceResults(const std::vector<std::string>& lines);

// Answers in place of the user (lines never empty): 1 keeps, 0 discards.
using InterferenceAnswerer = std::function<std::int16_t(const std::vector<std::string>& lines)>;
void SetInterferenceAnswerer(InterferenceAnswerer answerer);
