#pragma once

class QCoreApplication;

// Loads Qt's own Russian texts (the buttons of message boxes, the file,
// print and print preview dialogs), so that the standard dialogs speak the
// program's language whatever the desktop's. False when they are not
// installed; the dialogs then stay in English.
bool InstallRussianTranslations(QCoreApplication &application);
