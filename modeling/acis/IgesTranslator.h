#pragma once
// The IGES translator lives as long as the program: started with the
// kernel (made ready by its first use), closed at shutdown once the
// modeless dialogs are gone, stopped with the kernel. Failures to stop are
// reported; a close is not.
void IgesTranslatorStart();
void IgesTranslatorClose();
void IgesTranslatorStop();
// Started and not yet closed or stopped.
bool IgesTranslatorOpen();
