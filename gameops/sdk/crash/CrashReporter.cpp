#include "gameops/sdk/crash/CrashReporter.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/log/Excerpt.h"
#include "engine/log/Log.h"

namespace Plenth::GameOps::Sdk {
namespace {

constexpr std::array<int, 5> kFatalSignals = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
constexpr int kMaxFrames = 64;
constexpr std::size_t kAltStackBytes = 64 * 1024;

// Everything the handler reads is prepared before any signal can arrive.
char reportPath[4096];
struct sigaction previousActions[kFatalSignals.size()];
bool installed = false;
volatile sig_atomic_t reporting = 0;
alignas(16) char altStack[kAltStackBytes];

const char* SignalName(int signal) {
  switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGABRT: return "SIGABRT";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGBUS: return "SIGBUS";
    default: return "signal";
  }
}

void WriteAll(int fd, const char* text, std::size_t length) {
  while (length > 0) {
    const ssize_t written = write(fd, text, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    text += written;
    length -= static_cast<std::size_t>(written);
  }
}

void WriteText(int fd, const char* text) { WriteAll(fd, text, strlen(text)); }

void WriteNumber(int fd, long long number) {
  char digits[24];
  int at = sizeof digits;
  const bool negative = number < 0;
  unsigned long long value = negative ? 0ull - static_cast<unsigned long long>(number) : static_cast<unsigned long long>(number);
  do {
    digits[--at] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0 && at > 1);
  if (negative) digits[--at] = '-';
  WriteAll(fd, digits + at, sizeof digits - static_cast<std::size_t>(at));
}

int IndexOf(int signal) {
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
    if (kFatalSignals[i] == signal) return static_cast<int>(i);
  }
  return -1;
}

void WriteReport(int signal) {
  const int fd = open(reportPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;
  WriteText(fd, "Grindleby crash report\nsignal ");
  WriteNumber(fd, signal);
  WriteText(fd, " (");
  WriteText(fd, SignalName(signal));
  WriteText(fd, ")\nversion " GRINDLEBY_VERSION "\ntime ");
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  WriteNumber(fd, static_cast<long long>(now.tv_sec));
  WriteText(fd, "\nstack:\n");
  void* frames[kMaxFrames];
  const int count = backtrace(frames, kMaxFrames);
  backtrace_symbols_fd(frames, count, fd);
  fsync(fd);
  close(fd);
}

void OnFatalSignal(int signal, siginfo_t* info, void*) {
  const int saved = errno;
  // Only the first fatal signal is reported: a sanitizer that aborts after its own report, or a
  // second thread crashing, does not overwrite it.
  if (!reporting) {
    reporting = 1;
    WriteReport(signal);
  }
  const int index = IndexOf(signal);
  if (index >= 0) sigaction(signal, &previousActions[index], nullptr);
  errno = saved;
  // A signal sent by a process (raise, abort, kill) is sent again to the previous handler; a
  // fault returns, runs the faulting instruction again and reaches it that way.
  if (info == nullptr || info->si_code <= 0) raise(signal);
}

// An alternate stack, so that a stack overflow can still be reported; kept when one is already
// set (a sanitizer sets its own).
void EnsureAltStack() {
  stack_t current{};
  if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE)) return;
  stack_t stack{};
  stack.ss_sp = altStack;
  stack.ss_size = sizeof altStack;
  sigaltstack(&stack, nullptr);
}

std::string FirstLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  std::string signal;
  while (std::getline(in, line)) {
    if (line.rfind("signal ", 0) == 0) {
      signal = line;
      break;
    }
  }
  return signal;
}

}  // namespace

std::filesystem::path CrashReporter::TellPreviousReport(const std::filesystem::path& dataFolder) {
  const std::filesystem::path report = dataFolder / kReportFileName;
  std::error_code error;
  if (!std::filesystem::is_regular_file(report, error)) return {};
  const std::string signal = FirstLines(report);
  const std::filesystem::path told = dataFolder / kToldFileName;
  std::filesystem::rename(report, told, error);
  if (error) {
    engine::Log::Warning(std::string(kTag) + " The last run ended with a crash (" +
                         (signal.empty() ? "no signal named" : engine::Shorten(signal)) + "); its report " +
                         report.string() + " cannot be moved aside: " + error.message());
    return {};
  }
  engine::Log::Warning(std::string(kTag) + " The last run ended with a crash (" +
                       (signal.empty() ? "no signal named" : engine::Shorten(signal)) + "); its report is kept as " +
                       told.string());
  return told;
}

bool CrashReporter::Install(const std::filesystem::path& dataFolder) {
  TellPreviousReport(dataFolder);
  const std::string path = (dataFolder / kReportFileName).string();
  if (path.size() >= sizeof reportPath) {
    engine::Log::Error(std::string(kTag) + " The data folder's path is too long for crash reports; none will be written");
    return false;
  }
  // The handler reads the path while it runs: no signal may find it half written.
  sigset_t all;
  sigset_t old;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &old);
  std::memcpy(reportPath, path.c_str(), path.size() + 1);
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  if (installed) return true;

  // The first call loads what backtrace needs, which must not happen inside the handler.
  void* warmUp[2];
  backtrace(warmUp, 2);
  EnsureAltStack();
  struct sigaction action {};
  action.sa_sigaction = OnFatalSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i) sigaction(kFatalSignals[i], &action, &previousActions[i]);
  installed = true;
  reporting = 0;
  return true;
}

void CrashReporter::Uninstall() {
  if (!installed) return;
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i) sigaction(kFatalSignals[i], &previousActions[i], nullptr);
  installed = false;
}

bool CrashReporter::IsInstalled() { return installed; }

}  // namespace Plenth::GameOps::Sdk
