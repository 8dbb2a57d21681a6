#include "base/document/PartScript.h"

#include <cctype>
#include <charconv>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "acis/AcisBinding.h"
#include "base/AsciiCase.h"
#include "cad_entities/core/EntData.h"
#include "kernel/Primitives.h"
#include "kernel/Transform.h"

namespace {

constexpr double kInchesPerMillimetre = 1 / 25.4;
constexpr std::uint8_t kCatalogPartSubType = 250;
constexpr std::size_t kLineLimit = 1022;

std::vector<std::unique_ptr<EntData>>& Objects() {
  static std::vector<std::unique_ptr<EntData>> objects;
  return objects;
}


std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Fields separated by commas; an empty field ends the list.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (start <= line.size()) {
    const std::size_t comma = line.find(',', start == 0 ? 1 : start);
    const std::string field = Trimmed(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (field.empty()) break;
    fields.push_back(field);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return fields;
}

// A decimal number, the same in every locale; false for anything else.
bool Number(const std::string& text, double* value) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (first != last && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, *value);
  return error == std::errc() && end == last;
}

struct Statement {
  const char* keyword;
  std::size_t sizes;  // numbers after the object number
};
constexpr Statement kStatements[] = {{"box", 3}, {"cylinder", 2}, {"cone", 3}, {"sphere", 1}};

kern::Outcome Build(const std::string& keyword, const double* v, kern::BodyPtr& body) {
  const kern::Pt origin{0, 0, 0};
  if (keyword == "box") return kern::Block(origin, kern::Pt{v[0], v[1], v[2]}, body);
  if (keyword == "cylinder") return kern::CylinderCone(origin, kern::Pt{0, 0, v[1]}, v[0], 1, v[0], nullptr, body);
  if (keyword == "cone") return kern::CylinderCone(origin, kern::Pt{0, 0, v[0]}, v[1], 1, v[2], nullptr, body);
  return kern::Sphere(origin, v[0], body);
}

// Sizes must be positive; a cone may end in a point.
bool Possible(const std::string& keyword, const double* v, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const bool mayBeZero = keyword == "cone" && i > 0;
    if (!(v[i] > 0 || (mayBeZero && v[i] == 0))) return false;
  }
  return keyword != "cone" || v[1] > 0 || v[2] > 0;
}

bool RunLine(const std::string& line, std::string* reason) {
  const std::vector<std::string> fields = Fields(line);
  if (fields.empty()) return true;
  const std::string keyword = AsciiLowered(fields[0]);
  const Statement* statement = nullptr;
  for (const Statement& s : kStatements)
    if (keyword == s.keyword) statement = &s;
  if (!statement) {
    *reason = "unknown statement \"" + fields[0] + "\"";
    return false;
  }
  if (fields.size() < 2 + statement->sizes) {
    *reason = "\"" + fields[0] + "\" lacks a field";
    return false;
  }
  double number = 0;
  double v[3] = {};
  bool numbers = Number(fields[1], &number);
  for (std::size_t i = 0; i < statement->sizes; ++i) numbers = numbers && Number(fields[2 + i], &v[i]);
  if (!numbers) {
    *reason = "\"" + fields[0] + "\" has a field that is not a number";
    return false;
  }
  if (!Possible(keyword, v, statement->sizes)) {
    *reason = "\"" + fields[0] + "\" has a size that is not positive";
    return false;
  }
  kern::BodyPtr body;
  kern::Outcome outcome = Build(keyword, v, body);
  kern::Xform inches;
  for (int i = 0; i < 3; ++i) inches.m[i][i] = kInchesPerMillimetre;
  if (outcome.ok()) outcome = kern::Transform(*body, inches);
  EntData* solid = nullptr;
  if (!outcome.ok() || !MakeEntityFromBody(body.get(), &solid, nullptr, nullptr) || !solid) {
    *reason = "the kernel could not make the " + keyword + (outcome.text.empty() ? "" : ": " + outcome.text);
    return false;
  }
  body.release();  // the solid owns it now
  solid->SetName(std::to_string(static_cast<long>(number)).c_str());
  Objects().emplace_back(solid);
  return true;
}

}  // namespace

void PartScript_Reset() { Objects().clear(); }

bool PartScript_Read(const std::string& path, std::string* reason) {
  std::string ignored;
  if (!reason) reason = &ignored;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    *reason = "the file cannot be opened";
    return false;
  }
  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  // Lines end at CR, LF or CR LF.
  int number = 0;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    const std::string line = text.substr(start, end - start);
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    ++number;
    const bool ran = line.size() <= kLineLimit && RunLine(line, reason);
    if (!ran) {
      if (line.size() > kLineLimit) *reason = "the line is too long";
      *reason = "line " + std::to_string(number) + ": " + *reason;
      return false;
    }
  }
  return true;
}

std::unique_ptr<EntData> PartScript_Finish(const std::string& name, bool keepSubtype) {
  std::unique_ptr<EntData> part;
  if (Objects().size() == 1) {
    part = std::move(Objects().front());
    part->SetName(name.c_str());
    if (!keepSubtype) part->Header.SetSubType(kCatalogPartSubType);
  }
  Objects().clear();
  return part;
}
