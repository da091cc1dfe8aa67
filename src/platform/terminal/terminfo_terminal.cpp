// The real terminal through its terminfo entry: terminal modes, signals, input read with poll, and
// each frame sent in one write.
#include "platform/terminal/terminfo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <stdexcept>
#include <vector>

#include "platform/base/key_codes.h"
#include "platform/base/runtime.h"
#include "platform/render/screen_renderer.h"
#include "platform/render/terminal_capabilities.h"
#include "platform/terminal/size_notice.h"
#include "platform/terminal/terminal_check.h"
#include "platform/terminal/terminfo_entry.h"
#include "platform/terminal/typed_charset.h"
#include "platform/terminal/window_request.h"

// Last: the header defines every capability's long name as a macro.
#include <term.h>

namespace platform {
namespace {

// A wait for input with no deadline: a key or a signal ends it.
constexpr int kUntilInput = -1;
// Reads in a row that find standard input readable but deliver nothing before it counts as ended.
// One such read can be a race with a key arriving; several in a row are the end of the file.
constexpr int kEmptyReadLimit = 3;

constexpr char kMouseOn[] = "\x1b[?1000h\x1b[?1006h";  // button reports, in the SGR form
constexpr char kMouseOff[] = "\x1b[?1006l\x1b[?1000l";

// How long the start waits for a window asked to grow to report its new size, before it shows
// the notice instead.
constexpr int kGrowWaitMilliseconds = 300;

volatile std::sig_atomic_t resize_signalled = 0;
volatile std::sig_atomic_t stop_signalled = 0;
volatile std::sig_atomic_t continue_signalled = 0;

// Every caught signal writes a byte into this pipe, whose read end is watched beside the keyboard:
// a signal that comes just before a wait begins still ends it, so no wait needs a timeout.
int signal_pipe[2] = {-1, -1};

void NoteSignal() {
  const int saved_errno = errno;
  const int fd = signal_pipe[1];
  if (fd >= 0) {
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = write(fd, &byte, 1);  // a full pipe already wakes
  }
  errno = saved_errno;
}

void DrainSignalPipe() {
  char bytes[64];
  while (read(signal_pipe[0], bytes, sizeof bytes) > 0) {
  }
}

void OnBreakSignal(int) {
  RequestBreak();
  NoteSignal();
}
void OnTerminationSignal(int) {
  RequestTermination();
  NoteSignal();
}
void OnResizeSignal(int) {
  resize_signalled = 1;
  NoteSignal();
}
void OnStopSignal(int) {
  stop_signalled = 1;
  NoteSignal();
}
void OnContinueSignal(int) {
  continue_signalled = 1;
  NoteSignal();
}

// Installs `handler` for `signal_number`. Without `restart`, interrupted calls are not restarted,
// so that a blocking wait wakes up and notices the request.
void Catch(int signal_number, void (*handler)(int), bool restart) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = restart ? SA_RESTART : 0;
  sigaction(signal_number, &action, nullptr);
}

// A glyph the locale shows in one column; the others get their ASCII stand-ins.
bool ShowsInOneColumn(char32_t glyph) {
  return wcwidth(static_cast<wchar_t>(glyph)) == 1;
}

// The terminal's key strings and the PC keys they are. The keypad's corner keys (A1, A3, C1, C3
// in application mode) are the same keys as Home, PgUp, End and PgDn.
std::vector<KeyString> TerminalKeys() {
  struct Named {
    const char* name;
    InputEvent event;
  };
  static const Named kKeys[] = {
      {"kbs", InputEvent::Character(kCharBackspace)}, {"kent", InputEvent::Character(kCharEnter)},
      {"kf1", InputEvent::Extended(kScanF1)},         {"kf2", InputEvent::Extended(kScanF2)},
      {"kf3", InputEvent::Extended(kScanF3)},         {"kf4", InputEvent::Extended(kScanF4)},
      {"kf5", InputEvent::Extended(kScanF5)},         {"kf6", InputEvent::Extended(kScanF6)},
      {"kf7", InputEvent::Extended(kScanF7)},         {"kf8", InputEvent::Extended(kScanF8)},
      {"kf9", InputEvent::Extended(kScanF9)},         {"kf10", InputEvent::Extended(kScanF10)},
      {"kf11", InputEvent::Extended(kScanF11)},       {"kf12", InputEvent::Extended(kScanF12)},
      {"kcbt", InputEvent::Extended(kScanShiftTab)},  {"khome", InputEvent::Extended(kScanHome)},
      {"ka1", InputEvent::Extended(kScanHome)},       {"kcuu1", InputEvent::Extended(kScanUp)},
      {"kpp", InputEvent::Extended(kScanPgUp)},       {"ka3", InputEvent::Extended(kScanPgUp)},
      {"kcub1", InputEvent::Extended(kScanLeft)},     {"kcuf1", InputEvent::Extended(kScanRight)},
      {"kend", InputEvent::Extended(kScanEnd)},       {"kc1", InputEvent::Extended(kScanEnd)},
      {"kcud1", InputEvent::Extended(kScanDown)},     {"knp", InputEvent::Extended(kScanPgDn)},
      {"kc3", InputEvent::Extended(kScanPgDn)},       {"kich1", InputEvent::Extended(kScanIns)},
      {"kdch1", InputEvent::Extended(kScanDel)},
  };
  std::vector<KeyString> keys;
  for (const Named& key : kKeys) {
    std::string bytes = EntryString(key.name);
    if (!bytes.empty()) keys.push_back({std::move(bytes), key.event});
  }
  return keys;
}

// The xterm family (xterm, xterm-256color, ...): it reports the mouse, and takes window requests
// ("CSI 8 ; rows ; columns t" sets the window's size).
bool XtermFamily(const char* term) {
  return term != nullptr && std::string_view(term).starts_with("xterm");
}

// The window's size as the terminal reports it; nothing when it does not.
std::optional<std::pair<int, int>> ReportedSize() {
  struct winsize size {};
  if ((ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 ||
       ioctl(STDIN_FILENO, TIOCGWINSZ, &size) == 0) &&
      size.ws_row > 0 && size.ws_col > 0) {
    return std::pair<int, int>(size.ws_row, size.ws_col);
  }
  return std::nullopt;
}

// True when standard input and output are the same terminal device.
bool OneTerminal() {
  struct stat input {};
  struct stat output {};
  return fstat(STDIN_FILENO, &input) == 0 && fstat(STDOUT_FILENO, &output) == 0 &&
         S_ISCHR(input.st_mode) && input.st_rdev == output.st_rdev;
}

}  // namespace

