/*
 * Holds an ini file in memory and sends it to an IniWriter in stored order. A document is itself a
 * section, whose own entries are written ahead of its named sections. Both levels pair an ordered
 * container with a lookup by name: a section maps names to entry indexes, a document maps names to
 * section addresses. A change to either container must keep its lookup in step.
 */
#include "base/IniDocument.h"

#include <algorithm>

#include "base/AsciiCase.h"
#include "base/CTypeLocaleGuard.h"
#include "base/IniWriter.h"
#include "base/Log.h"
#include "base/PathNames.h"

namespace Ini {

bool NamesEqual(const std::string& a, const std::string& b) { return AsciiEqualNoCase(a, b); }

std::string Trim(const std::string& text) {
  static const char* const kBlanks = " \t\r\n";
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

// Logs first and then throws, so control does not return to the caller.
void RaiseError(const Log::Scope& scope, const std::string& message) {
  scope.Error(message);
  throw ini_error(message);
}

void Section::SetValue(const std::string& name, const std::string& value) {
  if (name.empty()) {  // a comment, found by no name
    entries_.push_back(Entry{name, value});
    return;
  }
  // The size before the append is the index that a new entry will get. A known name keeps its
  // place and only its value changes.
  const auto [at, added] = positions_.try_emplace(name, entries_.size());
  if (added) {
    entries_.push_back(Entry{name, value});
  } else {
    entries_[at->second].value = value;
  }
}

// The pointer leads into the entry list, so adding or removing entries can invalidate it.
const std::string* Section::Value(const std::string& name) const {
  const auto at = positions_.find(name);
  return at == positions_.end() ? nullptr : &entries_[at->second].value;
}

bool Section::FindValue(const std::string& name, std::string& value) const {
  const std::string* found = Value(name);
  if (!found) return false;
  value = *found;
  return true;
}

void Section::RemoveEntry(const std::string& name) {
  const auto at = positions_.find(name);
  if (at == positions_.end()) return;
  const std::size_t removed = at->second;
  positions_.erase(at);
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(removed));
  // Later entries have moved down by one. With a comment at 0, a at 1 and b at 2, removing a must
  // turn the index of b into 1. Comments have no name in the map but still take up an index.
  for (auto& [entryName, position] : positions_)
    if (position > removed) --position;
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

// The lookup holds addresses of this document's own sections; a copied map would still point into
// the other document, so it is rebuilt.
Document::Document(const Document& other) : Section(other), sections_(other.sections_) { IndexSections(); }

Document& Document::operator=(const Document& other) {
  if (this != &other) {
    Section::operator=(other);
    sections_ = other.sections_;
    IndexSections();
  }
  return *this;
}

void Document::IndexSections() {
  byName_.clear();
  // When a name occurs twice, the first section keeps it.
  for (Section& s : sections_) byName_.try_emplace(s.Name(), &s);
}

// Creates the section when it is missing; FindSection answers null instead. The reference stays
// good while other sections are added, until this one is removed or the document is cleared or
// assigned.
Section& Document::GetSection(const std::string& name) {
  const auto [at, added] = byName_.try_emplace(name, nullptr);
  if (added) at->second = &sections_.emplace_back(name);
  return *at->second;
}

Section* Document::FindSection(const std::string& name) {
  const auto at = byName_.find(name);
  return at == byName_.end() ? nullptr : at->second;
}

const Section* Document::FindSection(const std::string& name) const {
  return const_cast<Document*>(this)->FindSection(name);
}

void Document::RemoveSection(const std::string& name) {
  const auto at = byName_.find(name);
  if (at == byName_.end()) return;
  const Section* removed = at->second;
  byName_.erase(at);
  // Matched by address, so just the section that the lookup named goes.
  sections_.remove_if([&](const Section& s) { return &s == removed; });
}

void Document::Clear() {
  sections_.clear();
  byName_.clear();
}

void Document::GetSectionNames(std::vector<std::string>& names) const {
  names.clear();
  for (const Section& s : sections_) names.push_back(s.Name());
}

void Document::SortSections(bool ascending) {
  // A list sort relinks its nodes without moving the sections, so the addresses in the lookup stay
  // valid.
  sections_.sort(
      [](const Section& a, const Section& b) { return AsciiCompareNoCase(a.Name(), b.Name()) < 0; });
  if (!ascending) sections_.reverse();
}

void Document::Write(IniWriter& writer) {
  const Log::Scope scope("IniWriter:" + PathFileName(writer.Path()));
  const CTypeLocaleGuard locale;
  writer.Open(*this);
  // The qualified name is needed: a plain Write would call this function again without end.
  Section::Write(writer);
  for (Section& s : sections_) s.Write(writer);
  writer.Close(*this);
}

}  // namespace Ini
