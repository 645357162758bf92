#pragma once

// Runs the real orvella-tree program through the shell, as a user would.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace orvella::clitest {

namespace fs = std::filesystem;
using namespace std::string_literals;

inline const std::string kUtf8 = "LC_ALL=C.UTF-8";

struct Outcome {
  int status;  // exit status, -1 when killed
  std::string out;
  std::string err;
};

inline std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? "'\\''"s : std::string(1, c);
  return quoted + "'";
}

inline std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class CliTest : public testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    dir_ = fs::temp_directory_path() / ("orvella-cli-" + std::to_string(random()));
    fs::create_directory(dir_);
    fs::create_directory(dir_ / "run");
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Make(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir_ / "run" / name, std::ios::binary) << bytes;
  }

  // Runs the program in the folder "run" with `input` on standard input.
  Outcome Tree(const std::vector<std::string>& args, const std::string& input, const std::string& env = kUtf8) const {
    std::ofstream(dir_ / "stdin", std::ios::binary) << input;
    return TreeFrom(args, dir_ / "stdin", env);
  }

  // `outTo`, when given, takes standard output in place of a file the outcome shows.
  Outcome TreeFrom(const std::vector<std::string>& args, const fs::path& input, const std::string& env = kUtf8,
                   const fs::path& outTo = {}) const {
    const fs::path out = outTo.empty() ? dir_ / "stdout" : outTo, err = dir_ / "stderr";
    std::vector<std::string> words{"cd", Quote((dir_ / "run").string()), "&&", "env", env, Quote(ORVELLA_TREE)};
    for (const auto& a : args) words.push_back(Quote(a));
    words.insert(words.end(), {"<", Quote(input.string()), ">", Quote(out.string()), "2>", Quote(err.string())});
    std::string command;
    for (const auto& w : words) command.append(w).append(" ");
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, outTo.empty() ? Bytes(out) : "", Bytes(err)};
  }

  // Runs the program with standard output a pipe that nobody reads any more.
  Outcome TreeIntoClosedPipe(const std::vector<std::string>& args, const std::string& input) const {
    std::ofstream(dir_ / "stdin", std::ios::binary) << input;
    int ends[2];
    if (pipe(ends) != 0) return {-1, "", "no pipe"};
    close(ends[0]);
    const pid_t child = fork();
    if (child == 0) {
      std::signal(SIGPIPE, SIG_DFL);  // as a shell starts it, whatever the test runner does
      dup2(ends[1], STDOUT_FILENO);
      dup2(open((dir_ / "stdin").c_str(), O_RDONLY), STDIN_FILENO);
      dup2(open((dir_ / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDERR_FILENO);
      std::vector<char*> argv{const_cast<char*>(ORVELLA_TREE)};
      for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(ORVELLA_TREE, argv.data());
      _exit(127);
    }
    close(ends[1]);
    int raw = 0;
    waitpid(child, &raw, 0);
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, "", Bytes(dir_ / "stderr")};
  }

  fs::path dir_;
};

}  // namespace orvella::clitest