TerminfoTerminal::TerminfoTerminal() {
  const std::string no_terminal = NoTerminalReason();
  if (!no_terminal.empty()) throw std::runtime_error(no_terminal);
  if (pipe2(signal_pipe, O_NONBLOCK | O_CLOEXEC) != 0) {
    throw std::runtime_error(std::string("cannot wait for input: ") + std::strerror(errno));
  }
  // The quit key (Ctrl+\) is a second break key: it ends the run as Ctrl+C does, never with the
  // terminal left in the program's modes.
  Catch(SIGINT, OnBreakSignal, false);
  Catch(SIGQUIT, OnBreakSignal, false);
  Catch(SIGTERM, OnTerminationSignal, false);
  Catch(SIGHUP, OnTerminationSignal, false);
  // A resize only asks for a redraw: the calls it interrupts (file reads, writes) go on, while a
  // wait for input (poll) still wakes up.
  Catch(SIGWINCH, OnResizeSignal, true);
  // A stop from the shell's job control gives the terminal back first; going on takes it again.
  // Started where stops are ignored (no job control to go on with), they stay ignored.
  stop_signalled = 0;
  continue_signalled = 0;
  struct sigaction stop_action {};
  sigaction(SIGTSTP, nullptr, &stop_action);
  stops_ignored_ = stop_action.sa_handler == SIG_IGN;
  if (!stops_ignored_) Catch(SIGTSTP, OnStopSignal, true);
  Catch(SIGCONT, OnContinueSignal, true);

  int error = 0;
  const bool opened = setupterm(nullptr, STDOUT_FILENO, &error) == 0;  // OK
  TerminalCapabilities caps;
  if (opened) caps = ReadTerminalCapabilities();
  const char* term = std::getenv("TERM");
  const std::string type =
      std::string("the terminal type \"") + (term != nullptr ? term : "") + "\"";
  // The library refuses a hard-copy terminal (error 1) as it does an unknown one.
  const bool printer = !opened && error == 1;
  if (!opened && !printer) {
    throw std::runtime_error(type + " is not known here (no terminfo entry)");
  }
  // A terminal that cannot place the cursor (dumb, a printer) cannot show the screen.
  if (printer || caps.cup.empty()) {
    throw std::runtime_error(type + " cannot place the cursor, which the screen needs");
  }

  modes_saved_ = tcgetattr(STDIN_FILENO, &saved_modes_) == 0;
  const bool line_feed_only = SetModes() && OneTerminal();
  if (!line_feed_only && caps.cud1 == "\n") caps.cud1.clear();

  const TypedCharset charset = LocaleCharset();
  const AlternateCharacters alternate = AlternateCharactersOf(caps);
  // The locale's letters are shown through the same table that reads them when typed.
  renderer_ = std::make_unique<ScreenRenderer>(
      caps, MakeGlyphTable(charset.utf8, ShowsInOneColumn, &alternate, &charset.shown));
  decoder_ = KeyDecoder(TerminalKeys(), charset);
  escape_delay_milliseconds_ = KeyDecoder::EscapeDelay(std::getenv("ESCDELAY"));
  mouse_ = !EntryString("kmous").empty() || XtermFamily(term);
  ReadSize();

  session_start_ = EntryString("smcup") + EntryString("smkx");
  session_end_ = EntryString("rmkx") + EntryString("rmcup");
  std::string start = session_start_;
  renderer_->Begin(start);
  Send(start);
  if (TooSmall() && XtermFamily(term)) AskToGrow();
}

