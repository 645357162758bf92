/*
 * Holds the program's windows in one application object and turns errors that leave a command into
 * message boxes. Run shows the first window adopted and enters the message loop; Execute runs a
 * command and hands what it throws to HandleException, which needs a live application object but
 * not a window. Both message boxes are shown through one helper, where a hook can stand in for the
 * user.
 */
#include "ui/application.h"

#include <QGuiApplication>
#include <QPushButton>

#include <new>
#include <stdexcept>

namespace orvella {

namespace {
Application* instance = nullptr;

// Rethrows the stored error to sort it by type. bad_alloc must be caught before std::exception,
// its base, or its own text would never be used.
QString MessageOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::bad_alloc&) {
    return QStringLiteral("Zu wenig Arbeitsspeicher");
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());  // our errors carry UTF-8 text
  } catch (...) {
    return QStringLiteral("Unbekannter Fehler");
  }
}
}  // namespace

std::function<void(QMessageBox&)> errorBoxHook;
std::function<void(QMessageBox&)> saveBoxHook;

Application::Application(int& argc, char** argv) : qt_(argc, argv) {
  // Throwing here leaves the destructor unrun, so `instance` keeps pointing at the first object.
  if (instance) throw std::logic_error("a second application object");
  instance = this;
}

Application::~Application() {
  // Done in the body, so each window's `forget` runs and Instance() still answers while windows
  // go; qt_, being a member, outlives them.
  DestroyForms();
  instance = nullptr;
}

Application& Application::Instance() {
  if (!instance) throw std::logic_error("no application object");
  return *instance;
}

void Application::SetTitle(const QString& title) {
  title_ = title;
  // Not the display name: Qt would append that to every window caption.
  QCoreApplication::setApplicationName(title);
}

QWidget* Application::MainForm() const { return forms_.empty() ? nullptr : forms_.front().window.get(); }

void Application::Adopt(std::unique_ptr<QWidget> window, std::function<void()> forget) {
  // Only the main window's closing ends the program.
  window->setAttribute(Qt::WA_QuitOnClose, forms_.empty());
  forms_.push_back({std::move(window), std::move(forget)});
}

void Application::DestroyForms() {
  while (!forms_.empty()) {
    // Clears the creator's pointer first, so code that runs during the window's destruction finds
    // null there, not a dying window.
    forms_.back().forget();
    forms_.pop_back();
  }
}

int Application::Run() {
  if (QWidget* main = MainForm()) main->show();
  return QApplication::exec();
}

void Application::Terminate() { QCoreApplication::quit(); }

void Application::Execute(const std::function<void()>& command) {
  try {
    command();
  } catch (...) {
    // Caught here because Qt does not support exceptions passing through its event loop.
    HandleException(std::current_exception());
  }
}

void Application::HandleException(const std::exception_ptr& error) {
  ShowErrorBox(MainForm(), title_, MessageOf(error) + u'.');
}

namespace {
// The box lives on the caller's stack, so a hook must not keep the reference after it returns.
void Show(QMessageBox& box, const std::function<void(QMessageBox&)>& hook) {
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  if (hook)
    hook(box);
  else
    box.exec();
}
}  // namespace

void ShowErrorBox(QWidget* owner, const QString& caption, const QString& text) {
  QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, owner);
  Show(box, errorBoxHook);
}

QMessageBox::StandardButton AskToSave(QWidget* owner, const QString& caption, const QString& text) {
  QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                  owner);
  // Our own captions: some desktops' themes would make Discard "Close without
  // Saving", which is wrong where the list is not closed but replaced.
  box.button(QMessageBox::Save)->setText(QStringLiteral("&Save"));
  box.button(QMessageBox::Discard)->setText(QStringLiteral("&Discard"));
  box.button(QMessageBox::Cancel)->setText(QStringLiteral("&Cancel"));
  box.setDefaultButton(QMessageBox::Save);
  box.setEscapeButton(QMessageBox::Cancel);
  Show(box, saveBoxHook);
  // A hook that returns without clicking leaves no clicked button, which gives NoButton. That
  // counts as Cancel, so no answer never means Discard.
  const QMessageBox::StandardButton chosen = box.standardButton(box.clickedButton());
  return chosen == QMessageBox::NoButton ? QMessageBox::Cancel : chosen;
}

// Qt stacks override cursors, so nested objects each take off just their own.
WaitCursor::WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
WaitCursor::~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }

}  // namespace orvella
