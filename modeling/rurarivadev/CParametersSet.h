#pragma once
// An ordered list of INI entries (section, key, value) held before they are
// written into a file, and the preview section of a material, which adds
// the name of the preview shape. Texts are copied in and out.
#include <cstdint>
#include <string>
#include <vector>

class IniFile;

class CParametersSet {
 public:
  CParametersSet() = default;
  virtual ~CParametersSet();

  void Clear();
  std::int32_t Count() const { return _Count; }
  // The index of the triple whose section and key match exactly, with its
  // value; -1 (value unchanged) when there is none.
  std::int32_t Find(const std::string& section, const std::string& key, std::string& value) const;
  // The new triple's index; with the flag an existing triple's value is
  // replaced and its index answered, without it -1.
  std::int32_t Set(const std::string& section, const std::string& key, const std::string& value, bool overwrite);
  // Takes out the triple of that section and key; false when there is none.
  bool Remove(const std::string& section, const std::string& key);
  bool GetAt(std::int32_t index, std::string& section, std::string& key, std::string& value) const;
  // Every triple in its order into the file.
  void WriteTo(IniFile& file) const;

 private:
  std::int32_t _Count = 0;
  std::vector<std::string> _Sections, _Keys, _Values;
};

class CPreviewSectionInfo : public CParametersSet {
 public:
  std::string GetShape() const { return _Shape; }
  void SetShape(const std::string& shape) { _Shape = shape; }

 private:
  std::string _Shape;
};
