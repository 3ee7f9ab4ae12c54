// The home page's adviser greeting and notice step, its decorations, the chat ticker and the
// reaches into the chat, online-reward and money-bar modules.
#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/anim/armature.h"
#include "engine/anim/armature_data.h"
#include "engine/director.h"
#include "engine/log.h"
#include "game/common/global_cfg.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/data/reader/squire_lines_reader.h"
#include "game/media/sound_manager.h"
#include "game/ui/activity/online_reward_data.h"
#include "game/ui/communication/social_chat/chat_ctl.h"
#include "game/ui/communication/social_chat/chat_data.h"
#include "game/ui/mainpage/mainpage_ui.h"
#include "game/ui/screen_kit.h"
#include "game/ui/userinfo/user_money_ui.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_ports.h"
#include "game/ui/ui_manager.h"
#include "native/account_system.h"

namespace {

// The same effect name is used to load, play and later unload the hint, so the calls in
// GreetAndNotice and RemoveGreeting agree on one file.
constexpr const char* kGuideHint = "guide1014";
constexpr int kGuideModuleWithoutStart = 13;
const char* const kDecorations[] = {"cloud1017_2", "bird1017", "effect0213_msjl"};
constexpr const char* kKoreaTeamEffect = "effect0129_team";

// An effect's folder and file share its name: "bird1017" gives gEffectPath +
// "/bird1017/bird1017.ExportJson". Loading and unloading both build the path here, so that what
// was added is also what gets removed.
std::string EffectFile(const std::string& name) { return gEffectPath + "/" + name + "/" + name + ".ExportJson"; }

// The effect's export file has to be in the ArmatureCache before this runs; the callers add it
// first. The movement starts at once.
engine::RefPtr<engine::Armature> Effect(const std::string& name, const char* movement) {
    engine::RefPtr<engine::Armature> a = engine::Armature::Create(name);
    a->GetAnimation().Play(movement);
    return a;
}

// The page reaches the chat, online-reward and money-bar modules through this table. Each entry
// fetches its module when it is called, so building the table touches none of them.
HomeNeighbours StandIns() {
    HomeNeighbours n;
    n.loginChat = [] {
        gChatCtl().Init();
        chatData().LoginChat();
    };
    n.getNewMsg = [] { return chatData().GetNewMsg(); };
    n.deleteNewMsg = [] { chatData().DeleteNewMsg(); };
    n.olHasGotLoginMsg = [] { return gOLRewardData().hasGotLoginMsg; };
    n.olGetLeftSec = [] { return gOLRewardData().GetLeftSec(); };
    n.olGetBtnDes = [] { return gOLRewardData().GetBtnDes(); };
    n.olDestroy = [] { gOLRewardData().Destroy(); };
    n.moneyBarSetUp = [](std::function<void()> onStore) {
        gUserMoneyUI().Init(std::move(onStore));
        return engine::RefPtr<engine::Node>(gUserMoneyUI().GetRoot());
    };
    n.moneyBarDestroy = [] { gUserMoneyUI().Destroy(); };
    return n;
}

}  // namespace

// One table for the whole process, built at the first call and handed out by reference, so single
// entries can be replaced. ResetHomeNeighbours assigns into the same object, which keeps
// references already taken valid.
HomeNeighbours& GetHomeNeighbours() {
    static HomeNeighbours n = StandIns();
    return n;
}

void ResetHomeNeighbours() { GetHomeNeighbours() = StandIns(); }

bool MainPageUI::IsGreetingShown() const { return greetingDialog != nullptr && greetingDialog->IsVisible(); }

// Two independent halves: the greeting needs bIsStoryVisible, user data and a line for the
// adviser, while the notice step at the end runs whatever became of the greeting.
void MainPageUI::GreetAndNotice() {
    if (bIsStoryVisible && gDataMgr != nullptr) {
        const auto greeting = SquireLineConfig::GetLineByAdviserId(engine::Value(gDataMgr->GetUserinfo().adviserId));
        // an adviser without a line for this time of day says nothing; the greeting may come later
        if (greeting) {
            greetingDialog = W<engine::Panel>("panelDialog");
            greetingDialog->SetVisible(true);
            W<engine::Label>("lblDialog")->SetTextDirect(greeting->line);
            screen_kit::PlaySound("voice/" + greeting->voice + ".mp3");
            // the guide's overlay may hold the same animation: only what was loaded here is unloaded
            hintLoadedHere = !engine::ArmatureCache::Instance().IsLoaded(EffectFile(kGuideHint));
            // hintLoadedHere is taken before this load; asked afterwards, the cache would report
            // the file as loaded by somebody else and RemoveGreeting would leave it in memory.
            engine::ArmatureCache::Instance().AddArmatureFileInfo(EffectFile(kGuideHint));
            engine::RefPtr<engine::Armature> hint = Effect(kGuideHint, "Animation3");
            hint->SetScale(0.6f);
            auto* click = W<engine::Panel>("panelClick");
            hint->SetPosition(screen_kit::SlotCentre(*click));
            click->AddChild(hint);
            greetingDialog->SetTouchEnabled(true);
            greetingDialog->AddTouchEventListener([this](engine::Widget*, engine::TouchEventType type) {
                if (type == engine::TouchEventType::Ended) RemoveGreeting();
            });
        }
    }
    // The step runs as an action of root, so the StopAllActions in Destroy also cancels a pending
    // one and its captured page pointer is not used after that.
    root->RunAction(engine::MakeRef<engine::Sequence>(
        engine::MakeRef<engine::DelayTime>(0.1f),
        engine::MakeRef<engine::CallFunc>([this] {
            // This callback captures nothing of the page, so it does not depend on the page still
            // being there when the notice calls it.
            gUIMgr->OpenActiveNotice([] {
                if (gUIMgr->IsShowNewUserGuide() && gUIMgr->GetNowGuideModel() != kGuideModuleWithoutStart) {
                    gUIMgr->ShowNewUserGuide();
                }
                MainSceneCtlPort* scene = gUIMgr->GetMainSceneCtl();
                // The main scene is reported as opened even when there is no scene controller; the
                // root passed is then null.
                gUIMgr->DidOpenUI(UIDef::UI_ID_MAIN_SCENE, scene != nullptr ? scene->GetRoot() : nullptr);
            });
            bRefreshHelpFriend = true;
            if (isKorea && !bIsOpenKoreaLink) {
                bIsOpenKoreaLink = true;
                native::AccountSystem::sharedInstance()->openWebNotice();
            }
        }, "home notice step")));
}

