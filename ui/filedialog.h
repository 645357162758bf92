#pragma once

#include <QObject>
#include <QString>

#include <filesystem>
#include <functional>
#include <optional>

class QFileDialog;
class QWidget;

namespace orvella {

// An open or save dialog that offers the name confirmed last in it as its
// starting name. The open dialog takes any name, even of a file that does not
// exist; the save dialog asks before it lets a name of an existing file pass.
class FileDialog : public QObject {
  Q_OBJECT

 public:
  enum class Mode { Open, Save };

  FileDialog(Mode mode, const QString& filter, QWidget* owner);

  // Shows the dialog modally; true when the user confirmed a file name.
  bool Execute();
  // The name confirmed last; a cancelled dialog leaves it as it was.
  const QString& FileName() const { return fileName_; }
  // A file chosen another way, which the dialog then offers.
  void SetFileName(const QString& fileName) { fileName_ = fileName; }
  // The filter chosen with it, such as "PDF (*.pdf)".
  const QString& NameFilter() const { return nameFilter_; }

  // When set, Execute hands it the dialog, ready to show, instead of showing
  // it: tests answer with a file name, or with nothing for Cancel.
  static std::function<std::optional<QString>(QFileDialog&)> testHook;

 private:
  Mode mode_;
  QString filter_;
  QWidget* owner_;
  QString fileName_;
  QString nameFilter_;
};

// A file name as the file functions take it, on every system.
std::filesystem::path ToPath(const QString& fileName);

}  // namespace orvella
