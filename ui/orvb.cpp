#include "ui/orvb.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QUndoStack>
#include <QUrl>

#include <utility>

#include <memory>

#include "listfile/linefile.h"
#include "tree/search.h"
#include "tree/suggest.h"
#include "tree/texts.h"
#include "ui/settings.h"
#include "ui/application.h"
#include "ui/chart/chart.h"
#include "ui/codepage.h"
#include "ui/editbox.h"
#include "ui/filedialog.h"
#include "ui/form.h"
#include "ui/listbox.h"
#include "ui/listedit.h"
#include "ui/longwork.h"
#include "ui/readme/readme.h"
#include "ui/rehearse/rehearse.h"
#include "ui/suggest/suggest.h"
#include "version.h"

namespace orvella {

Torvb* orvb = nullptr;

namespace {

// The one local file a drag brings, or an empty name.
QString DraggedFile(const QDropEvent& event) {
  const QList<QUrl> urls = event.mimeData()->urls();
  return urls.size() == 1 && urls.front().isLocalFile() ? urls.front().toLocalFile() : QString();
}

// The encoding a Load brought, taken back and given again with the list.
class EncodingEdit : public QUndoCommand {
 public:
  EncodingEdit(Encoding& encoding, Encoding before, QUndoCommand* parent)
      : QUndoCommand(parent), encoding_(encoding), before_(before), after_(encoding) {}
  void undo() override { encoding_ = before_; }
  void redo() override { encoding_ = after_; }

