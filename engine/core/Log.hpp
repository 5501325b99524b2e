#pragma once
#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error, Exception };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string text;     // UTF-8, exactly as logged
    std::string context;  // name of the context object, empty when none was given
};

// Receives every entry that passes the global switch. Called with the log's
// lock held, from whichever thread logged.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(const LogEntry& entry) = 0;
};

namespace log {
void info(std::string_view text, const Object* context = nullptr);
void warning(std::string_view text, const Object* context = nullptr);
void error(std::string_view text, const Object* context = nullptr);
// Logs an exception that escaped a callback: its what() text at level Exception.
void exception(const std::exception& e, const Object* context = nullptr);
void write(LogLevel level, std::string_view text, const Object* context = nullptr);

// Global on/off switch; while off, nothing reaches any sink.
void setEnabled(bool enabled);
bool enabled();

// Replaces the current sink; returns the previous one. nullptr restores the
// default sink, which prints to stderr.
LogSink* setSink(LogSink* sink);
}  // namespace log

// A sink that keeps every entry in order, for tests. Installs itself on
// construction and restores the previous sink when it goes away.
class LogCapture : public LogSink {
public:
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void write(const LogEntry& entry) override;

    std::vector<LogEntry> entries() const;
    // Texts of the entries at the given level, in order.
    std::vector<std::string> texts(LogLevel level) const;
    // True when some entry at the level has exactly this text.
    bool has(LogLevel level, std::string_view text) const;
    // True when some entry at the level contains this text.
    bool hasContaining(LogLevel level, std::string_view part) const;
    std::size_t count(LogLevel level) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
    LogSink* previous_ = nullptr;
};

}  // namespace engine
