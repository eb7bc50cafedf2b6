// The debug console: an overlay for testers with a tab bar over a log and one panel per console
// item, and the static log operations through which the ads layer writes every message. Those
// messages reach the engine's log and the console only while a console exists with
// enableDebugging on; otherwise they are dropped without a trace.
//
// Contents: scene settings; the static log operations; the log's lines; tabs; the overlay.
#pragma once

#include "debug/DebugConsoleItem.h"
#include "debug/DebugLogRow.h"
#include "debug/TabItem.h"
#include "platform/core/Color.h"
#include "platform/core/Log.h"
#include "ui/RecyclableListHandler.h"
#include "ui/SingletonComponent.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Tovan {
class ScrollView;
class UIButton;
} // namespace Tovan

namespace Tovan::Fieldkit {

class GameDebugManager : public Cloneable<GameDebugManager, SingletonComponent<GameDebugManager>> {
public:
    // The log keeps at most this many lines, dropping the oldest first: a tester reads the recent
    // past, and a session left running for days must not grow without bound.
    static constexpr std::size_t kMaxLogLines = 2000;
    // The label of the first tab.
    static constexpr const char* kLogsTabName = "Logs";

    // Scene settings
    // Master switch: the overlay, the capture and the static log operations act only when on.
    bool enableDebugging = false;
    // The overlay's canvas object, activated when debugging is on; the F12 key and the close button
    // show and hide it.
    SceneObject* canvas = nullptr;
    SceneObject* tabContainer = nullptr;
    TabItem* tabItemTemplate = nullptr;
    // The console items, in tab order after the log tab.
    std::vector<DebugConsoleItem*> debugConsoleItems;
    // Holds the items; hidden while the log tab is selected.
    SceneObject* debugConsoleItemContainer = nullptr;
    // The log's panel (its list), shown while the log tab is selected.
    SceneObject* logPanel = nullptr;
    // The log list: a row template, the list's content and its scroll view. Newest line on top.
    DebugLogRow* logRowTemplate = nullptr;
    SceneObject* logContent = nullptr;
    ScrollView* logScroll = nullptr;
    UIButton* clearButton = nullptr;
    UIButton* closeButton = nullptr;
    bool enableTextColor = false;
    Color warningColor = Color::White();
    Color errorColor = Color::White();

    GameDebugManager() = default;
    // A copy keeps the settings; it has no lines, tabs or list of its own until it starts.
    GameDebugManager(const GameDebugManager& other);
    GameDebugManager(GameDebugManager&&) = delete;
    GameDebugManager& operator=(GameDebugManager&&) = delete;
    ~GameDebugManager() override;

    // Static log operations (main thread). Each formats "[tag] message", writes it to the engine's
    // log at its level and appends it to the console's log; with no console, or debugging off,
    // nothing at all is written.
    static void Log(std::string_view tag, std::string_view message);
    static void LogWarning(std::string_view tag, std::string_view message);
    static void LogError(std::string_view tag, std::string_view message);

    // The log's lines. AddWarningLogToText and AddErrorLogToText wrap the line in a colour tag
    // (<color=#RRGGBBAA>line</color>) when enableTextColor is on. A line holding line feeds
    // becomes one row per line, each coloured alike.
    void AddLogToText(std::string_view line);
    void AddWarningLogToText(std::string_view line);
    void AddErrorLogToText(std::string_view line);
    // The log as one text, rows joined by line feeds, oldest first.
    std::string LogText() const;
    const std::deque<std::string>& LogLines() const { return logLines; }
    // Empties the log (the clear button).
    void ClearLog();

    // Tabs: made before the first frame, index 0 the log.
    const std::vector<TabItem*>& TabItems() const { return tabItems; }
    void SelectTab(int index);
    int SelectedTab() const { return selectedTab; }

    // The overlay: shown or hidden only while debugging is on.
    void SetOverlayVisible(bool visible);
    bool OverlayVisible() const;

    void RemapReferences(const CloneMap& map) override;

protected:
    void OnCreate() override;
    void OnInitialize() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    // Messages captured on any thread wait here for the main thread. Its mutex is held only to
    // push or swap, never while anything else is locked or called, so a thread that logs while
    // holding the log's own lock can never wait on the main thread.
    // A message logged on the main thread itself goes straight to `console`, so that it keeps its
    // place among the lines of the static operations; `console` is only set, cleared and read on
    // the main thread.
    struct CapturedMessages {
        std::mutex mutex;
        std::vector<std::string> texts;
        std::thread::id mainThread;
        GameDebugManager* console = nullptr;
    };

    // The console the static operations write to: the instance, or one found in the scene;
    // never warns when there is none.
    static GameDebugManager* Current();
    static void Write(LogLevel level, std::string_view tag, std::string_view message);
    std::string Colored(std::string_view line, const Color& color) const;
    void CreateTab(const std::string& text, int index);
    void TakeCapturedMessages();
    void RefreshLogList();

    std::vector<TabItem*> tabItems;
    int selectedTab = 0;
    std::deque<std::string> logLines;
    bool logChanged = false;
    std::shared_ptr<CapturedMessages> captured = std::make_shared<CapturedMessages>();
    ::Tovan::Log::SubscriptionId subscription = 0;
    bool subscribed = false;
    std::unique_ptr<RecyclableListHandler<std::string>> logList;
};

} // namespace Tovan::Fieldkit
