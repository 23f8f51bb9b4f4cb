/*
 * Gives tests a private temporary folder, whole-file reads and writes, and a way to run shell
 * lines. TempDir makes a unique folder with mkdtemp and removes it recursively on destruction.
 * WriteFile and ReadFile work in binary mode. RunCommand runs a line through popen, gathers what
 * it prints, and turns the wait status into an exit code.
 */
#include "support/temp_dir.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testing_support {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quorel-test-XXXXXX").string();
  // mkdtemp replaces the trailing XXXXXX in place, which is why it is handed the string's own
  // buffer.
  if (mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Owner permissions are added first, so remove_all can also delete folders a test left
  // unreadable. Errors are swallowed, so the destructor never throws.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

int RunCommand(const std::string& command, std::string* output, bool with_stderr) {
  const std::string line = with_stderr ? command + " 2>&1" : command;
  FILE* pipe = popen(line.c_str(), "r");
  if (pipe == nullptr) return -1;
  char buffer[4096];
  size_t got = 0;
  // The pipe is read until end of output even when output is null, so the command runs to
  // completion before pclose.
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
    if (output != nullptr) output->append(buffer, got);
  }
  const int status = pclose(pipe);
  // Returns -1 both when popen fails and when the command did not exit normally, for example when
  // it was stopped by a signal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace testing_support
