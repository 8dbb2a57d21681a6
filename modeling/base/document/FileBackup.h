#pragma once
// The records of the rotating backup copies in the per-user "Backup" folder.
#include "base/FileSpec.h"

// Fills out with the next backup copy of a document named name: at most
// 26 - (extension length) bytes of the name, cut at its first '.', then
// ".bk", the backup digit, '.' and the native extension. The digit runs from
// '0' through MaxTmpFiles names and is shared by all documents of the run.
FileSpec& FILE_MakeBackupSpec(const char* name, FileSpec& out);
// The digit of a new run ('0').
void FILE_ResetBackupDigit();
