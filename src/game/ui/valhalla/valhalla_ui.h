#pragma once
// The summon screen: the main scene's bar module for UI_ID_VALHALLA. Four summon doors, each
// drawing one or ten cards; the selected door's description, prices and held soul stones (or,
// at door 4, the free diamond draw and its countdown); a carousel of the door's example cards;
// the card-bag check before a draw; then the reveal of the drawn cards and the results page
// (valhalla_reveal.cpp). One object for the life of the client; the root is built at the first
// GetRoot and kept until Destroy, the selected door kept across visits.
#include <array>
#include <cstdint>
#include <string>

#include "engine/scheduler.h"
#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/panel.h"
#include "engine/ui/touch_group.h"
#include "game/data/user_info.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/ui_ctl_base.h"
#include "game/ui/ui_ports_hub.h"
#include "engine/ui/table_view.h"
#include "game/ui/valhalla/valhalla_card_delegate.h"
#include "game/ui/valhalla/valhalla_data.h"

class UIMgr;

class ValhallaUI : public UICtlBase, public ValhallaUIPort, public KeyObserver {
public:
    static constexpr int BTN_XIANGMO = 1, BTN_SHALU = 2, BTN_RONGYAO = 3, BTN_XINGZUAN = 4;
    static constexpr int kFreeSummonRedPointGroup = 25;
    static constexpr const char* kFreeNowText = "当前可免费召唤一次";
    static constexpr const char* kFreeLaterText = "后免费";
    static constexpr const char* kOverflowNote =
        "友情提示：卡牌达到上限了。如果发现召唤的卡不见了，不要着急，去邮件点点看吧！";

    ValhallaUI();
    ~ValhallaUI() override;
    std::string_view ClassName() const override { return "ValhallaUI"; }

    static const LayoutLookups& Layout();
    static const LayoutLookups& RevealLayout();
    static const LayoutLookups& ResultLayout();

    // --- bar-module hooks -------------------------------------------------------------------
    engine::Node* GetRoot();
    engine::Node* GetModuleRoot() override { return GetRoot(); }
    void SafeRemoveRoot() override { UICtlBase::SafeRemoveRoot(); }
    void WillOpen() override;
    void DidHide() override;
    void ResetToOriginal() override;
    void RemoveEvents() override;
    void Destroy() override;

    // --- port -------------------------------------------------------------------------------
    engine::Node* GetSimpleUILayer(std::int64_t cardId) override;
    void DestroySimpleCard() override;
    void HypeLinkToSummon(int page) override;

    void ObservedKeyChange(const std::string& key, const engine::Value& value) override;

    // --- reveal and results (valhalla_reveal.cpp) --------------------------------------------
    void CallReqcallback();
    void RemoveSceondPanel();

    ValhallaData& Data() { return gvalhalladata; }
    int CurrentPage() const { return tCurrentPage; }
    int CurShowPic() const { return curShowPic; }
    engine::TouchGroup* DrawOverlay() const { return drawOverlay_.Get(); }
    engine::Widget* ResultPage() const { return resultPage_.Get(); }
    engine::TableView* ResultList() const { return tblv_.Get(); }
    bool IsCounting() const { return countHandle_ != engine::kNoSchedule; }
    bool IsAddParticle() const { return isAddParticle; }
    bool bCallResultBox = false;

private:
    void BuildRoot();
    void FindWidgets();
    void InitUI();
    void WireControls();
    void ShowPage();
    void ShowFreeLine();
    void UpdateRedPoint();
    void ShowCardNum();
    void StartCount(std::int64_t target);
    void StopCount();
    // False once the time has come (the line then offers the free draw and the entry stops).
    bool CountTick(std::int64_t target);
    void OnDoorTapped(int door);
    void OnSummon(int times);
    void ShouldAddParticle();
    // gUserMoneyUI anew, into "panelMoney".
    void EmbedMoneyBar();
    void ReleaseAllRes();
    // Carousel.
    void SetTVAction();
    void ShowExample(int side, std::size_t index);
    void FlipNext();
    std::vector<std::int64_t> ExampleCards() const;

    // Reveal and results.
    void CallSpecialPageEvent(std::size_t n);
    void OpenGrainpage(bool several);
    void ActionPage(const DrawnCard& card);
    void CallCardInfo(const DrawnCard& card);
    void ShowResults();
    void ShowCardList();
    void OnReturn();
    void RemoveRevealTimer();
    void RevealNext();
    void SkillChain(std::size_t skill, const DrawnCard& card);
    engine::Widget* Reveal(std::string_view path) const;

    ValhallaData gvalhalladata;
    int tCurrentPage = 1;
    int curShowPic = 1;
    bool isAddParticle = false;
    engine::ScheduleHandle countHandle_ = engine::kNoSchedule;
    bool observing_ = false;

    // Door page widgets, found once at build.
    engine::Widget* page_ = nullptr;
    std::array<engine::Button*, 5> btnObjList{};
    std::array<engine::ImageView*, 5> imgvSelect_{};
    engine::Label *lblSummonInfo_ = nullptr, *lblFragName_ = nullptr, *lblFragNum_ = nullptr;
    engine::Label *lblFrag1_ = nullptr, *lblFrag2_ = nullptr, *lblCardNum_ = nullptr, *lblFreeSummon_ = nullptr;
    engine::ImageView *imgvFrag_ = nullptr, *imgvFrag1_ = nullptr, *imgvFrag2_ = nullptr, *imgvGoldCard_ = nullptr;
    engine::Widget* panelFragNum_ = nullptr;
    engine::Button *btnAddCard_ = nullptr, *btnSummonOnce_ = nullptr, *btnSummonTenth_ = nullptr;
    engine::Widget* panel_ = nullptr;
    std::array<engine::Widget*, 3> panelHero_{};
    std::array<engine::ImageView*, 3> imgvHeroPic_{};
    std::array<engine::Label*, 3> lblHeroName_{}, lblHeroType_{};

    // Reveal state.
    std::vector<DrawnCard> calltab;
    engine::RefPtr<engine::TouchGroup> drawOverlay_;
    engine::Widget* revealPage_ = nullptr;
    engine::ScheduleHandle revealTimer_ = engine::kNoSchedule;
    std::size_t nextReveal_ = 0;
    engine::RefPtr<engine::Widget> resultPage_;
    ValhallaCardDelegate valhallaCardDelegate{gvalhalladata};
    engine::RefPtr<engine::TableView> tblv_;
    engine::RefPtr<engine::Node> whiteLayer_;
    engine::RefPtr<engine::Node> particle_;
    engine::RefPtr<engine::TouchGroup> simpleUILayer_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Registers the summon screen's port and declares its layouts.
void RegisterValhallaScreens(UIMgr& mgr);
