#pragma once
// The import road of older 3D files (".trx", ".qm6"): the title block, the
// models with their records, the sheets with their views, all built into
// the import's target list first and then moved into the model in one
// step.
#include <cstdint>
#include <string>

#include "base/ImportLosses.h"
#include "files/tarvexread/ImportContext.h"

namespace tarvex {

struct OldFormatStream;

// The readers of the record kinds this program converts, by record code.
void RegisterOldRecordReaders();
// The letters 'G' (groups of records) and 'Y' (symbol references).
void RegisterImportLetters();

// Reads the file into a new target list; settings are the filter's (null:
// no filter, the file's current layer taken). False, with the reason and
// nothing left of the import, when the file cannot be opened.
bool ReadOldProduct(const std::string& path, const OldImportSettings* settings, std::string& reason);
// Moves what ReadOldProduct built into the model (millimetre files scaled
// to inches), drops the empty layers the import made unless they are kept,
// and ends the import. The number of entities added.
int FinishOldProductImport();
// What the last ReadOldProduct left out of its file by kind, with the first
// reason: the partial import's box shows it.
const ImportLosses& OldProductLosses();

// The settings of an import without filter.
OldImportSettings UnfilteredImportSettings();

// Reading of the world frame block list; writing (the export road's form)
// writes the one "World" frame. The bytes written.
int ExchangeWorldFrame(OldFormatStream& stream, bool write);

}  // namespace tarvex
