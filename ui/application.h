#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace orvella {

// The program's application object: its title, its windows in the order they
// were created (the first is the main window), the message loop, and the
// default handler of every error that leaves a command.
class Application {
 public:
  Application(int& argc, char** argv);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The one that exists.
  static Application& Instance();

  // The text of the program's task-bar entry and the caption of the error box.
  void SetTitle(const QString& title);
  const QString& Title() const { return title_; }

  // Creates a window, hidden, and points `reference` at it until it is
  // destroyed.
  template <typename Form>
  void CreateForm(Form*& reference) {
    auto form = std::make_unique<Form>();
    reference = form.get();
    Adopt(std::move(form), [&reference] { reference = nullptr; });
  }
  QWidget* MainForm() const;
  // Destroys the windows, the last created first.
  void DestroyForms();

  // Shows the main window and handles messages until the program ends;
  // returns the exit code.
  int Run();
  // Ends the message loop at once.
  void Terminate();

  // Runs a command to its end. An error it lets out goes to HandleException
  // and the program goes on.
  void Execute(const std::function<void()>& command);
  // The default error handler: shows the error in the error box.
  void HandleException(const std::exception_ptr& error);

 private:
  struct Form {
    std::unique_ptr<QWidget> window;
    std::function<void()> forget;
  };
  void Adopt(std::unique_ptr<QWidget> window, std::function<void()> forget);

  QApplication qt_;
  QString title_;
  std::vector<Form> forms_;
};

// The box that shows an error: owned by `owner`, application-modal, with a
// stop icon and one OK button. The text is plain: a file name is shown as
// typed, even where it looks like markup.
void ShowErrorBox(QWidget* owner, const QString& caption, const QString& text);

// When set, ShowErrorBox hands it the box, ready to show, instead of waiting
// for a click on OK: tests look at what the user would see.
extern std::function<void(QMessageBox&)> errorBoxHook;

// The box that asks whether to save changes before they would be lost, made
// like the error box but with a warning icon and the buttons Save (the
// default), Discard and Cancel. Returns the button chosen; Escape or closing
// the box is Cancel.
QMessageBox::StandardButton AskToSave(QWidget* owner, const QString& caption, const QString& text);

// When set, AskToSave hands it the box, ready to show, instead of waiting for
// the user: tests answer with its buttons or keys.
extern std::function<void(QMessageBox&)> saveBoxHook;

// The wait cursor, for as long as it lives.
class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace orvella
