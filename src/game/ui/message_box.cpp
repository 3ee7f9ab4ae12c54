/*
 * Shows one reusable text box and hands the tap that ends it to a callback. A request passes
 * through ShowMessageBoxWithTitle, which builds the widgets if need be, fills the texts, hangs the
 * touch handlers, picks the button row, stores the callback and only then puts the layer on
 * screen. A tap comes back through Answer, which runs the callback and then Close. Whether a box
 * is up is read from the layer's parent, not from isShown. Close also puts the label fonts back,
 * so the styling of one box does not reach the next.
 */
#include "game/ui/message_box.h"

#include "engine/action_interval.h"
#include "engine/log.h"
#include "engine/ui/layout_reader.h"
#include "game/media/sound_manager.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_manager.h"

MessageBox* gMessageBox = nullptr;

namespace {

constexpr const char* kLayoutFile = "MessageBox.json";

}  // namespace

MessageBox::MessageBox() : UIBase(kLayoutFile) {}

MessageBox::~MessageBox() {
    if (uiLayer) uiLayer->RemoveFromParent(false);
}

// The table is built on the first call and shared afterwards. Its paths mirror the lookups in
// InitUI, so a widget renamed or added there needs the same change here; btnOk occurs twice and is
// told apart by its row.
const LayoutLookups& MessageBox::Layout() {
    static const LayoutLookups kLayout{"MessageBox", kLayoutFile, {
        {"panelBox", "Panel"},
        {"panelTitle", "Panel"},
        {"panelNoTitle", "Panel"},
        {"panelBox/lblTitle", "Label"},
        {"panelBox/lblMsg", "Label"},
        {"panelBox/lblContent", "Label"},
        {"panelBox/panel1", "Panel"},
        {"panelBox/panel2", "Panel"},
        {"panelBox/panel1/btnOk", "Button"},
        {"panelBox/panel2/btnOk", "Button"},
        {"panelBox/panel2/btnNo", "Button"},
    }};
    return kLayout;
}

// A layout that fails to load leaves uiLayer unset, so the next request tries again. Once the
// layer exists, later calls return at once and the widget pointers stay as they are.
bool MessageBox::Build() {
    if (uiLayer) return true;
    auto root = engine::LoadLayout(kLayoutFile);
    if (!root) return false;
    Init(root);
    uiLayer->SetTouchPriority(UIMgr::POP_WINDOW_TOUCH_PRIORITY);
    InitUI();
    return true;
}

void MessageBox::InitUI() {
    panelBox = Find<engine::Panel>("panelBox");
    panelTitle = Find<engine::Panel>("panelTitle");
    panelNoTitle = Find<engine::Panel>("panelNoTitle");
    lblTitle = engine::FindWidget<engine::Label>(*panelBox, "lblTitle", kLayoutFile);
    lblMsg = engine::FindWidget<engine::Label>(*panelBox, "lblMsg", kLayoutFile);
    lblContent = engine::FindWidget<engine::Label>(*panelBox, "lblContent", kLayoutFile);
    panel1 = engine::FindWidget<engine::Panel>(*panelBox, "panel1", kLayoutFile);
    panel2 = engine::FindWidget<engine::Panel>(*panelBox, "panel2", kLayoutFile);
    btnOk1 = engine::FindWidget<engine::Button>(*panel1, "btnOk", kLayoutFile);
    btnOk2 = engine::FindWidget<engine::Button>(*panel2, "btnOk", kLayoutFile);
    btnNo = engine::FindWidget<engine::Button>(*panel2, "btnNo", kLayoutFile);
    // scaled about its centre; moved so that it stays where the layout puts it
    const engine::Vec2 anchor = panelBox->GetAnchorPoint();
    // With anchor (0, 0), size 400 x 200 and position (100, 50), the new position is (300, 150):
    // the same rectangle, now held by its centre. The old anchor has to be read before it is
    // overwritten, or the shift would come out as zero.
    const engine::Size size = panelBox->GetContentSize();
    panelBox->SetAnchorPoint({0.5f, 0.5f});
    panelBox->SetPosition(panelBox->GetPosition().x + (0.5f - anchor.x) * size.width,
                          panelBox->GetPosition().y + (0.5f - anchor.y) * size.height);
}

// The sound comes before the checks of the titled variant, so a request that is dropped there is
// still heard.
void MessageBox::ShowMessageBox(const std::string& strMsg, std::optional<int> msgBoxType, Callback closedCallback,
                                std::optional<std::string> strYesBtnTitle, std::optional<std::string> strNoBtnTitle) {
    if (gSoundMgr != nullptr) gSoundMgr->Play(SoundMgr::EFFECT_POP_WINDOW);
    ShowMessageBoxWithTitle(strMsg, std::nullopt, msgBoxType, std::move(closedCallback), std::move(strYesBtnTitle),
                            std::move(strNoBtnTitle));
}

