// The opening's name step: the name box, a random name from the server, the checks on a typed
// name and the registration it leads to.
#include <string>

#include "engine/log.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/common/global_const.h"
#include "game/common/path_cfg.h"
#include "game/data/reader/language_reader.h"
#include "game/data/reader/shield_font_reader.h"
#include "game/net/net_request.h"
#include "game/system/event/event_arg.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/intro/opening_dialogue.h"
#include "game/ui/intro/opening_parts.h"
#include "game/ui/login/login_ctl.h"
#include "game/ui/screen_kit.h"
#include "game/ui/story/main_story.h"
#include "game/ui/ui_manager.h"
#include "game/utils/utils.h"

using namespace opening_parts;

// The adviser's picture and name both come from AdviserId(), so the relic must have been chosen
// before this step. The buttons are live at once, but the name box exists only from the next
// frame; until then EnsureName returns without effect.
void OpeningDialogue::AddGetUserName() {
    nameRoot_ = AddLayout(NameLayout().layoutFile.c_str());
    auto* black = engine::FindWidget<engine::ImageView>(*nameRoot_, "BlackImage", "getName.json");
    black->LoadTexture(FightBossMap());
    auto* body = engine::FindWidget<engine::ImageView>(*nameRoot_, "BodyImage", "getName.json");
    body->SetScale(gScale);
    body->LoadTexture(LargePhoto(MainStory::AdviserPortrait(AdviserId())));
    // without its art the adviser's figure says whose it is (on this node: the file is a card's)
    body->SetArtWords(MainStory::AdviserName(AdviserId()));
    // One handler serves both buttons and tells them apart by tag. It keeps the run_ value of this
    // opening, so a tap is dropped once run_ has moved on or the name step has been removed.
    auto handler = [this, run = run_](engine::Widget* sender, engine::TouchEventType t) {
        if (t != engine::TouchEventType::Ended || run != run_ || !nameRoot_) return;
        if (sender->GetTag() == kTagRand) RequestRandomName();
        if (sender->GetTag() == kTagEnsure) EnsureName();
    };
    engine::FindWidget<engine::Widget>(*nameRoot_, "NamePanel/RandButton", "getName.json")->AddTouchEventListener(handler);
    engine::FindWidget<engine::Widget>(*nameRoot_, "NamePanel/EnsureButton", "getName.json")->AddTouchEventListener(handler);
    // the edit box needs its holder laid out: one frame later
    screen_kit::FrameScheduler().ScheduleNextFrame(Guarded([this] {
        // The step may have been closed during the frame in between, and CreateNameBox
        // dereferences nameRoot_.
        if (!nameRoot_) return;
        CreateNameBox();
        // listening_ keeps the handler from being registered twice if the step is entered again.
        if (!listening_ && gEvent != nullptr) {
            gEvent->Reg(gEventId.E_RANDOM_NAME, this, &OpeningDialogue::HandleRandomNameResp);
            listening_ = true;
        }
        // Comes last because HandleRandomNameResp ignores a reply while there is no box to fill.
        RequestRandomName();
    }), "opening name box");
}

void OpeningDialogue::CreateNameBox() {
    auto* holder = engine::FindWidget<engine::Widget>(*nameRoot_, "NamePanel/panelInputName", "getName.json");
    nameBox_ = engine::MakeRef<engine::EditBox>(engine::Size{230, 50}, gImagesPath + "/login/enter_bg_playername.png", -1,
                                                engine::Rect{{24, 12}, {22, 22}});
    nameBox_->SetName("editBoxName");
    nameBox_->SetAnchorPoint({0, 0.5f});
    nameBox_->SetPosition({0, 22});
    nameBox_->SetMaxLength(kMaxNameLength);
    nameBox_->SetFontName(gFontsPath + "/fzctjs.ttf");
    nameBox_->SetFontSize(24);
    nameBox_->SetPlaceHolder(LanguageReader::GetString("请输入名字"));
    nameBox_->SetReturnTypeDone();
    holder->AddChild(nameBox_);
}

void OpeningDialogue::RequestRandomName() {
    if (gNetReq != nullptr) gNetReq->ReqRandomName(engine::Value{{"sex", sex_}});
}

// Code 1000 marks success. On another code, or when data is not a string, the text in the box
// stays as it was; a reply arriving after CloseGetName finds no box and is dropped.
void OpeningDialogue::HandleRandomNameResp(const EventArg& arg) {
    const engine::Value& reply = arg.Data();
    if (engine::GetInt(reply, "code", 0) != 1000 || !nameBox_) return;
    const engine::Value* name = engine::Find(reply, "data");
    if (name != nullptr && name->is_string()) nameBox_->SetText(name->get<std::string>());
}

void OpeningDialogue::EnsureName() {
    if (!nameBox_) return;
    const std::string name = nameBox_->GetText();
    // The limit is in characters: a three-character Chinese name takes nine bytes in UTF-8, and a
    // byte count would refuse it against the limit of 7.
    const int length = Utils::GetUTF8StringLength(name);
    if (length < 1 || length > kMaxNameLength) {
        screen_kit::ShowBox("角色名1~7个字符长度！");
        return;
    }
    if (ShieldFontReader::JudgeRoleData(name)) {
        screen_kit::ShowBox("输入名字含非法字符！");
        return;
    }
    auto* login = gUIMgr != nullptr ? dynamic_cast<LoginCtl*>(gUIMgr->GetLoginCtl()) : nullptr;
    if (login == nullptr) {
        engine::LogError("[opening] no login controller to register {}", name);
        return;
    }
    // The opening does not advance here: the layout and the box stay up until CloseGetName, so the
    // player can still enter another name.
    login->RequestRegister(name, AdviserId(), sex_);
}

// Ends the name step and starts the next one. The check keeps operatorNow from advancing the
// opening when no name step is showing.
void OpeningDialogue::CloseGetName() {
    if (!nameRoot_ || !layer_) {
        engine::LogInfo("[opening] CloseGetName without a name step");
        return;
    }
    nameBox_.Reset();
    RemoveLayout(nameRoot_);
    operatorNow();
}
