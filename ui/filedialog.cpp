#include "ui/filedialog.h"

#include <QFileDialog>

namespace orvella {

std::function<std::optional<QString>(QFileDialog&)> FileDialog::testHook;

FileDialog::FileDialog(Mode mode, const QString& filter, QWidget* owner)
    : QObject(owner), mode_(mode), filter_(filter), owner_(owner) {}

bool FileDialog::Execute() {
  QFileDialog dialog(owner_);
  // Qt's own dialog everywhere: it takes a typed name of a file that does not
  // exist yet, which some native open dialogs refuse.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(mode_ == Mode::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  if (!filter_.isEmpty()) dialog.setNameFilter(filter_);
  if (!fileName_.isEmpty()) dialog.selectFile(fileName_);

  std::optional<QString> chosen;
  if (testHook) {
    chosen = testHook(dialog);
  } else if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
    chosen = dialog.selectedFiles().constFirst();
  }
  if (!chosen) return false;
  fileName_ = *chosen;
  nameFilter_ = dialog.selectedNameFilter();
  return true;
}

std::filesystem::path ToPath(const QString& fileName) { return std::filesystem::path(fileName.toStdU16String()); }

}  // namespace orvella
