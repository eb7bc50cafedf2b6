// The debug console: its static log operations, the capped log and its list, the tabs and the
// overlay's key.
#include "debug/GameDebugManager.h"

#include "platform/input/EventSystem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UIButton.h"

#include <fmt/format.h>
#include <utility>

namespace Tovan::Fieldkit {

// Gathers log text from two sources, the static operations and a log subscription that catches
// exceptions, and shows it under the first tab of an overlay. Both paths end in AddLogToText,
// which cuts the text into rows and raises logChanged; OnUpdate drains the cross-thread queue and
// lets RefreshLogList rebuild the list. OnCreate claims the instance, OnInitialize subscribes, and
// OnStart builds the tabs and the list. What this constructor leaves out, such as the queue, the
// subscription and the lines, starts fresh, so a copy never shares its source's subscription.
GameDebugManager::GameDebugManager(const GameDebugManager& other)
    : Cloneable(other), enableDebugging(other.enableDebugging), canvas(other.canvas),
      tabContainer(other.tabContainer), tabItemTemplate(other.tabItemTemplate),
      debugConsoleItems(other.debugConsoleItems), debugConsoleItemContainer(other.debugConsoleItemContainer),
      logPanel(other.logPanel), logRowTemplate(other.logRowTemplate), logContent(other.logContent),
      logScroll(other.logScroll), clearButton(other.clearButton), closeButton(other.closeButton),
      enableTextColor(other.enableTextColor), warningColor(other.warningColor), errorColor(other.errorColor) {
}

GameDebugManager::~GameDebugManager() {
    // The list lets go of the scroll view before the scene's objects go.
    logList.reset();
    // OnDestroy lowers this flag when it unsubscribes, so this branch serves only a console that
    // goes without that call.
    if (subscribed) {
        ::Tovan::Log::Unsubscribe(subscription);
    }
}

// Static log operations

GameDebugManager* GameDebugManager::Current() {
    if (Exists()) {
        return Instance();
    }
    // No instance is registered yet, for example because OnCreate has not run, so the scene is
    // searched. Instance() is reached only when a console was found.
    Scene* scene = Scene::Current();
    if (scene == nullptr || scene->FindObjectOfType<GameDebugManager>() == nullptr) {
        return nullptr;
    }
    return Instance();
}

void GameDebugManager::Write(LogLevel level, std::string_view tag, std::string_view message) {
    GameDebugManager* console = Current();
    if (console == nullptr || !console->enableDebugging) {
        return;
    }
    // Tag "Ads" and message "ready" give "[Ads] ready". The line goes to the engine's log and is
    // then appended by hand: the subscription passes over every level but Exception, so it does
    // not appear twice.
    std::string line = fmt::format("[{}] {}", tag, message);
    ::Tovan::Log::Write(level, line);
    switch (level) {
    case LogLevel::Warning:
        console->AddWarningLogToText(line);
        break;
    case LogLevel::Error:
        console->AddErrorLogToText(line);
        break;
    default:
        console->AddLogToText(line);
        break;
    }
}

void GameDebugManager::Log(std::string_view tag, std::string_view message) {
    Write(LogLevel::Information, tag, message);
}

void GameDebugManager::LogWarning(std::string_view tag, std::string_view message) {
    Write(LogLevel::Warning, tag, message);
}

void GameDebugManager::LogError(std::string_view tag, std::string_view message) {
    Write(LogLevel::Error, tag, message);
}

// The log's lines

void GameDebugManager::AddLogToText(std::string_view line) {
    std::size_t start = 0;
    while (true) {
        std::size_t end = line.find('\n', start);
        // "a\n\nb" gives the rows "a", "" and "b", and an empty message gives one empty row. The
        // last part has no line feed after it, so npos is passed on and takes the rest.
        logLines.emplace_back(line.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    // A loop, because one message can add many rows: 1999 rows plus 3 make 2002, and the two
    // oldest go.
    while (logLines.size() > kMaxLogLines) {
        logLines.pop_front();
    }
    // The list itself is left alone here, so a burst of messages within one frame costs a single
    // rebuild.
    logChanged = true;
}

std::string GameDebugManager::Colored(std::string_view line, const Color& color) const {
    Color32 c = color.ToColor32();
    // Two padded digits per channel keep the tag's length fixed: 255, 128, 0, 255 gives
    // <color=#FF8000FF>.
    std::string tag = fmt::format("<color=#{:02X}{:02X}{:02X}{:02X}>", c.r, c.g, c.b, c.a);
    // Every row of a multi-line message carries its own tag, since each row is drawn alone.
    std::string out;
    std::size_t start = 0;
    while (true) {
        std::size_t end = line.find('\n', start);
        std::string_view part = line.substr(start, end == std::string_view::npos ? end : end - start);
        out += tag;
        out += part;
        out += "</color>";
        if (end == std::string_view::npos) {
            break;
        }
        // The line feed stays outside the tags, so when AddLogToText cuts the text there, each row
        // keeps a complete pair.
        out += '\n';
        start = end + 1;
    }
    return out;
}

void GameDebugManager::AddWarningLogToText(std::string_view line) {
    AddLogToText(enableTextColor ? Colored(line, warningColor) : std::string(line));
}

void GameDebugManager::AddErrorLogToText(std::string_view line) {
    AddLogToText(enableTextColor ? Colored(line, errorColor) : std::string(line));
}

std::string GameDebugManager::LogText() const {
    std::string text;
    for (std::size_t i = 0; i < logLines.size(); ++i) {
        // Separators go only between rows, so the text has no extra line feed at its end. An empty
        // log and a log of one empty row both give "".
        if (i > 0) {
            text += '\n';
        }
        text += logLines[i];
    }
    return text;
}

void GameDebugManager::ClearLog() {
    logLines.clear();
    // Makes the next refresh empty the visible list as well. Exceptions still waiting in the
    // captured queue are not cleared and are added afterwards.
    logChanged = true;
}

// Lifecycle

void GameDebugManager::OnCreate() {
    // The first console stays the instance. A later one is turned away here, and OnStart then
    // builds no tabs or list for it.
    if (Exists() && Instance() != this) {
        ::Tovan::Log::Warning(
            "[GameDebugManager] There is more than one GameDebugManager instance in the scene.");
        return;
    }
    SetInstance();
}

void GameDebugManager::OnInitialize() {
    if (!enableDebugging) {
        return;
    }
    if (canvas != nullptr) {
        canvas->SetActive(true);
    }
    if (tabItemTemplate != nullptr) {
        // Only the clones are meant to be seen; CreateTab switches each of them on.
        tabItemTemplate->Object().SetActive(false);
    }
    // Called on whichever thread logs: only the exception's text is kept, and handed over under
    // a lock of its own. The shared queue outlives the console, so a thread inside this call while
    // the console goes never touches freed memory.
    captured->mainThread = std::this_thread::get_id();
    // Set before Subscribe, like the thread id above, because another thread may enter the handler
    // as soon as it is registered and reads that id without the lock.
    captured->console = this;
    std::shared_ptr<CapturedMessages> inbox = captured;
    subscription = ::Tovan::Log::Subscribe([inbox](const LogMessage& message) {
        if (message.level != LogLevel::Exception) {
            return;
        }
        std::string text = message.text;
        if (!message.stackTrace.empty()) {
            text += '\n';
            // Leaves out the trace's last character, whatever it is: "E" with the trace "at f\n"
            // becomes "E\nat f", with no empty row at the end. The check for an empty trace keeps
            // size() - 1 from wrapping round.
            text.append(message.stackTrace, 0, message.stackTrace.size() - 1);
        }
        // The thread is compared first, so other threads never read the console pointer, which no
        // lock guards. Draining the queue before adding keeps texts that were already waiting
        // ahead of this one.
        if (std::this_thread::get_id() == inbox->mainThread && inbox->console != nullptr) {
            inbox->console->TakeCapturedMessages();
            inbox->console->AddErrorLogToText(text);
            return;
        }
        std::lock_guard lock(inbox->mutex);
        inbox->texts.push_back(std::move(text));
    });
    subscribed = true;
}

void GameDebugManager::OnStart() {
    if (!Exists() || Instance() != this) {
        return;
    }
    tabItems.clear();
    CreateTab(kLogsTabName, 0);
    for (std::size_t i = 0; i < debugConsoleItems.size(); ++i) {
        DebugConsoleItem* item = debugConsoleItems[i];
        if (item == nullptr) {
            continue;
        }
        // The log holds index 0, so the item at position 0 gets tab 1; SelectTab takes the one off
        // again.
        CreateTab(item->GetTabName(), static_cast<int>(i) + 1);
        item->Initialize();
        // Hidden one by one, since SelectTab(0) below switches only the container and leaves the
        // items' own state alone.
        item->Object().SetActive(false);
    }
    SelectTab(0);
    if (logRowTemplate != nullptr && logContent != nullptr && logScroll != nullptr) {
        logList = std::make_unique<RecyclableListHandler<std::string>>(
            std::vector<std::string>{}, *logRowTemplate, *logContent, *logScroll);
        // Rows are read, not pressed.
        logList->OnListItemClicked = [](const std::string&) {};
        logList->Setup({});
        // Lines may have arrived before the list existed; the raised flag makes the next refresh
        // show them.
        logChanged = true;
    }
    if (clearButton != nullptr) {
        clearButton->onClick.Connect([this] { ClearLog(); });
    }
    if (closeButton != nullptr) {
        closeButton->onClick.Connect([this] { SetOverlayVisible(false); });
    }
}

void GameDebugManager::OnUpdate() {
    if (!enableDebugging) {
        return;
    }
    // Done even while the overlay is hidden, so the queue does not pile up and the rows are ready
    // when it opens.
    TakeCapturedMessages();
    EventSystem* events = EventSystem::Find(GetScene());
    if (events != nullptr && events->DebugConsoleKeyPressed()) {
        SetOverlayVisible(!OverlayVisible());
    }
    // Comes after the key, so an overlay opened in this frame is also filled in this frame.
    RefreshLogList();
}

void GameDebugManager::OnDestroy() {
    SingletonComponent::OnDestroy();
    logList.reset();
    // From here on, an exception logged on the main thread goes to the queue instead of a console
    // that is being torn down.
    captured->console = nullptr;
    if (subscribed) {
        ::Tovan::Log::Unsubscribe(subscription);
        // Keeps the destructor from unsubscribing a second time.
        subscribed = false;
    }
}

void GameDebugManager::TakeCapturedMessages() {
    std::vector<std::string> texts;
    {
        std::lock_guard lock(captured->mutex);
        // Empties the queue in one step, so each text is added once and the rows are built after
        // the lock is released.
        texts.swap(captured->texts);
    }
    for (const std::string& text : texts) {
        AddErrorLogToText(text);
    }
}

void GameDebugManager::RefreshLogList() {
    // Rebuilt at most once a frame, and only while it can be seen.
    if (!logChanged || logList == nullptr || !OverlayVisible() || selectedTab != 0) {
        return;
    }
    // Lowered only when a rebuild follows. While the list cannot be seen the flag stays up, and
    // the change shows in the first frame that allows it.
    logChanged = false;
    // Rows a, b, c are handed over as c, b, a, which puts the newest on top.
    logList->UpdateDataObjects(std::vector<std::string>(logLines.rbegin(), logLines.rend()));
}

// Tabs

void GameDebugManager::CreateTab(const std::string& text, int index) {
    if (tabItemTemplate == nullptr || tabContainer == nullptr) {
        ::Tovan::Log::Error("[GameDebugManager] CreateTab: no tab template or container");
        return;
    }
    SceneObject& object = tabItemTemplate->Object().Clone(tabContainer, fmt::format("tab_{}", text));
    auto* tab = object.GetComponent<TabItem>();
    tab->Setup(index, text);
    tab->OnTabSelected = [this](int selected) { SelectTab(selected); };
    tab->SetSelected(index == 0);
    tabItems.push_back(tab);
    object.SetActive(true);
}

void GameDebugManager::SelectTab(int index) {
    // With no tabs made, even index 0 ends here, and the panels stay as they were.
    if (index < 0 || index >= static_cast<int>(tabItems.size())) {
        ::Tovan::Log::Warning("[GameDebugManager] SelectTab: no tab {}", index);
        return;
    }
    selectedTab = index;
    for (std::size_t i = 0; i < tabItems.size(); ++i) {
        tabItems[i]->SetSelected(static_cast<int>(i) == index);
    }
    if (debugConsoleItemContainer != nullptr) {
        debugConsoleItemContainer->SetActive(index > 0);
    }
    if (logPanel != nullptr) {
        logPanel->SetActive(index == 0);
    }
    if (index > 0) {
        for (std::size_t i = 0; i < debugConsoleItems.size(); ++i) {
            if (debugConsoleItems[i] != nullptr) {
                // Index 2 shows the item at position 1 and hides the others.
                debugConsoleItems[i]->Object().SetActive(static_cast<int>(i) == index - 1);
            }
        }
    }
}

// The overlay

void GameDebugManager::SetOverlayVisible(bool visible) {
    if (!enableDebugging || canvas == nullptr) {
        return;
    }
    canvas->SetActive(visible);
}

bool GameDebugManager::OverlayVisible() const {
    // The canvas's own active flag is the only record of visibility, so there is no second state
    // to keep in step.
    return enableDebugging && canvas != nullptr && canvas->ActiveSelf();
}

// The copy constructor takes the source's pointers as they are, and this exchanges them for their
// counterparts in the clone. A new scene pointer needs a line in both places.
void GameDebugManager::RemapReferences(const CloneMap& map) {
    canvas = map.Remap(canvas);
    tabContainer = map.Remap(tabContainer);
    tabItemTemplate = map.Remap(tabItemTemplate);
    for (DebugConsoleItem*& item : debugConsoleItems) {
        item = map.Remap(item);
    }
    debugConsoleItemContainer = map.Remap(debugConsoleItemContainer);
    logPanel = map.Remap(logPanel);
    logRowTemplate = map.Remap(logRowTemplate);
    logContent = map.Remap(logContent);
    logScroll = map.Remap(logScroll);
    clearButton = map.Remap(clearButton);
    closeButton = map.Remap(closeButton);
}

} // namespace Tovan::Fieldkit
