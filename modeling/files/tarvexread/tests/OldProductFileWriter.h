#pragma once
// A writer of older 3D files made with the program's own codec: models of
// records, sheets of views, a flavour patched into the magic. Used by the
// tests and by the fuzz target's seeds.
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "files/tarvexread/BlockFraming.h"
#include "files/tarvexread/ExchangeFields.h"
#include "files/tarvexread/OldFormatFile.h"
#include "files/tarvexread/OldSheets.h"

namespace zoltest {

// Writes the record between its block frame: its class registered, its
// own Exchange in the write direction.
template <typename Record>
void PutRecord(tarvex::OldFormatStream& stream, Record& record) {
  tarvex::BeginBlock(stream, static_cast<std::uint32_t>(tarvex::FindClass(stream, static_cast<std::int16_t>(record.header.code), true)));
  Record::Exchange(record, stream);
  tarvex::EndBlock(stream, true);
}

struct OldModel {
  std::string name;
  std::int32_t records = 0;
  std::function<void(tarvex::OldFormatStream&)> write;
};

struct OldSheetView {
  std::string name;
  std::int32_t model = 0;
  std::int32_t tag = 0;
  double window[4] = {-2, -2, 2, 2};
  // The scalar camera; the matrices are identities unless the world-to-view
  // matrix is given.
  Pt3D eyeOffset{0, 0, 10};
  std::optional<tarvex::Matrix16> worldToView;
};

// An entry of the named-view section: name, target, eye and up.
struct OldNamedView {
  std::string name;
  Pt3D target, eye, up;
};

// Appends the named-view section to a written file and points its header
// at it.
inline bool AppendNamedViews(const std::string& path, const std::vector<OldNamedView>& views) {
  using namespace tarvex;
  OldFormatStream s;
  s.file = std::fopen(path.c_str(), "r+b");
  if (!s.file || std::fseek(s.file, 0, SEEK_END) != 0) return false;
  const long offset = std::ftell(s.file);
  s.mode = 'w';
  s.formatVersion = kWrittenVersion;
  ClassVersion(s, 60, 12);
  std::int32_t zero = 0;
  auto count = static_cast<std::int32_t>(views.size());
  ExchangeFields(s, "ii", &zero, &count);
  for (OldNamedView v : views) {
    std::optional<std::string> name = v.name;
    ExchangeName(&name, s);
    ExchangeFields(s, "i3d3d3d", &zero, &v.target.x, &v.eye.x, &v.up.x);
  }
  // Section 6's offset is the header's ninth integer, big-endian.
  const unsigned char word[4] = {static_cast<unsigned char>(offset >> 24), static_cast<unsigned char>(offset >> 16),
                                 static_cast<unsigned char>(offset >> 8), static_cast<unsigned char>(offset)};
  return std::fseek(s.file, 32, SEEK_SET) == 0 && std::fwrite(word, 1, 4, s.file) == 4;
}

struct OldProductFile {
  std::vector<OldModel> models;
  // One sheet per entry, with its views.
  std::vector<std::vector<OldSheetView>> sheets;
  std::uint8_t flavour = 0;
  std::vector<OldNamedView> namedViews;

  bool Write(const std::string& path) const {
    using namespace tarvex;
    std::unique_ptr<OldFormatStream> out;
    if (!OpenOldFormatStream(out, path, kOpenWrite)) return false;
    OldFormatStream& s = *out;
    ClassVersion(s, 25, 3);
    ClassVersion(s, 60, 12);
    std::optional<std::string> title = std::string("Fixture");
    ExchangeName(&title, s);
    std::int32_t four[4] = {};
    std::int32_t zero = 0;
    ExchangeFields(s, "4li", four, &zero);  // dropped values, one empty blob
    ExchangeFields(s, "i", &zero);          // no unnamed entries
    auto count = static_cast<std::int32_t>(models.size());
    ExchangeFields(s, "i", &count);
    for (const OldModel& model : models) {
      std::optional<std::string> name = model.name;
      ExchangeName(&name, s);
      std::int32_t records = model.records;
      ExchangeFields(s, "iiil", &zero, &zero, &zero, &records);
      if (model.write) model.write(s);
    }
    auto sheetCount = static_cast<std::int32_t>(sheets.size());
    ExchangeFields(s, "i", &sheetCount);
    for (const auto& views : sheets) {
      std::optional<std::string> name = std::string("Sheet");
      char flag = 0;
      std::int16_t rectangle[4] = {};
      auto n = static_cast<std::int32_t>(views.size());
      ExchangeName(&name, s);
      ExchangeFields(s, "c4si", &flag, rectangle, &n);
      for (const OldSheetView& v : views) {
        OldViewRecord record;
        record.name = v.name;
        for (int i = 0; i < 4; ++i) record.window[i] = v.window[i];
        record.eyeOffset = v.eyeOffset;
        for (Matrix16& m : record.matrices)
          for (int i = 0; i < 4; ++i) m[static_cast<std::size_t>(5 * i)] = 1;
        if (v.worldToView) record.matrices[0] = *v.worldToView;
        WriteSheetView(record, v.model, v.tag, s);
      }
      Pt3D placement;
      std::int32_t values[2] = {};
      ExchangeFields(s, "3dll", &placement.x, &values[0], &values[1]);
      OldSheetRecord sheet;
      ExchangeSheetMatrices(sheet, s);
      double more[5] = {};
      char bytes[3] = {};
      ExchangeFields(s, "5d3c", more, bytes);
    }
    if (CloseOldFormatStream(std::move(out)) != 1) return false;
    if (!namedViews.empty() && !AppendNamedViews(path, namedViews)) return false;
    if (flavour == 0) return true;
    std::FILE* file = std::fopen(path.c_str(), "r+b");
    if (!file) return false;
    std::fseek(file, 3, SEEK_SET);
    std::fputc(0xE0 | flavour, file);
    std::fclose(file);
    return true;
  }
};

}  // namespace zoltest
