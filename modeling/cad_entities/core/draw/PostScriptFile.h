#pragma once
// The EPS export of the current drawing window: the shown entities' view box
// is the page, and the current view is redrawn into the file.
class FileSpec;

// false, after telling the user, when the file cannot be written; no file is
// left behind then.
bool PS_WriteFile(const FileSpec& record);
