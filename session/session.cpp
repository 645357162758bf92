/*
 * Carries out the commands on the word list, its settings and its result. Where a change could
 * bring in lines that the settings cannot read, RequireRoutable tests them, and the change is
 * taken back or never made when that throws; the history gets its step only after the change has
 * held. The long commands copy what they need, run it through the one LongWork, and then fill the
 * result, emit a signal or call the caller's function. As that work may outlast the command, the
 * commands that would disturb it begin with RequireIdle.
 */
#include "session/session.h"

#include <QUndoCommand>

#include <memory>
#include <string>
#include <utility>

#include "session/codepage.h"
#include "session/listedit.h"
#include "page/page.h"
#include "tree/texts.h"
#include "tree/weights.h"

namespace orvella {

namespace {

// The encoding a Load brought, taken back and given again with the list.
class EncodingEdit : public QUndoCommand {
 public:
  // Made after the encoding has changed: `after_` is read from the reference, so the old value has
  // to be passed in.
  EncodingEdit(Encoding& encoding, Encoding before, QUndoCommand* parent)
      : QUndoCommand(parent), encoding_(encoding), before_(before), after_(encoding) {}
  void undo() override { encoding_ = before_; }
  // Pushing the command calls this at once; the encoding is the new one by then, so that first
  // call changes nothing.
  void redo() override { encoding_ = after_; }

