/*
 * Reads attribute-set templates from text files into AttributeClass objects. The folder is walked
 * by name, each matching file is read line by line, and each line is split at commas into an item
 * name and a type keyword. A file that yields no set is passed over, so one bad file does not stop
 * the others.
 */
#include "drafting/AttributeTemplates.h"

#include <cstdio>
#include <memory>

#include "base/AsciiCase.h"
#include "base/FolderList.h"
#include "base/TextCopy.h"

namespace {

constexpr FolderID kBomFolder = 26;
constexpr std::size_t kLineBytes = 255;

struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};

// One line without its end (CR, LF or CR LF), cut to kLineBytes on a
// character boundary; false at the end of the file.
bool ReadTemplateLine(std::FILE* file, std::string* line) {
  // A blank line gives true with empty text; false comes only when no character is left, so a last
  // line without an end is still returned.
  line->clear();
  int c = std::fgetc(file);
  if (c == EOF) return false;
  for (; c != EOF; c = std::fgetc(file)) {
    if (c == '\n') break;
    if (c == '\r') {
      const int next = std::fgetc(file);
      // A lone CR ends the line, so the character read after it goes back to start the next one.
      if (next != '\n' && next != EOF) std::ungetc(next, file);
      break;
    }
    // One byte past the bound tells a cut character from a whole one.
    if (line->size() <= kLineBytes) line->push_back(static_cast<char>(c));
  }
  *line = CutText(*line, kLineBytes);
  return true;
}

// The fields between runs of commas.
std::vector<std::string> SplitAtCommas(const std::string& line) {
  // Empty fields are dropped: "a,,b" and ",a,b," both give "a" and "b".
  std::vector<std::string> fields;
  std::string field;
  for (char c : line) {
    if (c == ',') {
      if (!field.empty()) fields.push_back(field);
      field.clear();
    } else {
      field.push_back(c);
    }
  }
  if (!field.empty()) fields.push_back(field);
  return fields;
}

bool IsTemplateName(const std::string& name) {
  const std::string lowered = AsciiLowered(name);
  const std::size_t at = lowered.find(".bom");
  // "Parts.BOM" and "parts.bom.txt" both pass; ".bom" alone is found at 0 and does not.
  return at != std::string::npos && at > 0;
}

}  // namespace

std::unique_ptr<AttributeClass> LoadAttributeTemplate(const std::string& path) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "r"));
  if (!file) return nullptr;
  auto set = std::make_unique<AttributeClass>();
  std::string line;
  if (!ReadTemplateLine(file.get(), &line)) return nullptr;
  set->SetSetName(line);
  while (ReadTemplateLine(file.get(), &line)) {
    const std::vector<std::string> fields = SplitAtCommas(line);
    // Lines with any other number of fields, such as a blank one or "a,b,c", are skipped without
    // failing the file.
    if (fields.size() == 2) set->AddItem(fields[0].c_str(), AttributeTypeFromKeyword(fields[1].c_str()));
  }
  if (set->GetItemCount() == 0) return nullptr;
  return set;
}

int LoadAttributeTemplatesFrom(const _zolIFolder& folder, AttributeTemplateList& list) {
  list.clear();
  for (int i = 0; i < folder.Count(); ++i) {
    std::string name, path;
    if (!folder.GetName(i, name) || !IsTemplateName(name) || !folder.GetEntry(i, path)) continue;
    if (auto set = LoadAttributeTemplate(path)) list.push_back(std::move(set));
  }
  return static_cast<int>(list.size());
}

int LoadAttributeTemplates(AttributeTemplateList& list) {
  const zolFolder folder(kBomFolder, "", "");
  return LoadAttributeTemplatesFrom(folder, list);
}