void MessageBox::ShowMessageBoxWithTitle(const std::string& strMsg, std::optional<std::string> strTitle,
                                         std::optional<int> msgBoxType, Callback closedCallback,
                                         std::optional<std::string> strYesBtnTitle,
                                         std::optional<std::string> strNoBtnTitle) {
    engine::Layer* top = gUICtl != nullptr ? gUICtl->GetTopLayer() : nullptr;
    // Build is tried only when there is a layer to show the box on. On failure the callback is not
    // called; the text is left in the log.
    if (top == nullptr || !Build()) {
        engine::LogWarn("[message box] no UI scene to show it in: {}", strMsg);
        return;
    }
    // one box at a time: the request is dropped and its callback never called
    if (uiLayer->GetParent() != nullptr) return;
    const int type = msgBoxType.value_or(MESSAGEBOX_TYPE_YES);
    const bool titled = strTitle.has_value() && !strTitle->empty();
    // The panel made visible here is also what SetFont later uses to tell which label carries the
    // message.
    panelNoTitle->SetVisible(!titled);
    panelTitle->SetVisible(titled);
    if (titled) {
        lblTitle->SetText(*strTitle);
        lblMsg->SetText(strMsg);
    } else {
        lblContent->SetText(strMsg);
    }
    InitEvents(type);
    SetType(type, strYesBtnTitle, strNoBtnTitle);
    SetCallback(std::move(closedCallback));
    top->AddChild(uiLayer);
    isShown = true;
    // The earlier showing left the scale at 1, so each one starts again from 0.01 and grows to
    // full size in 0.1 s.
    panelBox->SetScale(kPopStartScale);
    panelBox->RunAction(engine::MakeRef<engine::ScaleTo>(kPopDuration, 1.0f));
}

// Runs for each showing, because what a tap beside the box means depends on the type. Each handler
// holds a weak token next to the raw this pointer and tests it first, so a touch that arrives
// after the box is gone does nothing.
void MessageBox::InitEvents(int msgBoxType) {
    std::weak_ptr<void> alive = AliveToken();
    auto onEnded = [this, alive](std::optional<int> answer) {
        return [this, alive, answer](engine::Widget*, engine::TouchEventType type) {
            if (!alive.expired() && type == engine::TouchEventType::Ended) Answer(answer);
        };
    };
    btnOk1->AddTouchEventListener(onEnded(MESSAGEBOX_RET_YES));
    btnOk2->AddTouchEventListener(onEnded(MESSAGEBOX_RET_YES));
    btnNo->AddTouchEventListener(onEnded(MESSAGEBOX_RET_NO));
    // beside a one-button box a tap counts as OK; beside a yes/no box it only closes
    const bool backgroundAnswers = msgBoxType == MESSAGEBOX_TYPE_YES || msgBoxType == MESSAGEBOX_RET_FORCE_CALL;
    rootPanel->AddTouchEventListener(onEnded(backgroundAnswers ? std::optional<int>(MESSAGEBOX_RET_YES) : std::nullopt));
}

// An empty answer closes the box without a call: a tap beside a yes/no box gives neither 3 nor 4.
// The callback is copied because Close clears the member, and the callback may itself call Close
// while it runs.
void MessageBox::Answer(std::optional<int> answer) {
    // the callback runs while the box still shows, so a box it asks for is dropped
    Callback callback = funcCloseCallback;
    if (answer && callback) callback(*answer);
    Close();
}

void MessageBox::ShowRow(engine::Panel* row, bool shown) {
    row->SetVisible(shown);
    row->SetEnabled(shown);
}

void MessageBox::SetType(int boxType, const std::optional<std::string>& strYesBtnTitle,
                         const std::optional<std::string>& strNoBtnTitle) {
    if (boxType == MESSAGEBOX_TYPE_YES) {
        ShowRow(panel1, true);
        ShowRow(panel2, false);
        // The row in use gets order 1 and the hidden one 0, so the former lies on top.
        panelBox->ReorderChild(panel1, 1);
        panelBox->ReorderChild(panel2, 0);
        if (strYesBtnTitle) btnOk1->SetTitleText(*strYesBtnTitle);
    } else if (boxType == MESSAGEBOX_TYPE_YESNO) {
        ShowRow(panel1, false);
        ShowRow(panel2, true);
        panelBox->ReorderChild(panel2, 1);
        panelBox->ReorderChild(panel1, 0);
        if (strYesBtnTitle) btnOk2->SetTitleText(*strYesBtnTitle);
        if (strNoBtnTitle) btnNo->SetTitleText(*strNoBtnTitle);
    }
}

// Call it after the box is shown: before the first build it returns at once, and Close undoes its
// effect. SetFont(0, 0, 1), for instance, keeps the size and changes the alignments alone.
void MessageBox::SetFont(float size, int horizontal, int vertical) {
    if (panelNoTitle == nullptr) return;
    engine::Label* label = panelNoTitle->IsVisible() ? lblContent : lblMsg;
    if (size > 0) label->SetFontSize(size);
    label->SetTextHorizontalAlignment(horizontal);
    label->SetTextVerticalAlignment(vertical);
}

void MessageBox::Close() {
    if (uiLayer) uiLayer->RemoveFromParent(true);
    isShown = false;
    funcCloseCallback = nullptr;
    // Close may come before any box was built; then there are no labels to reset.
    if (lblContent == nullptr) return;
    lblContent->SetFontSize(kContentFontSize);
    lblContent->SetTextHorizontalAlignment(1);
    lblContent->SetTextVerticalAlignment(1);
    lblMsg->SetFontSize(kMsgFontSize);
    lblMsg->SetTextHorizontalAlignment(0);
    lblMsg->SetTextVerticalAlignment(1);
}

void MessageBox::Destroy() {
    engine::LogInfo("Message Box Not Destroy!");
    // also when a full clear took the box off the screen without an answer
    isShown = false;
}
