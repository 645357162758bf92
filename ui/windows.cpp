/*
 * Creates the two start-up windows, then connects the main window's requests to the windows that
 * answer them. The main window comes first because the connections and Owned both work through
 * orvb.
 */
#include "ui/windows.h"

#include "session/session.h"
#include "ui/application.h"
#include "ui/chart/chart.h"
#include "ui/orvb.h"
#include "ui/readme/readme.h"
#include "ui/rehearse/rehearse.h"

namespace orvella {

namespace {

// The main window's own window of this kind, made on first use.
template <typename Window>
Window& Owned() {
  // Found by type among orvb's direct children, so a second request reuses the window the first
  // one made, and orvb, as its parent, deletes it.
  auto* window = orvb->findChild<Window*>(QString(), Qt::FindDirectChildrenOnly);
  return window ? *window : *new Window(*orvb->session, orvb);
}

}  // namespace

void CreateWindows(Application& application) {
  application.SetTitle(QStringLiteral("Orvella Program"));
  application.CreateForm(orvb);
  application.CreateForm(frmReadme);
  QObject::connect(orvb, &Torvb::ChartWanted, orvb, [](const BuiltTree& tree) { Owned<TfrmChart>().Open(tree); });
  QObject::connect(orvb, &Torvb::RehearsalWanted, orvb, [](const BuiltTree& tree) {
    TfrmRehearse& rehearse = Owned<TfrmRehearse>();
    rehearse.Follow(tree);
    rehearse.Open();
  });
  QObject::connect(orvb, &Torvb::AboutWanted, frmReadme, [] {
    frmReadme->show();
    frmReadme->raise();
    frmReadme->activateWindow();
  });
}

}  // namespace orvella
