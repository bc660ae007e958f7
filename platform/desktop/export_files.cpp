#include "platform/desktop/export_files.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/text.h"

extern char** environ;

namespace desktop {
namespace {

namespace fs = std::filesystem;

// The value of XDG_DOCUMENTS_DIR in a user-dirs.dirs text: a line
// XDG_DOCUMENTS_DIR="$HOME/Documents", where only $HOME at the start is
// expanded. "" when the line is absent or names no absolute folder.
std::string FromUserDirs(const std::string& text, const std::string& home) {
  std::istringstream lines(text);
  std::string line;
  const std::string key = "XDG_DOCUMENTS_DIR=\"";
  while (std::getline(lines, line)) {
    if (line.rfind(key, 0) != 0) continue;
    const auto end = line.find('"', key.size());
    if (end == std::string::npos) return {};
    std::string value = line.substr(key.size(), end - key.size());
    if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
    // "$HOME/" alone means the desktop has no documents folder of its own.
    if (value.empty() || value[0] != '/' || fs::path(value).lexically_normal() == fs::path(home).lexically_normal() ||
        value == home + "/")
      return {};
    return value;
  }
  return {};
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs zenity with these arguments, its answer read from its output; nullopt
// when it could not run or failed, "" when the person closed it.
std::optional<std::string> RunChooser(const std::string& program, const std::vector<std::string>& args, int& child,
                                      std::mutex& mutex) {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  // Its warnings (a desktop without dconf, …) are not the game's to report.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  int spawned;
  {
    std::lock_guard<std::mutex> lock(mutex);
    spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    if (spawned == 0) child = pid;
  }
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return std::nullopt;
  }
  std::string answer;
  char buf[4096];
  for (;;) {
    const ssize_t n = read(out[0], buf, sizeof buf);
    if (n > 0) {
      answer.append(buf, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  close(out[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  {
    std::lock_guard<std::mutex> lock(mutex);
    child = -1;
  }
  if (!WIFEXITED(status)) return std::string();  // closed with the game
  // zenity: 0 chosen, 1 closed without choosing, anything else a failure (no display, …).
  if (WEXITSTATUS(status) == 1) return std::string();
  if (WEXITSTATUS(status) != 0) return std::nullopt;
  while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) answer.pop_back();
  if (answer.empty() || answer[0] != '/') return std::nullopt;
  return answer;
}

}  // namespace

std::string DocumentsFolderFrom(const char* xdg_documents, const std::string& user_dirs, const std::string& home) {
  if (xdg_documents != nullptr && xdg_documents[0] == '/') return xdg_documents;
  const std::string named = FromUserDirs(user_dirs, home);
  if (!named.empty()) return named;
  return (fs::path(home) / "Documents").string();
}

std::string DocumentsFolder() {
  const char* home_env = std::getenv("HOME");
  const std::string home = home_env != nullptr && home_env[0] == '/' ? home_env : "/tmp";
  const char* config_env = std::getenv("XDG_CONFIG_HOME");
  const fs::path config = config_env != nullptr && config_env[0] == '/' ? fs::path(config_env) : fs::path(home) / ".config";
  return DocumentsFolderFrom(std::getenv("XDG_DOCUMENTS_DIR"), ReadAll(config / "user-dirs.dirs"), home);
}

std::string FindProgram(const std::string& name, const char* path_list) {
  if (path_list == nullptr) return {};
  std::istringstream folders(path_list);
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    if (folder.empty() || folder[0] != '/') continue;  // a relative entry would depend on where the game was started
    const fs::path candidate = fs::path(folder) / name;
    std::error_code ec;
    if (fs::is_regular_file(candidate, ec) && access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return {};
}

std::vector<std::string> ChooserArguments(const std::string& suggested, const std::string& title) {
  return {"zenity", "--file-selection", "--save", "--confirm-overwrite", "--title=" + title,
          "--filename=" + suggested};
}

std::string WriteWholeFile(const std::string& path, const std::string& text) {
  const fs::path target(path);
  std::error_code ec;
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  const fs::path part = target.string() + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    if (!out) return std::strerror(errno);
    out << text;
    out.close();
    if (!out) {
      const std::string why = std::strerror(errno);
      fs::remove(part, ec);
      return why;
    }
  }
  fs::rename(part, target, ec);
  if (ec) {
    fs::remove(part, ec);
    return ec.message();
  }
  return {};
}

ExportFiles::ExportFiles(std::string zenity, bool display) : zenity_(std::move(zenity)), display_(display) {}

ExportFiles ExportFiles::FromEnvironment() {
  const auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && v[0] != '\0';
  };
  return ExportFiles(FindProgram("zenity", std::getenv("PATH")), set("DISPLAY") || set("WAYLAND_DISPLAY"));
}

ExportFiles::~ExportFiles() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (child_ > 0) kill(child_, SIGTERM);
  }
  if (chooser_.joinable()) chooser_.join();
}

void ExportFiles::Choose(const std::string& file_name, const std::string& documents,
                         std::function<void(const std::string&)> done) {
  auto q = std::make_shared<Question>();
  q->done = std::move(done);
  const std::string fixed = (fs::path(documents) / file_name).string();
  std::lock_guard<std::mutex> lock(mutex_);
  const bool chooser_open =
      std::any_of(questions_.begin(), questions_.end(), [](const auto& asked) { return !asked->answer; });
  questions_.push_back(q);
  if (zenity_.empty() || !display_) {
    q->answer = fixed;
  } else if (chooser_open) {
    q->answer = "";
  } else {
    // The last chooser has answered: its thread is ending, if not gone.
    if (chooser_.joinable()) chooser_.join();
    std::error_code ec;
    fs::create_directories(documents, ec);  // for the chooser to open in
    // Its title is looked up here: the catalogue may change its language while the chooser is open.
    AskZenity(q, fixed, platform::Tr("Export statistics"));
  }
}

void ExportFiles::AskZenity(const std::shared_ptr<Question>& q, const std::string& suggested,
                            const std::string& title) {
  chooser_ = std::thread([this, q, suggested, title] {
    const std::optional<std::string> chosen = RunChooser(zenity_, ChooserArguments(suggested, title), child_, mutex_);
    std::lock_guard<std::mutex> lock(mutex_);
    // A chooser that could not be shown leaves the file where it would go without one.
    q->answer = chosen ? *chosen : suggested;
  });
}

void ExportFiles::Deliver() {
  std::vector<std::shared_ptr<Question>> ready;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = questions_.begin(); it != questions_.end();) {
      if ((*it)->answer) {
        ready.push_back(*it);
        it = questions_.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (const auto& q : ready) q->done(*q->answer);
}

}  // namespace desktop
