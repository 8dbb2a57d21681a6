#include "windows/system/Printer.h"

#include <string>

#include "base/Log.h"

Printer* Printer::Begin(const char* documentName) {
  Log::Warning(std::string("Printing is not available: cannot print \"") + (documentName ? documentName : "") +
               "\".");
  return nullptr;
}

void Printer::End(Printer* printer, short) { delete printer; }

short Printer::StartPage(Printer* printer) { return printer && printer->dc != 0 ? 1 : 0; }

void Printer::EndPage(Printer*, short) {}

bool Printer::StretchImage(const plat::Rect&, const plat::ImageView&) { return false; }
