/*
 * Shows a built tree as a chart and cuts the same tree into pages for print and export. SetTree
 * keeps a copy of the tree, lays it out as one sheet for the view, and has the pages counted
 * again; the page boxes trigger that count too. Print and Export work from the kept copy, so they
 * match the tree on show. Both run through the application's error handler, so a failed export
 * ends in the error box and the window stays usable.
 */
#include "ui/chart/chart.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>

#include "chart/export.h"
#include "chart/layout.h"
#include "chart/paint.h"
#include "session/codepage.h"
#include "session/session.h"
#include "session/settings.h"
#include "tree/names.h"
#include "ui/application.h"
#include "ui/chart/chartview.h"
#include "ui/filedialog.h"

namespace orvella {

std::function<bool(QPrintPreviewDialog&)> TfrmChart::testHook;

namespace {

// What is stored under these keys is the index in the combo box, not the page size's id, so
// reordering the entries changes what a remembered choice means.
const QString kPageKey = QStringLiteral("chart/page");
const QString kOrientationKey = QStringLiteral("chart/orientation");

// ExportClick cuts the ending out of the chosen filter, so each entry needs the form "(*.ext)"
// with a single pattern.
const QString kFilters = QStringLiteral("PDF (*.pdf);;SVG (*.svg);;PNG (*.png)");

QString Counted(std::size_t n, std::string_view one, std::string_view many) {
  return FromCodePage(Plural(n, one, many));
}

// Runs a command of the window through the application's error handler.
template <typename F>
void Bind(QAction* action, F command) {
  // The action is also the connection's context, so the connection ends with it. The command is
  // copied into the lambda and must not refer to locals of the caller.
  QObject::connect(action, &QAction::triggered, action, [command] { Application::Instance().Execute(command); });
}

}  // namespace

TfrmChart::TfrmChart(Session& session, QWidget* owner) : QMainWindow(owner, Qt::Window) {
  setObjectName(QStringLiteral("frmChart"));
  setWindowTitle(QStringLiteral("Chart"));
  resize(640, 680);  // the whole tool bar

  View = new ChartView(this);
  View->setObjectName(QStringLiteral("View"));
  setCentralWidget(View);

  QToolBar* bar = addToolBar(QStringLiteral("Chart"));
  bar->setObjectName(QStringLiteral("ToolBar"));
  bar->setMovable(false);
  auto item = [&](const char* name, const QString& caption, const QList<QKeySequence>& keys) {
    QAction* a = bar->addAction(caption);
    a->setObjectName(QLatin1String(name));
    a->setShortcuts(keys);
    a->setShortcutContext(Qt::WindowShortcut);
    return a;
  };
  // Ctrl+= zooms in without Shift on keyboards where plus shares that key.
  ZoomIn = item("ZoomIn", QStringLiteral("Zoom in"), {QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  ZoomOut = item("ZoomOut", QStringLiteral("Zoom out"), {QKeySequence::ZoomOut});
  ZoomFit = item("ZoomFit", QStringLiteral("Fit"), {QKeySequence(Qt::CTRL | Qt::Key_0)});
  bar->addSeparator();

  PageSize = new QComboBox(bar);
  PageSize->setObjectName(QStringLiteral("PageSize"));
  // The size's id travels as item data; PageLayout casts it back.
  for (const auto& size : chart::PageSizes()) PageSize->addItem(size.name, static_cast<int>(size.id));
  Orientation = new QComboBox(bar);
  Orientation->setObjectName(QStringLiteral("Orientation"));
  Orientation->addItem(QStringLiteral("Portrait"), static_cast<int>(QPageLayout::Portrait));
  Orientation->addItem(QStringLiteral("Landscape"), static_cast<int>(QPageLayout::Landscape));
  // A stored index can be out of range, for instance when the list got shorter: with 5 sizes, a
  // stored 9 selects index 4. A value that is no number reads as 0. The list must not be empty, or
  // the clamp's upper bound would fall below its lower one.
  PageSize->setCurrentIndex(std::clamp(StoredSettings().value(kPageKey, 0).toInt(), 0, PageSize->count() - 1));
  Orientation->setCurrentIndex(std::clamp(StoredSettings().value(kOrientationKey, 0).toInt(), 0, 1));
  bar->addWidget(PageSize);
  bar->addWidget(Orientation);
  Pages = new QLabel(bar);
  Pages->setObjectName(QStringLiteral("Pages"));
  Pages->setContentsMargins(6, 0, 6, 0);
  bar->addWidget(Pages);
  bar->addSeparator();
  Print = item("Print", QStringLiteral("Print…"), {QKeySequence::Print});
  Export = item("Export", QStringLiteral("Export…"), {});

  ExportDialog = new FileDialog(FileDialog::Mode::Save, kFilters, this);
  ExportDialog->setObjectName(QStringLiteral("ExportDialog"));

  connect(ZoomIn, &QAction::triggered, View, &ChartView::ZoomIn);
  connect(ZoomOut, &QAction::triggered, View, &ChartView::ZoomOut);
  connect(ZoomFit, &QAction::triggered, View, &ChartView::ZoomToFit);
  // Connected only after both boxes are filled and restored. PageChosen writes both settings, so a
  // signal from restoring the page size would store orientation 0 over the remembered one before
  // it was read, and Pages would not exist yet.
  connect(PageSize, &QComboBox::currentIndexChanged, this, &TfrmChart::PageChosen);
  connect(Orientation, &QComboBox::currentIndexChanged, this, &TfrmChart::PageChosen);
  Bind(Print, [this] { PrintClick(); });
  Bind(Export, [this] { ExportClick(); });
  connect(&session, &Session::Built, this, &TfrmChart::Follow);
}

void TfrmChart::SetTree(const BuiltTree& tree) {
  // Must come before PageChosen below, which counts the pages of tree_.
  tree_ = tree;
  setWindowTitle(QStringLiteral("Chart — %1, %2, %3")
                     .arg(Counted(tree.words.size(), "word", "words"),
                          Counted(static_cast<std::size_t>(tree.settings.misses), "miss", "misses"),
                          FromCodePage(NamesOf(tree.settings.goal).title).toLower()));
  // The sheet has to be laid out in the style ChartView paints with, which is DefaultStyle too;
  // pages use PageStyle instead.
  View->SetSheet(chart::LayOut(tree.words, tree.solution, chart::DefaultStyle()));
  PageChosen();
}

void TfrmChart::Open(const BuiltTree& tree) {
  SetTree(tree);
  show();
  raise();
  activateWindow();
}

void TfrmChart::Follow(const BuiltTree& tree) {
  // A hidden window skips the layout work. It misses nothing, because Open sets the tree again
  // before showing it.
  if (isVisible()) SetTree(tree);
}

QPageLayout TfrmChart::PageLayout() const {
  return chart::PageOf(static_cast<QPageSize::PageSizeId>(PageSize->currentData().toInt()),
                       static_cast<QPageLayout::Orientation>(Orientation->currentData().toInt()));
}

// Remembers the choice and counts the pages it gives.
void TfrmChart::PageChosen() {
  StoredSettings().setValue(kPageKey, PageSize->currentIndex());
  StoredSettings().setValue(kOrientationKey, Orientation->currentIndex());
  const chart::Style style = chart::PageStyle();
  const QPageLayout page = PageLayout();
  // The paint rectangle already leaves out the margins; the footer comes off its height. If 750
  // points are printable and the footer takes 20, rows get 730.
  const QSizeF area = page.paintRect(QPageLayout::Point).size() - QSizeF(0, chart::FooterHeight(style));
  Pages->setText(Counted(chart::Paginate(tree_.words, tree_.solution, style, area).size(), "page", "pages"));
}

// Runs each time the preview asks for its pages, which can be several times per dialog. The area
// comes from the printer, not from the combo boxes, so paper changed in the preview is paginated
// as chosen there.
void TfrmChart::PrintOn(QPrinter& printer) {
  const WaitCursor wait;
  const chart::Style style = chart::PageStyle();
  const auto pages = chart::Paginate(tree_.words, tree_.solution, style, chart::ContentArea(printer, style));
  QPainter painter(&printer);
  chart::PaintPages(printer, painter, pages, style);
}

void TfrmChart::PrintClick() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(PageLayout());
  printer.setDocName(windowTitle());
  // The preview keeps a pointer to the printer, which is declared first and so outlives it.
  QPrintPreviewDialog preview(&printer, this);
  connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { PrintOn(*p); });
  if (!testHook) {
    preview.exec();  // its Print button asks for the printer and prints
  } else if (testHook(preview)) {
    // Prints through the preview's own widget, so a test takes the same paintRequested path as a
    // user.
    preview.findChild<QPrintPreviewWidget*>()->print();
  }
}

void TfrmChart::ExportClick() {
  if (!ExportDialog->Execute()) return;
  QString name = ExportDialog->FileName();
  // A name without a type takes the chosen filter's.
  if (!chart::TypeOf(name)) {
    const QString filter = ExportDialog->NameFilter();
    const qsizetype star = filter.indexOf(QStringLiteral("(*"));
    // Takes what lies between the star and the bracket. In "PDF (*.pdf)" the "(*" is at 4 and the
    // ")" at 10, so mid(6, 4) gives ".pdf".
    if (star >= 0) name += filter.mid(star + 2, filter.indexOf(u')', star) - star - 2);
  }
  // Set after the file dialog has closed. If Export throws, unwinding restores the cursor before
  // the error box appears.
  const WaitCursor wait;
  chart::Export(name, tree_.words, tree_.solution, PageLayout());
}

}  // namespace orvella
