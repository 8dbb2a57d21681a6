#pragma once
// The seed corpus of the ClarisCAD reader's fuzz target, made with the
// tests' drawing writer: the sample drawing with and without the 128-byte
// prefix, and one drawing of the rotated and extended record forms. The
// mutation tests damage the same drawings.
#include <string>
#include <utility>
#include <vector>

#include "files/ClarisCad/tests/ClarisCadWriter.h"

inline std::vector<std::pair<std::string, std::string>> ClarisCadReaderSeeds() {
  using namespace zoltest;
  ClarisCadWriter sample = SampleDrawing();
  const Bytes plain = sample.Write();
  sample.prefix = true;
  sample.signature = "MDCA";
  const Bytes prefixed = sample.Write();

  ClarisCadWriter forms;
  forms.AddStyle(0, 0, 12);
  const std::uint16_t pen = forms.AddPen(1);
  forms.Add({{}, 26});
  forms.Add({{0, 0, 72, 144}, static_cast<std::uint16_t>(3 | ClarisBit::kBlock), pen, 0, 0,
             forms.AddData(ExtendedHead(0, 0, {}, 20, 10))});
  forms.Add({{0, 0, 72, 144}, static_cast<std::uint16_t>(4 | ClarisBit::kBlock), pen, 0, 0,
             forms.AddData(ExtendedHead(0x10, 0, {0, 0, 72, 144}, 20, 10))});
  forms.Add({{}, 27});
  Bytes arc = ExtendedHead(0, Fx(0.25), {});
  arc.resize(28);
  const Bytes record = ArcRecord(30, 120, {0, 72}, {72, 0}, {0, 0, 72, 72});
  arc.insert(arc.end(), record.begin(), record.end());
  for (int k = 0; k < 8; ++k) PutPoint(arc, 9 * k, 9 * k);
  forms.Add({{10, 10, 0, 0}, static_cast<std::uint16_t>(6 | ClarisBit::kExtended), pen, 0x4000 | 8, 0, forms.AddData(arc)});
  forms.Add({{10, 10, 0, 0}, static_cast<std::uint16_t>(8 | ClarisBit::kExtended | ClarisBit::k5), pen, 0, 0,
             forms.AddData(PointList({{0, 0}, {10, 20}, {30, 0}}, true))});
  Bytes text = ExtendedHead(forms.AddText("Rotated \xA5"), Fx(1), {}, 2, 3);
  for (int word : {0, -1, 9, 0, 0}) PutI16(text, word);
  text.resize(52, 0);
  PutI16(text, 0);
  PutI16(text, 0);
  forms.Add({{0, 0, 20, 100}, static_cast<std::uint16_t>(1 | ClarisBit::kBlock | ClarisBit::kExtended), 0, 0, 0,
             forms.AddData(text)});
  const auto asText = [](const Bytes& b) { return std::string(b.begin(), b.end()); };
  return {{"sample.ccad", asText(plain)}, {"prefixed.ccad", asText(prefixed)}, {"forms.ccad", asText(forms.Write())}};
}
