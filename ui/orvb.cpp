#include "ui/orvb.h"

#include <QAction>
#include <QActionGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QStatusBar>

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
#include "ui/longwork.h"
#include "ui/readme/readme.h"
#include "ui/suggest/suggest.h"
#include "version.h"

namespace orvella {

Torvb* orvb = nullptr;

Torvb::Torvb() {
  setObjectName(QStringLiteral("orvb"));
  setWindowTitle(QStringLiteral("Orvella Builder " ORVELLA_VERSION));
  setFont(FormFont());
  PlaceWindow(*this, {200, 122, 435, 437});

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
  Button3 = MakeButton("Button3", QStringLiteral("Clear &Words"), {312, 320, 75, 25}, &Torvb::Button3Click);
  Add->setDefault(true);

  const QWidget* tabOrder[] = {wordList, edWord, Add, Delete, Build, Save, Load, Button1, OutList, Button3, SaveResult};
  for (std::size_t i = 1; i < std::size(tabOrder); ++i)
    setTabOrder(const_cast<QWidget*>(tabOrder[i - 1]), const_cast<QWidget*>(tabOrder[i]));

  OpenDialog1 = new FileDialog(FileDialog::Mode::Open, {}, this);
  OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
  SaveDialog1 = new FileDialog(FileDialog::Mode::Save, QStringLiteral("*.txt"), this);
  SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));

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
  Chart1 = MakeItem(Data1, "Chart1", QStringLiteral("&Chart…"), &Torvb::Chart1Click);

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

void Torvb::AddClick() {
  wordList->Add(edWord->text());
  edWord->clear();
}

void Torvb::Button1Click() {
  if (const int i = wordList->SelectedIndex(); i >= 0) wordList->Replace(i, edWord->text());
}

void Torvb::DeleteClick() {
  if (const int i = wordList->SelectedIndex(); i >= 0) wordList->DeleteAt(i);
}

void Torvb::wordListClick() {
  if (const int i = wordList->SelectedIndex(); i >= 0) edWord->setText(wordList->Item(i));
}

void Torvb::Button3Click() {
  wordList->Clear();
  OutList->Clear();
  ShowStatus({});
}

void Torvb::LoadClick() {
  if (!OpenDialog1->Execute()) return;
  LineList lines;
  Read(ToPath(OpenDialog1->FileName()), lines);  // throws before the list is touched
  wordList->Assign(lines);
}

void Torvb::SaveClick() {
  if (SaveDialog1->Execute()) Write(ToPath(SaveDialog1->FileName()), wordList->Lines());
}

// The search runs on the words and settings as they are now; the commands
// that would change them wait until it ends (SetBusy).
void Torvb::BuildClick() {
  OutList->Clear();  // stays empty when the search fails with an error or is cancelled
  ShowStatus({});
  auto built = std::make_shared<BuiltTree>(BuiltTree{wordList->Lines(), Settings(), {}});
  auto status = std::make_shared<std::string>();
  Searches->Run(
      QStringLiteral("Building…"),
      [built, status](const std::atomic<bool>& stop) {
        SolveOptions options = built->options;
        options.stop = &stop;
        built->solution = Solve(built->words, options);
        const auto& tree = built->solution.tree;
        if (!tree)
          *status = Summary(built->words, Suggest(built->words, options.misses, kSuggestWork, &stop));
        else if (!tree->Empty())
          *status = StatsLine(StatsOf(*tree), built->solution.optimal);
      },
      [this, built, status] {
        OutList->Assign(ResultLines(built->words, built->solution));
        ShowStatus(FromCodePage(*status));
        emit Built(*built);
      },
      [this] { ShowStatus(QStringLiteral("Build cancelled.")); });
}

// While a search runs in the background, the word list, the settings and the
// result stay as they are.
void Torvb::SetBusy(bool busy) {
  for (QWidget* w : std::initializer_list<QWidget*>{Add, Button1, Delete, Load, Build, SaveResult, Button3})
    w->setEnabled(!busy);
  for (QAction* a : {Open1, Add1, Delete1, Save2, Suggest1, Misses1->menuAction(), Goal1->menuAction()})
    a->setEnabled(!busy);
}

SolveOptions Torvb::Settings() const {
  SolveOptions options;
  options.misses = MissesGroup->checkedAction()->data().toInt();
  options.goal = static_cast<Goal>(GoalGroup->checkedAction()->data().toInt());
  return options;
}

BuiltTree Torvb::CurrentTree() const {
  BuiltTree built{wordList->Lines(), Settings(), {}};
  built.solution = Solve(built.words, built.options);
  return built;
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
  const std::vector<std::size_t> checked = dialog.Checked();
  for (auto i = checked.rbegin(); i != checked.rend(); ++i) wordList->DeleteAt(static_cast<int>(*i));
  BuildClick();
}

void Torvb::Chart1Click() {
  if (!frmChart) {
    frmChart = new TfrmChart(this);
    connect(this, &Torvb::Built, frmChart, &TfrmChart::Follow);
  }
  {
    const WaitCursor wait;
    frmChart->SetTree(CurrentTree());
  }
  frmChart->show();
  frmChart->raise();
  frmChart->activateWindow();
}

void Torvb::ShowStatus(const QString& text) {
  StatusLine->setText(text);
  StatusLine->setToolTip(text);  // the whole sentence where the line cuts it off
}

void Torvb::SaveResultClick() {
  if (SaveDialog1->Execute()) Write(ToPath(SaveDialog1->FileName()), OutList->Lines());
}

void Torvb::End1Click() { Application::Instance().Terminate(); }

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
