#include "toolkit/ErrorBox.h"

#include <cstdio>
#include <exception>
#include <utility>

#include "disk/PictureLoader.h"

namespace vk {
namespace {

// Built on first use, so a handler can be set even during another file's static initialisation.
std::function<void(const QString&)>& Handler() {
  static std::function<void(const QString&)> handler;
  return handler;
}

void Report(const QString& message) {
  if (Handler()) {
    Handler()(message);
    return;
  }
  // Without a window to show it in, the message must not vanish.
  std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

}  // namespace

void SetErrorHandler(std::function<void(const QString& message)> handler) { Handler() = std::move(handler); }

void Guarded(const std::function<void()>& handler) {
  if (!handler) return;
  try {
    handler();
  } catch (const EPictureError& e) {
    Report(e.Message());
  } catch (const std::exception& e) {
    Report(QString::fromUtf8(e.what()));
  } catch (...) {
    Report(QStringLiteral("Ein unbekannter Fehler ist aufgetreten."));
  }
}

}  // namespace vk
