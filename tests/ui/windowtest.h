#pragma once
// What the tests of the main window share: a user who types, selects and
// chooses from the menu.

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStringList>
#include <QTest>
#include <QUrl>

#include "ui/application.h"
#include "ui/listbox.h"
#include "ui/orvb.h"
#include "ui/windows.h"

namespace orvella::test {

// Creates the windows as the program does at start-up and shows the main
// window; false when it does not become active.
inline bool ShowMainWindow() {
  CreateWindows(Application::Instance());
  orvb->show();
  return QTest::qWaitForWindowActive(orvb);
}

inline QStringList Items(const ListBox& list) {
  QStringList items;
  for (int i = 0; i < list.Count(); ++i) items << list.Item(i);
  return items;
}

// The main window's window of this kind, once it has been opened.
template <typename Window>
Window* Owned() {
  return orvb->findChild<Window*>();
}

// Types the text over the edit box's text, as keys with their characters.
inline void Edit(const QString& text) {
  orvb->edWord->clear();
  for (QChar c : text) QTest::sendKeyEvent(QTest::Click, orvb->edWord, Qt::Key_unknown, QString(c), {});
}

// Types the word into the edit box and presses Enter.
inline void Type(const QString& word) {
  Edit(word);
  QTest::keyClick(orvb->edWord, Qt::Key_Return);
}

inline void Select(int row) {
  const QRect item = orvb->wordList->visualRect(orvb->wordList->model()->index(row, 0));
  QTest::mouseClick(orvb->wordList->viewport(), Qt::LeftButton, {}, item.center());
}

// Drags the file names, as local files, over the widget and drops them;
// true when the widget took the drag.
inline bool Drop(QWidget* target, const QStringList& fileNames) {
  QMimeData data;
  QList<QUrl> urls;
  for (const auto& f : fileNames) urls << QUrl::fromLocalFile(f);
  data.setUrls(urls);
  const QPoint at = target->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(target, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(target, &drop);
  return drop.isAccepted();
}

// Chooses the menu item with the mouse.
inline void Choose(QMenu* menu, QAction* item) {
  QMenuBar* bar = orvb->MainMenu1;
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
  QVERIFY(QTest::qWaitForWindowExposed(menu));
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

// Opens the submenu of a menu by its access key and chooses the item with
// the mouse.
inline void ChooseIn(QMenu* menu, QMenu* submenu, QAction* item) {
  QMenuBar* bar = orvb->MainMenu1;
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
  QVERIFY(QTest::qWaitForWindowExposed(menu));
  const QString title = submenu->title();
  QTest::keyClick(menu, title.at(title.indexOf(u'&') + 1).toLatin1());
  QVERIFY(QTest::qWaitForWindowExposed(submenu));
  QTest::mouseClick(submenu, Qt::LeftButton, {}, submenu->actionGeometry(item).center());
}

// The item of an exclusive submenu whose caption is `caption`.
inline QAction* Item(QMenu* submenu, const QString& caption) {
  for (QAction* a : submenu->actions())
    if (a->text() == caption) return a;
  return nullptr;
}

}  // namespace orvella::test
