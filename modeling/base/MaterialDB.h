#pragma once
// The material table: named materials, grouped in categories, with their
// densities in pounds per cubic inch, kept in "Materials.ini":
//   [_Categories]  Metals=0          category numbers
//   [Metals]       Steel=1           material numbers within the category
//   [Metals.Steel] Density=0.2836
// A material's id is category number * 256 + material number; solids store
// it, so numbers are never reused for another material: a new one takes the
// largest number in use plus one, and deleting leaves the others alone.
// The user's copy is read and written; the installed copy marks the system
// materials, which are never replaced or deleted.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class IniFile;

class MaterialRecord {
 public:
  static constexpr std::size_t kCategoryBytes = 31, kNameBytes = 63;

  // Texts are cut to 31 and 63 bytes; null texts become empty.
  MaterialRecord(const char* category, const char* name, double density, std::int16_t id);

  const std::string& GetCategory() const { return category_; }
  const std::string& GetName() const { return name_; }
  // flag 0: the name; 1: the label "[category] name".
  std::string GetLabel(int flag = 1) const;
  double GetDensity() const { return density_; }
  std::int16_t GetId() const { return id_; }

 private:
  std::string category_, name_;
  double density_ = 0;
  std::int16_t id_ = -1;
};

class zolMaterialDB {
 public:
  static constexpr std::uint32_t kMaxCategory = 127, kMaxMaterial = 255;

  // Empty; Load fills it.
  zolMaterialDB() = default;
  explicit zolMaterialDB(const std::string& path) { Load(path); }

  // Replaces the records by those of the file; damaged entries are skipped.
  void Load(const std::string& path);
  void LoadCategory(const IniFile& file, const std::string& category);

  // A label "[category] name" is looked up by its name; names compare
  // without regard to letter case.
  const MaterialRecord* FindByName(std::string_view text, int* position = nullptr) const;
  const MaterialRecord* FindById(std::int16_t id, int* position = nullptr) const;
  const MaterialRecord* First();
  const MaterialRecord* Next();
  void Add(std::unique_ptr<MaterialRecord> record);
  bool Remove(const MaterialRecord* record);
  int Count() const { return static_cast<int>(records_.size()); }
  const MaterialRecord* At(int position) const;

 private:
  void Reindex();

  std::vector<std::unique_ptr<MaterialRecord>> records_;
  std::unordered_map<std::string, int> byName_;  // folded name -> position
  std::unordered_map<std::int16_t, int> byId_;
  int cursor_ = -1;
};

// The user's "Materials.ini" and the installed one.
std::string MaterialFilePath();
std::string InstalledMaterialFilePath();

// Why a typed category or material name cannot be stored.
enum class MaterialNameFault { kNone, kEmpty, kTooLong, kBadCharacter };
MaterialNameFault CheckMaterialName(std::string_view text, std::size_t maxBytes);

// The installed file gives the material a number: it is a system material.
bool IsSystemMaterial(const std::string& installedPath, const std::string& category, const std::string& name);

enum class MaterialFileOutcome {
  kAdded,             // a new material, with the id given
  kReplaced,          // the density of an existing user material was rewritten
  kExists,            // the material exists and replacing was not allowed: ask first
  kSystem,            // a system material: refused
  kNameElsewhere,     // the name belongs to a material of another category: refused
  kNoCategoryNumber,  // every category number is taken: refused
  kNoMaterialNumber,  // every material number of the category is taken: refused
  kBadName,           // an empty or unstorable name: refused
};
struct MaterialFileResult {
  MaterialFileOutcome outcome = MaterialFileOutcome::kBadName;
  std::int16_t id = -1;
};

// Writes the material to the file (or, with replace set, rewrites the
// density of a user material of that category and name).
MaterialFileResult AddMaterialToFile(const std::string& path, const std::string& installedPath,
                                     const std::string& category, const std::string& name, double density,
                                     bool replace);
// Removes the material's keys and section; the other numbers stay. False
// when the file does not hold it.
bool DeleteMaterialFromFile(const std::string& path, const MaterialRecord& record);

// Bumped by every change this process writes to a material file, so that a
// table kept for long knows to load again even within one second.
std::uint32_t MaterialFileGeneration();
