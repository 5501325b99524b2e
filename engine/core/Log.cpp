/*
 * Sends each log line to a single current sink, which is stderr unless another has been set. The
 * level functions all end in write, which fills one shared entry under a mutex and passes it on. A
 * LogCapture makes itself the sink for its lifetime and stores copies under a mutex of its own, so
 * its entries can be read while other threads log.
 */
#include "engine/core/Log.hpp"

#include <atomic>
#include <cstdio>

#include "engine/core/Object.hpp"

namespace engine {
namespace {

class StderrSink : public LogSink {
public:
    void write(const LogEntry& entry) override {
        // Indexed by the numeric value of the level, so the order must match LogLevel.
        static const char* const kLevels[] = {"info", "warning", "error", "exception"};
        const char* level = kLevels[static_cast<int>(entry.level)];
        if (entry.context.empty()) std::fprintf(stderr, "[%s] %s\n", level, entry.text.c_str());
        else std::fprintf(stderr, "[%s] %s (%s)\n", level, entry.text.c_str(), entry.context.c_str());
    }
};

struct LogState {
    std::mutex mutex;
    StderrSink fallback;
    LogSink* sink = &fallback;
    std::atomic<bool> enabled{true};
    // The entry handed to the sink, filled anew under the lock for each line:
    // its texts keep their room, so steady logging does not allocate.
    LogEntry entry;
};

// Built on first use, so static initialisers in other files can log whatever their order.
LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

namespace log {

void write(LogLevel level, std::string_view text, const Object* context) {
    LogState& s = state();
    // Tested before locking, so switched-off logging costs one atomic load.
    if (!s.enabled.load(std::memory_order_relaxed)) return;
    // Held until the sink returns, so lines reach it one at a time. A sink must not log or call
    // setSink from its write: the mutex is not recursive.
    std::lock_guard lock(s.mutex);
    s.entry.level = level;
    s.entry.text.assign(text);
    if (context) s.entry.context.assign(context->name());
    else s.entry.context.clear();
    s.sink->write(s.entry);
}

void info(std::string_view text, const Object* context) { write(LogLevel::Info, text, context); }
void warning(std::string_view text, const Object* context) { write(LogLevel::Warning, text, context); }
void error(std::string_view text, const Object* context) { write(LogLevel::Error, text, context); }
void exception(const std::exception& e, const Object* context) { write(LogLevel::Exception, e.what(), context); }

void setEnabled(bool on) { state().enabled.store(on); }
bool enabled() { return state().enabled.load(); }

// Sharing the lock with write means that once this returns, no line is still on its way into the
// previous sink.
LogSink* setSink(LogSink* sink) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    LogSink* previous = s.sink;
    s.sink = sink ? sink : &s.fallback;
    return previous;
}

}  // namespace log

LogCapture::LogCapture() { previous_ = log::setSink(this); }
// Captures must end in the reverse order of their making, since each puts back the sink it found.
LogCapture::~LogCapture() { log::setSink(previous_); }

void LogCapture::write(const LogEntry& entry) {
    std::lock_guard lock(mutex_);
    entries_.push_back(entry);
}

std::vector<LogEntry> LogCapture::entries() const {
    std::lock_guard lock(mutex_);
    // The copy is made before the lock is released, so later lines do not touch it.
    return entries_;
}

std::vector<std::string> LogCapture::texts(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const LogEntry& e : entries_)
        if (e.level == level) out.push_back(e.text);
    return out;
}

bool LogCapture::has(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (const LogEntry& e : entries_)
        if (e.level == level && e.text == text) return true;
    return false;
}

bool LogCapture::hasContaining(LogLevel level, std::string_view part) const {
    std::lock_guard lock(mutex_);
    for (const LogEntry& e : entries_)
        if (e.level == level && e.text.find(part) != std::string::npos) return true;
    return false;
}

std::size_t LogCapture::count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const LogEntry& e : entries_)
        if (e.level == level) ++n;
    return n;
}

void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace engine
