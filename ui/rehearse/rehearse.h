#pragma once

#include <QMargins>
#include <QWidget>

#include <array>
#include <optional>

#include "listfile/linelist.h"
#include "tree/quiz.h"
#include "tree/walk.h"

class QLabel;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace orvella {

class Session;
struct BuiltTree;

// The live aid: a black stage with only the letter asked now, huge, or at the
// end the word. A click or tap on the left half answers no, on the right half
// yes; at the word it starts again.
class PerformStage : public QWidget {
  Q_OBJECT

 public:
  explicit PerformStage(QWidget* parent);
  // What the stage shows, and a note in small under it.
  void SetText(const QString& text, const QString& note = {});
  const QString& Text() const { return text_; }
  const QString& Note() const { return note_; }

 signals:
  void Clicked(bool right);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QString text_;
  QString note_;
};

// Learning the tree of the current settings and using it live, in three
// modes: Walk answers the questions one by one, Quiz names a word and asks
// for the letters on its path, Perform is Walk on a black full screen. It
// follows every Build.
class TfrmRehearse : public QWidget {
  Q_OBJECT

 public:
  enum Mode { WalkMode, QuizMode, PerformMode };

  // Follows the session's Builds.
  TfrmRehearse(Session& session, QWidget* owner);

  // Shows this list's tree from its first question, and starts the quiz on it
  // with the boxes kept for the list.
  void Follow(const BuiltTree& built);
  // Shows the window in Walk mode.
  void Open();

  QTabWidget* Modes;

  // Walk.
  QLabel* Question;  // the question, or at the end the word
  QLabel* SlipNote;  // at a word that only a slip reaches: "one answer was wrong: G"
  QLabel* PathLine;  // the answers so far: "C yes · A no"
  QPushButton* Yes;
  QPushButton* No;
  QPushButton* Back;
  QPushButton* Again;

  // Quiz.
  QLabel* QuizWord;   // the word named
  QLabel* QuizSteps;  // each letter typed so far, marked
  QLabel* QuizPrompt;  // what to do now, or how the word went
  QLabel* QuizBoxes;   // the word's box and how many words each box holds
  // A button per kind of question, shown when the tree asks more than one
  // kind: each question's kind comes before its letter.
  std::array<QPushButton*, kKinds> QuizKinds;
  QPushButton* NextWord;
  QPushButton* ResetBoxes;

  // Perform.
  PerformStage* Stage;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ModeChosen(int mode);
  void Answer(bool yes);
  void TakeBack();
  void StartAgain();
  void Typed(const QString& text);
  void KindChosen(Kind kind);
  // Whether the quiz asks each question's kind with its letter.
  bool AsksKinds() const;
  void NextClick();
  void ResetClick();
  void ShowWalk();
  void ShowQuiz();
  // What every mode says when there is nothing to walk; empty when there is.
  QString Nothing() const;

  QVBoxLayout* layout_;
  QMargins margins_;  // the layout's outside the stage
  LineList words_;
  bool found_ = false;
  LetterTree tree_;
  std::optional<Walk> walk_;
  std::optional<Quiz> quiz_;
  std::optional<Kind> kind_;  // chosen for the question now, while the quiz asks kinds
  bool performing_ = false;
};

}  // namespace orvella
