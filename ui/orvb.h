#pragma once

#include <QMainWindow>

#include "listfile/linelist.h"
#include "tree/search.h"

class QAction;
class QActionGroup;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QScrollArea;
class QStatusBar;

namespace orvella {

class Application;
class FileDialog;
class ListBox;
class LongWork;
struct Suggestion;
class TfrmChart;

// A word list and its tree, with the settings it was built with.
struct BuiltTree {
  LineList words;
  SolveOptions options;
  Solution solution;
};

// The main window: the word list and its edit box, the result list, the
// buttons and the menu, and the commands behind them. The window keeps no
// state beyond its controls. Commands run through the application's default
// error handler, so they let their errors out.
class Torvb : public QMainWindow {
  Q_OBJECT

 public:
  Torvb();

  // The client area, which scrolls over a fixed range.
  QScrollArea* scroller;

  QLabel* Word;
  QLineEdit* edWord;
  ListBox* wordList;
  ListBox* OutList;
  QPushButton* Add;
  QPushButton* Button1;  // Change
  QPushButton* Delete;
  QPushButton* Save;
  QPushButton* Load;
  QPushButton* Build;
  QPushButton* SaveResult;
  QPushButton* Button3;  // Clear Words
  FileDialog* OpenDialog1;
  FileDialog* SaveDialog1;  // shared by Save and SaveResult

  QMenuBar* MainMenu1;
  QMenu* FIle1;
  QAction* Open1;
  QAction* Save1;
  QAction* N1;
  QAction* End1;
  QMenu* Data1;  // Words
  QAction* Add1;
  QAction* Delete1;
  QAction* N2;
  QAction* Save2;  // Build
  QAction* Suggest1;
  QAction* N3;
  QMenu* Misses1;  // 0-3 no answers on any path, 2 by default
  QActionGroup* MissesGroup;
  QMenu* Goal1;  // which of the list's trees Build shows
  QActionGroup* GoalGroup;
  QAction* Chart1;
  QMenu* Help1;
  QAction* About1;

  // After a Build: the tree's statistics, or why there is no tree and how
  // many words the suggestion drops.
  QStatusBar* StatusBar1;
  QLabel* StatusLine;
  // Runs Build and Suggest, and shows them at work when they take long.
  LongWork* Searches;

  // Commands.
  void AddClick();
  void Button1Click();
  void DeleteClick();
  void wordListClick();
  void Button3Click();
  void LoadClick();
  void SaveClick();
  void BuildClick();
  void Suggest1Click();
  void Chart1Click();
  void SaveResultClick();
  void End1Click();
  void About1Click();

  // The chart window, made when first opened.
  TfrmChart* frmChart = nullptr;

  // The misses and the goal chosen in the Words menu, remembered between runs.
  SolveOptions Settings() const;
  // The current word list and its tree for the current settings.
  BuiltTree CurrentTree() const;

 signals:
  // A Build has put this tree in the result list.
  void Built(const orvella::BuiltTree& tree);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  using Command = void (Torvb::*)();
  QPushButton* MakeButton(const char* name, const QString& caption, const QRect& bounds, Command command);
  QAction* MakeItem(QMenu* menu, const char* name, const QString& caption, Command command);
  QAction* MakeSeparator(QMenu* menu, const char* name);
  void CreateMenu();
  void ShowStatus(const QString& text);
  QActionGroup* MakeChoices(QMenu* menu, const QStringList& captions, const QString& key, int initial);
  void SettingChosen();
  void SetBusy(bool busy);
  void Offer(const LineList& words, const Suggestion& suggestion);
  template <typename Sender, typename Signal>
  void Bind(Sender* sender, Signal signal, Command command);
};

// Set when the program creates the window at start-up.
extern Torvb* orvb;

// The program's start-up: its title, then the main window, then the read-me
// window, hidden.
void CreateWindows(Application& application);

}  // namespace orvella
