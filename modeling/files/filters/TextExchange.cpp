/*
 * Exchanges plain text with the current entity list. The export writes one line for each entity in
 * scope through a replacement file; the import parses the whole file into table cells first and
 * only then makes text entities of them. A refused file therefore changes nothing in the list, and
 * the import height is a setting shared by successive calls.
 */
#include "files/filters/TextExchange.h"

#include <cstdio>
#include <memory>
#include <string>

#include "base/FileBytes.h"
#include "base/LanguageText.h"
#include "base/LanguageTextWith.h"
#include "base/MessageBoxDlg.h"
#include "base/StatusMessage.h"
#include "cad_entities/core/EntList.h"
#include "drafting/TextClass.h"
#include "files/ReplacedFile.h"
#include "files/TextTable.h"
#include "files/filters/FilterImport.h"

namespace {

constexpr std::uint32_t kRefusedText = 4391;
constexpr std::uint32_t kRefusedTitle = 4392;
constexpr std::uint32_t kTextExchangeWritingText = 4394;
constexpr std::uint32_t kLastLineOpenText = 9803;
constexpr int kNameSize = 256;

// One line per entity: a line break inside a text would make it two.
std::string LineOf(EntData* e) {
  std::string line;
  // A text without a name of its own gives its string; everything else, named texts included, goes
  // through GetName.
  if (e->Header.Kind == EntKind::kText && !(e->Name && *e->Name)) {
    line = static_cast<TextClass*>(e)->FullText();
  } else {
    char name[kNameSize] = {};
    const char* given = e->GetName(name, kNameSize);
    line = given ? given : "";
  }
  // Each character is replaced singly, so a carriage return and line feed pair becomes two spaces.
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  return line;
}

std::string FullPath(const FileSpec& file) {
  char path[FileSpec::kTextSize * 2 + 2] = {};
  return file.GetFullPath(path, sizeof path) ? path : "";
}

}  // namespace

double& TextImportHeight() {
  static double height = kTextTableStartHeight;
  return height;
}

std::int16_t ExportText(FileSpec file, std::int16_t scope) {
  ReportStatusText(kStatusMessage, LanguageText(kTextExchangeWritingText).c_str());
  // Binary mode keeps each line end a single line feed on every platform.
  const std::string failure = WriteReplacingFile(file, "wb", [&](std::FILE* out) {
    if (gEntList)
      for (EntListElement* element = gEntList->Head(); element; element = element->Next()) {
        EntData* e = element->GetEnt();
        // Scope 3 looks at the selection alone, without asking whether the entity is visible.
        if (!e || (scope == 3 ? !e->Header.IsSelected(255) : !e->IsVisible())) continue;
        const std::string line = LineOf(e) + "\n";
        if (std::fwrite(line.data(), 1, line.size(), out) != line.size()) return false;
      }
    return true;
  });
  ReportStatusText(kStatusPrompt, "");
  if (failure.empty()) return 1;
  ReportFileNotCreated(file, failure, 0);
  return 0;
}

std::int16_t ImportText(FileSpec& file) {
  std::string bytes;
  std::vector<TextTableCell> cells;
  TextTableLosses lost;
  std::string refusal;
  // The file is read and checked before the import steps start, so a refusal shows its own message
  // with its reason.
  if (!ReadFileBytes(FullPath(file), bytes))
    refusal = "it cannot be read";
  else if (ReadTextTable(bytes, TextImportHeight(), cells, &lost) == TextTableStatus::Refused)
    refusal = TextTableRefusal(bytes);
  if (!refusal.empty()) {
    const std::string text = LanguageTextWith(kRefusedText, refusal);
    ShowMessageBox(kMessageBoxInformation, text.c_str(), LanguageText(kRefusedTitle).c_str());
    return 0;
  }
  FilterImportSteps steps;
  // The cells are ready by now, so the read step has nothing left to do.
  steps.read = [](std::string&) { return true; };
  steps.place = [&] {
    int placed = 0;
    for (const TextTableCell& cell : cells) {
      auto text = std::make_unique<TextClass>(Pt3D(cell.x, cell.y, 0), cell.text.c_str());
      text->SetSize(static_cast<float>(cell.height), true);
      text->Regenerate();
      if (gEntList->Append(text.get())) {
        // Ownership passes to the list only once Append succeeds; a text it did not take is freed
        // at the end of the turn.
        text.release();
        ++placed;
      }
    }
    return placed;
  };
  const std::int16_t result = RunImportIntoCurrent(file, steps);
  if (result) {
    ImportLosses losses;
    losses.Add("cells", "a line holds more than " + std::to_string(kTextTableMaxFields) + " fields", lost.fieldsLeftOut);
    // A last line left open does not stop the import; it is added as a note to the report.
    if (lost.lastLineOpen) losses.notes.push_back(LanguageText(kLastLineOpenText));
    ReportPartialImport(file, losses);
  }
  return result;
}
