#pragma once

#include <QDialog>

#include <functional>

namespace orvella {

// Shows a dialog modally and tells whether it was accepted. With a test's
// hook set, the dialog shows modally but goes to the hook instead of
// waiting: the test answers with the dialog's own widgets.
template <class Dialog>
bool ExecuteModal(Dialog& dialog, const std::function<void(Dialog&)>& hook) {
  if (!hook) return dialog.exec() == QDialog::Accepted;
  dialog.setResult(QDialog::Rejected);
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.show();
  hook(dialog);
  return dialog.result() == QDialog::Accepted;
}

}  // namespace orvella
