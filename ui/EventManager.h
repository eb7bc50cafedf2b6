// A typed publish-and-subscribe hub keyed by event id. Each id declares the exact types of its data
// items; an event whose data does not match is refused with an error and reaches nobody. Events
// sent before the first frame are held and delivered, in sending order, on the first frame.
#pragma once

#include "platform/core/Log.h"
#include "ui/Callback.h"
#include "ui/SingletonComponent.h"

#include <any>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace Tovan {

using EventData = std::vector<std::any>;
// A subscriber. Handlers are compared by identity: keep the pointer to unregister it later.
using EventHandler = std::shared_ptr<const Callback<void(const std::string& eventId, const EventData& data)>>;

inline EventHandler MakeEventHandler(Callback<void(const std::string&, const EventData&)> callback) {
    return std::make_shared<const Callback<void(const std::string&, const EventData&)>>(std::move(callback));
}

template <typename T> class EventManager : public SingletonComponent<T> {
public:
    using EventDataTypes = std::map<std::string, std::vector<std::type_index>>;

    // The declared events of the concrete manager: for each id, the types of its data items.
    virtual EventDataTypes GetEventDataTypes() const = 0;

    // Appends a handler to the id's list (twice if registered twice).
    void RegisterEventHandler(const std::string& eventId, EventHandler handler) {
        eventHandlers[eventId].push_back(std::move(handler));
    }
    // Removes the first registration of this handler for the id, if any.
    void UnRegisterEventHandler(const std::string& eventId, const EventHandler& handler) {
        auto it = eventHandlers.find(eventId);
        if (it == eventHandlers.end()) {
            return;
        }
        auto& handlers = it->second;
        for (auto h = handlers.begin(); h != handlers.end(); ++h) {
            if (*h == handler) {
                handlers.erase(h);
                return;
            }
        }
    }

    // Delivers an event to the id's handlers in subscription order, or holds it until the first
    // frame. Dropped silently when nobody ever subscribed to the id; dropped with an error when
    // the data does not match the id's declared types.
    void SendEvent(const std::string& eventId, const EventData& data) {
        auto it = eventHandlers.find(eventId);
        if (it == eventHandlers.end()) {
            return;
        }
        if (!Check(eventId, data)) {
            return;
        }
        if (!updateLoopStarted) {
            earlyEvents.emplace_back(eventId, data);
            return;
        }
        // Copy: a handler may subscribe or unsubscribe while being called.
        std::vector<EventHandler> handlers = it->second;
        for (const EventHandler& handler : handlers) {
            if (handler && *handler) {
                (*handler)(eventId, data);
            }
        }
    }

    // Whether the data fits the id's declared types exactly, logging why not.
    bool Check(const std::string& eventId, const EventData& data) {
        if (!dataTypesLoaded) {
            eventDataTypes = GetEventDataTypes();
            dataTypesLoaded = true;
        }
        auto types = eventDataTypes.find(eventId);
        if (types == eventDataTypes.end()) {
            Log::Error("[EventManager] Event Id does not exists in the data types dictionary, eventId: {}",
                       eventId);
            return false;
        }
        if (types->second.size() != data.size()) {
            Log::Error(
                "[EventManager] Number of data items does not match number of types the event is expecting, "
                "eventId: {}",
                eventId);
            return false;
        }
        for (size_t i = 0; i < data.size(); ++i) {
            if (!data[i].has_value() || std::type_index(data[i].type()) != types->second[i]) {
                Log::Error("[EventManager] Mismatched data type for event, eventId: {}", eventId);
                return false;
            }
        }
        return true;
    }

    bool UpdateLoopStarted() const { return updateLoopStarted; }

protected:
    EventManager() = default;
    EventManager(const EventManager& other) : SingletonComponent<T>(other) {}

    void OnUpdate() override {
        if (updateLoopStarted) {
            return;
        }
        updateLoopStarted = true;
        std::vector<std::pair<std::string, EventData>> early;
        early.swap(earlyEvents);
        for (const auto& [eventId, data] : early) {
            SendEvent(eventId, data);
        }
    }

private:
    EventDataTypes eventDataTypes;
    bool dataTypesLoaded = false;
    std::map<std::string, std::vector<EventHandler>> eventHandlers;
    std::vector<std::pair<std::string, EventData>> earlyEvents;
    bool updateLoopStarted = false;
};

} // namespace Tovan
