#pragma once

#include <QMainWindow>

#include <atomic>
#include <functional>

#include "listfile/linefile.h"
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
class QUndoStack;

namespace orvella {

class Application;
class FileDialog;
class ListBox;
class LongWork;
struct Suggestion;
class TfrmChart;
class TfrmRehearse;

// A word list and its tree, with the settings it was built with.
struct BuiltTree {
  LineList words;
  SolveOptions options;
  Solution solution;
};

// The main window: the word list and its edit box, the result list, the
// buttons and the menu, and the commands behind them. Beyond its controls the
// window keeps only the word list's history of changes and the encoding of its
// file. Commands run through the application's default error handler, so they
// let their errors out.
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
  FileDialog* SaveDialog1;  // Save's
  FileDialog* SaveDialog2;  // SaveResult's, so that each offers its own file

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
  QAction* N4;
  QAction* Chart1;
  QAction* Rehearse1;
  QAction* N5;
  QAction* Undo1;  // Ctrl+Z
  QAction* Redo1;  // Ctrl+Shift+Z, Ctrl+Y
  QMenu* Help1;
  QAction* About1;

  // After a Build: the tree's statistics, or why there is no tree and how
  // many words the suggestion drops.
  QStatusBar* StatusBar1;
  QLabel* StatusLine;
  // Runs Build and Suggest, and shows them at work when they take long.
  LongWork* Searches;

  // Walk, quiz and perform on the current tree; made when first opened.
  TfrmRehearse* frmRehearse = nullptr;

  // Every change of the word list, to undo and redo; clean where the list was
  // last loaded or saved.
  QUndoStack* History;
  // The encoding of the file the list was last loaded from, which Save and
  // SaveResult write; Windows-1252 until a file is loaded. Undoing the Load
  // gives back the one before.
  Encoding ListEncoding = Encoding::Windows1252;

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
  void Rehearse1Click();
  void SaveResultClick();
  void End1Click();
  void About1Click();
  void Undo1Click();
  void Redo1Click();

  // Loads the file as Load does once its name is chosen.
  void LoadFile(const QString& fileName);
  // Loads the file named by the first argument after the program's name, if
  // any, once the window shows.
  void LoadArguments(const QStringList& arguments);

  // The chart window, made when first opened.
  TfrmChart* frmChart = nullptr;

  // The misses and the goal chosen in the Words menu, remembered between runs.
  SolveOptions Settings() const;

 signals:
  // A Build has put this tree in the result list.
  void Built(const orvella::BuiltTree& tree);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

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
  void WithCurrentTree(std::function<void(const BuiltTree& tree, const std::atomic<bool>& stop)> more,
                       std::function<void(const BuiltTree& tree)> show);
  bool SaveList();
  bool MayDropChanges();
  bool TakeFile(QDropEvent* event);
  template <typename Sender, typename Signal>
  void Bind(Sender* sender, Signal signal, Command command);
};

// Set when the program creates the window at start-up.
extern Torvb* orvb;

// The program's start-up: its title, then the main window, then the read-me
// window, hidden.
void CreateWindows(Application& application);

}  // namespace orvella