 private:
  Encoding& encoding_;
  Encoding before_;
  Encoding after_;
};

// Starts the edit box's own undo history afresh, keeping its text and cursor.
void ForgetTyping(QLineEdit& edit) {
  const int cursor = edit.cursorPosition();
  edit.setText(edit.text());  // setText clears the history
  edit.setCursorPosition(cursor);
}

}  // namespace

Torvb::Torvb() {
  setObjectName(QStringLiteral("orvb"));
  setWindowTitle(QStringLiteral("Orvella Builder " ORVELLA_VERSION));
  setFont(FormFont());
  PlaceWindow(*this, {200, 122, 435, 437});
  setAcceptDrops(true);

  // Controls sit at fixed pixel positions on a client area larger than the
  // window, which scrolls over it.
  scroller = new QScrollArea(this);
  scroller->setObjectName(QStringLiteral("scroller"));
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setFocusPolicy(Qt::NoFocus);
  auto* client = new QWidget;
  client->setFixedSize(1200, 2000);
  scroller->setWidget(client);
  setCentralWidget(scroller);

  Word = new QLabel(QStringLiteral("Word"), client);
  Word->setObjectName(QStringLiteral("Word"));
  Word->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Word->setGeometry(16, 24, 49, 21);

  edWord = new QLineEdit(client);
  edWord->setObjectName(QStringLiteral("edWord"));
  edWord->setGeometry(72, 24, 209, 21);
  edWord->setValidator(new OneLine(edWord));
  edWord->installEventFilter(this);

  wordList = new ListBox(true, client);
  wordList->setObjectName(QStringLiteral("wordList"));
  wordList->setGeometry(16, 56, 265, 121);
  wordList->SetItemHeight(13);
  Bind(wordList, &ListBox::Selected, &Torvb::wordListClick);

  OutList = new ListBox(false, client);
  OutList->setObjectName(QStringLiteral("OutList"));
  OutList->setGeometry(16, 184, 265, 169);
  OutList->SetItemHeight(13);

  Add = MakeButton("Add", QStringLiteral("&Add"), {312, 40, 75, 25}, &Torvb::AddClick);
  Button1 = MakeButton("Button1", QStringLiteral("&Change"), {312, 72, 75, 25}, &Torvb::Button1Click);
  Delete = MakeButton("Delete", QStringLiteral("&Delete"), {312, 104, 75, 25}, &Torvb::DeleteClick);
  Save = MakeButton("Save", QStringLiteral("&Save"), {312, 136, 75, 25}, &Torvb::SaveClick);
  Load = MakeButton("Load", QStringLiteral("&Load"), {312, 168, 75, 25}, &Torvb::LoadClick);
  Build = MakeButton("Build", QStringLiteral("&Build"), {312, 208, 75, 25}, &Torvb::BuildClick);
  SaveResult = MakeButton("SaveResult", QStringLiteral("SaveResult"), {312, 240, 75, 25}, &Torvb::SaveResultClick);
  Button3 = MakeButton("Button3", QStringLiteral("Clea&r Words"), {312, 320, 75, 25}, &Torvb::Button3Click);
  Add->setDefault(true);

  const QWidget* tabOrder[] = {wordList, edWord, Add, Delete, Build, Save, Load, Button1, OutList, Button3, SaveResult};
  for (std::size_t i = 1; i < std::size(tabOrder); ++i)
    setTabOrder(const_cast<QWidget*>(tabOrder[i - 1]), const_cast<QWidget*>(tabOrder[i]));

  OpenDialog1 = new FileDialog(FileDialog::Mode::Open, {}, this);
  OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
  SaveDialog1 = new FileDialog(FileDialog::Mode::Save, QStringLiteral("*.txt"), this);
  SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
  SaveDialog2 = new FileDialog(FileDialog::Mode::Save, QStringLiteral("*.txt"), this);
  SaveDialog2->setObjectName(QStringLiteral("SaveDialog2"));

  // A label rather than a status message: hovering over a menu item would
  // wipe a message.
  StatusBar1 = statusBar();
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusLine = new QLabel(StatusBar1);
  StatusLine->setObjectName(QStringLiteral("StatusLine"));
  StatusLine->setTextFormat(Qt::PlainText);  // words are not markup
  StatusBar1->addWidget(StatusLine, 1);
  Searches = new LongWork(StatusBar1);
  connect(Searches, &LongWork::BusyChanged, this, &Torvb::SetBusy);

  History = new QUndoStack(this);
  History->setObjectName(QStringLiteral("History"));
  // Ctrl+Z undoes typing in the edit box first (see eventFilter), but only
  // typing since the list last changed: the more recent change goes first.
  connect(History, &QUndoStack::indexChanged, edWord, [this] { ForgetTyping(*edWord); });

  CreateMenu();
  edWord->setFocus();
}

void Torvb::CreateMenu() {
  MainMenu1 = menuBar();
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));

  FIle1 = MainMenu1->addMenu(QStringLiteral("&File"));
  FIle1->setObjectName(QStringLiteral("FIle1"));
  Open1 = MakeItem(FIle1, "Open1", QStringLiteral("&Open"), &Torvb::LoadClick);
  Save1 = MakeItem(FIle1, "Save1", QStringLiteral("&Save"), &Torvb::SaveClick);
  N1 = MakeSeparator(FIle1, "N1");
  End1 = MakeItem(FIle1, "End1", QStringLiteral("&End"), &Torvb::End1Click);

  Data1 = MainMenu1->addMenu(QStringLiteral("&Words"));
  Data1->setObjectName(QStringLiteral("Data1"));
  Add1 = MakeItem(Data1, "Add1", QStringLiteral("&Add"), &Torvb::AddClick);
  Delete1 = MakeItem(Data1, "Delete1", QStringLiteral("&Delete"), &Torvb::DeleteClick);
  N2 = MakeSeparator(Data1, "N2");
  Save2 = MakeItem(Data1, "Save2", QStringLiteral("&Build"), &Torvb::BuildClick);
  Suggest1 = MakeItem(Data1, "Suggest1", QStringLiteral("S&uggest…"), &Torvb::Suggest1Click);
  N3 = MakeSeparator(Data1, "N3");
  Misses1 = Data1->addMenu(QStringLiteral("&Misses"));
  Misses1->setObjectName(QStringLiteral("Misses1"));
  MissesGroup = MakeChoices(Misses1, {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
                            kMissesKey, 2);
  Goal1 = Data1->addMenu(QStringLiteral("&Goal"));
  Goal1->setObjectName(QStringLiteral("Goal1"));
  GoalGroup = MakeChoices(Goal1,
                          {QStringLiteral("First ranked letter"), QStringLiteral("Fewest misses"),
                           QStringLiteral("Fewest questions")},
                          kGoalKey, 0);
  N4 = MakeSeparator(Data1, "N4");
  Chart1 = MakeItem(Data1, "Chart1", QStringLiteral("&Chart…"), &Torvb::Chart1Click);
  Rehearse1 = MakeItem(Data1, "Rehearse1", QStringLiteral("&Rehearse…"), &Torvb::Rehearse1Click);
  N5 = MakeSeparator(Data1, "N5");
  // Not &Undo nor &Redo: S&uggest… has the U, &Rehearse… the R.
  Undo1 = MakeItem(Data1, "Undo1", QStringLiteral("U&ndo"), &Torvb::Undo1Click);
  Undo1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  Undo1->setEnabled(false);
  connect(History, &QUndoStack::canUndoChanged, Undo1, &QAction::setEnabled);
  Redo1 = MakeItem(Data1, "Redo1", QStringLiteral("R&edo"), &Torvb::Redo1Click);
  Redo1->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  Redo1->setEnabled(false);
  connect(History, &QUndoStack::canRedoChanged, Redo1, &QAction::setEnabled);

  Help1 = MainMenu1->addMenu(QStringLiteral("&Help"));
  Help1->setObjectName(QStringLiteral("Help1"));
  About1 = MakeItem(Help1, "About1", QStringLiteral("&About"), &Torvb::About1Click);
}

