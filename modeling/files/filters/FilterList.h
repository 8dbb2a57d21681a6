#pragma once
// The filters that the import, export and conversion dialogs list, built for
// one dialog page, and the commands that run a chosen filter.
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

// Runs the filter as the Import and Export commands do: an import asks for
// its file through the file dialog; an export asks where to write, with the
// filter's extension on the proposed name. The filter's result.
std::int16_t RunImportFilter(zolFileFilterC& filter, bool insert);
std::int16_t RunExportFilter(zolFileFilterC& filter, bool selectionOnly);
