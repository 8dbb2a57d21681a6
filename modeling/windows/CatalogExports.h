#pragma once
// The functions the program exports by name to the outside parts catalog,
// which runs inside the process (`extern "C"`, default visibility; the
// program file is linked with its symbols exported). The catalog may call
// them only on the main thread: from any other thread every one answers 0.
#include <cstdint>

#include "files/filters/CatalogProtocol.h"

// Takes the calling thread as the main thread. Run once at start.
void CatalogExports_Start();

#define ZOL_CATALOG_EXPORT extern "C" __attribute__((visibility("default")))

ZOL_CATALOG_EXPORT std::int32_t InsertPart(const char* path, const char* key, const char* protocol, std::intptr_t,
                                           std::intptr_t, const char* name);
ZOL_CATALOG_EXPORT std::int32_t ChangePart(const char* path, const char* key, const char* protocol, std::intptr_t,
                                           std::intptr_t, const char* name);
ZOL_CATALOG_EXPORT std::int32_t InsertShaft(const char* key, const char* path, std::intptr_t, const char* protocol,
                                            std::intptr_t, const char* name, std::intptr_t, std::intptr_t);
ZOL_CATALOG_EXPORT std::int32_t ChangeShaft(const char* key, std::intptr_t, const char* protocol, std::intptr_t,
                                            const char* name, std::intptr_t, std::intptr_t);
ZOL_CATALOG_EXPORT std::int32_t Insert2dPart(const char* path, const char* key, const char* protocol,
                                             std::int32_t units, const catalog::PartNameRecord* names,
                                             std::int32_t nameKind, std::intptr_t, std::intptr_t, std::intptr_t,
                                             std::intptr_t, double drawOrder);
ZOL_CATALOG_EXPORT std::int32_t Change2dPart(const char* path, const char* key, const char* protocol,
                                             std::int32_t units, const catalog::PartNameRecord* names,
                                             std::int32_t nameKind, std::intptr_t, std::intptr_t, std::intptr_t,
                                             std::intptr_t, double drawOrder);
ZOL_CATALOG_EXPORT std::int32_t InsertSymbol(const char* path, const char* key, const char* protocol, std::int32_t flag);
ZOL_CATALOG_EXPORT std::int32_t ChangeSymbol(const char* path, const char* key, const char* protocol, std::int32_t flag);
ZOL_CATALOG_EXPORT std::int32_t InsertFormat(const char* path, const char* key, const char* protocol, std::int32_t flag);
ZOL_CATALOG_EXPORT std::int32_t ChangeFormat(const char* path, const char* key, const char* protocol, std::int32_t flag);
ZOL_CATALOG_EXPORT std::int32_t InsertCalculation(const char* key, const char* protocol, const char* name);
ZOL_CATALOG_EXPORT std::int32_t ChangeCalculation(const char* key, const char* protocol, const char* name);
ZOL_CATALOG_EXPORT std::int32_t ConnectProtocol(const char* key, const char* protocol);
ZOL_CATALOG_EXPORT std::int32_t GetProtocol(const char* key, char* buffer, std::int32_t* size);
ZOL_CATALOG_EXPORT std::int32_t GetPart(char* keyBuffer, char* protocolBuffer, std::int32_t* size);
ZOL_CATALOG_EXPORT std::int32_t GetMainHwnd(std::int32_t* window);
// Calls the catalog makes that have no work here: GetParameterList answers
// 1, the others 0.
ZOL_CATALOG_EXPORT std::int32_t GetParameterList();
ZOL_CATALOG_EXPORT std::int32_t InsertAssembly();
ZOL_CATALOG_EXPORT std::int32_t ChangeAssembly();
ZOL_CATALOG_EXPORT std::int32_t GetAssembly();
ZOL_CATALOG_EXPORT std::int32_t GetAllParts();
ZOL_CATALOG_EXPORT std::int32_t ExportModelFile();
ZOL_CATALOG_EXPORT std::int32_t RenamePart();
ZOL_CATALOG_EXPORT std::int32_t InsertFeature();
ZOL_CATALOG_EXPORT std::int32_t ChangeFeature();
ZOL_CATALOG_EXPORT std::int32_t InsertParamPart();
ZOL_CATALOG_EXPORT std::int32_t ChangeParamPart();