QPushButton* Torvb::MakeButton(const char* name, const QString& caption, const QRect& bounds, Command command) {
  auto* button = new QPushButton(caption, scroller->widget());
  button->setObjectName(QLatin1String(name));
  button->setGeometry(bounds);
  // A plain Enter runs the button that has the focus; keyPressEvent gives
  // every other Enter to Add.
  button->setAutoDefault(true);
  Bind(button, &QPushButton::clicked, command);
  return button;
}

QAction* Torvb::MakeItem(QMenu* menu, const char* name, const QString& caption, Command command) {
  QAction* item = menu->addAction(caption);
  item->setObjectName(QLatin1String(name));
  Bind(item, &QAction::triggered, command);
  return item;
}

QAction* Torvb::MakeSeparator(QMenu* menu, const char* name) {
  QAction* separator = menu->addSeparator();
  separator->setObjectName(QLatin1String(name));
  return separator;
}

// Exclusive items, numbered from 0 in their data; the choice is remembered
// under `key`, and one that no longer fits falls back to `initial`.
QActionGroup* Torvb::MakeChoices(QMenu* menu, const QStringList& captions, const QString& key, int initial) {
  auto* group = new QActionGroup(menu);
  group->setExclusive(true);
  int chosen = StoredSettings().value(key, initial).toInt();
  if (chosen < 0 || chosen >= captions.size()) chosen = initial;
  for (int i = 0; i < captions.size(); ++i) {
    QAction* item = menu->addAction(captions[i]);
    item->setCheckable(true);
    item->setChecked(i == chosen);
    item->setData(i);
    group->addAction(item);
  }
  StoredSettings().setValue(key, chosen);
  Bind(group, &QActionGroup::triggered, &Torvb::SettingChosen);
  return group;
}

template <typename Sender, typename Signal>
void Torvb::Bind(Sender* sender, Signal signal, Command command) {
  connect(sender, signal, this, [this, command] { Application::Instance().Execute([this, command] { (this->*command)(); }); });
}

void Torvb::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  const bool plain = !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
  if (enter && plain) {
    Add->click();  // the default button
    return;
  }
  QMainWindow::keyPressEvent(event);
}

bool Torvb::eventFilter(QObject* watched, QEvent* event) {
  if (watched != edWord) return QMainWindow::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::ShortcutOverride: {
      // The edit box claims the undo and redo keys even with nothing of its
      // own to undo or redo; then they belong to the word list.
      const auto* key = static_cast<QKeyEvent*>(event);
      if ((key->matches(QKeySequence::Undo) && !edWord->isUndoAvailable()) ||
          (key->matches(QKeySequence::Redo) && !edWord->isRedoAvailable())) {
        event->ignore();
        return true;
      }
      return false;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      // A file dropped on the edit box is loaded, as anywhere on the window,
      // rather than its name typed in; dropped text goes in as ever.
      return TakeFile(static_cast<QDropEvent*>(event));
    default:
      return false;
  }
}

void Torvb::dragEnterEvent(QDragEnterEvent* event) { TakeFile(event); }
void Torvb::dragMoveEvent(QDragMoveEvent* event) { TakeFile(event); }
void Torvb::dropEvent(QDropEvent* event) { TakeFile(event); }

// Takes a drag that brings one local file; dropped, the file is loaded as by
// Load. Only after the drop has ended: the questions and the error box wait
// for the user, and the program the file came from would wait with them.
bool Torvb::TakeFile(QDropEvent* event) {
  const QString file = DraggedFile(*event);
  if (file.isEmpty() || Searches->Busy()) return false;
  event->acceptProposedAction();
  if (event->type() == QEvent::Drop) {
    QTimer::singleShot(0, this, [this, file] {
      Application::Instance().Execute([&] {
        if (MayDropChanges()) LoadFile(file);
      });
    });
  }
  return true;
}

void Torvb::closeEvent(QCloseEvent* event) {
  bool mayClose = false;
  Application::Instance().Execute([&] { mayClose = MayDropChanges(); });
  event->setAccepted(mayClose);
}

