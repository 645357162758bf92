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
#include <QStatusBar>
#include <QTimer>
#include <QUndoStack>
#include <QUrl>

#include "session/codepage.h"
#include "session/session.h"
#include "tree/names.h"
#include "ui/application.h"
#include "ui/editbox.h"
#include "ui/filedialog.h"
#include "ui/form.h"
#include "ui/listbox.h"
#include "ui/avoid/avoid.h"
#include "ui/misspellings/misspellings.h"
#include "ui/spellings/spellings.h"
#include "ui/suggest/suggest.h"
#include "ui/tradeoffs/tradeoffs.h"
#include "ui/workbar.h"
#include "version.h"

namespace orvella {

Torvb* orvb = nullptr;

namespace {

// The one local file a drag brings, or an empty name.
QString DraggedFile(const QDropEvent& event) {
  const QList<QUrl> urls = event.mimeData()->urls();
  return urls.size() == 1 && urls.front().isLocalFile() ? urls.front().toLocalFile() : QString();
}

// Starts the edit box's own undo history afresh, keeping its text and cursor.
void ForgetTyping(QLineEdit& edit) {
  const int cursor = edit.cursorPosition();
  edit.setText(edit.text());  // setText clears the history
  edit.setCursorPosition(cursor);
}

}  // namespace

Torvb::Torvb() : session(new Session(this)) {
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

  wordList = new ListBox(session->WordsModel(), client);
  wordList->setObjectName(QStringLiteral("wordList"));
  wordList->setGeometry(16, 56, 265, 121);
  wordList->SetItemHeight(13);
  Bind(wordList, &ListBox::Selected, &Torvb::wordListClick);

  OutList = new ListBox(session->ResultModel(), client);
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
  ExportDialog1 = new FileDialog(FileDialog::Mode::Save, QStringLiteral("*.html"), this);
  ExportDialog1->setObjectName(QStringLiteral("ExportDialog1"));

  // A label rather than a status message: hovering over a menu item would
  // wipe a message.
  StatusBar1 = statusBar();
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusLine = new QLabel(StatusBar1);
  StatusLine->setObjectName(QStringLiteral("StatusLine"));
  StatusLine->setTextFormat(Qt::PlainText);  // words are not markup
  StatusBar1->addWidget(StatusLine, 1);
  Searches = new WorkBar(*session, StatusBar1);

  // Ctrl+Z undoes typing in the edit box first (see eventFilter), but only
  // typing since the list last changed: the more recent change goes first.
  // The edit box, not the window: the session, its child, may still signal
  // while the window is being destroyed.
  connect(&session->History(), &QUndoStack::indexChanged, edWord, [edit = edWord] { ForgetTyping(*edit); });
  connect(session, &Session::StatusChanged, this, &Torvb::ShowStatus);
  connect(session, &Session::SettingsChanged, this, &Torvb::ShowSettings);
  connect(session, &Session::Suggested, this, &Torvb::Offer);
  connect(&session->Searches(), &LongWork::BusyChanged, this, &Torvb::SetBusy);
  connect(&session->Searches(), &LongWork::Failed, this,
          [](const std::exception_ptr& error) { Application::Instance().HandleException(error); });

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
  Export1 = MakeItem(FIle1, "Export1", QStringLiteral("Export for &phone…"), &Torvb::Export1Click);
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
  const Settings& settings = session->CurrentSettings();
  QStringList allowances, goals, slips;
  for (int misses = 0; misses <= kMostMisses; ++misses) allowances << QString::number(misses);
  for (const auto& goal : kGoals) goals << FromCodePage(goal.title);
  for (const auto& slip : kSlips) slips << FromCodePage(slip.title);
  MissesGroup = MakeChoices(Misses1, allowances, settings.misses);
  Goal1 = Data1->addMenu(QStringLiteral("&Goal"));
  Goal1->setObjectName(QStringLiteral("Goal1"));
  GoalGroup = MakeChoices(Goal1, goals, static_cast<int>(settings.goal));
  Slips1 = Data1->addMenu(QStringLiteral("S&lips"));
  Slips1->setObjectName(QStringLiteral("Slips1"));
  SlipsGroup = MakeChoices(Slips1, slips, static_cast<int>(settings.slip));
  Questions1 = Data1->addMenu(QStringLiteral("&Questions"));
  Questions1->setObjectName(QStringLiteral("Questions1"));
  const QString kinds[] = {QStringLiteral("&Contains the letter"), QStringLiteral("&First letter"),
                           QStringLiteral("&Last letter"), QStringLiteral("&Second letter"),
                           QStringLiteral("&Double letter")};
  for (int k = 0; k < kKinds; ++k) {
    QAction* item = Questions1->addAction(kinds[k]);
    item->setCheckable(true);
    item->setData(k);
    Bind(item, &QAction::triggered, &Torvb::SettingChosen);
  }
  Variants1 = MakeItem(Data1, "Variants1", QStringLiteral("Spelling &variants"), &Torvb::SettingChosen);
  Variants1->setCheckable(true);
  Weights1 = MakeItem(Data1, "Weights1", QStringLiteral("&Weights"), &Torvb::SettingChosen);
  Weights1->setCheckable(true);
  Fixed1 = MakeItem(Data1, "Fixed1", QStringLiteral("&Fixed sequence"), &Torvb::SettingChosen);
  Fixed1->setCheckable(true);
  Avoid1 = MakeItem(Data1, "Avoid1", QStringLiteral("&Avoid letters…"), &Torvb::Avoid1Click);
  Tradeoffs1 = MakeItem(Data1, "Tradeoffs1", QStringLiteral("&Trade-offs…"), &Torvb::Tradeoffs1Click);
  ShowSettings(settings);
  N4 = MakeSeparator(Data1, "N4");
  Chart1 = MakeItem(Data1, "Chart1", QStringLiteral("&Chart…"), &Torvb::Chart1Click);
  Rehearse1 = MakeItem(Data1, "Rehearse1", QStringLiteral("&Rehearse…"), &Torvb::Rehearse1Click);
  Spellings1 = MakeItem(Data1, "Spellings1", QStringLiteral("Check s&pellings…"), &Torvb::Spellings1Click);
  // Not &Likely: S&lips has the L.
  Misspellings1 =
      MakeItem(Data1, "Misspellings1", QStringLiteral("Likely m&isspellings…"), &Torvb::Misspellings1Click);
  N5 = MakeSeparator(Data1, "N5");
  // Not &Undo nor &Redo: S&uggest… has the U, &Rehearse… the R.
  Undo1 = MakeItem(Data1, "Undo1", QStringLiteral("U&ndo"), &Torvb::Undo1Click);
  Undo1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  Undo1->setEnabled(false);
  connect(&session->History(), &QUndoStack::canUndoChanged, Undo1, &QAction::setEnabled);
  Redo1 = MakeItem(Data1, "Redo1", QStringLiteral("R&edo"), &Torvb::Redo1Click);
  Redo1->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  Redo1->setEnabled(false);
  connect(&session->History(), &QUndoStack::canRedoChanged, Redo1, &QAction::setEnabled);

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

// Exclusive items, numbered from 0 in their data.
QActionGroup* Torvb::MakeChoices(QMenu* menu, const QStringList& captions, int chosen) {
  auto* group = new QActionGroup(menu);
  group->setExclusive(true);
  for (int i = 0; i < captions.size(); ++i) {
    QAction* item = menu->addAction(captions[i]);
    item->setCheckable(true);
    item->setChecked(i == chosen);
    item->setData(i);
    group->addAction(item);
  }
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

// Takes a drag that brings one local file, unless a search runs; dropped, the
// file is loaded as by Load. Only after the drop has ended: the questions and
// the error box wait for the user, and the program the file came from would
// wait with them.
bool Torvb::TakeFile(QDropEvent* event) {
  const QString file = DraggedFile(*event);
  if (file.isEmpty() || session->Busy()) return false;
  event->acceptProposedAction();
  if (event->type() == QEvent::Drop) {
    QTimer::singleShot(0, this, [this, file] {
      Application::Instance().Execute([&] {
        session->RequireIdle();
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
  if (!session->Unsaved()) return true;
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
  session->Add(edWord->text());
  // Not clear(), which the edit box would undo before the Add.
  edWord->setText({});
}

void Torvb::Button1Click() {
  if (const int i = wordList->SelectedIndex(); i >= 0) session->Change(i, edWord->text());
}

void Torvb::DeleteClick() {
  if (const int i = wordList->SelectedIndex(); i >= 0) session->Delete(i);
}

void Torvb::wordListClick() {
  if (const int i = wordList->SelectedIndex(); i >= 0) edWord->setText(wordList->Item(i));
}

void Torvb::Button3Click() { session->Clear(); }

void Torvb::LoadClick() {
  session->RequireIdle();
  if (MayDropChanges() && OpenDialog1->Execute()) LoadFile(OpenDialog1->FileName());
}

void Torvb::LoadFile(const QString& fileName) {
  session->RequireIdle();
  OpenDialog1->SetFileName(fileName);  // as if chosen there, even when it cannot be read
  session->Load(ToPath(fileName));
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
  session->Save(ToPath(SaveDialog1->FileName()));
  return true;
}

void Torvb::BuildClick() { session->Build(); }

// While a search runs in the background, the word list, the settings and the
// result stay as they are: the session refuses what would change them, and
// the window offers none of it meanwhile.
void Torvb::SetBusy(bool busy) {
  for (QWidget* w : std::initializer_list<QWidget*>{Add, Button1, Delete, Load, Build, SaveResult, Button3})
    w->setEnabled(!busy);
  for (QAction* a : {Open1, Export1, Add1, Delete1, Save2, Suggest1, Chart1, Rehearse1, Misses1->menuAction(),
                     Goal1->menuAction(), Slips1->menuAction(), Questions1->menuAction(), Variants1, Weights1,
                     Fixed1, Avoid1, Tradeoffs1, Spellings1, Misspellings1})
    a->setEnabled(!busy);
  // The history cannot change meanwhile: what it allowed before, it allows after.
  Undo1->setEnabled(!busy && session->History().canUndo());
  Redo1->setEnabled(!busy && session->History().canRedo());
}

void Torvb::SettingChosen() {
  Settings settings = session->CurrentSettings();
  settings.misses = MissesGroup->checkedAction()->data().toInt();
  settings.goal = static_cast<Goal>(GoalGroup->checkedAction()->data().toInt());
  settings.slip = static_cast<Slip>(SlipsGroup->checkedAction()->data().toInt());
  settings.variants = Variants1->isChecked();
  settings.weights = Weights1->isChecked();
  settings.fixed = Fixed1->isChecked();
  settings.asking.kinds = 0;
  for (const QAction* item : Questions1->actions())
    if (item->isChecked()) settings.asking.kinds |= KindBit(static_cast<Kind>(item->data().toInt()));
  if (settings.asking.kinds == 0) {
    ShowSettings(session->CurrentSettings());
    throw std::runtime_error("At least one kind of question must be asked");
  }
  session->Choose(settings);
}

void Torvb::ShowSettings(const Settings& settings) {
  MissesGroup->actions().at(settings.misses)->setChecked(true);
  GoalGroup->actions().at(static_cast<int>(settings.goal))->setChecked(true);
  for (QAction* item : Questions1->actions())
    item->setChecked(settings.asking.kinds & KindBit(static_cast<Kind>(item->data().toInt())));
  SlipsGroup->actions().at(static_cast<int>(settings.slip))->setChecked(true);
  Variants1->setChecked(settings.variants);
  Weights1->setChecked(settings.weights);
  Fixed1->setChecked(settings.fixed);
}

void Torvb::Avoid1Click() {
  TfrmAvoid dialog(session->CurrentSettings().asking.avoid, this);
  if (!dialog.Execute()) return;
  Settings settings = session->CurrentSettings();
  settings.asking.avoid = dialog.Avoided();
  session->Choose(settings);
}

// The trade-offs of every allowance and goal; the one chosen there becomes
// the settings, and is built.
void Torvb::Tradeoffs1Click() {
  session->FindTradeoffs([this](const std::vector<Tradeoff>& rows) {
    Settings settings = session->CurrentSettings();
    TfrmTradeoffs dialog(rows, settings.misses, settings.goal, this, settings.slip);
    if (!dialog.Execute()) return;
    const auto chosen = dialog.Chosen();
    if (!chosen) return;
    settings.misses = chosen->first;
    settings.goal = chosen->second;
    session->BuildWith(settings);
  });
}

void Torvb::Spellings1Click() {
  session->CheckSpellings([this](const Spellings& list, const std::vector<Astray>& astray) {
    TfrmSpellings(list, astray, this).Execute();
  });
}

void Torvb::Misspellings1Click() {
  session->LikelyMisspellings([this](const Session::Candidates& candidates) {
    TfrmMisspellings dialog(candidates.words, candidates.spellings, this);
    if (dialog.Execute()) session->AddSpellings(dialog.Checked());
  });
}

void Torvb::Export1Click() {
  session->RequireIdle();
  if (ExportDialog1->Execute()) session->ExportPage(ToPath(ExportDialog1->FileName()));
}

void Torvb::Suggest1Click() { session->Suggest(); }

// The suggestion's dialog; the words the user removes there leave the list,
// which is built again.
void Torvb::Offer(const LineList& words, const Suggestion& suggestion) {
  TfrmSuggest dialog(words, suggestion, this);
  if (dialog.Execute()) session->Drop(dialog.Checked());
}

void Torvb::Chart1Click() {
  session->FindTree(QStringLiteral("Chart"), [this](const BuiltTree& tree) { emit ChartWanted(tree); });
}

void Torvb::Rehearse1Click() {
  session->FindTree(QStringLiteral("Rehearsal"), [this](const BuiltTree& tree) { emit RehearsalWanted(tree); });
}

void Torvb::ShowStatus(const QString& text) {
  StatusLine->setText(text);
  StatusLine->setToolTip(text);  // the whole sentence where the line cuts it off
}

void Torvb::SaveResultClick() {
  session->RequireIdle();
  if (SaveDialog2->Execute()) session->SaveResult(ToPath(SaveDialog2->FileName()));
}

// Closing the main window ends the program, once closeEvent has dealt with
// the list's changes. Quitting outright would ask as well, since Qt closes
// every window first, but it would close the read-me window even when the
// user then chose Cancel.
void Torvb::End1Click() { close(); }

void Torvb::Undo1Click() { session->Undo(); }
void Torvb::Redo1Click() { session->Redo(); }

void Torvb::About1Click() { emit AboutWanted(); }

}  // namespace orvella
