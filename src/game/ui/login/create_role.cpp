/*
 * Builds the role-naming screen in two steps, the base in Init and the widgets and handlers one
 * frame later, then keeps an adviser, a sex and a name box in step. Picking an adviser sets the
 * picture and the sex and asks the server for a random name; the answer comes back as an event and
 * goes into the box. Confirming hands name and adviser to the login controller, which is borrowed
 * and not owned. InitUI has to run before InitEvents, as the touch handlers use the pictures it
 * looks up.
 */
#include "game/ui/login/create_role.h"

#include "engine/log.h"
#include "engine/ui/panel.h"
#include "game/common/global_const.h"
#include "game/common/path_cfg.h"
#include "game/data/reader/card_res_reader.h"
#include "game/data/reader/language_reader.h"
#include "game/data/reader/reader_support.h"
#include "game/net/net_request.h"
#include "game/system/event/event_arg.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/login/login_ctl.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_manager.h"

namespace {

// A card with no text in the column still yields a path, with an empty file name. The value "a1"
// with the folder small_photo gives gCardsPath followed by "/small_photo/a1.png".
std::string CardPicture(std::int64_t cardId, const char* column, const char* folder) {
    const engine::Value& row = CardResReader::Get(engine::Value(cardId));
    const engine::Value* v = engine::Find(row, column);
    const std::optional<std::string> name = v != nullptr ? table::AsText(*v) : std::nullopt;
    return gCardsPath + "/" + folder + "/" + name.value_or("") + ".png";
}

}  // namespace

const LayoutLookups& CreateRole::Layout() {
    static const LayoutLookups kLayout{"CreateRole", kLayoutFile, {
        {"imgBg", "ImageView"}, {"panelInputName", "Panel"}, {"btnStaff1", "Button"}, {"btnStaff2", "Button"},
        {"imgSelected1", "ImageView"}, {"imgSelected2", "ImageView"}, {"imgStaffBody", "ImageView"},
        {"btnRandomName", "Button"}, {"btnEnterGame", "Button"}, {"btnClose", "Button"},
    }};
    return kLayout;
}

// Covers a screen deleted without Destroy, or before its set-up frame came; after Destroy
// listening_ is false and the listener is not removed twice.
CreateRole::~CreateRole() {
    if (setUp_ != engine::kNoSchedule) screen_kit::FrameScheduler().Unschedule(setUp_);
    if (listening_ && gEvent != nullptr) gEvent->Remove(gEventId.E_RANDOM_NAME, this, &CreateRole::HandleRandomNameResp);
}

void CreateRole::Init(engine::RefPtr<engine::Widget> root, LoginCtl* loginCtl) {
    loginCtl_ = loginCtl;
    UIBase::Init(std::move(root));
    std::weak_ptr<void> alive = AliveToken();
    // the edit box needs the layout in place
    setUp_ = screen_kit::FrameScheduler().ScheduleNextFrame([this, alive] {
        if (alive.expired()) return;
        setUp_ = engine::kNoSchedule;
        // Without a layer there are no widgets to look up, so the set-up is left out.
        if (!uiLayer) return;
        InitUI();
        InitEvents();
    }, "create role set-up");
}

void CreateRole::InitUI() {
    Find<engine::ImageView>("imgBg")->SetScale(gScale);
    auto* holder = Find<engine::Widget>("panelInputName");
    nameBox_ = engine::MakeRef<engine::EditBox>(engine::Size{230, 50}, gImagesPath + "/login/enter_bg_playername.png", -1,
                                                engine::Rect{{24, 12}, {22, 22}});
    nameBox_->SetName("editBoxName");
    nameBox_->SetAnchorPoint({0, 0.5f});
    nameBox_->SetPosition({0, 22});
    // This limit is what holds the upper end of the 1 to 7 characters; EnterGame tests for an
    // empty name alone.
    nameBox_->SetMaxLength(7);
    nameBox_->SetFontName(gFontsPath + "/fzctjs.ttf");
    nameBox_->SetFontSize(24);
    nameBox_->SetPlaceHolder(LanguageReader::GetString("请输入名字"));
    nameBox_->SetReturnTypeDone();
    nameBox_->RegisterEventHandler([](engine::EditBoxEvent event, engine::EditBox* box) {
        engine::LogDebug("[create role] name box event {} text {}", static_cast<int>(event), box->GetText());
    });
    holder->AddChild(nameBox_);

    imgSelected1 = Find<engine::ImageView>("imgSelected1");
    imgSelected2 = Find<engine::ImageView>("imgSelected2");
    imgStaffBody = Find<engine::ImageView>("imgStaffBody");
    Find<engine::Button>("btnStaff1")->LoadTextureNormal(CardPicture(kFirstAdviser, "smallImageId", "small_photo"));
    Find<engine::Button>("btnStaff2")->LoadTextureNormal(CardPicture(kSecondAdviser, "smallImageId", "small_photo"));
    staffId_ = kFirstAdviser;
    imgSelected1->SetVisible(true);
    imgSelected2->SetVisible(false);
    imgStaffBody->LoadTexture(CardPicture(kFirstAdviser, "largeImageId", "large_photo"));
    sex_ = 2;
    // The reply is heard because the set-up step calls InitEvents, which registers its listener,
    // right after this method.
    GetRandomName(sex_);
}