 private:
  Encoding& encoding_;
  Encoding before_;
  Encoding after_;
};

}  // namespace

Session::Session(QObject* parent) : QObject(parent), settings_(LoadSettings()) {
  StoreSettings(settings_);  // a stored value that no longer fitted is replaced
}

bool Session::Busy() const { return searches_.Busy(); }

void Session::RequireIdle() const {
  if (Busy()) throw BusyError("A search is running: wait for its end, or cancel it");
}

void Session::RequireRoutable(const LineList& lines, const Settings& settings) const {
  // The list that is read is thrown away: only the errors matter here. With both settings off, any
  // lines pass.
  if (settings.variants || settings.weights) ReadSpellings(lines, settings);
}

int Session::Add(const QString& word) {
  RequireIdle();
  // The word goes in before the test, because the test reads the whole list with the word in it.
  // When it throws, the row is deleted again and the history has not been touched.
  const int row = words_.Add(word);
  try {
    RequireRoutable(words_.Lines(), settings_);
  } catch (...) {
    words_.DeleteAt(row);
    throw;
  }
  history_.push(new EntriesEdit(words_, {}, {{row, word}}));
  return row;
}

void Session::Change(int row, const QString& word) {
  RequireIdle();
  const QString before = words_.Item(row);
  words_.Replace(row, word);
  try {
    RequireRoutable(words_.Lines(), settings_);
  } catch (...) {
    words_.Replace(row, before);
    throw;
  }
  // A word replaced by itself leaves no step in the history, so it does not make the list unsaved
  // either.
  if (word != before) history_.push(new EntriesEdit(words_, {{row, before}}, {{row, word}}));
}

void Session::Delete(int row) {
  RequireIdle();
  const QString word = words_.Item(row);
  words_.DeleteAt(row);
  history_.push(new EntriesEdit(words_, {{row, word}}, {}));
}

void Session::Clear() {
  RequireIdle();
  // Only the words go into the history: an undo brings them back, but not the result or the
  // status. An empty list adds no step.
  if (words_.Count() > 0) {
    const QStringList before = words_.Texts();
    words_.Clear();
    history_.push(new TextsEdit(words_, before, {}));
  }
  result_.Clear();
  SetStatus({});
}

void Session::Load(const std::filesystem::path& file) {
  RequireIdle();
  LineList lines;
  const Encoding encoding = Read(file, lines);  // throws before the list is touched
  RequireRoutable(lines, settings_);
  const QStringList before = words_.Texts();
  words_.Assign(lines);
  const Encoding previous = std::exchange(encoding_, encoding);
  // One parent command for both edits, so that a single undo takes back the words and the encoding
  // together. The parent owns the two, and the history owns the parent.
  auto* load = new QUndoCommand;
  new TextsEdit(words_, before, words_.Texts(), load);
  new EncodingEdit(encoding_, previous, load);
  history_.push(load);
  // Only after the push, so that the clean mark lies on the list as loaded: undoing the Load makes
  // it unsaved, redoing it makes it clean again.
  history_.setClean();
}

void Session::Save(const std::filesystem::path& file) {
  // If this throws, the clean mark is not moved and the list still counts as unsaved.
  Write(file, words_.Lines(), encoding_);
  history_.setClean();
}

void Session::SaveResult(const std::filesystem::path& file) {
  RequireIdle();
  Write(file, result_.Lines(), encoding_);
}

void Session::Undo() { Retrace(true); }

void Session::Redo() { Retrace(false); }

// A step of the history may bring back a list from before the settings read
// variants: then it is taken back again, and nothing changes.
void Session::Retrace(bool undo) {
  RequireIdle();
  if (!(undo ? history_.canUndo() : history_.canRedo())) return;
  undo ? history_.undo() : history_.redo();
  try {
    RequireRoutable(words_.Lines(), settings_);
  } catch (const SpellingError& e) {
    // The opposite step restores the list and also the place in the history, so the same command
    // can be tried again once the setting is off.
    undo ? history_.redo() : history_.undo();
    throw SpellingError(std::string(undo ? "Cannot undo" : "Cannot redo") +
                        " this change while Spelling variants is on. " + e.what());
  } catch (const WeightError& e) {
    undo ? history_.redo() : history_.undo();
    throw WeightError(std::string(undo ? "Cannot undo" : "Cannot redo") + " this change while Weights is on. " +
                      e.what());
  }
}

void Session::Remember(Settings settings) {
  // A fixed sequence allows for no slip: choosing the one gives up the other.
  if (settings.fixed && settings.slip != Slip::None) {
    // The setting already on is the older choice and gives way. With a fixed sequence remembered,
    // a slip that comes in ends it; otherwise the slip is dropped, also when both arrive together.
    if (settings_.fixed)
      settings.fixed = false;
    else
      settings.slip = Slip::None;
  }
  try {
    RequireRoutable(words_.Lines(), settings);
  } catch (...) {
    emit SettingsChanged(settings_);  // the choice shown goes back
    throw;
  }
  settings_ = settings;
  StoreSettings(settings_);
  emit SettingsChanged(settings_);
}

void Session::Choose(const Settings& settings) {
  RequireIdle();
  Remember(settings);
  // Build reads `settings_`, which Remember has just set and where the slip or the fixed sequence
  // may have been switched off, and not the `settings` passed in. If Remember throws, the old
  // result stays on show.
  if (result_.Count() > 0) Build();
}

void Session::BuildWith(const Settings& settings) {
  RequireIdle();
  Remember(settings);
  Build();
}

void Session::Build() {
  RequireIdle();
  result_.Clear();  // stays empty when the search fails with an error or is cancelled
  SetStatus({});
  // Written on the work's thread and read when the work is done, after that thread has been
  // joined, so it needs no lock.
  auto status = std::make_shared<std::string>();
  Search(
      QStringLiteral("Build"),
      [status](BuiltTree& built, const std::atomic<bool>& stop) { *status = BuiltStatus(built, &stop); },
      [this, status](const BuiltTree& built) {
        result_.Assign(ResultLines(built.words, built.solution));
        // The status is made as Windows-1252 bytes, with \xB7 as its separator, and becomes text
        // only here.
        SetStatus(FromCodePage(*status));
        emit Built(built);
      });
}

void Session::Suggest() {
  RequireIdle();
  // Read here and not on the work's thread, so that an error in the lines comes out of the command
  // before any work starts.
  auto list = std::make_shared<const Spellings>(ReadSpellings(words_.Lines(), settings_));
  auto suggestion = std::make_shared<Suggestion>();
  searches_.Run(
      QStringLiteral("Suggesting…"),
      [list, suggestion, settings = settings_](const std::atomic<bool>& stop) {
        *suggestion = orvella::Suggest(*list, OptionsOf(settings, &stop));
      },
      [this, list, suggestion] { emit Suggested(list->words, *suggestion); },
      [this] { SetStatus(QStringLiteral("Suggestion cancelled.")); });
}

void Session::Drop(const std::vector<std::size_t>& rows) {
  RequireIdle();
  // By row, since repeated words share a text; from the last, so the rows
  // still to come stay valid.
  Entries removed;
  for (const std::size_t i : rows) {
    const int row = static_cast<int>(i);
    removed.push_back({row, words_.Item(row)});
  }
  // With rows 2 and 5, row 5 goes first and 2 still holds; the other way round, the word of row 5
  // would have moved to row 4.
  for (auto e = removed.rbegin(); e != removed.rend(); ++e) words_.DeleteAt(e->row);
  if (!removed.empty()) history_.push(new EntriesEdit(words_, std::move(removed), {}));
  Build();
}

void Session::FindTree(const QString& what, std::function<void(const BuiltTree& tree)> found) {
  RequireIdle();
  Search(what, {}, std::move(found));
}

void Session::ExportPage(const std::filesystem::path& file) {
  RequireIdle();
  // The page shows a tree searched for anew, not the result on show. `file` is copied, since the
  // page may be written after ExportPage has returned; an error in writing it then goes to the
  // Failed signal of LongWork and not to the caller.
  Search(QStringLiteral("Export"), {}, [file](const BuiltTree& built) {
    const auto stem = file.stem().u8string();  // the page's title, UTF-8
    page::WritePage(file, built.words, OptionsOf(built.settings), built.solution, std::string(stem.begin(), stem.end()));
  });
}

void Session::FindTradeoffs(std::function<void(const std::vector<Tradeoff>& rows)> found) {
  RequireIdle();
  auto list = std::make_shared<const Spellings>(ReadSpellings(words_.Lines(), settings_));
  auto rows = std::make_shared<std::vector<Tradeoff>>();
  searches_.Run(
      QStringLiteral("Weighing the trade-offs…"),
      [list, rows, settings = settings_](const std::atomic<bool>& stop) {
        *rows = Tradeoffs(*list, OptionsOf(settings, &stop));
      },
      [rows, found = std::move(found)] { found(*rows); },
      [this] { SetStatus(QStringLiteral("Trade-offs cancelled.")); });
}

void Session::CheckSpellings(std::function<void(const Spellings& list, const std::vector<Astray>& astray)> found) {
  RequireIdle();
  // Parsed whatever the settings say, so that the variants are known even while Spelling variants
  // is off.
  auto list = std::make_shared<const Spellings>(ParseSpellings(words_.Lines()));
  auto astray = std::make_shared<std::vector<Astray>>();
  searches_.Run(
      QStringLiteral("Checking the spellings…"),
      [list, astray, settings = settings_](const std::atomic<bool>& stop) {
        const Solution checked = SpellingCheckTree(*list, OptionsOf(settings, &stop), settings.variants);
        // Without a tree `astray` stays empty, and `found` is called all the same.
        if (checked.tree) *astray = orvella::CheckSpellings(*list, *checked.tree);
      },
      [list, astray, found = std::move(found)] { found(*list, *astray); },
      [this] { SetStatus(QStringLiteral("Spelling check cancelled.")); });
}

void Session::LikelyMisspellings(std::function<void(const Candidates& candidates)> found) {
  RequireIdle();
  auto candidates = std::make_shared<Candidates>();
  searches_.Run(
      QStringLiteral("Finding likely misspellings…"),
      [candidates, lines = words_.Lines(), settings = settings_](const std::atomic<bool>& stop) {
        Spellings list = ParseSpellings(lines);
        candidates->spellings = orvella::LikelyMisspellings(list, settings.asking, &stop);
        // Whatever part of them is added, a list with a tree keeps one.
        KeepTree(list, OptionsOf(settings, &stop), candidates->spellings);
        // Moved out last, because the two calls before still need the whole list.
        candidates->words = std::move(list.words);
      },
      [candidates, found = std::move(found)] { found(*candidates); },
      [this] { SetStatus(QStringLiteral("Likely misspellings cancelled.")); });
}

void Session::AddSpellings(const std::vector<std::vector<std::string>>& spellings) {
  RequireIdle();
  const Spellings list = ParseSpellings(words_.Lines());
  LineList lines = words_.Lines();
  const LineList added = SpellingsLines(list, spellings);
  Entries before, after;
  // Rows with nothing to add are skipped. The others keep their rows, so `before` and `after` name
  // the same rows in the same ascending order, as EntriesEdit needs them.
  for (std::size_t row = 0; row < spellings.size() && row < list.words.size(); ++row) {
    if (spellings[row].empty()) continue;
    lines[row] = added[row];
    before.push_back({static_cast<int>(row), words_.Item(static_cast<int>(row))});
    after.push_back({static_cast<int>(row), FromCodePage(lines[row])});
  }
  if (after.empty()) return;
  Settings settings = settings_;
  settings.variants = true;
  RequireRoutable(lines, settings);  // before anything changes
  for (const auto& e : after) words_.Replace(e.row, e.text);
  history_.push(new EntriesEdit(words_, std::move(before), std::move(after)));
  // Stores the setting switched on above and builds again if a result is on show. The setting is
  // no part of the history step: an undo takes back the lines and leaves Spelling variants on.
  Choose(settings);
}

void Session::Cancel() { searches_.Cancel(); }

// The tree of the words and settings as they are now, searched for in the
// background; `more` runs there after the search, then `found` here.
void Session::Search(const QString& what, std::function<void(BuiltTree& tree, const std::atomic<bool>& stop)> more,
                     std::function<void(const BuiltTree& tree)> found) {
  // Filled on the work's thread and handed to `found` only when the work has ended without an
  // error or a cancel, so a half-made tree never gets out.
  auto built = std::make_shared<BuiltTree>();
  searches_.Run(
      QStringLiteral("Building…"),
      [built, words = words_.Lines(), settings = settings_, more = std::move(more)](const std::atomic<bool>& stop) {
        *built = MakeTree(words, settings, &stop);
        // FindTree and ExportPage pass an empty `more`, and calling an empty function would throw.
        if (more) more(*built, stop);
      },
      [built, found = std::move(found)] { found(*built); },
      [this, what] { SetStatus(what + QStringLiteral(" cancelled.")); });
}

void Session::SetStatus(const QString& status) {
  // Set before the signal, so that a slot that asks Status gets the new text.
  status_ = status;
  emit StatusChanged(status_);
}

}  // namespace orvella
