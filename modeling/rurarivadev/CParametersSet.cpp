/*
 * Keeps INI entries in three parallel vectors, where one index gives the section, key and value of
 * an entry and _Count is their common length. Set and Remove both locate an entry through Find, so
 * a section and key pair is held at most once. New entries go to the end, and WriteTo replays them
 * in that order.
 */
#include "rurarivadev/CParametersSet.h"

#include "base/IniFile.h"

CParametersSet::~CParametersSet() { Clear(); }

void CParametersSet::Clear() {
  _Count = 0;
  _Sections.clear();
  _Keys.clear();
  _Values.clear();
}

std::int32_t CParametersSet::Find(const std::string& section, const std::string& key, std::string& value) const {
  for (std::int32_t i = 0; i < _Count; ++i) {
    const auto at = static_cast<std::size_t>(i);
    if (_Keys[at] == key && _Sections[at] == section) {
      value = _Values[at];
      return i;
    }
  }
  return -1;
}

std::int32_t CParametersSet::Set(const std::string& section, const std::string& key, const std::string& value,
                                 bool overwrite) {
  std::string old;
  const std::int32_t at = Find(section, key, old);
  if (at < 0) {
    _Keys.push_back(key);
    _Values.push_back(value);
    _Sections.push_back(section);
    // Answers the index before counting up: the first entry gets 0 and leaves _Count at 1.
    return _Count++;
  }
  if (!overwrite) return -1;
  _Values[static_cast<std::size_t>(at)] = value;
  return at;
}

bool CParametersSet::Remove(const std::string& section, const std::string& key) {
  std::string value;
  const std::int32_t at = Find(section, key, value);
  if (at < 0) return false;
  // All three vectors must lose the same position, or later keys would pair with the wrong values.
  // Entries behind it move down by one, so indexes obtained earlier no longer fit.
  _Sections.erase(_Sections.begin() + at);
  _Keys.erase(_Keys.begin() + at);
  _Values.erase(_Values.begin() + at);
  --_Count;
  return true;
}

bool CParametersSet::GetAt(std::int32_t index, std::string& section, std::string& key, std::string& value) const {
  if (index < 0 || index >= _Count) return false;
  const auto at = static_cast<std::size_t>(index);
  section = _Sections[at];
  key = _Keys[at];
  value = _Values[at];
  return true;
}

void CParametersSet::WriteTo(IniFile& file) const {
  std::string section, key, value;
  for (std::int32_t i = 0; i < _Count; ++i)
    if (GetAt(i, section, key, value)) file.SetString(section.c_str(), key.c_str(), value.c_str());
}
