#pragma once
// The client of the outside parts catalog's libraries: the main library,
// which the system logs in to and whose functions the catalog palette calls,
// and the small foreground library that brings a window to the front. Both
// load only from the catalog folder under the shared programs folder, by
// absolute path, when the folder and files are safe (plat/module.h).
#include <cstddef>
#include <cstdint>
#include <string>

#include "plat/module.h"
#include "plat/types.h"

// "<CommonFilesDir>/CAdis"; empty when the shared programs folder is not set.
std::string GetCatalogFolder();

class CInterJetLibrary {
 public:
  CInterJetLibrary() = default;
  virtual ~CInterJetLibrary();
  CInterJetLibrary(const CInterJetLibrary&) = delete;
  CInterJetLibrary& operator=(const CInterJetLibrary&) = delete;

  // Loads "InterJetS.dll" (variant) or "InterJet.dll" and resolves the entry
  // points in order; false when a required one is missing (the module stays
  // loaded, the later ones unresolved) or "LogoutCad" is not there.
  bool Load(bool variant);
  bool IsLoaded() const { return mhInst != nullptr; }
  void Unload();
  // Whether the entry point of that name was resolved.
  bool Has(const char* name) const;

  // One wrapper per entry point, named after it. Each answers 0 without a
  // call when the library is not loaded (reported, except for LogoutCad) or
  // the entry point was not resolved, else passes its arguments on and gives
  // the entry point's result. Values are 32-bit, texts zero-ended.
  std::int32_t LoginCad(std::int32_t value, std::int32_t a, std::int32_t b, const char* system, const char* first,
                        const char* second, const char* application, std::int32_t* pair);
  std::int32_t ShowToolbar(std::int32_t a);
  std::int32_t MakePicture(std::int32_t a, std::int32_t b);
  std::int32_t InitSolution(std::int32_t a);
  std::int32_t SolveOneLink(std::int32_t a, std::int32_t b);
  std::int32_t EndSolution();
  std::int32_t EditOneLink(std::int32_t a, std::int32_t b);
  std::int32_t EditLinks(std::int32_t a);
  std::int32_t CallUTFunction(std::int32_t code);
  std::int32_t Synchronize(std::int32_t a, std::int32_t b);
  std::int32_t ShowDialogUT(std::int32_t a);
  // Both texts are given to the library as buffers of 1024 bytes and come
  // back cut at their first zero byte.
  std::int32_t CreateUserProtocol(std::string& first, std::string& second, std::int32_t value);
  std::int32_t CreateAssemblyProtocol(std::string& first, std::string& second, std::int32_t value);
  std::int32_t ShowOptionsDialog();
  std::int32_t SetOptions(std::int32_t a, std::int32_t b, const char* text, std::int32_t c, std::int32_t d);
  std::int32_t CorrectProtocol(std::int32_t a);
  std::int32_t ShowAboutDlg(std::int32_t a, std::int32_t b);
  std::int32_t DataWizard();
  std::int32_t CreateUniqueCopy();
  std::int32_t Set2dFileType(std::int32_t type);
  // The list comes in a buffer of 32768 bytes; a library that answers 0
  // with a larger size is asked once more with a buffer of that size (at
  // most kMostBuffer: a larger one answers 0).
  std::int32_t GetUnitList(std::int32_t value, std::string& list);
  std::int32_t Set2dAxisOverlap(std::int32_t a, std::int32_t b);
  std::int32_t ShowFormat(std::int32_t a, std::int32_t b, std::int32_t c);
  // The protocol must be given, not empty and within kMostText; the three
  // buffers take 1024 bytes, twice the protocol's length and 260 bytes.
  std::int32_t Create2dPart(std::int32_t a, const char* protocol, std::int32_t b, std::string& first,
                            std::string& second, std::string& path, const std::int32_t (&values)[6]);
  std::int32_t DeleteBomInfo(std::int32_t a, std::int32_t b);
  std::int32_t ReadConfiguration();
  std::int32_t AddUTDXFPart();
  std::int32_t AddUTPart();
  std::int32_t CallFem();
  std::int32_t SetCadIniFile(std::int32_t a);
  // The first text in 1024 bytes, the protocol in 16384; a result of 0
  // with a size above 0 asks once more with a protocol buffer of that size
  // (at most kMostBuffer).
  std::int32_t CreatePartProtocol(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, std::string& first,
                                  std::string& protocol);
  std::int32_t IsPartMetrics(std::int32_t a, std::int32_t b);
  std::int32_t CallOptim();
  std::int32_t LogoutCad();

  // The longest text handed to the library, and the largest buffer a
  // library may ask for.
  static constexpr std::size_t kMostText = 64 * 1024;
  static constexpr std::int32_t kMostBuffer = 16 * 1024 * 1024;
  static constexpr int kEntryPoints = 34;

 private:
  void* Entry(const char* name, bool report) const;
  template <class Fn>
  Fn Resolved(const char* name, bool report = true) const {
    return reinterpret_cast<Fn>(Entry(name, report));
  }

  plat::Module mhInst = nullptr;
  void* entries_[kEntryPoints] = {};
};

// The catalog connection: loads the library, logs in and sets the options.
// 1 when logged in.
std::int32_t CatalogStart(std::int32_t value);
void CatalogStop();
// The library of the open connection, null when none.
CInterJetLibrary* CatalogLibrary();

// Loads the foreground library of the catalog folder, once; without it
// BringWindowToFront raises the window itself.
void LoadForegroundLibrary();
void BringWindowToFront(plat::Wnd window);
