// A command run through the shell as a person would type it, for the tests
// that run the built or installed programs: its exit status and everything it
// wrote, standard error included.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace desktop_test {

struct Outcome {
  int status = -1;  // the exit status; -1 when the command did not exit by itself
  std::string output;
};

inline Outcome Shell(const std::string& command) {
  Outcome run;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) run.output += buffer;
  const int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

}  // namespace desktop_test