// Keys arrive at once and unechoed; Enter arrives as 13 and Ctrl+J as 10; Ctrl+C and the quit
// key still raise their signals. Ctrl+S and Ctrl+Q are keys, not flow control, which would freeze
// the screen. The suspend key is off: Ctrl+Z is a key, as on the PC. Reads return at once; poll
// does the waiting.
bool TerminfoTerminal::SetModes() {
  if (!modes_saved_) return false;
  struct termios modes = saved_modes_;
  modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  modes.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON);
  // A line feed only moves down, so that the renderer can use it as the one-byte move.
  modes.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
  modes.c_cc[VMIN] = 0;
  modes.c_cc[VTIME] = 0;
  modes.c_cc[VSUSP] = _POSIX_VDISABLE;
  modes_set_ = tcsetattr(STDIN_FILENO, TCSADRAIN, &modes) == 0;
  return modes_set_;
}

// The shell's screen, cursor and modes, as at the start.
void TerminfoTerminal::GiveBack(std::string& out) {
  renderer_->End(out);
  if (mouse_reported_) out += kMouseOff;
  out += session_end_;
}

// Stopped by job control: the terminal is given back before the stop, then taken again with the
// screen drawn anew. The shell's modes may have changed meanwhile (stty at its prompt): the ones
// it has when the program goes on are the ones given back at the end.
void TerminfoTerminal::StopHere() {
  stop_signalled = 0;
  const bool mouse_was_reported = mouse_reported_;
  std::string end;
  GiveBack(end);
  mouse_reported_ = false;
  Send(end);
  if (modes_set_) tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_modes_);
  std::signal(SIGTSTP, SIG_DFL);
  raise(SIGTSTP);  // returns once the program goes on (at once where job control cannot stop it)
  Catch(SIGTSTP, OnStopSignal, true);
  if (modes_set_) modes_saved_ = tcgetattr(STDIN_FILENO, &saved_modes_) == 0;
  TakeBack();
  ReportMouse(mouse_was_reported);
}

// Going on after a stop, the program's own (SIGTSTP) or one it could not see (SIGSTOP): the
// program's modes, screen and key modes again, and the screen drawn whole.
void TerminfoTerminal::TakeBack() {
  continue_signalled = 0;
  if (modes_set_) SetModes();
  std::string start = session_start_;
  renderer_->Invalidate();
  renderer_->Begin(start);
  if (mouse_reported_) start += kMouseOn;
  Send(start);
  Redraw();
}

