// orvella: the desktop program.
#include "ui/application.h"
#include "ui/orvb.h"

int main(int argc, char* argv[]) {
  orvella::Application application(argc, argv);
  orvella::CreateWindows(application);
  orvella::orvb->LoadArguments(QCoreApplication::arguments());
  return application.Run();
}
