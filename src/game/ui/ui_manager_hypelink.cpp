// Hyperlinks: an address {module, tab, argument} resolved through the hyperlink table to one
// operation per module, which switches the main scene's bar module and asks it for the tab. A
// locked feature refuses with its tips; anything the table does not define is refused with a log
// line and opens nothing.
#include "engine/log.h"
#include "game/data/open_system_cfg.h"
#include "game/ui/hypelink/hypelink_config.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/utils/debug_util.h"

namespace {

// The tab as a whole number within [first, last], or none (logged).
std::optional<int> TabWithin(std::string_view module, const engine::Value& tabSetId, int first, int last) {
    std::optional<std::int64_t> tab = engine::AsInt(tabSetId);
    // Compared as 64-bit values before the cast, so a huge number cannot wrap into the range. Both
    // ends count: with 1 and 3, tab 3 passes and 4 is refused.
    if (tab && *tab >= first && *tab <= last) return static_cast<int>(*tab);
    engine::LogWarn("hyperlink {}: no tab {}; nothing opened", module, tabSetId.dump());
    return std::nullopt;
}

// The second argument is the isOpenMsgBox flag of UIMgr::OpenLock, so asking about a locked
// feature also tells the player.
bool LockOpen(int featureId) { return open_system::GetSystemIsOpen(featureId, true); }

}  // namespace

void UIMgr::RequestHypeLinkForModule(const engine::Value& moduleId, const engine::Value& tabSetId,
                                     const engine::Value& extArg) {
    std::optional<std::int64_t> id = engine::AsInt(moduleId);
    std::optional<HypeLinkConfig::Resolve> resolve;
    // The range is checked before the id is narrowed to int. Find may still give nothing for an id
    // within it; what it does give is a member function of this class, called below with the tab
    // and the argument.
    if (id && *id >= 1 && *id <= HypeLinkConfig::Link_TeamSet) resolve = HypeLinkConfig::Get().Find(static_cast<int>(*id));
    if (!resolve) {
        engine::LogWarn("参数不合法:moduleId = {}----------------->\n{}", id ? std::to_string(*id) : std::string(),
                        Debug::StackTrace());
        return;
    }
    (this->**resolve)(tabSetId, extArg);
}

void UIMgr::HypeLinkToMainPage(const engine::Value& tabSetId, const engine::Value& extArg) {
    // The switch comes before the tab check, so a bad tab still lands on the main page.
    // HypeLinkToTeamSet relies on this order.
    if (!SwitchMainScene("HypeLinkToMainPage", UIDef::UI_ID_MIAN_PAGE)) return;
    std::optional<std::int64_t> tab = engine::AsInt(tabSetId);
    if (!tab || *tab < 1 || *tab > 8) {
        engine::LogInfo("参数不合法----------------->");
        return;
    }
    if (auto* page = catalogue_.Get<MainPageUIPort>("HypeLinkToMainPage")) page->HypeLinkToActive(static_cast<int>(*tab), extArg);
}

void UIMgr::HypeLinkToCopy(const engine::Value& tabSetId, const engine::Value& extArg) {
    std::optional<int> tab = TabWithin("dungeons", tabSetId, 1, 3);
    if (!tab) return;
    if (*tab == 2) {
        // A missing argument, or one that is not a whole number, becomes 1; an argument of 7 is
        // passed on as 7.
        GoActivityFromMainUI(extArg.is_null() ? 1 : engine::AsInt(extArg).value_or(1));
        return;
    }
    if (*tab == 3) {
        GoCopySkyUI();
        return;
    }
    // The switch is evaluated first, so a link without an argument object still opens the dungeon
    // screen, just without a stage. With partIndex 2 and chapterIndex 3 alone, OpenStage gets 2,
    // 3, 0.
    if (!SwitchMainScene("HypeLinkToCopy", UIDef::UI_ID_COPY_COMMON) || !extArg.is_object()) return;
    auto* hub = catalogue_.Get<CopyCommonUIPort>("HypeLinkToCopy");
    if (hub == nullptr) return;
    hub->OpenStage(static_cast<int>(engine::GetInt(extArg, "partIndex", 0)),
                   static_cast<int>(engine::GetInt(extArg, "chapterIndex", 0)),
                   static_cast<int>(engine::GetInt(extArg, "sectionIndex", 0)));
}

void UIMgr::HypeLinkToTrain(const engine::Value& tabSetId, const engine::Value&) {
    std::optional<int> tab = TabWithin("training", tabSetId, 1, 6);
    if (!tab || !SwitchMainScene("HypeLinkToTrain", UIDef::UI_ID_TRAIN)) return;
    if (auto* train = catalogue_.Get<TrainMainCtlPort>("HypeLinkToTrain")) train->HypeLinkToCardList(*tab);
}

void UIMgr::HypeLinkToProp(const engine::Value& tabSetId, const engine::Value&) {
    if (std::optional<int> tab = TabWithin("items", tabSetId, 1, 3)) OpenPropsUI(*tab);
}

void UIMgr::HypeLinkToCompetition(const engine::Value& tabSetId, const engine::Value&) {
    std::optional<int> tab = TabWithin("competition", tabSetId, 1, 3);
    if (!tab) return;
    // No lock is asked here, since each of the three goes through CompetitionOn, which does so.
    if (*tab == 1) {
        OpenArenaUI();
    } else if (*tab == 2) {
        OpenTrainTower();
    } else {
        OpenRankFight();
    }
}

