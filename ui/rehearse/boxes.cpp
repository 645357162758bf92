/*
 * Stores the quiz box of each word as JSON, in a file named by a hash of the words themselves.
 * Loading and saving work out the same name from the list, so a list with one word changed has a
 * file of its own. Inside the file the words are the keys, which lets a reordered list find its
 * boxes again.
 */
#include "ui/rehearse/boxes.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "listfile/atomicfile.h"
#include "session/codepage.h"
#include "ui/filedialog.h"

namespace orvella {

namespace {

// The words sorted, so that the list's order does not matter; a line feed
// after each, since no word holds one.
QByteArray ListKey(const LineList& words) {
  // Sorts a copy: the caller's order must stay, because its boxes are matched to the words by
  // index.
  LineList sorted = words;
  std::sort(sorted.begin(), sorted.end());
  QCryptographicHash hash(QCryptographicHash::Sha256);
  for (const auto& w : sorted) {
    hash.addData(QByteArrayView(w.data(), static_cast<qsizetype>(w.size())));
    // Without the separator the lists "ab", "c" and "a", "bc" would hash alike and share a file.
    hash.addData("\n");
  }
  return hash.result().toHex();
}

}  // namespace

QString BoxesFile(const LineList& words) {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  return QDir(folder).filePath(QStringLiteral("boxes/%1.json").arg(QString::fromLatin1(ListKey(words))));
}

std::vector<int> LoadBoxes(const LineList& words) {
  std::vector<int> boxes(words.size(), 1);
  QFile file(BoxesFile(words));
  if (!file.open(QIODevice::ReadOnly)) return boxes;
  // A broken file yields an empty object here, and a word that is absent or has no number yields 1
  // below, so neither needs a check.
  const QJsonObject kept = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("boxes")).toObject();
  for (std::size_t i = 0; i < words.size(); ++i) boxes[i] = kept.value(FromCodePage(words[i])).toInt(1);
  return boxes;
}

void SaveBoxes(const LineList& words, const std::vector<int>& boxes) {
  QJsonObject kept;
  // Equal words share one key, so the later one's box is kept.
  for (std::size_t i = 0; i < words.size(); ++i) kept.insert(FromCodePage(words[i]), boxes[i]);
  const QString name = BoxesFile(words);
  const QByteArray bytes = QJsonDocument(QJsonObject{{QStringLiteral("boxes"), kept}}).toJson();
  QDir().mkpath(QFileInfo(name).path());  // without it the save fails, and says so
  try {
    WriteFileAtomically(ToPath(name), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  } catch (const FileError& e) {
    throw std::runtime_error(QStringLiteral("Cannot keep the quiz's boxes in %1: %2")
                                 .arg(name, QString::fromStdString(e.what()))
                                 .toStdString());
  }
}

}  // namespace orvella
