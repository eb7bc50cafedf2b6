// Tests of the event manager: early events, unsubscribing, mismatched data and repeated handlers.
#include "ui/EventManager.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace Tovan {
namespace {

// Sends events through a manager placed in a scene and reads back what one handler wrote to a
// journal. GameEvents supplies the table of event ids and the data types each id expects, and sent
// data is checked against it. Events sent before the scene's first frame are held until that frame
// runs, so the tests about immediate delivery or refusal run a frame before they send.
class GameEvents : public EventManager<GameEvents> {
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<GameEvents>(*this); }
    EventDataTypes GetEventDataTypes() const override {
        return {{"coins_changed", {typeid(int), typeid(std::string)}}, {"level_done", {}}};
    }
};

class EventManagerTest : public ::testing::Test {
protected:
    std::vector<std::string> journal;
    Scene scene;
    GameEvents* events = scene.CreateObject("events").AddComponent<GameEvents>();
    EventHandler handler = MakeEventHandler([this](const std::string& id, const EventData& data) {
        // The cast throws std::bad_any_cast if the first item is not an int, so data must have
        // passed the type check before it gets here.
        journal.push_back(id + (data.empty() ? "" : ":" + std::to_string(std::any_cast<int>(data[0]))));
    });
};

TEST_F(EventManagerTest, EarlyEventsArriveOnTheFirstFrameInOrder) {
    events->RegisterEventHandler("coins_changed", handler);
    events->RegisterEventHandler("level_done", handler);
    events->SendEvent("coins_changed", {5, std::string("bomb")});
    events->SendEvent("level_done", {});
    EXPECT_TRUE(journal.empty());
    scene.RunFrame(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"coins_changed:5", "level_done"}));
    events->SendEvent("level_done", {});
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(EventManagerTest, UnsubscribedIdDisappearsSilently) {
    LogCapture log;
    scene.RunFrame(0.1f);
    // This id is missing from the table as well, yet nothing is logged, because no handler is
    // registered for it.
    events->SendEvent("nobody_listens", {1});
    EXPECT_TRUE(log.Messages().empty());
}

struct BadCase {
    const char* name;
    std::string eventId;
    EventData data;
    const char* error;
};

TEST_F(EventManagerTest, MismatchedDataIsRefused) {
    // Types must match exactly: 1L holds a long, which is refused where the table says int.
    const BadCase cases[] = {
        {"unknown id",
         "unknown",
         {},
         "[EventManager] Event Id does not exists in the data types dictionary, eventId: unknown"},
        {"too few items", "coins_changed", {1}, "Number of data items does not match"},
        {"second item of the wrong type",
         "coins_changed",
         {1, 2},
         "[EventManager] Mismatched data type for event, eventId: coins_changed"},
        {"an empty item", "coins_changed", {1, std::any()}, "Mismatched data type"},
        {"a related but different type", "coins_changed", {1L, std::string("x")}, "Mismatched data type"},
    };
    scene.RunFrame(0.1f);
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a handler the event would be dropped silently and no error logged.
        events->RegisterEventHandler(c.eventId, handler);
        LogCapture log;
        events->SendEvent(c.eventId, c.data);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
        EXPECT_TRUE(journal.empty());
    }
}

TEST_F(EventManagerTest, HandlerRegisteredTwiceIsCalledTwiceAndRemovedOnceAtATime) {
    scene.RunFrame(0.1f);
    events->RegisterEventHandler("level_done", handler);
    events->RegisterEventHandler("level_done", handler);
    events->SendEvent("level_done", {});
    EXPECT_EQ(journal.size(), 2u);
    // Takes away one of the two registrations, so the next event adds a single entry: 2 + 1 = 3.
    events->UnRegisterEventHandler("level_done", handler);
    events->SendEvent("level_done", {});
    EXPECT_EQ(journal.size(), 3u);
}

} // namespace
} // namespace Tovan
