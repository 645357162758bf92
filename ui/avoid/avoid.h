#pragma once

#include <QDialog>

#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvella {

// The letters a tree never asks about, typed or toggled by groups that sound
// alike when said aloud: B D P T V, M and N, Z ("zed" or "zee"). A second
// click on a group whose letters are all in takes them out again.
class TfrmAvoid : public QDialog {
  Q_OBJECT

 public:
  // `avoid`: the letters avoided now, in Windows-1252.
  TfrmAvoid(const std::string& avoid, QWidget* owner);

  QLabel* Prompt;
  QLineEdit* Letters;
  QPushButton* BDPTV;
  QPushButton* MN;
  QPushButton* Z;
  QPushButton* ClearLetters;
  QPushButton* OK;
  QPushButton* Cancel;

  // Shows the dialog modally; true when the user chose OK.
  bool Execute();
  // The letters in the box in Windows-1252, each once as a capital, in the
  // order of their bytes; spaces and commas between them do not count.
  // Throws CodePageError for a character that Windows-1252 lacks.
  std::string Avoided() const;

  // When set, Execute shows the dialog modally but hands it to this instead of
  // waiting: tests answer with its own widgets.
  static std::function<void(TfrmAvoid&)> testHook;

 private:
  // Adds the group's letters, or takes them out when all are in.
  void Toggle(const QString& group);
};

}  // namespace orvella
