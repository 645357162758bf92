#pragma once

#include <QListView>

namespace orvella {

// A list box that shows a list of text entries (a session's TextList), with at
// most one entry selected. Deleting the selected entry leaves nothing
// selected.
class ListBox : public QListView {
  Q_OBJECT

 public:
  ListBox(QAbstractItemModel* entries, QWidget* parent = nullptr);

  int Count() const;
  QString Item(int index) const;
  // The index of the selected entry, or -1.
  int SelectedIndex() const;

  void SetItemHeight(int pixels);

 signals:
  // The user selected an entry, by mouse or keyboard. Selections the program
  // makes itself do not count. With nothing selected, Home and Down select the
  // first entry, End and Up the last.
  void Selected();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;

 private:
  bool selectedGoes_ = false;  // the selected entry is being removed
};

}  // namespace orvella
