// orvella: the desktop program.
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ui/application.h"
#include "ui/orvb.h"
#include "ui/windows.h"

namespace {

// Where Qt would find no display it aborts with a page of advice; one line says it better.
bool NoDisplay([[maybe_unused]] int argc, [[maybe_unused]] char* argv[]) {
#if defined(__linux__)
  const auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
  };
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-platform") == 0) return false;
  }
  return !set("QT_QPA_PLATFORM") && !set("DISPLAY") && !set("WAYLAND_DISPLAY");
#else
  return false;
#endif
}

}  // namespace

int main(int argc, char* argv[]) {
  if (NoDisplay(argc, argv)) {
    std::fputs("orvella: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); "
               "to run without one, start it with QT_QPA_PLATFORM=offscreen\n",
               stderr);
    return 1;
  }
  // Lets the desktop match the windows to the menu entry and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.orvella.Builder"));
  orvella::Application application(argc, argv);
  orvella::CreateWindows(application);
  orvella::orvb->LoadArguments(QCoreApplication::arguments());
  return application.Run();
}
