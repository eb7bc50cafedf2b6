// The diagnostic log: four levels, written through spdlog, with subscribers that see every message
// (the debug console and tests listen this way).
#pragma once

#include <exception>
#include <fmt/format.h>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Tovan {

enum class LogLevel { Information, Warning, Error, Exception };

// One delivered message. `stackTrace` is filled for exceptions when one is known, otherwise empty.
struct LogMessage {
    LogLevel level = LogLevel::Information;
    std::string text;
    std::string stackTrace;
};

class Log {
public:
    using Subscriber = std::function<void(const LogMessage&)>;
    using SubscriptionId = int;

    static void Write(LogLevel level, std::string_view text, std::string_view stackTrace = {});

    template <typename... Args> static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Information, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args> static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args> static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }
    // Logs a caught exception with its message and the context it was caught in.
    static void Exception(const std::exception& error, std::string_view context = {});

    // Subscribers are called on the thread that logs, in subscription order. A subscriber may
    // unsubscribe itself (or others) while it is being called.
    static SubscriptionId Subscribe(Subscriber subscriber);
    static void Unsubscribe(SubscriptionId id);

    // Messages at or above this level also go to the console sink (default: Information).
    static void SetConsoleLevel(LogLevel level);
};

// Collects log messages while alive; used by tests and tools that check what was reported.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogMessage>& Messages() const { return messages; }
    // Whether any message at this level contains the given text.
    bool Contains(LogLevel level, std::string_view text) const;
    bool ContainsText(std::string_view text) const;
    void Clear() { messages.clear(); }

private:
    std::vector<LogMessage> messages;
    Log::SubscriptionId id;
};

} // namespace Tovan
