#pragma once
// `gJoinUnionUI`: the guild tab of a player in a guild. Two sub-pages: my guild (the guild's
// labels and nine function buttons, two of them for officers only) and the list of all guilds.
// The buttons open the sign-in, donation, member, application, notice and skill pop-ups, the
// guild shop, and leave or dissolve the guild. Built by the guild tab switcher and destroyed on
// every rebuild of the tab; the pop-ups are touch groups of their own and close themselves.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scheduler.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widget.h"
#include "game/ui/communication/social_union/social_union_ui.h"
#include "game/ui/communication/social_union/union_common.h"
#include "game/ui/communication/social_union/union_data.h"
#include "game/net/net_request.h"
#include "game/ui/layout_lookups.h"

class JoinUnionUI : public union_ui::TabbedUnionView {
public:
    static constexpr const char* kLayoutFile = "SocialContackUnionPJoin.json";
    static constexpr const char* kSignFile = "BoxUnionSign.json";
    static constexpr const char* kDonateFile = "BoxUnionDonate.json";
    static constexpr const char* kMemberFile = "BoxUnionMemberList.json";
    static constexpr const char* kApplyFile = "BoxUnionApplyList.json";
    static constexpr const char* kNoticeFile = "BoxSetUnionNotice.json";
    static constexpr const char* kSkillFile = "BoxUnionSkill.json";
    static constexpr int kDonateStep = 1000;
    static constexpr int kDonateMax = 10000;
    static constexpr int kDonatesADay = 5;
    static constexpr int MAX_UNIONSKILL_LV = 3;
    static constexpr std::int64_t MAX_COLDTIME_CAN_LEARD = 3 * 60 * 60;
    static constexpr int kFightEntry = 18;
    static const LayoutLookups& Layout();
    static const LayoutLookups& SignLayout();
    static const LayoutLookups& DonateLayout();
    static const LayoutLookups& MemberLayout();
    static const LayoutLookups& ApplyLayout();
    static const LayoutLookups& NoticeLayout();
    static const LayoutLookups& SkillLayout();

    struct Privilege {
        std::string name;
        std::function<void()> func;
    };

    JoinUnionUI();
    ~JoinUnionUI() override;

    void WillOpenPartModule() override { RefreshUIById(currentPage); }
    void RefreshUIById(int pageId) override;
    void RefreshMyUnion();
    void RefreshUnionList();

    void OpenSignLayer();
    void OpenDonateLayer();
    void OpenMemberListLayer();
    void OpenApplyListLayer();
    void OpenSetNoticeLayer();
    void OpenUnionSkill();
    void OpenUnionShop();
    void OpenUnionFight();
    // Copies of the menu entries for a member of `memberPost` seen by a player of `ownPost`.
    std::vector<Privilege> GetPrivilegeByPost(std::int64_t ownPost, std::int64_t memberPost);

    // What tests read back.
    engine::ListView* List() const { return lstvList; }
    union_ui::Popup& SignPopup() { return sign_; }
    union_ui::Popup& DonatePopup() { return donate_; }
    union_ui::Popup& MemberPopup() { return members_; }
    union_ui::Popup& ApplyPopup() { return applies_; }
    union_ui::Popup& NoticePopup() { return notice_; }
    union_ui::Popup& SkillPopup() { return skill_; }
    engine::Panel* MenuPanel() const { return menu_.Get(); }
    int DonateAmount() const { return donateAmount_; }

private:
    void InitUI() override;
    void ForgetViewWidgets() override;
    void InitMyUnionFunc();
    void SetUnionPrivilege();
    void ExitUnion();
    void RequestList(int protoId, std::function<void()> open, void (NetReq::*req)(const engine::Value&));
    // sign-in and donation
    void FillSign();
    void FillDonate();
    void SetDonateAmount(int amount);
    // members and applications
    void UnionPrivilegeList();
    void FillMembers();
    void OpenMemberMenu(engine::Widget* tapped, std::size_t row);
    void BindMemberReplies(std::size_t row);
    void FillApplies();
    void AnswerApply(engine::Widget* tapped, bool agree);
    // skills
    void RefreshSkillUI();
    void RefreshUnionSkillUI();
    void FillSkillCell(int i, const engine::Value* row, std::int64_t level, bool personal);
    void SkillTick();
    void CloseSkill();
    void ClearCooling();
    template <typename T>
    T* In(engine::Widget& parent, const std::string& path) const {
        return engine::FindWidget<T>(parent, path, kLayoutFile);
    }

    std::vector<Privilege> tPrivilegeList;
    std::optional<MemberRecord> selectedMember;
    std::function<void()> removeLayerToChat;
    union_ui::Popup sign_, donate_, members_, applies_, notice_, skill_;
    engine::RefPtr<engine::Widget> memberCell_, applyCell_;
    engine::RefPtr<engine::Panel> menu_;
    int donateAmount_ = kDonateStep;
    std::string noticeAtStart_;
    engine::ScheduleHandle skillTick_ = engine::kNoSchedule;
};

JoinUnionUI& gJoinUnionUI();
