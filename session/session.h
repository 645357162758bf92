#pragma once

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <vector>

#include "listfile/linefile.h"
#include "listfile/linelist.h"
#include "session/builttree.h"
#include "session/longwork.h"
#include "session/settings.h"
#include "session/textlist.h"
#include "tree/suggest.h"
#include "tree/tradeoffs.h"
#include "tree/variants.h"

class QAbstractItemModel;

namespace orvella {

// A command came while a search runs.
class BusyError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the Builder works on, behind its windows: the word list with the
// encoding of its file and its history of changes, the tree settings, the
// result of the last Build and the search that runs in the background. The
// windows show it through its models and signals and change it only through
// its commands. Commands let their errors out.
//
// While a search runs the words, the settings and the result stay as the
// search found them: every command that would change them or start another
// search asks RequireIdle first, which then throws. Saving the list only
// reads it, so it may run meanwhile.
class Session : public QObject {
  Q_OBJECT

 public:
  // Starts with an empty list and the settings stored last.
  explicit Session(QObject* parent = nullptr);

  // --- what there is ---

  // The words, sorted as they were added, for the views to show.
  const TextList& Words() const { return words_; }
  QAbstractItemModel* WordsModel() { return &words_; }
  // The lines the last Build gave; empty before any Build or after Clear.
  const TextList& Result() const { return result_; }
  QAbstractItemModel* ResultModel() { return &result_; }
  // After a Build: the tree's figures, or why there is no tree and how many
  // words the suggestion drops; or that a search was cancelled.
  const QString& Status() const { return status_; }
  const Settings& CurrentSettings() const { return settings_; }
  // The encoding of the file the list was last loaded from, which Save and
  // SaveResult write; Windows-1252 until a file is loaded. Undoing the Load
  // gives back the one before.
  Encoding ListEncoding() const { return encoding_; }
  // Every change of the word list, to undo and redo; clean where the list was
  // last loaded or saved.
  const QUndoStack& History() const { return history_; }
  // The list has changed since it was last loaded or saved.
  bool Unsaved() const { return !history_.isClean(); }
  // The search in the background.
  const LongWork& Searches() const { return searches_; }

  // --- the busy rule ---

  // Whether a search runs.
  bool Busy() const;
  // Throws BusyError while a search runs.
  void RequireIdle() const;

  // --- commands ---

  // Adds the word in its sorted place; returns its row.
  int Add(const QString& word);
  // The entry keeps its row.
  void Change(int row, const QString& word);
  void Delete(int row);
  // Empties the word list and the result.
  void Clear();
  // Replaces the list by the file's lines; a file that cannot be read changes
  // nothing.
  void Load(const std::filesystem::path& file);
  void Save(const std::filesystem::path& file);
  void SaveResult(const std::filesystem::path& file);
  void Undo();
  void Redo();
  // Remembers the settings; a result on show is built again for them. A
  // fixed sequence chosen sets the slip to none, a slip chosen ends the
  // fixed sequence.
  void Choose(const Settings& settings);
  // Remembers the settings and builds their tree, once, whether a result is
  // on show or not.
  void BuildWith(const Settings& settings);
  // Searches for the tree of the words and settings as they are now; its
  // lines become the result, and Built tells.
  void Build();
  // Looks for the words to drop from a list without a tree; Suggested offers
  // them.
  void Suggest();
  // Drops the words at these rows (ascending) as one change, then builds.
  void Drop(const std::vector<std::size_t>& rows);
  // Searches for the tree of the words and settings as they are now, and
  // hands it to `found`; the result stays as it is. `what` names the work in
  // the status when it is cancelled: "Chart" gives "Chart cancelled."
  void FindTree(const QString& what, std::function<void(const BuiltTree& tree)> found);
  // Writes the tree of the words and settings as they are now as one HTML
  // page for a phone.
  void ExportPage(const std::filesystem::path& file);
  // Works out what every allowance of misses gives with the other settings as
  // they are, and hands the rows to `found`.
  void FindTradeoffs(std::function<void(const std::vector<Tradeoff>& rows)> found);
  // Builds the tree that the settings show, and hands `found` the variants
  // that it takes to another word: with Spelling variants on the tree that
  // routes them, else the tree of the words alone, their variants read but
  // not routed.
  void CheckSpellings(std::function<void(const Spellings& list, const std::vector<Astray>& astray)> found);
  // Each word's likely misspellings that the questions asked tell from its
  // spellings, by the words' rows, with the words as their lines' first
  // spellings; looked for in the background and handed to `found`.
  struct Candidates {
    LineList words;
    std::vector<std::vector<std::string>> spellings;
  };
  void LikelyMisspellings(std::function<void(const Candidates& candidates)> found);
  // Adds these spellings (by row) to their lines as variants, as one change,
  // and reads the list with variants from now on.
  void AddSpellings(const std::vector<std::vector<std::string>>& spellings);
  // Stops the search; it ends with a status that says so.
  void Cancel();

 signals:
  void StatusChanged(const QString& status);
  void SettingsChanged(const orvella::Settings& settings);
  // A Build has made this tree the result.
  void Built(const orvella::BuiltTree& tree);
  // A suggestion for these words is ready to offer.
  void Suggested(const orvella::LineList& words, const orvella::Suggestion& suggestion);

 private:
  void Search(const QString& what, std::function<void(BuiltTree& tree, const std::atomic<bool>& stop)> more,
              std::function<void(const BuiltTree& tree)> found);
  // Settings chosen, once they may be: remembered and shown. Of a fixed
  // sequence and a slip, the one chosen last stays.
  void Remember(Settings settings);
  // The history's step, undone or made again, as long as it brings a list
  // the settings can read.
  void Retrace(bool undo);
  // Throws SpellingError when the settings read variants and the lines have
  // some that cannot be routed, and WeightError when they read weights and a
  // line's cannot be read: every way a list comes in asks it.
  void RequireRoutable(const LineList& lines, const Settings& settings) const;
  void SetStatus(const QString& status);

  TextList words_{true};
  TextList result_{false};
  QString status_;
  Settings settings_;
  Encoding encoding_ = Encoding::Windows1252;
  QUndoStack history_;
  LongWork searches_;
};

}  // namespace orvella