void UIMgr::HypeLinkToValhalla(const engine::Value& tabSetId, const engine::Value&) {
    std::optional<int> page = TabWithin("summon", tabSetId, 1, 4);
    if (!page || !SwitchMainScene("HypeLinkToValhalla", UIDef::UI_ID_VALHALLA)) return;
    if (auto* valhalla = catalogue_.Get<ValhallaUIPort>("HypeLinkToValhalla")) valhalla->HypeLinkToSummon(*page);
}

void UIMgr::HypeLinkToSocialContact(const engine::Value& tabSetId, const engine::Value&) {
    std::optional<int> tab = TabWithin("social", tabSetId, 1, 3);
    if (!tab) return;
    // Asked before the switch, so a locked union tab leaves the player on the current screen. Tabs
    // 1 and 2 need no lock here.
    if (*tab == 3 && !LockOpen(open_system::ID_DEF.UNION)) return;
    if (!SwitchMainScene("HypeLinkToSocialContact", UIDef::UI_ID_SOCIAL_CONTACT)) return;
    if (auto* social = catalogue_.Get<SocialContactUIPort>("HypeLinkToSocialContact")) social->HyperlinkOpenSocial(*tab);
}

void UIMgr::HypeLinkToTeamSet(const engine::Value&, const engine::Value&) {
    // Called with empty values for its switch alone: the missing tab makes it stop with a log line
    // after the main page is up, and the page is then asked for the team screen.
    HypeLinkToMainPage({}, {});
    if (auto* page = catalogue_.Get<MainPageUIPort>("HypeLinkToTeamSet")) page->HypeLinkToTeamSet();
}

void UIMgr::CompetitionOn(std::string_view operation, int lockId, int page) {
    if (!LockOpen(lockId)) return;
    auto* competition = catalogue_.Get<CompetitionUIPort>(operation);
    if (competition == nullptr) return;
    // The page is set before the switch, so the competition screen already knows it when it comes
    // up. Both steps follow the lock, so a locked feature changes neither.
    competition->SetShouldOpenUI(page);
    SwitchMainScene(operation, UIDef::UI_ID_COMPETITION);
}

void UIMgr::OpenArenaUI() { CompetitionOn("OpenArenaUI", open_system::ID_DEF.ARENA, UIDef::UI_ID_ARENA); }

void UIMgr::OpenTrainTower() { CompetitionOn("OpenTrainTower", open_system::ID_DEF.TOWER, UIDef::UI_ID_TOWER); }

// The ranked-fight page asks only for the competition's level; the page's own tab carries the
// ranked-fight lock.
void UIMgr::OpenRankFight() { CompetitionOn("OpenRankFight", open_system::ID_DEF.ARENA, UIDef::UI_ID_RANK_FIGHT); }

void UIMgr::GoActivityFromMainUI(std::int64_t fubenId) {
    if (!LockOpen(open_system::ID_DEF.ACTIVITIES)) return;
    auto* hub = catalogue_.Get<CopyCommonUIPort>("GoActivityFromMainUI");
    if (hub == nullptr) return;
    // The origin and the id are set before the request, so they are in place when the reply
    // arrives. This method does not switch the main scene itself, unlike GoCopySkyUI.
    hub->SetFormMainUi(1, fubenId);
    hub->ReqDailyCopyInfo();
}

void UIMgr::GoCopySkyUI() {
    if (!LockOpen(open_system::ID_DEF.COPYSKY)) return;
    if (!SwitchMainScene("GoCopySkyUI", UIDef::UI_ID_COPY_COMMON)) return;
    auto* hub = catalogue_.Get<CopyCommonUIPort>("GoCopySkyUI");
    if (hub == nullptr) return;
    // Set before Init, so that Init runs with this origin and not one left by an earlier
    // GoActivityFromMainUI.
    hub->SetFormMainUi(2, 0);
    hub->Init();
}

void UIMgr::OpenPropsUI(int nTabId) {
    auto* props = catalogue_.Get<PropsUIPort>("OpenPropsUI");
    if (props == nullptr) return;
    // Same order as in CompetitionOn: first the tab, then the switch that brings the screen up.
    props->SetShouldOpenUI(nTabId);
    SwitchMainScene("OpenPropsUI", UIDef::UI_ID_PROP);
}

void UIMgr::OpenValhallaUI() { SwitchMainScene("OpenValhallaUI", UIDef::UI_ID_VALHALLA); }

void UIMgr::OpenTrainCardUpgradeView(std::optional<int> nUId) {
    // No id counts as the card upgrade and gives tab 1; the skill upgrade gives 5. Any other
    // number goes on unchanged as a tab, and HypeLinkToTrain accepts it only from 1 to 6.
    int tab = nUId.value_or(UIDef::UI_ID_TRAIN_CARD_UPGRADE);
    if (tab == UIDef::UI_ID_TRAIN_CARD_UPGRADE) {
        tab = 1;
    } else if (tab == UIDef::UI_ID_TRAIN_SKILL_UPGRADE) {
        tab = 5;
    }
    HypeLinkToTrain(tab);
}
