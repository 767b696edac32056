#pragma once

namespace vyr::platform {

// Makes Qt's own texts (the buttons and labels of the file and folder
// dialogs with the kinds of their files, of message boxes and button boxes,
// the context menus of edits) speak the program's language, Spanish, from
// the system's Qt translations (qtbase, in Qt's translations folder). Without them installed Qt
// keeps its English texts; that is all that happens. Runs once; a QCoreApplication must exist.
void installQtTranslations();

// Before the application object exists: the dates Qt itself writes (the
// modification dates of the file dialogs) follow Spanish, not the session
// (LC_TIME; a session's LC_ALL still wins).
void useProgramDateNames();

}  // namespace vyr::platform