// Reached by a tap, by ReloadAdviser during the guide and by Destroy; a second call stops at the
// null test. Clearing bIsStoryVisible makes GreetAndNotice skip the greeting from then on.
void MainPageUI::RemoveGreeting() {
    if (greetingDialog == nullptr) return;
    if (hintLoadedHere) engine::ArmatureCache::Instance().RemoveArmatureFileInfo(EffectFile(kGuideHint));
    hintLoadedHere = false;
    // The bubble is taken out of the layout, not just hidden. PutAdviserFigure then finds no
    // panelDialog and leaves the adviser in the middle of its place.
    greetingDialog->RemoveFromParent(true);
    greetingDialog = nullptr;
    bIsStoryVisible = false;
}

void MainPageUI::LoadDecorations() {
    for (const char* name : kDecorations) engine::ArmatureCache::Instance().AddArmatureFileInfo(EffectFile(name));
    const engine::Size size = engine::Director::Get().LogicalSize();
    const std::pair<const char*, float> placed[] = {{"cloud1017_2", 0.3f}, {"bird1017", 0.5f}};
    for (const auto& [name, height] : placed) {
        engine::RefPtr<engine::Armature> a = Effect(name, "Animation1");
        // Heights are fractions of the logical screen: at 640 high the cloud sits at 192 and the
        // bird at 320.
        a->SetPosition(size.width / 2, size.height * height);
        // The negative order draws the effects behind the page's other children.
        root->AddChild(a, -1);
    }
    if (isKorea) {
        engine::ArmatureCache::Instance().AddArmatureFileInfo(EffectFile(kKoreaTeamEffect));
        auto* wtf = W<engine::Button>("btnWTF");
        engine::RefPtr<engine::Armature> a = Effect(kKoreaTeamEffect, "Animation1");
        a->SetPosition(screen_kit::SlotCentre(*wtf));
        wtf->AddChild(a);
    }
}

// Mirrors the loads of LoadDecorations, including the test of isKorea, so a file added there needs
// its removal here.
void MainPageUI::UnloadDecorations() {
    for (const char* name : kDecorations) engine::ArmatureCache::Instance().RemoveArmatureFileInfo(EffectFile(name));
    if (isKorea) engine::ArmatureCache::Instance().RemoveArmatureFileInfo(EffectFile(kKoreaTeamEffect));
}

void MainPageUI::OnChatNoticeChanged(const EventArg&) { ShowChatNotice(); }

void MainPageUI::ShowChatNotice() {
    // A valid handleFunc means the ticker is already running; a message arriving meanwhile is
    // picked up by one of its next steps.
    if (!root || handleFunc != engine::kNoSchedule) return;
    handleFunc = screen_kit::FrameScheduler().Schedule([this](float) { ChatStep(); }, 5.0f, false,
                                                                  "chat ticker");
    // Shows the first message now instead of after 5 s. The schedule comes first so that a step
    // finding no message can cancel it at once.
    ChatStep();
}

// Each step shows one message and removes it. With three waiting they appear at 0, 5 and 10 s; the
// step at 15 s finds none and ends the ticker. The panel stays up with the last text until it is
// tapped.
void MainPageUI::ChatStep() {
    HomeNeighbours& n = GetHomeNeighbours();
    const std::optional<std::string> msg = root ? n.getNewMsg() : std::nullopt;
    if (!msg) {
        if (handleFunc != engine::kNoSchedule) screen_kit::FrameScheduler().Unschedule(handleFunc);
        handleFunc = engine::kNoSchedule;
        return;
    }
    W<engine::Panel>("panelChatNotice")->SetVisible(true);
    // The label is made once and reused; Destroy drops it, so a rebuilt page makes a new one in
    // its new holder.
    const bool first = !chatLabel;
    if (first) {
        auto* holder = W<engine::Label>("lblNewMsgNotice");
        chatLabel = engine::MakeRef<engine::Label>();
        chatLabel->SetFontNameDirect("fzctjs.ttf");
        chatLabel->SetFontSize(24);
        chatLabel->SetAnchorPoint({0.0f, 0.5f});
        chatLabel->SetPosition(0, holder->GetContentSize().height / 2);
        holder->AddChild(chatLabel);
    }
    chatLabel->SetTextDirect(*msg);
    // A fade still running from the previous message would otherwise work against the one started
    // below.
    chatLabel->StopAllActions();
    if (first) {
        chatLabel->SetOpacity(0);
        chatLabel->RunAction(engine::MakeRef<engine::FadeIn>(0.2f));
    } else {
        // The text is already replaced here, so both fades play on the new message.
        chatLabel->RunAction(engine::MakeRef<engine::Sequence>(engine::MakeRef<engine::FadeOut>(0.2f),
                                                               engine::MakeRef<engine::FadeIn>(0.2f)));
    }
    n.deleteNewMsg();
}
