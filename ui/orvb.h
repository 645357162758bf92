#pragma once

#include <QMainWindow>

#include "listfile/linelist.h"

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

class FileDialog;
class ListBox;
class Session;
class WorkBar;
struct BuiltTree;
struct Settings;
struct Suggestion;

// The main window: the word list and its edit box, the result list, the
// buttons and the menu. It shows its session and hands the commands to it;
// the window itself keeps only what it shows, the dialogs' file names and
// the question before unsaved changes are lost. Commands run through the
// application's default error handler, so they let their errors out.
class Torvb : public QMainWindow {
  Q_OBJECT

 public:
  Torvb();

  // The word list, its tree and the search behind the window.
  Session* session;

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
  FileDialog* ExportDialog1;  // Export for phone's, for HTML pages

  QMenuBar* MainMenu1;
  QMenu* FIle1;
  QAction* Open1;
  QAction* Save1;
  QAction* Export1;  // Export for phone…
  QAction* N1;
  QAction* End1;
  QMenu* Data1;  // Words
  QAction* Add1;
  QAction* Delete1;
  QAction* N2;
  QAction* Save2;  // Build
  QAction* Suggest1;
  QAction* N3;
  QMenu* Misses1;  // 0-5 no answers on any path, 2 by default
  QActionGroup* MissesGroup;
  QMenu* Goal1;  // which of the list's trees Build shows
  QActionGroup* GoalGroup;
  QMenu* Slips1;  // the one wrong answer the tree allows for: none, one overlooked letter, any one
  QActionGroup* SlipsGroup;
  QMenu* Questions1;  // the kinds of question asked, each checkable
  QAction* Variants1;  // Spelling variants: a line's spellings after '|'
  QAction* Weights1;   // a line's weight after '*'
  QAction* Fixed1;     // one sequence of questions for every spectator
  QAction* Avoid1;     // Avoid letters…
  QAction* Tradeoffs1;
  QAction* N4;
  QAction* Chart1;
  QAction* Rehearse1;
  QAction* Spellings1;     // Check spellings…
  QAction* Misspellings1;  // Likely misspellings…
  QAction* N5;
  QAction* Undo1;  // Ctrl+Z
  QAction* Redo1;  // Ctrl+Shift+Z, Ctrl+Y
  QMenu* Help1;
  QAction* About1;

  // After a Build: the tree's statistics, or why there is no tree and how
  // many words the suggestion drops.
  QStatusBar* StatusBar1;
  QLabel* StatusLine;
  // Shows the session's search at work when it takes long.
  WorkBar* Searches;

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
  void Export1Click();
  void Avoid1Click();
  void Tradeoffs1Click();
  void Spellings1Click();
  void Misspellings1Click();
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

 signals:
  // Words, Chart… and Rehearse… have the tree of the words and settings as
  // they are now, for their windows to open on.
  void ChartWanted(const orvella::BuiltTree& tree);
  void RehearsalWanted(const orvella::BuiltTree& tree);
  // Help, About.
  void AboutWanted();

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
  QActionGroup* MakeChoices(QMenu* menu, const QStringList& captions, int chosen);
  void ShowSettings(const Settings& settings);
  void SettingChosen();
  void SetBusy(bool busy);
  void Offer(const LineList& words, const Suggestion& suggestion);
  bool SaveList();
  bool MayDropChanges();
  bool TakeFile(QDropEvent* event);
  template <typename Sender, typename Signal>
  void Bind(Sender* sender, Signal signal, Command command);
};

// Set when the program creates the window at start-up.
extern Torvb* orvb;

}  // namespace orvella
