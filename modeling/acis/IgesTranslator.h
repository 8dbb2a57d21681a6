#pragma once
// The IGES translator lives as long as the program: started with the
// kernel, closed at shutdown once the modeless dialogs are gone, stopped
// with the kernel. Failures to start or stop are reported; a close is not.
void IgesTranslatorStart();
void IgesTranslatorClose();
void IgesTranslatorStop();
// Started and not yet closed or stopped.
bool IgesTranslatorOpen();
