#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace signsim {

struct ServeOptions {
  std::filesystem::path flashFile;
  std::optional<std::filesystem::path> root;  // with `com`: writes ports/comN there
  int com = 0;                                // COM number, from 1
  int baud = 0;                               // 0: no pacing
  double corruptRate = 0;
  uint32_t seed = 1;
  bool once = false;  // stop when the peer closes the line
  // A "?" after a pause starts a new auto-baud whatever the state (the
  // reset a line without modem lines cannot give); off, the sign stays
  // where it is, as a real one without its reset wired does.
  bool idleSync = true;
};

// Runs a simulated sign on a new pseudo-terminal: prints the terminal's
// path as the first line of standard output, then answers until killed (or,
// with `once`, until the peer that opened the line closes it). Returns the
// exit code; messages go to standard error.
int Serve(const ServeOptions& options);

}  // namespace signsim
