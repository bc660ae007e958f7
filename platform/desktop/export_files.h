// Files the person takes elsewhere, on the desktop: where one goes, and
// writing it.
//
// Provides:
//   - the documents folder: $XDG_DOCUMENTS_DIR, else the one named in the
//     desktop's user-dirs.dirs, else ~/Documents (made when missing);
//   - asking where a file goes: zenity's file chooser when zenity is installed
//     and there is a display to show it on, else the file of the suggested
//     name in the documents folder;
//   - writing a file whole: a file half written is never left in its place.
// Promises:
//   - zenity is started from an argument vector, never through a shell, and
//     a path from outside (a folder, a typed name) is only ever one argument,
//     after an option's "=", so it cannot change the command;
//   - the chooser runs beside the game (the frame loop goes on), and its
//     answer is handed over by Deliver(), called once a frame;
//   - a chooser still open when this object goes is closed with it.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace desktop {

// The documents folder from what the desktop says: `xdg_documents` (the
// environment's), `user_dirs` (the text of user-dirs.dirs, "" when none) and
// the home folder. Always an absolute path when `home` is one.
std::string DocumentsFolderFrom(const char* xdg_documents, const std::string& user_dirs, const std::string& home);
// The same from this process's environment and files.
std::string DocumentsFolder();

// The program of this name in a folder of `path_list` (as $PATH lists them),
// or "" when none is there and executable.
std::string FindProgram(const std::string& name, const char* path_list);

// The arguments zenity is started with to ask where `suggested` is to go.
std::vector<std::string> ChooserArguments(const std::string& suggested, const std::string& title);

// Writes `text` to a file beside `path` and moves it into place; "" once
// written, else the reason.
std::string WriteWholeFile(const std::string& path, const std::string& text);

class ExportFiles {
 public:
  // `zenity`: the chooser's program ("" to use none); `display`: whether
  // there is a display for it to show on.
  ExportFiles(std::string zenity, bool display);
  // zenity as found on $PATH, shown where $DISPLAY or $WAYLAND_DISPLAY is set.
  static ExportFiles FromEnvironment();
  ~ExportFiles();
  ExportFiles(const ExportFiles&) = delete;
  ExportFiles& operator=(const ExportFiles&) = delete;
  ExportFiles(ExportFiles&&) = delete;

  // A new question while the chooser is open is answered "" at once: one chooser at a time.
  void Choose(const std::string& file_name, const std::string& documents,
              std::function<void(const std::string& path)> done);
  void Deliver();  // runs the completions whose answer has come

 private:
  struct Question {
    std::function<void(const std::string&)> done;
    std::optional<std::string> answer;  // set once known
  };
  // The chooser, titled `title`, on a thread of its own.
  void AskZenity(const std::shared_ptr<Question>& q, const std::string& suggested, const std::string& title);

  const std::string zenity_;
  const bool display_;
  std::mutex mutex_;  // guards the questions' answers and child_
  std::vector<std::shared_ptr<Question>> questions_;
  std::thread chooser_;
  int child_ = -1;  // the chooser's process while it runs
};

}  // namespace desktop
