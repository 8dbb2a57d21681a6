/*
 * Keeps one record per file for the whole process and decides when it is written. Acquire returns
 * the record whose path matches or reads the file. Release gives up a handle and, when the last
 * one leaves a changed record, removes that record, whose destructor writes the file. Unchanged
 * records stay for the next handle until Forget drops them or the process exits.
 */
#include "base/IniFileCache.h"

#include <algorithm>

#include "base/IniReader.h"
#include "base/IniWriter.h"
#include "base/Log.h"
#include "base/PathNames.h"
#include "base/msglog.h"

namespace {

// Owns the records; destroyed once at exit, writing the changed ones in order.
struct Cache {
  std::vector<std::unique_ptr<IniFileData>> records;
  // A vector does not promise the order in which it destroys its elements, so the loop fixes it.
  ~Cache() {
    for (auto& record : records) record.reset();
  }
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

// Constructed during static initialisation, so that the cache outlives every
// static object that opens handles later.
[[maybe_unused]] const Cache& g_cacheAtStart = TheCache();

}  // namespace

IniFileData::IniFileData(std::string fileName) : m_fn(std::move(fileName)) {
  ZOL_ASSERT(!m_fn.empty());
  try {
    IniReader(m_fn).Read(doc, &linesNotRead, &lastLineUnended);
  } catch (const Ini::ini_error&) {
    readIncomplete = true;
  }
}

IniFileData::~IniFileData() {
  if (!isDirty || m_fn.empty()) return;
  // Writing now would replace the file without the lines that were never read.
  if (readIncomplete) {
    const Log::Scope scope("IniWriter:" + PathFileName(m_fn));
    scope.Warning("File not written: it could not be read to its end.");
    return;
  }
  try {
    IniWriter writer(m_fn);
    doc.Write(writer);
  } catch (const Ini::ini_error&) {
  }
}

namespace IniFileCache {

IniFileData* Acquire(const std::string& fileName) {
  auto& records = TheCache().records;
  for (const auto& record : records) {
    if (PathsEqual(record->m_fn, fileName)) {
      ++record->refCount;
      return record.get();
    }
  }
  return records.emplace_back(std::make_unique<IniFileData>(fileName)).get();
}

void Release(IniFileData* data) {
  if (!data || --data->refCount > 0 || !data->isDirty) return;
  auto& records = TheCache().records;
  // Holds the record until the list no longer contains it; the file is written when this goes out
  // of scope.
  std::unique_ptr<IniFileData> owned;
  for (auto& record : records)
    if (record.get() == data) owned = std::move(record);
  records.erase(std::remove(records.begin(), records.end(), nullptr), records.end());
  // owned writes the file as it goes.
}

void Forget(const std::string& fileName) {
  auto& records = TheCache().records;
  records.erase(std::remove_if(records.begin(), records.end(),
                               [&fileName](const std::unique_ptr<IniFileData>& record) {
                                 // Records in use must stay, because handles keep plain pointers
                                 // to them.
                                 return record->refCount <= 0 && !record->isDirty &&
                                        PathsEqual(record->m_fn, fileName);
                               }),
                records.end());
}

}  // namespace IniFileCache
