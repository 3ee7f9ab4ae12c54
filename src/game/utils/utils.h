#pragma once
// `Utils`, published as `gUtils`: the small services screens of every feature call — release
// silencing, the scroll indicator, UTF-8 counting and cutting, run-by-run translation, countdown
// texts, the button pop-up and the button switch. It keeps no state those operations read; the
// singleton set-up creates the one instance and its tear-down clears it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "engine/value.h"

// An entry of the button pop-up: its title and what a tap on it does.
struct BtnEntry {
    std::string name;
    std::function<void()> func;
};

// What the pop-up reaches of the screen framework and the sound manager; tests fill them to watch.
// Empty entries mean the real ones: `AddLayer` of the UI controller (the running scene before the
// UI scene exists), `ShowMessageBox` of gMessageBox (logged before it exists); the start wires
// the click to `EFFECT_CLICK` of the sound manager.
struct UtilsServices {
    std::function<void(const engine::RefPtr<engine::Layer>&)> AddLayer;
    std::function<void()> PlayClick;
    std::function<void(const std::string&)> ShowMessageBox;
    std::string sImagesPath = "res/layout/images";  // `gImagesPath`
};

class Utils {
public:
    // Start-up step: a release build silences console printing from here on.
    void Init(bool bIsRelease);

    // Characters by the first-byte rule. A missing (null) text raises; a number counts as its
    // decimal text.
    static int GetUTF8StringLength(const engine::Value& text);
    static int GetUTF8StringLength(std::string_view text);
    static int GetUTF8StringLength(const char* text) { return GetUTF8StringLength(std::string_view(text)); }
    static int GetUTF8StringLength(const std::string& text) { return GetUTF8StringLength(std::string_view(text)); }
    // Characters first .. first + count - 1 (count -1: to the end), counted from 1.
    static std::string SubUTF8String(std::string_view text, int first = 1, int count = -1);
    // Each run of multi-byte characters translated as a whole; one-byte characters stay.
    static std::string changeToOtherLanguage(std::string_view text);
    static std::string changeToOtherLanguage(const engine::Value& text);
    static std::string changeToOtherLanguage(const std::string& text) {
        return changeToOtherLanguage(std::string_view(text));
    }
    static std::string changeToOtherLanguage(const char* text) {
        return changeToOtherLanguage(std::string_view(text));
    }
    // "HH:MM:SS", each part at least two digits; hours are not capped.
    static std::string util_CoolingTime_To_String(double seconds);

    // Ties a vertical slider to a list or scroll view: the slider reads 0 at the top and 100 at
    // the bottom, hides while everything fits, and dragging it jumps the view.
    void SetupScrollIndicator(engine::ScrollView* view, engine::Slider* slider, bool bHorizontal = false);
    // Kept for the screens that call it; layouts get the standard font when they load.
    void SetLabelFont(engine::Widget* root);
    // The pop-up list of buttons beside `tapped`; its shield panel, or nothing for an empty list.
    engine::RefPtr<engine::Panel> CreateButtonPanel(engine::Widget* tapped, const std::vector<BtnEntry>& tBtnList);
    engine::RefPtr<engine::Panel> CreateBtnWindow(const std::vector<BtnEntry>& tBtnList, engine::Panel* shield);
    engine::RefPtr<engine::Panel> CreateShieldPanel();
    // Enabled: normal look, touchable. Disabled: highlighted look, deaf to taps.
    void SetBtnEnabled(engine::Button* btn, bool bEnabled);

    UtilsServices& Services() { return services_; }

private:
    void ClosePopup(engine::Panel* shield);

    UtilsServices services_;
};

extern Utils* gUtils;
