#include "app/QtGerman.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>

namespace velkar {

QTranslator* InstallQtGerman(QCoreApplication& app) {
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  auto* translator = new QTranslator(&app);
  // The catalogue is named for the language, not looked up by the system's
  // locale: the whole interface is German.
  if (!translator->load(QStringLiteral("qtbase_de"), folder) || !QCoreApplication::installTranslator(translator)) {
    delete translator;
    std::fprintf(stderr, "velkar: Qts deutsche Texte (qtbase_de.qm) fehlen in %s; Qts eigene Texte bleiben englisch.\n",
                 qUtf8Printable(folder));
    return nullptr;
  }
  return translator;
}

}  // namespace velkar