// Asked once, at the start, to grow what is short; the notice follows if the window does not grow
// in time. What it grew is asked back at the end (Restore).
void TerminfoTerminal::AskToGrow() {
  growth_ = GrowthFor({rows_, columns_});
  if (!growth_) return;
  Send(GrowRequest(*growth_));
  const Clock::time_point deadline =
      Clock::now() + std::chrono::milliseconds(kGrowWaitMilliseconds);
  while (resize_signalled == 0 && !BreakRequested() && !TerminationRequested()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    pollfd signals{signal_pipe[0], POLLIN, 0};
    if (poll(&signals, 1, static_cast<int>(left)) > 0) DrainSignalPipe();
  }
  if (resize_signalled != 0) {
    resize_signalled = 0;
    ReadSize();
  }
}

TerminfoTerminal::~TerminfoTerminal() {
  Restore();
  const int write_end = signal_pipe[1];
  signal_pipe[1] = -1;  // first, so that a signal now writes nowhere
  close(write_end);
  close(signal_pipe[0]);
  signal_pipe[0] = -1;
}

void TerminfoTerminal::ReadSize() {
  if (const auto size = ReportedSize()) {
    rows_ = size->first;
    columns_ = size->second;
  } else {
    // Not a terminal that knows its size: the entry's size, if it has one.
    const int entry_rows = tigetnum("lines");
    const int entry_columns = tigetnum("cols");
    rows_ = entry_rows > 0 ? entry_rows : kScreenRows;
    columns_ = entry_columns > 0 ? entry_columns : kScreenColumns;
  }
  renderer_->SetTerminalSize(rows_, columns_);
}

void TerminfoTerminal::Send(const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t written = write(STDOUT_FILENO, bytes.data() + sent, bytes.size() - sent);
    if (written > 0) {
      sent += static_cast<std::size_t>(written);
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else {
      return;  // the terminal is gone; the next wait for input notices it
    }
  }
}

bool TerminfoTerminal::Monochrome() const {
  return renderer_->Colours() == Palette::kMonochrome;
}

void TerminfoTerminal::Present(const VirtualScreen& screen) {
  if (restored_) return;
  Draw(screen);
}

void TerminfoTerminal::Draw(const VirtualScreen& screen) {
  shown_ = screen;
  if (TooSmall()) {
    ShowSizeNotice();
    return;
  }
  notice_rows_ = notice_columns_ = 0;
  output_.clear();
  renderer_->Render(screen, output_);
  Send(output_);
}

// The notice replaces the screen at the top left; the screen is drawn whole once it fits again.
void TerminfoTerminal::ShowSizeNotice() {
  if (notice_rows_ == rows_ && notice_columns_ == columns_) return;
  output_.clear();
  renderer_->ShowNotice(SizeNoticeLines(columns_, rows_), output_);
  Send(output_);
  notice_rows_ = rows_;
  notice_columns_ = columns_;
}

// Keys typed while the window is too small are thrown away (TakeNewEvents), and so is whatever was
// typed ahead of a resize: the screen drawn anew waits for a fresh key, so that no key acts on a
// screen the user has not seen.
void TerminfoTerminal::Redraw() {
  ReadSize();
  DropTypedKeys();
  renderer_->Invalidate();
  notice_rows_ = notice_columns_ = 0;
  Draw(shown_);
}

void TerminfoTerminal::DropTypedKeys() {
  tcflush(STDIN_FILENO, TCIFLUSH);
  decoder_.Timeout(pending_);
  pending_.clear();
}

// Mouse places become the screen's; a button pressed beside the screen is not on it and is
// dropped (the wheel turns anywhere in the window).
void TerminfoTerminal::TakeNewEvents(std::size_t first_new) {
  if (TooSmall()) {
    pending_.clear();
    return;
  }
  for (std::size_t at = first_new; at < pending_.size();) {
    InputEvent& event = pending_[at];
    if (event.kind == InputEvent::Kind::kMouse && event.column > 0) {
      event.column -= renderer_->LeftMargin();
      event.row -= renderer_->TopMargin();
      const bool button = event.code == kMouseLeftButton || event.code == kMouseRightButton;
      if (button && !VirtualScreen::OnScreen(event.column, event.row)) {
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(at));
        continue;
      }
    }
    ++at;
  }
}

void TerminfoTerminal::ReportMouse(bool on) {
  if (!mouse_ || on == mouse_reported_) return;
  mouse_reported_ = on;
  Send(on ? kMouseOn : kMouseOff);
}

