// Devices for the printer tests, reached by paths under /dev/ as a printer device is: a pseudo
// terminal whose far end reads what is printed, a named pipe, and a child process that runs on a
// terminal of its own, as the program does, for the cases where the printer is that terminal.
#pragma once

#include <functional>
#include <string>

namespace testing_support {

// A pseudo terminal pair. Its terminal end (Path) is a device like a printer on a serial line,
// set raw so that bytes pass unchanged; the controlling end reads them (Received).
class PseudoTerminal {
 public:
  PseudoTerminal();
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  const std::string& Path() const { return path_; }
  // The bytes that reached the terminal end so far, without waiting for more.
  std::string Received();

 private:
  int controller_ = -1;
  int terminal_ = -1;  // kept open, so that the terminal end stays raw between opens
  std::string path_;
};

// A named pipe in the current folder, reached as /dev/fd/N, with or without a reader.
class NamedPipe {
 public:
  explicit NamedPipe(const std::string& name);
  ~NamedPipe();
  NamedPipe(const NamedPipe&) = delete;
  NamedPipe& operator=(const NamedPipe&) = delete;

  const std::string& DevicePath() const { return device_path_; }
  // Opens the pipe for reading (a reader that takes nothing until Read); -1 when it cannot.
  int OpenReader();
  void CloseReader();

 private:
  std::string name_;
  int path_fd_ = -1;
  int reader_ = -1;
  std::string device_path_;
};

// Runs `body` in a child process that has `terminal` as its controlling terminal, its standard
// input and its standard output, as the program has the terminal it runs on; returns what `body`
// returned. A child that ends otherwise returns "child failed: ...".
std::string OnOwnTerminal(const std::string& terminal, const std::function<std::string()>& body);

}  // namespace testing_support
