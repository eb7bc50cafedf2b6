// The log's levels, its spdlog sink and its subscribers.
#include "platform/core/Log.h"

#include <algorithm>
#include <mutex>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <vector>

namespace Tovan {

namespace {

struct SubscriberEntry {
    Log::SubscriptionId id;
    Log::Subscriber callback;
};

// The log is process-wide by nature: every thread may write to it.
struct LogState {
    // Recursive because Write holds it while calling subscribers, and one that logs or
    // unsubscribes locks it again on the same thread.
    std::recursive_mutex mutex;
    std::vector<SubscriberEntry> subscribers;
    Log::SubscriptionId nextId = 1;
    std::shared_ptr<spdlog::logger> logger;

    LogState() {
        // spdlog registers the logger by name and throws if the name is taken, so LogState must be
        // built only once per process.
        logger = spdlog::stderr_color_mt("hueset");
        logger->set_pattern("%H:%M:%S.%e %^%l%$ %v");
        logger->set_level(spdlog::level::info);
    }
};

LogState& State() {
    // Built on first use, and the language makes that initialisation safe when several threads
    // arrive together.
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
    case LogLevel::Information:
        return spdlog::level::info;
    case LogLevel::Warning:
        return spdlog::level::warn;
    case LogLevel::Error:
        return spdlog::level::err;
    case LogLevel::Exception:
        return spdlog::level::critical;
    }
    return spdlog::level::info;
}

} // namespace

void Log::Write(LogLevel level, std::string_view text, std::string_view stackTrace) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // The text goes in as an argument, so braces in it are not read as format fields. The console
    // level filters this line only; subscribers get messages of every level, and the stack trace
    // goes to them alone.
    state.logger->log(ToSpdlog(level), "{}", text);
    // Copy so that a subscriber may subscribe or unsubscribe while being called.
    std::vector<SubscriberEntry> subscribers = state.subscribers;
    LogMessage message{level, std::string(text), std::string(stackTrace)};
    for (const SubscriberEntry& entry : subscribers) {
        // If subscriber 1 removes subscriber 2 during this message, 2 is still in the copy but is
        // not called. One added meanwhile starts with the next message.
        bool stillSubscribed = std::any_of(state.subscribers.begin(), state.subscribers.end(),
                                           [&](const SubscriberEntry& e) { return e.id == entry.id; });
        if (stillSubscribed) {
            entry.callback(message);
        }
    }
}

void Log::Exception(const std::exception& error, std::string_view context) {
    std::string text =
        context.empty() ? std::string(error.what()) : fmt::format("{}: {}", context, error.what());
    Write(LogLevel::Exception, text);
}

Log::SubscriptionId Log::Subscribe(Subscriber subscriber) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    SubscriptionId id = state.nextId++;
    state.subscribers.push_back({id, std::move(subscriber)});
    return id;
}

void Log::Unsubscribe(SubscriptionId id) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Taking the lock means a call from another thread waits until a running Write has finished
    // its callbacks. An unknown id removes nothing.
    std::erase_if(state.subscribers, [id](const SubscriberEntry& e) { return e.id == id; });
}

void Log::SetConsoleLevel(LogLevel level) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.logger->set_level(ToSpdlog(level));
}

LogCapture::LogCapture() {
    // The callback keeps this object's address, so the object must stay where it is until the
    // destructor unsubscribes.
    id = Log::Subscribe([this](const LogMessage& message) { messages.push_back(message); });
}

LogCapture::~LogCapture() {
    // Runs before the members are destroyed, so no callback can append to a dead `messages`.
    Log::Unsubscribe(id);
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(messages.begin(), messages.end(), [&](const LogMessage& m) {
        // The level must match exactly: an Error does not satisfy a search for Warning.
        return m.level == level && m.text.find(text) != std::string::npos;
    });
}

bool LogCapture::ContainsText(std::string_view text) const {
    return std::any_of(messages.begin(), messages.end(),
                       [&](const LogMessage& m) { return m.text.find(text) != std::string::npos; });
}

} // namespace Tovan
