// The base of every dialog laid over the screens: opens with a fade or a fade and zoom of its
// content panel, closes with a fade, and reports its result to the caller as (cancelled, output).
#pragma once

#include "ui/AnimationCurve.h"
#include "ui/Callback.h"
#include "ui/UIComponentBase.h"

#include <any>
#include <string>
#include <string_view>
#include <typeinfo>

namespace Tovan {

// What a popup is opened with, or answers with: one value whose type each popup id fixes (a small
// struct of its own for most popups, a text for the action of HideWithAction), or empty for none.
using PopupData = std::any;
// Told once per opening, when the popup starts to close, whether it was cancelled and its output.
using PopupClosed = Callback<void(bool cancelled, const PopupData& outData)>;

class Popup : public Cloneable<Popup, UIComponentBase> {
public:
    // The popup data as a T, or null when it is empty or holds another type. Another type is a
    // caller handing the wrong data: it is logged as an error naming `reader` (the class that
    // expected a T), so the reader can show nothing rather than the wrong thing. Empty data is
    // left to the reader, for whom it may be normal (a cancelled popup answers nothing).
    template <typename T> static const T* DataAs(const PopupData& data, std::string_view reader) {
        if (!data.has_value()) {
            return nullptr;
        }
        if (const T* value = std::any_cast<T>(&data)) {
            return value;
        }
        LogWrongData(reader, typeid(T), data.type());
        return nullptr;
    }
    // The answer points into the data, so reading a temporary would leave it dangling.
    template <typename T> static const T* DataAs(const PopupData&& data, std::string_view reader) = delete;

    // The opening animation.
    enum class AnimType : int { Fade = 0, Zoom = 1 };
    // Until Initialize runs a popup reads as Shown and cannot be opened.
    enum class State : int { Shown = 0, Hidden = 1, Showing = 2, Hidding = 3 };

    // Whether the back key may close this popup.
    bool canAndroidBackClosePopup = true;
    // Seconds of the opening and of the closing animation.
    float animDuration = 0.25f;
    AnimType animType = AnimType::Fade;
    // Easing of the zoom (content scale from 0 to 1; may overshoot).
    AnimationCurve animCurve = AnimationCurve::Linear();
    // The content panel that the zoom scales; the popup's own element when left null.
    UIRect* animContainer = nullptr;

    Popup() = default;
    Popup(const Popup& other) = default;

    bool CanAndroidBackClosePopup() const { return canAndroidBackClosePopup; }
    // Where the popup is in its opening and closing.
    State CurrentState() const { return state; }
    // Whether a closed callback is stored: the one of the current or last opening, kept after it
    // has been called until the next opening replaces it.
    bool HasClosedCallback() const { return static_cast<bool>(callback); }

    // Called once by the popup manager at its creation: the popup is switched off, transparent
    // and Hidden.
    virtual void Initialize();
    // Called after the opening animation has started; empty in the base.
    virtual void OnShowing(const PopupData& inData);
    // Called when the popup starts to close. The base takes it off the manager's list of open
    // popups; an override must call it.
    virtual void OnHiding(bool cancelled);

    // Opens with no data and no callback.
    bool Show();
    // Opens the popup, storing `popupClosed`. Refused (false, nothing changes, the callback is
    // dropped) unless the popup is Hidden, so a popup never opens twice.
    bool Show(const PopupData& inData, PopupClosed popupClosed);
    void Hide(bool cancelled);
    // Starts closing: an opening still in progress stops where it is, the callback is told, and
    // the popup fades out from its current alpha and switches off. Ignored while hidden or closing.
    void Hide(bool cancelled, const PopupData& outData);
    // Closes, not cancelled, answering the text `action` (a std::string; bindable to buttons).
    void HideWithAction(const std::string& action);

    void RemapReferences(const CloneMap& map) override;

private:
    static void LogWrongData(std::string_view reader, const std::type_info& expected,
                             const std::type_info& held);
    void StopOpening();

    State state = State::Shown;
    PopupClosed callback;
};

} // namespace Tovan
