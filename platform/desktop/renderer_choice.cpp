/*
 * Chooses between OpenGL and SDL's software renderer. DecideRenderer weighs the given settings
 * without touching the machine, and leaves the kind empty when they settle nothing. GlCheck then
 * serves to ask a child process for the OpenGL renderer's name over a pipe, Start before Answer,
 * and KindForGlRenderer turns that name into a kind.
 */
#include "platform/desktop/renderer_choice.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace desktop {
namespace {

constexpr int kCheckTimeoutMs = 2000;

// A variable set to nothing counts as not set.
bool Set(const char* value) { return value != nullptr && *value != '\0'; }

// Mesa reads a switch as false for "0", "false", "no" (and their spellings in
// capitals) and as true for anything else.
bool MesaSwitchOn(const char* value) {
  if (!Set(value)) return false;
  for (const char* off : {"0", "false", "FALSE", "False", "no", "NO", "No", "n", "N"})
    if (std::strcmp(value, off) == 0) return false;
  return true;
}

}  // namespace

RendererDecision DecideRenderer(const RendererSources& sources) {
  RendererDecision d;
  if (sources.option) {
    d.kind = sources.option;
    return d;
  }
  if (Set(sources.environment)) {
    // An unknown name leaves the kind empty and falls through to the later sources, carrying the
    // warning along.
    if ((d.kind = RendererNamed(sources.environment))) return d;
    d.warning = "tarrowin: TARROWIN_RENDERER must be gl or software, not '" + std::string(sources.environment) +
                "'; choosing by the machine";
  }
  if (MesaSwitchOn(sources.libgl_always_software)) {
    d.kind = RendererKind::Software;
    return d;
  }
  // A stored answer that is neither name also leaves the kind empty, which asks for a new check.
  if (Set(sources.checked)) d.kind = RendererNamed(sources.checked);
  return d;
}

RendererKind KindForGlRenderer(std::string_view gl_renderer) {
  if (gl_renderer.empty()) return RendererKind::Software;
  // Searched for inside the name, because drivers add details around it.
  for (std::string_view software : {"llvmpipe", "softpipe", "swrast"})
    if (gl_renderer.find(software) != std::string_view::npos) return RendererKind::Software;
  return RendererKind::OpenGL;
}

void GlCheck::Start() {
  std::array<int, 2> ends{};
  if (pipe(ends.data()) != 0) return;
  const pid_t pid = fork();
  if (pid < 0) {
    close(ends[0]);
    close(ends[1]);
    return;
  }
  if (pid == 0) {
    close(ends[0]);
    // Whatever the driver says about itself is not the game's to show.
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    const std::string name = GlRendererName();
    const ssize_t written = write(ends[1], name.data(), name.size());
    // _exit skips the exit handlers and unflushed output copied from the parent. A short write
    // gives status 1, so Answer drops the cut name.
    _exit(written == static_cast<ssize_t>(name.size()) ? 0 : 1);
  }
  // While the parent held this end open, its reads would not see the end of the pipe.
  close(ends[1]);
  pid_ = pid;
  pipe_ = ends[0];
}

std::string GlCheck::Answer() {
  std::string name;
  if (pid_ < 0) return name;
  pollfd ready{pipe_, POLLIN, 0};
  char buffer[256];
  bool late = false;
  // The child writes its answer and ends: read to the end of the pipe.
  for (;;) {
    const int polled = poll(&ready, 1, kCheckTimeoutMs);
    if (polled < 0 && errno == EINTR) continue;
    late = polled == 0;
    if (polled != 1) break;
    const ssize_t n = read(pipe_, buffer, sizeof buffer);
    if (n <= 0) break;
    name.append(buffer, static_cast<std::size_t>(n));
  }
  // Must come before waitpid, which would otherwise wait for as long as the child hangs.
  if (late) kill(pid_, SIGKILL);
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  if (late || !WIFEXITED(status) || WEXITSTATUS(status) != 0) name.clear();
  close(pipe_);
  // Makes a second Answer, or the destructor after one, return at once.
  pid_ = pipe_ = -1;
  return name;
}

GlCheck::~GlCheck() {
  if (pid_ >= 0) Answer();
}

}  // namespace desktop
