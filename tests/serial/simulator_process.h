/*
 * Runs the sign simulator executable as a child process for integration tests. The constructor
 * starts it through /bin/sh, with serve arguments naming flash.bin in root, the root itself and
 * the COM name for the port number. It then reads the first line of the child's standard output as
 * the pseudo-terminal path. The destructor sends SIGTERM and waits for the child, and copying is
 * deleted.
 */
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

extern char** environ;

namespace serial_tests {

// quorel-signsim serve on a new pseudo-terminal, named by ports/comN of
// `root` for port number `portNumber`; stopped with the object.
class SimulatorProcess {
 public:
  SimulatorProcess(const std::filesystem::path& root, int portNumber, const std::string& extra)
      : flash_(root / "flash.bin") {
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // exec makes the simulator take over the shell's process, so pid_ is the simulator's own and
    // SIGTERM reaches it directly.
    const std::string command = std::string("exec '") + QUOREL_SIGNSIM_PATH + "' serve --flash '" +
                                flash_.string() + "' --root '" + root.string() + "' --com COM" +
                                std::to_string(portNumber + 1) + " " + extra;
    const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    if (posix_spawn(&pid_, "/bin/sh", &actions, nullptr, const_cast<char**>(argv), environ) != 0) {
      pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its copy of the write end. If the child exits without printing, fgets then
    // sees end of file instead of blocking forever.
    close(out[1]);
    FILE* stream = fdopen(out[0], "r");
    char line[256] = {};
    // Blocks until the simulator prints its first line. A spawn that failed leaves device_ empty.
    if (pid_ > 0 && std::fgets(line, sizeof line, stream) != nullptr) {
      device_ = line;
      if (!device_.empty() && device_.back() == '\n') device_.pop_back();
    }
    std::fclose(stream);
  }
  ~SimulatorProcess() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  SimulatorProcess(const SimulatorProcess&) = delete;
  SimulatorProcess& operator=(const SimulatorProcess&) = delete;

  // The terminal's path; empty when the simulator did not start.
  const std::string& Device() const { return device_; }
  const std::filesystem::path& FlashFile() const { return flash_; }

 private:
  std::filesystem::path flash_;
  pid_t pid_ = -1;
  std::string device_;
};

}  // namespace serial_tests
