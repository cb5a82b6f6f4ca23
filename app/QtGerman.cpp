#include "app/QtGerman.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>

namespace velkar {

QTranslator* InstallQtGerman(QCoreApplication& app) {
  // Named for the language, not looked up by the system's locale: the whole
  // interface is German. Sizes and dates in the file dialogs keep the system's
  // formats, which Qt takes from the system locale.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  auto* translator = new QTranslator(&app);
  if (!translator->load(QStringLiteral("qtbase_de"), folder) || !QCoreApplication::installTranslator(translator)) {
    delete translator;
    std::fprintf(stderr, "velkar: Qts deutsche Texte (qtbase_de.qm) fehlen in %s; Qts eigene Texte bleiben englisch.\n",
                 qUtf8Printable(folder));
    return nullptr;
  }
  return translator;
}

}  // namespace velkar
