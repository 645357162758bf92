#include "linefile.h"

#include <fstream>
#include <iterator>
#include <string>

namespace orvella {

namespace {
std::string Name(const std::filesystem::path& p) {
  const auto u8 = p.u8string();
  return std::string(u8.begin(), u8.end());
}
}  // namespace

void Read(const std::filesystem::path& fileName, LineList& target) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw FileError("Kann Datei " + Name(fileName) + " nicht öffnen");
  std::string text(std::istreambuf_iterator<char>(in), {});
  if (auto nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
  target.clear();
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      target.push_back(std::move(line));
      line.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) target.push_back(std::move(line));
}

void Write(const std::filesystem::path& fileName, const LineList& source) {
  std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
  if (!out) throw FileError("Kann Datei " + Name(fileName) + " nicht erstellen");
  for (const auto& l : source) out << l << "\r\n";
  if (!out.flush()) throw FileError("Stream-Write-Fehler ");
}

}  // namespace orvella
