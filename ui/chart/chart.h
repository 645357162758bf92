#pragma once

#include <QMainWindow>
#include <QPageLayout>

#include <functional>

#include "session/builttree.h"

class QAction;
class QComboBox;
class QLabel;
class QPrintPreviewDialog;
class QPrinter;

namespace orvella {

class ChartView;
class FileDialog;
class Session;

// The tree of the session's words as a flowchart: scrolled and zoomed,
// printed with a preview, or written as PDF, SVG or PNG. The page size and
// orientation chosen here cut the printed and the PDF chart into pages.
class TfrmChart : public QMainWindow {
  Q_OBJECT

 public:
  // Follows the session's Builds.
  TfrmChart(Session& session, QWidget* owner);

  ChartView* View;
  QAction* ZoomIn;
  QAction* ZoomOut;
  QAction* ZoomFit;
  QComboBox* PageSize;
  QComboBox* Orientation;
  QLabel* Pages;  // how many pages the chart takes
  QAction* Print;
  QAction* Export;
  FileDialog* ExportDialog;

  // Shows the chart of this tree.
  void SetTree(const BuiltTree& tree);
  // Shows the window with the chart of this tree.
  void Open(const BuiltTree& tree);
  // Shows the chart of a new build when the window is open.
  void Follow(const BuiltTree& tree);

  // The chosen page size and orientation, with the chart's margins.
  QPageLayout PageLayout() const;

  void PrintClick();
  void ExportClick();

  // When set, Print hands it the preview, ready to show, instead of showing
  // it: tests set up its printer and answer whether to print.
  static std::function<bool(QPrintPreviewDialog&)> testHook;

 private:
  void PageChosen();
  void PrintOn(QPrinter& printer);

  BuiltTree tree_;
};

}  // namespace orvella
