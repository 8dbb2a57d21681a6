#pragma once
// One filter of every filter class, built for one page: the inventory the
// filters' tests walk. The dialogs list the file type tables instead
// (FileTypeTable.h).
#include <memory>
#include <vector>

#include "base/FileSpec.h"
#include "files/filters/zolFileFilterC.h"

class FilterPage;

using FilterList = std::vector<std::unique_ptr<zolFileFilterC>>;

// Every filter, each built on the page (which may be null); a dialog lists
// those whose GetDescription answers for its direction.
FilterList BuildFilterList(FilterPage* page);
// The filters of the list that go that way, in list order.
std::vector<zolFileFilterC*> FiltersFor(const FilterList& list, bool forImport);
