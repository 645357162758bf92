#include "session/session.h"

#include <QUndoCommand>

#include <memory>
#include <string>
#include <utility>

#include "session/codepage.h"
#include "session/listedit.h"
#include "tree/texts.h"

namespace orvella {

namespace {

// The encoding a Load brought, taken back and given again with the list.
class EncodingEdit : public QUndoCommand {
 public:
  EncodingEdit(Encoding& encoding, Encoding before, QUndoCommand* parent)
      : QUndoCommand(parent), encoding_(encoding), before_(before), after_(encoding) {}
  void undo() override { encoding_ = before_; }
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

int Session::Add(const QString& word) {
  RequireIdle();
  const int row = words_.Add(word);
  history_.push(new EntriesEdit(words_, {}, {{row, word}}));
  return row;
}

void Session::Change(int row, const QString& word) {
  RequireIdle();
  const QString before = words_.Item(row);
  words_.Replace(row, word);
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
  const QStringList before = words_.Texts();
  words_.Assign(lines);
  const Encoding previous = std::exchange(encoding_, encoding);
  auto* load = new QUndoCommand;
  new TextsEdit(words_, before, words_.Texts(), load);
  new EncodingEdit(encoding_, previous, load);
  history_.push(load);
  history_.setClean();
}

void Session::Save(const std::filesystem::path& file) {
  Write(file, words_.Lines(), encoding_);
  history_.setClean();
}

void Session::SaveResult(const std::filesystem::path& file) {
  RequireIdle();
  Write(file, result_.Lines(), encoding_);
}

void Session::Undo() {
  RequireIdle();
  history_.undo();
}

void Session::Redo() {
  RequireIdle();
  history_.redo();
}

void Session::Choose(const Settings& settings) {
  RequireIdle();
  settings_ = settings;
  StoreSettings(settings_);
  emit SettingsChanged(settings_);
  if (result_.Count() > 0) Build();
}

void Session::Build() {
  RequireIdle();
  result_.Clear();  // stays empty when the search fails with an error or is cancelled
  SetStatus({});
  auto status = std::make_shared<std::string>();
  Search(
      [status](BuiltTree& built, const std::atomic<bool>& stop) {
        const auto& tree = built.solution.tree;
        if (!tree)
          *status = Summary(built.words, orvella::Suggest(built.words, built.settings.misses, kSuggestWork, &stop));
        else if (!tree->Empty())
          *status = StatsLine(StatsOf(*tree), built.solution.optimal);
      },
      [this, status](const BuiltTree& built) {
        result_.Assign(ResultLines(built.words, built.solution));
        SetStatus(FromCodePage(*status));
        emit Built(built);
      });
}

void Session::Suggest() {
  RequireIdle();
  auto words = std::make_shared<const LineList>(words_.Lines());
  auto suggestion = std::make_shared<Suggestion>();
  const int misses = settings_.misses;
  searches_.Run(
      QStringLiteral("Suggesting…"),
      [words, suggestion, misses](const std::atomic<bool>& stop) {
        *suggestion = orvella::Suggest(*words, misses, kSuggestWork, &stop);
      },
      [this, words, suggestion] { emit Suggested(*words, *suggestion); },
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
  for (auto e = removed.rbegin(); e != removed.rend(); ++e) words_.DeleteAt(e->row);
  if (!removed.empty()) history_.push(new EntriesEdit(words_, std::move(removed), {}));
  Build();
}

void Session::FindTree(std::function<void(const BuiltTree& tree)> found) {
  RequireIdle();
  Search({}, std::move(found));
}

void Session::Cancel() { searches_.Cancel(); }

// The tree of the words and settings as they are now, searched for in the
// background; `more` runs there after the search, then `found` here.
void Session::Search(std::function<void(BuiltTree& tree, const std::atomic<bool>& stop)> more,
                     std::function<void(const BuiltTree& tree)> found) {
  auto built = std::make_shared<BuiltTree>();
  searches_.Run(
      QStringLiteral("Building…"),
      [built, words = words_.Lines(), settings = settings_, more = std::move(more)](const std::atomic<bool>& stop) {
        *built = MakeTree(words, settings, &stop);
        if (more) more(*built, stop);
      },
      [built, found = std::move(found)] { found(*built); },
      [this] { SetStatus(QStringLiteral("Build cancelled.")); });
}

void Session::SetStatus(const QString& status) {
  status_ = status;
  emit StatusChanged(status_);
}

}  // namespace orvella
