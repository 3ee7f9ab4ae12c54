#pragma once
// `gMessageBox`: the one modal text box of the client. It shows a text with an optional title
// and one OK button (type 1) or OK and No (type 2), and reports the answer (3 OK, 4 No) to an
// optional callback, at most once per shown box. One box at a time: a request while a box shows
// is dropped, its callback never called (also from inside a callback, which runs before the box
// closes). Built from "MessageBox.json" on first use and kept for the run (the singleton set-up
// owns it); it sits on the UI controller's top layer at touch priority -512 while shown.
//
// Usage: gMessageBox->ShowMessageBox("text");
//        gMessageBox->ShowMessageBox("sure?", gMessageBox->MESSAGEBOX_TYPE_YESNO,
//                                    [](int answer) { ... answer == MessageBox::MESSAGEBOX_RET_YES ... });
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/button.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/panel.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/ui_base.h"

class MessageBox : public UIBase {
public:
    static constexpr int MESSAGEBOX_TYPE_YES = 1;
    static constexpr int MESSAGEBOX_TYPE_YESNO = 2;
    static constexpr int MESSAGEBOX_RET_YES = 3;
    static constexpr int MESSAGEBOX_RET_NO = 4;
    static constexpr int MESSAGEBOX_RET_FORCE_CALL = 5;
    static constexpr float kPopDuration = 0.1f;
    static constexpr float kPopStartScale = 0.01f;
    static constexpr float kContentFontSize = 20;
    static constexpr float kMsgFontSize = 18;

    using Callback = std::function<void(int answer)>;

    MessageBox();
    ~MessageBox() override;

    static const LayoutLookups& Layout();

    // Plays the pop-up sound, then shows the box without a title.
    void ShowMessageBox(const std::string& strMsg, std::optional<int> msgBoxType = std::nullopt,
                        Callback closedCallback = {}, std::optional<std::string> strYesBtnTitle = std::nullopt,
                        std::optional<std::string> strNoBtnTitle = std::nullopt);
    // Shows a box, titled when a title is given (an empty title counts as none); no sound.
    void ShowMessageBoxWithTitle(const std::string& strMsg, std::optional<std::string> strTitle,
                                 std::optional<int> msgBoxType = std::nullopt, Callback closedCallback = {},
                                 std::optional<std::string> strYesBtnTitle = std::nullopt,
                                 std::optional<std::string> strNoBtnTitle = std::nullopt);
    // The visible text label of the box being shown: size only when above 0; alignments always.
    void SetFont(float size, int horizontal, int vertical);
    void Close();
    void SetType(int boxType, const std::optional<std::string>& strYesBtnTitle,
                 const std::optional<std::string>& strNoBtnTitle);
    void SetCallback(Callback callback) { funcCloseCallback = std::move(callback); }
    void InitUI() override;
    void InitEvents(int msgBoxType);
    // Keeps the touch group: the box is reused.
    void Destroy() override;

    bool isShown = false;
    engine::Panel* panelBox = nullptr;
    engine::Panel* panelTitle = nullptr;
    engine::Panel* panelNoTitle = nullptr;
    engine::Label* lblTitle = nullptr;
    engine::Label* lblMsg = nullptr;
    engine::Label* lblContent = nullptr;
    engine::Panel* panel1 = nullptr;
    engine::Panel* panel2 = nullptr;
    engine::Button* btnOk1 = nullptr;
    engine::Button* btnOk2 = nullptr;
    engine::Button* btnNo = nullptr;
    Callback funcCloseCallback;

private:
    bool Build();
    void Answer(std::optional<int> answer);
    static void ShowRow(engine::Panel* row, bool shown);
};

extern MessageBox* gMessageBox;