void CreateRole::InitEvents() {
    std::weak_ptr<void> alive = AliveToken();
    screen_kit::OnTouchEnded(Find<engine::Widget>("btnStaff1"), alive, [this] { ChooseAdviser(kFirstAdviser); });
    screen_kit::OnTouchEnded(Find<engine::Widget>("btnStaff2"), alive, [this] { ChooseAdviser(kSecondAdviser); });
    screen_kit::OnTouchEnded(Find<engine::Widget>("btnRandomName"), alive, [this] { GetRandomName(sex_); });
    screen_kit::OnTouchEnded(Find<engine::Widget>("btnEnterGame"), alive, [this] { EnterGame(); });
    screen_kit::OnTouchEnded(Find<engine::Widget>("btnClose"), alive, [this] {
        // Copied first: closing may delete this screen, and loginCtl_ could then no longer be
        // read.
        LoginCtl* login = loginCtl_;
        if (gUIMgr != nullptr) gUIMgr->CloseCreateRole();
        if (login != nullptr) login->DisconnectFromServer();
    });
    if (!listening_ && gEvent != nullptr) {
        gEvent->Reg(gEventId.E_RANDOM_NAME, this, &CreateRole::HandleRandomNameResp);
        listening_ = true;
    }
}

// Also runs when the chosen adviser is tapped again, which asks for another name.
void CreateRole::ChooseAdviser(std::int64_t adviserId) {
    staffId_ = adviserId;
    // the sex of the random names follows the adviser
    sex_ = adviserId == kFirstAdviser ? 2 : 1;
    imgStaffBody->LoadTexture(CardPicture(adviserId, "largeImageId", "large_photo"));
    imgSelected1->SetVisible(adviserId == kFirstAdviser);
    imgSelected2->SetVisible(adviserId != kFirstAdviser);
    if (auto* panel = dynamic_cast<engine::Panel*>(GetRootPanel())) panel->DoLayout();
    GetRandomName(sex_);
}

// Sends and returns; the name arrives later in HandleRandomNameResp. Without a network client the
// box keeps its text.
void CreateRole::GetRandomName(int sex) {
    if (gNetReq != nullptr) gNetReq->ReqRandomName(engine::Value{{"sex", sex}});
}

void CreateRole::HandleRandomNameResp(const EventArg& arg) {
    const engine::Value& reply = arg.Data();
    // Any code but 1000 leaves the box as it is; a good reply replaces whatever it holds, typed
    // text included.
    if (engine::GetInt(reply, "code", 0) != 1000 || !nameBox_) return;
    const engine::Value* name = engine::Find(reply, "data");
    if (name != nullptr && name->is_string()) nameBox_->SetText(name->get<std::string>());
}

void CreateRole::EnterGame() {
    const std::string name = nameBox_ ? nameBox_->GetText() : std::string();
    if (name.empty()) {
        screen_kit::ShowBox("角色名1~7个字符长度！");
        return;
    }
    // The sex is not passed on: in this screen it decides which random names are asked for.
    if (loginCtl_ != nullptr) loginCtl_->RequestRegister(name, staffId_);
}

void CreateRole::Destroy() {
    if (listening_ && gEvent != nullptr) gEvent->Remove(gEventId.E_RANDOM_NAME, this, &CreateRole::HandleRandomNameResp);
    listening_ = false;
    UIBase::Destroy();
}