// Whether the word list may go: unchanged since it was last loaded or saved,
// saved now, or its changes discarded.
bool Torvb::MayDropChanges() {
  if (History->isClean()) return true;
  switch (AskToSave(this, Application::Instance().Title(), QStringLiteral("Save the changes to the word list?"))) {
    case QMessageBox::Save:
      return SaveList();
    case QMessageBox::Discard:
      return true;
    default:
      return false;
  }
}

void Torvb::AddClick() {
  const QString word = edWord->text();
  const int row = wordList->Add(word);
  edWord->clear();
  History->push(new EntriesEdit(*wordList, {}, {{row, word}}));
}

void Torvb::Button1Click() {
  const int i = wordList->SelectedIndex();
  if (i < 0) return;
  const QString before = wordList->Item(i);
  const QString after = edWord->text();
  wordList->Replace(i, after);
  if (after != before) History->push(new EntriesEdit(*wordList, {{i, before}}, {{i, after}}));
}

void Torvb::DeleteClick() {
  const int i = wordList->SelectedIndex();
  if (i < 0) return;
  const QString word = wordList->Item(i);
  wordList->DeleteAt(i);
  History->push(new EntriesEdit(*wordList, {{i, word}}, {}));
}

void Torvb::wordListClick() {
  if (const int i = wordList->SelectedIndex(); i >= 0) edWord->setText(wordList->Item(i));
}

void Torvb::Button3Click() {
  if (wordList->Count() > 0) {
    const QStringList before = wordList->Texts();
    wordList->Clear();
    History->push(new TextsEdit(*wordList, before, {}));
  }
  OutList->Clear();
  ShowStatus({});
}

void Torvb::LoadClick() {
  if (MayDropChanges() && OpenDialog1->Execute()) LoadFile(OpenDialog1->FileName());
}

void Torvb::LoadFile(const QString& fileName) {
  OpenDialog1->SetFileName(fileName);  // as if chosen there, even when it cannot be read
  LineList lines;
  const Encoding encoding = Read(ToPath(fileName), lines);  // throws before the list is touched
  const QStringList before = wordList->Texts();
  wordList->Assign(lines);
  const Encoding previous = std::exchange(ListEncoding, encoding);
  auto* load = new QUndoCommand;
  new TextsEdit(*wordList, before, wordList->Texts(), load);
  new EncodingEdit(ListEncoding, previous, load);
  History->push(load);
  History->setClean();
}

void Torvb::LoadArguments(const QStringList& arguments) {
  if (arguments.size() < 2) return;
  QTimer::singleShot(0, this, [this, file = arguments[1]] {
    Application::Instance().Execute([&] { LoadFile(file); });
  });
}

void Torvb::SaveClick() { SaveList(); }

// True once the list is saved; false when the dialog was cancelled.
bool Torvb::SaveList() {
  if (!SaveDialog1->Execute()) return false;
  Write(ToPath(SaveDialog1->FileName()), wordList->Lines(), ListEncoding);
  History->setClean();
  return true;
}

// The search runs on the words and settings as they are now; the commands
// that would change them wait until it ends (SetBusy).
void Torvb::BuildClick() {
  OutList->Clear();  // stays empty when the search fails with an error or is cancelled
  ShowStatus({});
  auto status = std::make_shared<std::string>();
  WithCurrentTree(
      [status](const BuiltTree& built, const std::atomic<bool>& stop) {
        const auto& tree = built.solution.tree;
        if (!tree)
          *status = Summary(built.words, Suggest(built.words, built.options.misses, kSuggestWork, &stop));
        else if (!tree->Empty())
          *status = StatsLine(StatsOf(*tree), built.solution.optimal);
      },
      [this, status](const BuiltTree& built) {
        OutList->Assign(ResultLines(built.words, built.solution));
        ShowStatus(FromCodePage(*status));
        emit Built(built);
      });
}

// While a search runs in the background, the word list, the settings and the
// result stay as they are.
void Torvb::SetBusy(bool busy) {
  for (QWidget* w : std::initializer_list<QWidget*>{Add, Button1, Delete, Load, Build, SaveResult, Button3})
    w->setEnabled(!busy);
  for (QAction* a :
       {Open1, Add1, Delete1, Save2, Suggest1, Chart1, Rehearse1, Misses1->menuAction(), Goal1->menuAction()})
    a->setEnabled(!busy);
  // The history cannot change meanwhile: what it allowed before, it allows after.
  Undo1->setEnabled(!busy && History->canUndo());
  Redo1->setEnabled(!busy && History->canRedo());
}

