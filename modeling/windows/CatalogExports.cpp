#include "windows/CatalogExports.h"

#include <atomic>
#include <optional>
#include <string>
#include <thread>

#include "base/document/CatalogParts.h"
#include "files/filters/Part2dCatalog.h"
#include "windows/system/ProgramWindows.h"

namespace {

std::atomic<std::thread::id> gMainThread{};

bool OnMainThread() {
  const std::thread::id main = gMainThread.load();
  return main != std::thread::id() && main == std::this_thread::get_id();
}

// A text the catalog hands over: null stays null; one too long for the
// protocol refuses the call.
struct Text {
  explicit Text(const char* text) : given(text != nullptr), value(catalog::CheckedText(text)) {}
  bool Fine() const { return !given || value.has_value(); }
  const char* Get() const { return value ? value->c_str() : nullptr; }
  bool given;
  std::optional<std::string> value;
};

std::int32_t Part3d(bool change, const char* path, const char* key, const char* protocol, const char* name) {
  if (!OnMainThread()) return 0;
  const Text p(path), k(key), t(protocol), n(name);
  if (!p.Fine() || !k.Fine() || !t.Fine() || !n.Fine()) return 0;
  return change ? ChangePartFromScript(p.Get(), k.Get(), t.Get(), n.Get())
                : InsertPartFromScript(p.Get(), k.Get(), t.Get(), n.Get());
}

std::int32_t Part2dCall(bool change, const char* path, const char* key, const char* protocol, std::int32_t units,
                        const catalog::PartNameRecord* names, std::int32_t nameKind, double drawOrder) {
  if (!OnMainThread()) return 0;
  const Text p(path), k(key), t(protocol);
  if (!p.Fine() || !k.Fine() || !t.Fine()) return 0;
  const std::optional<std::string> name = catalog::PartName(names, nameKind);
  const char* n = name ? name->c_str() : nullptr;
  const auto u = static_cast<std::int16_t>(units != 0 ? 1 : 0);
  return change ? Part2d::Change2dPartFromFile(p.Get(), k.Get(), t.Get(), u, drawOrder, n)
                : Part2d::Insert2dPartFromFile(p.Get(), k.Get(), t.Get(), u, drawOrder, n);
}

constexpr double kSymbolDrawOrder = 10.0;

}  // namespace

void CatalogExports_Start() { gMainThread.store(std::this_thread::get_id()); }

std::int32_t InsertPart(const char* path, const char* key, const char* protocol, std::intptr_t, std::intptr_t,
                        const char* name) {
  return Part3d(false, path, key, protocol, name);
}
std::int32_t ChangePart(const char* path, const char* key, const char* protocol, std::intptr_t, std::intptr_t,
                        const char* name) {
  return Part3d(true, path, key, protocol, name);
}
std::int32_t InsertShaft(const char* key, const char* path, std::intptr_t, const char* protocol, std::intptr_t,
                         const char* name, std::intptr_t, std::intptr_t) {
  return Part3d(false, path, key, protocol, name);
}
// The catalog's shaft change names no script: it never succeeds.
std::int32_t ChangeShaft(const char*, std::intptr_t, const char*, std::intptr_t, const char*, std::intptr_t,
                         std::intptr_t) {
  return 0;
}
std::int32_t Insert2dPart(const char* path, const char* key, const char* protocol, std::int32_t units,
                          const catalog::PartNameRecord* names, std::int32_t nameKind, std::intptr_t, std::intptr_t,
                          std::intptr_t, std::intptr_t, double drawOrder) {
  return Part2dCall(false, path, key, protocol, units, names, nameKind, drawOrder);
}
std::int32_t Change2dPart(const char* path, const char* key, const char* protocol, std::int32_t units,
                          const catalog::PartNameRecord* names, std::int32_t nameKind, std::intptr_t, std::intptr_t,
                          std::intptr_t, std::intptr_t, double drawOrder) {
  return Part2dCall(true, path, key, protocol, units, names, nameKind, drawOrder);
}
// Symbols and formats: read in millimetres when the flag is 0.
std::int32_t InsertSymbol(const char* path, const char* key, const char* protocol, std::int32_t flag) {
  return Part2dCall(false, path, key, protocol, flag == 0 ? 1 : 0, nullptr, 0, kSymbolDrawOrder);
}
std::int32_t ChangeSymbol(const char* path, const char* key, const char* protocol, std::int32_t flag) {
  return Part2dCall(true, path, key, protocol, flag == 0 ? 1 : 0, nullptr, 0, kSymbolDrawOrder);
}
std::int32_t InsertFormat(const char* path, const char* key, const char* protocol, std::int32_t flag) {
  return InsertSymbol(path, key, protocol, flag);
}
std::int32_t ChangeFormat(const char* path, const char* key, const char* protocol, std::int32_t flag) {
  return ChangeSymbol(path, key, protocol, flag);
}
std::int32_t InsertCalculation(const char* key, const char* protocol, const char* name) {
  return OnMainThread() ? catalog::InsertCalculation(key, protocol, name) : 0;
}
std::int32_t ChangeCalculation(const char* key, const char* protocol, const char* name) {
  return OnMainThread() ? catalog::ChangeCalculation(key, protocol, name) : 0;
}
std::int32_t ConnectProtocol(const char* key, const char* protocol) {
  return OnMainThread() ? catalog::ConnectProtocol(key, protocol) : 0;
}
std::int32_t GetProtocol(const char* key, char* buffer, std::int32_t* size) {
  return OnMainThread() ? catalog::GetProtocol(key, buffer, size) : 0;
}
std::int32_t GetPart(char* keyBuffer, char* protocolBuffer, std::int32_t* size) {
  return OnMainThread() ? catalog::GetPart(keyBuffer, protocolBuffer, size) : 0;
}
std::int32_t GetMainHwnd(std::int32_t* window) {
  if (!OnMainThread() || !window) return 0;
  *window = FrameWindow();
  return 1;
}
std::int32_t GetParameterList() { return OnMainThread() ? 1 : 0; }
std::int32_t InsertAssembly() { return 0; }
std::int32_t ChangeAssembly() { return 0; }
std::int32_t GetAssembly() { return 0; }
std::int32_t GetAllParts() { return 0; }
std::int32_t ExportModelFile() { return 0; }
std::int32_t RenamePart() { return 0; }
std::int32_t InsertFeature() { return 0; }
std::int32_t ChangeFeature() { return 0; }
std::int32_t InsertParamPart() { return 0; }
std::int32_t ChangeParamPart() { return 0; }
