#pragma once

#include <cstdint>
#include <memory>

// What the monkey did last, kept where a crash, a sanitizer report or a hang can still print
// it: the seed, a ring of the last log lines, handlers for fatal signals and the sanitizers'
// death callback, and a watchdog thread that reports a hang.
namespace monkey {

inline constexpr int kLogLines = 256;

// Installs the handlers; the seed is printed with every report.
void StartReport(std::uint64_t seed);

// Adds a line to the ring (printf format). Lines longer than about 200 bytes are cut.
void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Prints the seed, the reason and the ring to standard error, once per process.
void PrintReport(const char* reason);

// Prints the last `lines` lines of the ring to standard error.
void PrintRecent(int lines);

// Watches that Progress() is called at least every `seconds`; otherwise prints the report
// and the main thread's stack, and aborts. Stops with the object.
class Watchdog {
public:
    explicit Watchdog(int seconds);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // One action has finished.
    static void Progress();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace monkey
