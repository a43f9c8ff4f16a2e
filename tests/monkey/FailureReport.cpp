/*
 * Keeps the latest log lines in a static ring and prints them with the seed when the process
 * crashes, hangs or is stopped by a sanitizer. StartReport records the seed and the main thread
 * and installs the handlers, so it has to run on the main thread before a Watchdog is made. Log
 * fills the ring, and the signal handler, the sanitizer callback and the watchdog thread all end
 * in PrintReport, where one atomic flag lets just the first of them print.
 */
#include "FailureReport.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include <execinfo.h>
#include <pthread.h>
#include <unistd.h>

// Present only in a sanitizer build.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));
// A weak symbol has a null address when no sanitizer runtime is linked, so both functions are
// compared with nullptr before use.
extern "C" void __sanitizer_print_stack_trace() __attribute__((weak));

namespace monkey {
namespace {

constexpr std::size_t kLineSize = 208;

// Static storage, so a report can read the lines without allocating memory in a process that is
// already failing.
char g_lines[kLogLines][kLineSize];
// Counts the lines logged so far, not the lines held; the slot is this count modulo kLogLines.
std::atomic<std::uint64_t> g_lineCount{0};
std::uint64_t g_seed = 0;
std::atomic<bool> g_reported{false};
pthread_t g_mainThread;
// Milliseconds of the steady clock, which changes to the system time do not move.
std::atomic<std::int64_t> g_lastProgress{0};

std::int64_t Now()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Writes straight to the descriptor, past the stdio buffers, so nothing is left unflushed when the
// process dies. A short write continues with the rest; an error drops the remaining text.
void Write(const char* text)
{
    std::size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t n = ::write(STDERR_FILENO, text, left);
        if (n <= 0)
            return;
        text += n;
        left -= static_cast<std::size_t>(n);
    }
}

void PrintStack()
{
    if (__sanitizer_print_stack_trace != nullptr) {
        __sanitizer_print_stack_trace();
        return;
    }
    void* frames[64];
    const int count = backtrace(frames, 64);
    // Writes the symbols directly to the descriptor, where backtrace_symbols would have to
    // allocate an array.
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
}

void OnSanitizerDeath()
{
    PrintReport("a sanitizer report (above)");
}

void OnFatalSignal(int signal)
{
    // After a hang the watchdog has already printed its report, and its abort arrives here; the
    // flag then skips a second stack and report.
    if (!g_reported.load()) {
        char reason[64];
        std::snprintf(reason, sizeof reason, "a crash (signal %d)", signal);
        PrintStack();
        PrintReport(reason);
    }
    // With the default action restored, raising the signal again ends the process with that signal
    // as its status, as if it had not been handled.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Sent by the watchdog to the main thread, which prints where it is stuck.
void OnStackRequest(int)
{
    Write("monkey: the main thread is here:\n");
    PrintStack();
}

void Install(int signal, void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // SA_NODEFER leaves the signal unblocked inside its own handler, so the raise in OnFatalSignal
    // takes effect at once.
    action.sa_flags = SA_NODEFER;
    sigaction(signal, &action, nullptr);
}

} // namespace

void StartReport(std::uint64_t seed)
{
    g_seed = seed;
    g_mainThread = pthread_self();
    g_lastProgress = Now();
    // The default action of SIGUSR2 ends the process, so this handler must be in place before the
    // watchdog can send it.
    Install(SIGUSR2, OnStackRequest);
    Install(SIGABRT, OnFatalSignal);
    Install(SIGILL, OnFatalSignal);
    Install(SIGTRAP, OnFatalSignal);
    if (__sanitizer_set_death_callback != nullptr) {
        // The sanitizers catch the rest themselves and print their own report first.
        __sanitizer_set_death_callback(OnSanitizerDeath);
    } else {
        Install(SIGSEGV, OnFatalSignal);
        Install(SIGBUS, OnFatalSignal);
        Install(SIGFPE, OnFatalSignal);
    }
}

// The count is loaded and stored in separate steps, so calls must come from one thread at a time.
void Log(const char* format, ...)
{
    const std::uint64_t index = g_lineCount.load(std::memory_order_relaxed);
    char* line = g_lines[index % kLogLines];
    // The prefix takes 7 characters up to index 999999, which leaves 201 bytes for the message and
    // its terminator.
    const int prefix =
        std::snprintf(line, kLineSize, "%6llu ", static_cast<unsigned long long>(index));
    va_list args;
    va_start(args, format);
    std::vsnprintf(line + prefix, kLineSize - static_cast<std::size_t>(prefix), format, args);
    va_end(args);
    // Published only after the text is complete; the release pairs with the acquire in
    // PrintRecent.
    g_lineCount.store(index + 1, std::memory_order_release);
}

void PrintReport(const char* reason)
{
    if (g_reported.exchange(true))
        return;
    char head[256];
    std::snprintf(head, sizeof head,
                  "\n==== monkey: %s\n==== seed %llu (rerun: VELUN_MONKEY_SEED=%llu); "
                  "the last log lines follow\n",
                  reason, static_cast<unsigned long long>(g_seed),
                  static_cast<unsigned long long>(g_seed));
    Write(head);
    PrintRecent(kLogLines);
    std::snprintf(head, sizeof head, "==== end of the monkey's log (seed %llu)\n",
                  static_cast<unsigned long long>(g_seed));
    Write(head);
}

void PrintRecent(int lines)
{
    const std::uint64_t count = g_lineCount.load(std::memory_order_acquire);
    const auto wanted = static_cast<std::uint64_t>(lines < kLogLines ? lines : kLogLines);
    // With 300 lines logged and 256 wanted, this runs from 44 to 299, oldest first, wrapping to
    // slot 0 at 256. The comparison keeps the unsigned subtraction from going below zero.
    for (std::uint64_t i = count > wanted ? count - wanted : 0; i < count; ++i) {
        Write(g_lines[i % kLogLines]);
        Write("\n");
    }
}

struct Watchdog::State {
    std::mutex mutex;
    std::condition_variable wake;
    bool stop = false;
    std::thread thread;
};

Watchdog::Watchdog(int seconds) : m_state(std::make_unique<State>())
{
    g_lastProgress = Now();
    // The thread holds a plain pointer to the state, which stays valid because the destructor
    // joins before the state is freed.
    m_state->thread = std::thread([state = m_state.get(), limit = std::int64_t{seconds} * 1000] {
        std::unique_lock lock(state->mutex);
        while (!state->stop) {
            // Wakes about every half second, so a hang is noticed up to that much after the limit.
            // An early wake only repeats the check.
            state->wake.wait_for(lock, std::chrono::milliseconds(500));
            if (state->stop || Now() - g_lastProgress.load() < limit)
                continue;
            char reason[96];
            std::snprintf(reason, sizeof reason, "a hang (no action finished in %lld s)",
                          static_cast<long long>(limit / 1000));
            PrintReport(reason);
            // The signal makes the main thread print its own stack, which this thread could not do
            // for it; the sleep gives it time before the abort.
            pthread_kill(g_mainThread, SIGUSR2);
            std::this_thread::sleep_for(std::chrono::seconds(2));
            std::abort();
        }
    });
}

Watchdog::~Watchdog()
{
    {
        // Setting the flag under the mutex keeps it from changing between the thread's check and
        // its wait.
        std::lock_guard lock(m_state->mutex);
        m_state->stop = true;
    }
    m_state->wake.notify_all();
    m_state->thread.join();
}

void Watchdog::Progress()
{
    g_lastProgress = Now();
}

} // namespace monkey