bool TerminfoTerminal::ReadInput(int timeout_milliseconds) {
  if (stop_signalled != 0) {
    StopHere();
    return true;
  }
  if (continue_signalled != 0) {
    TakeBack();
    return true;
  }
  if (resize_signalled != 0) {
    resize_signalled = 0;
    Redraw();
    return true;
  }
  int wait = timeout_milliseconds;
  if (decoder_.Waiting()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(escape_deadline_ - Clock::now());
    long long until_deadline = std::max<long long>(left.count(), 0);
    if (timeout_milliseconds >= 0) until_deadline = std::min<long long>(until_deadline, wait);
    wait = static_cast<int>(until_deadline);
  }
  pollfd watched[] = {{STDIN_FILENO, POLLIN, 0}, {signal_pipe[0], POLLIN, 0}};
  const pollfd& input = watched[0];
  if (poll(watched, std::size(watched), wait) < 0) {
    return false;  // interrupted: the caller looks at the stop requests, then again
  }
  // A signal woke the wait: the caller looks at the stop requests; a resize is drawn next time.
  if ((watched[1].revents & POLLIN) != 0) DrainSignalPipe();
  if ((input.revents & POLLIN) == 0) {
    if ((input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) input_ended_ = true;
    // Held bytes that waited long enough are what they are: a lone ESC is the Esc key.
    if (decoder_.Waiting() && Clock::now() >= escape_deadline_) {
      const std::size_t first_new = pending_.size();
      decoder_.Timeout(pending_);
      TakeNewEvents(first_new);
      return true;
    }
    return false;
  }
  char bytes[256];
  const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
  if (count > 0) {
    empty_reads_ = 0;
    const std::size_t first_new = pending_.size();
    decoder_.Feed(std::string_view(bytes, static_cast<std::size_t>(count)), pending_);
    TakeNewEvents(first_new);
    if (decoder_.Waiting()) {
      escape_deadline_ = Clock::now() + std::chrono::milliseconds(escape_delay_milliseconds_);
    }
    return true;
  }
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) return false;
  // A hang-up or error ends input; so does input that polls as readable while reads keep
  // delivering nothing, which is the end of a file or pipe.
  if (count < 0 || (input.revents & (POLLHUP | POLLERR)) != 0 ||
      ++empty_reads_ >= kEmptyReadLimit) {
    input_ended_ = true;
  }
  return false;
}

InputEvent TerminfoTerminal::WaitEvent(Awaited awaited) {
  ReportMouse(awaited == Awaited::kKeysAndMouse);
  for (;;) {
    if (BreakRequested()) return InputEvent::Break();
    if (TerminationRequested() || restored_ || input_ended_) return InputEvent::End();
    // While the terminal is too small, input other than the break key is thrown away.
    if (!pending_.empty() && !TooSmall()) {
      const InputEvent event = pending_.front();
      pending_.pop_front();
      return event;
    }
    ReadInput(kUntilInput);
  }
}

bool TerminfoTerminal::EventWaiting() {
  if (BreakRequested() || TerminationRequested() || restored_ || input_ended_) return true;
  while ((pending_.empty() || TooSmall()) && ReadInput(0)) {
  }
  return input_ended_ || (!pending_.empty() && !TooSmall());
}

void TerminfoTerminal::Sleep(int milliseconds) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    if (BreakRequested() || TerminationRequested()) return;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return;
    const int step = static_cast<int>(left);  // never more than the int asked for
    // Reading on (input joins the pending events) keeps resizes handled during a delay; once the
    // terminal is gone a plain wait remains, which a signal still cuts short.
    if (restored_ || input_ended_) {
      pollfd signals{signal_pipe[0], POLLIN, 0};
      if (poll(&signals, 1, step) > 0) DrainSignalPipe();
    } else {
      ReadInput(step);
    }
  }
}

void TerminfoTerminal::Restore() {
  if (restored_) return;
  restored_ = true;
  // From now on a stop finds the shell's terminal: it may stop the program as it stops any other.
  if (!stops_ignored_) std::signal(SIGTSTP, SIG_DFL);
  std::string end;
  GiveBack(end);
  // A window that grew when asked gets back what it grew, unless that was resized since.
  const auto size = ReportedSize();
  if (growth_ && size) end += GiveBackRequest(*growth_, {size->first, size->second});
  Send(end);
  if (modes_set_) tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_modes_);
}

}  // namespace platform
