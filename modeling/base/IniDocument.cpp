#include "base/IniDocument.h"

#include <algorithm>
#include <strings.h>

#include "base/CTypeLocaleGuard.h"
#include "base/IniWriter.h"
#include "base/Log.h"
#include "base/PathNames.h"

namespace Ini {

bool NamesEqual(const std::string& a, const std::string& b) {
  return a.size() == b.size() && strcasecmp(a.c_str(), b.c_str()) == 0;
}

std::string Trim(const std::string& text) {
  static const char* const kBlanks = " \t\r\n";
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

void RaiseError(const Log::Scope& scope, const std::string& message) {
  scope.Error(message);
  throw ini_error(message);
}

std::vector<Entry>::iterator Section::Find(const std::string& name) {
  return std::find_if(entries_.begin(), entries_.end(),
                      [&](const Entry& e) { return !e.name.empty() && NamesEqual(e.name, name); });
}

void Section::SetValue(const std::string& name, const std::string& value) {
  const auto it = Find(name);
  if (it != entries_.end()) {
    it->value = value;
  } else {
    entries_.push_back(Entry{name, value});
  }
}

bool Section::FindValue(const std::string& name, std::string& value) const {
  const auto it = const_cast<Section*>(this)->Find(name);
  if (it == entries_.end()) return false;
  value = it->value;
  return true;
}

void Section::RemoveEntry(const std::string& name) {
  const auto it = Find(name);
  if (it != entries_.end()) entries_.erase(it);
}

void Section::AddComment(const std::string& text) { entries_.push_back(Entry{std::string(), text}); }

void Section::GetEntryNames(std::vector<std::string>& names) const {
  names.clear();
  for (const Entry& e : entries_)
    if (!e.name.empty()) names.push_back(e.name);
}

void Section::Write(IniWriter& writer) {
  writer.BeginSection(*this);
  for (const Entry& e : entries_) {
    if (e.name.empty()) {
      writer.WriteComment(e.value);
    } else {
      writer.WriteEntry(e.name, e.value);
    }
  }
  writer.EndSection(*this);
}

Section& Document::GetSection(const std::string& name) {
  if (Section* found = FindSection(name)) return *found;
  return sections_.emplace_back(name);
}

Section* Document::FindSection(const std::string& name) {
  for (Section& s : sections_)
    if (NamesEqual(s.Name(), name)) return &s;
  return nullptr;
}

const Section* Document::FindSection(const std::string& name) const {
  return const_cast<Document*>(this)->FindSection(name);
}

void Document::RemoveSection(const std::string& name) {
  const auto it =
      std::find_if(sections_.begin(), sections_.end(), [&](const Section& s) { return NamesEqual(s.Name(), name); });
  if (it != sections_.end()) sections_.erase(it);
}

void Document::Clear() { sections_.clear(); }

void Document::GetSectionNames(std::vector<std::string>& names) const {
  names.clear();
  for (const Section& s : sections_) names.push_back(s.Name());
}

void Document::SortSections(bool ascending) {
  sections_.sort(
      [](const Section& a, const Section& b) { return strcasecmp(a.Name().c_str(), b.Name().c_str()) < 0; });
  if (!ascending) sections_.reverse();
}

void Document::Write(IniWriter& writer) {
  const Log::Scope scope("IniWriter:" + PathFileName(writer.Path()));
  const CTypeLocaleGuard locale;
  writer.Open(*this);
  Section::Write(writer);
  for (Section& s : sections_) s.Write(writer);
  writer.Close(*this);
}

}  // namespace Ini
