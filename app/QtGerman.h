#pragma once
// Qt's own texts in German: the file dialogs' labels and buttons, the message
// boxes' buttons, the context menus of the edit fields, and the file types a
// file dialog lists. The editor's own texts are German already; without this,
// Qt's would follow the system's language.

class QCoreApplication;
class QTranslator;

namespace velkar {

// Makes German the default locale (the file types in the file dialogs are then
// named in German) and installs Qt's German catalogue (qtbase_de from Qt's
// translations folder) into `app`, whatever the system's language. Returns the
// installed translator, owned by `app`, or nullptr when the catalogue is not
// there; Qt's texts then stay English and a note goes to stderr.
QTranslator* InstallQtGerman(QCoreApplication& app);

}  // namespace velkar
