#include "drafting/bom/BomExport.h"

#include <cstdio>
#include <memory>

#include "base/LanguageTextWith.h"
#include "base/LanguageText.h"
#include "drafting/AttributeClass.h"
#include "drafting/bom/AttributeValues.h"
#include "drafting/bom/BomSeams.h"
#include "drafting/bom/BomSets.h"

namespace {

constexpr std::uint32_t kCannotWriteText = 6842;

struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};

void AppendRow(const AttributeClass& set, int row, std::string* out) {
  for (int j = 0; j < set.GetItemCount(); ++j) {
    const AttributeItem& item = set.Item(j);
    if (item.Type < 1 || item.Type > AttrType::kLast) continue;
    switch (item.Type) {
      case AttrType::kInteger:
        *out += FormatBomInteger(item.Value);
        break;
      case AttrType::kString:
      case AttrType::kLayer:
      case AttrType::kName:
      case AttrType::kMaterial:
        *out += item.Text;
        break;
      case AttrType::kIndex:
        *out += std::to_string(row);
        break;
      default:
        *out += FormatBomNumber(set.GetValue(j, true));
        break;
    }
    *out += '\t';
  }
  *out += '\n';
}

void ReportCannotWrite(const std::string& path) { ReportBomProblem(LanguageTextWith(kCannotWriteText, path)); }

}  // namespace

std::string FormatBomFile(const AttributeClass& templ, const BomSetList& sets) {
  std::string text;
  for (const AttributeItem& item : templ.Items()) text += item.Name + '\t';
  text += '\n';
  ComputeQuantitiesAndSums(sets);
  int row = 1;
  for (const AttributeClass* set : sets)
    if (!set->Header.MarkedPoint) AppendRow(*set, row++, &text);
  return text;
}

bool WriteBomFile(const std::string& path, const AttributeClass& templ, const BomSetList& sets) {
  const std::string text = FormatBomFile(templ, sets);
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  bool written = file && std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
  if (file) written = std::fclose(file.release()) == 0 && written;
  if (!written) ReportCannotWrite(path);
  return written;
}

int ExportBom(const AttributeClass& templ) {
  std::string path;
  if (!AskBomExportPath(&path)) return 0;
  BomPartList parts;
  FindBomParts(templ.GetSetName(), &parts, 0);
  if (parts.empty()) return 0;
  for (EntData* part : parts) ComputeAttributeValues(part);
  const BomSetList sets = CollectAttributeSets(parts, templ.GetSetName());
  ComputeQuantitiesAndSums(sets);
  return WriteBomFile(path, templ, sets) ? 1 : -1;
}