SolveOptions Torvb::Settings() const {
  SolveOptions options;
  options.misses = MissesGroup->checkedAction()->data().toInt();
  options.goal = static_cast<Goal>(GoalGroup->checkedAction()->data().toInt());
  return options;
}

// The tree of the words and settings as they are now, searched for in the
// background; `more` runs there after the search, then `show` here.
void Torvb::WithCurrentTree(std::function<void(const BuiltTree& tree, const std::atomic<bool>& stop)> more,
                            std::function<void(const BuiltTree& tree)> show) {
  auto built = std::make_shared<BuiltTree>(BuiltTree{wordList->Lines(), Settings(), {}});
  Searches->Run(
      QStringLiteral("Building…"),
      [built, more = std::move(more)](const std::atomic<bool>& stop) {
        SolveOptions options = built->options;
        options.stop = &stop;
        built->solution = Solve(built->words, options);
        if (more) more(*built, stop);
      },
      [built, show = std::move(show)] { show(*built); },
      [this] { ShowStatus(QStringLiteral("Build cancelled.")); });
}

// Remembers the choice; a tree on show is built again for it.
void Torvb::SettingChosen() {
  const SolveOptions options = Settings();
  StoredSettings().setValue(kMissesKey, options.misses);
  StoredSettings().setValue(kGoalKey, static_cast<int>(options.goal));
  if (OutList->Count() > 0) BuildClick();
}

void Torvb::Suggest1Click() {
  auto words = std::make_shared<const LineList>(wordList->Lines());
  auto suggestion = std::make_shared<Suggestion>();
  const int misses = Settings().misses;
  Searches->Run(
      QStringLiteral("Suggesting…"),
      [words, suggestion, misses](const std::atomic<bool>& stop) {
        *suggestion = Suggest(*words, misses, kSuggestWork, &stop);
      },
      [this, words, suggestion] { Offer(*words, *suggestion); },
      [this] { ShowStatus(QStringLiteral("Suggestion cancelled.")); });
}

// The suggestion's dialog; the words the user removes there leave the list,
// which is built again.
void Torvb::Offer(const LineList& words, const Suggestion& suggestion) {
  TfrmSuggest dialog(words, suggestion, this);
  if (!dialog.Execute()) return;
  // By index, since repeated words share a text; from the last, so the
  // indices still to come stay valid.
  Entries removed;
  for (const std::size_t i : dialog.Checked()) {
    const int row = static_cast<int>(i);
    removed.push_back({row, wordList->Item(row)});
  }
  for (auto e = removed.rbegin(); e != removed.rend(); ++e) wordList->DeleteAt(e->row);
  if (!removed.empty()) History->push(new EntriesEdit(*wordList, std::move(removed), {}));
  BuildClick();
}

void Torvb::Chart1Click() {
  if (!frmChart) {
    frmChart = new TfrmChart(this);
    connect(this, &Torvb::Built, frmChart, &TfrmChart::Follow);
  }
  WithCurrentTree({}, [this](const BuiltTree& tree) {
    frmChart->SetTree(tree);
    frmChart->show();
    frmChart->raise();
    frmChart->activateWindow();
  });
}

void Torvb::Rehearse1Click() {
  if (!frmRehearse) {
    frmRehearse = new TfrmRehearse(this);
    connect(this, &Torvb::Built, frmRehearse, &TfrmRehearse::Follow);
  }
  WithCurrentTree({}, [this](const BuiltTree& tree) {
    frmRehearse->Follow(tree);
    frmRehearse->Open();
  });
}

void Torvb::ShowStatus(const QString& text) {
  StatusLine->setText(text);
  StatusLine->setToolTip(text);  // the whole sentence where the line cuts it off
}

void Torvb::SaveResultClick() {
  if (SaveDialog2->Execute()) Write(ToPath(SaveDialog2->FileName()), OutList->Lines(), ListEncoding);
}

// Closing the main window ends the program, once closeEvent has dealt with
// the list's changes. Quitting outright would ask as well, since Qt closes
// every window first, but it would close the read-me window even when the
// user then chose Cancel.
void Torvb::End1Click() { close(); }

void Torvb::Undo1Click() { History->undo(); }
void Torvb::Redo1Click() { History->redo(); }

void Torvb::About1Click() {
  frmReadme->show();
  frmReadme->raise();
  frmReadme->activateWindow();
}

void CreateWindows(Application& application) {
  application.SetTitle(QStringLiteral("Orvella Program"));
  application.CreateForm(orvb);
  application.CreateForm(frmReadme);
}

}  // namespace orvella
