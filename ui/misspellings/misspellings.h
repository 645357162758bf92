#pragma once

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

#include "listfile/linelist.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace orvella {

// The spellings a spectator may well write for each word, under their word,
// each with a check box, all checked. "Add checked" accepts, "Cancel"
// rejects. When no word has any, the dialog says so and offers only "Close".
class TfrmMisspellings : public QDialog {
  Q_OBJECT

 public:
  // `likely`: LikelyMisspellings of the words, by the words' index.
  TfrmMisspellings(const LineList& words, const std::vector<std::vector<std::string>>& likely, QWidget* owner);

  QLabel* About;  // what the candidates are, or that there are none
  // Null when no word has a candidate:
  QLabel* Rules = nullptr;  // the slips, with examples; hidden until ShowRules is on
  QPushButton* ShowRules = nullptr;
  QTreeWidget* Candidates = nullptr;  // a top item per word with candidates
  QPushButton* AddChecked = nullptr;
  QPushButton* Cancel = nullptr;
  QPushButton* Close = nullptr;  // only when no word has a candidate

  // Shows the dialog modally; true when the user chose Add checked.
  bool Execute();
  // The checked candidates of each word, in Windows-1252, by the words' index.
  std::vector<std::vector<std::string>> Checked() const;

  // When set, Execute shows the dialog modally but hands it to this instead of
  // waiting: tests answer with its own widgets.
  static std::function<void(TfrmMisspellings&)> testHook;

 private:
  std::size_t words_;
};

}  // namespace orvella
