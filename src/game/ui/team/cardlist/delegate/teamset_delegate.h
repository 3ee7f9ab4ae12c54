#pragma once
// TeamSetDelegate, one object `teamSetDelegate()`: the picker's behaviour for a team slot. A tap
// puts the card into the slot the team set screen recorded; when the card already stood in a
// slot (of any team) the slot's former card takes that place. Two rules refuse a tap and change
// nothing: a general's slot may not be left empty ("大将位置不可为空"), and a team may not hold two
// cards of one hero ("不能同时出战"). It sends nothing: the team set screen, opened again without a
// team type, compares and sends the updates.
//
// The slot being filled and the other-team marks live in the team set screen's data; that module
// hands it over through SetTeamSetData (TeamSetSlotRecord below).
#include <cstdint>
#include <memory>

#include "game/ui/team/cardlist/delegate/base_delegate.h"

// What the team-slot delegate reads and marks in the team set screen's data.
class TeamSetSlotRecord {
public:
    struct TeamInfo {
        int teamType = 0;
        int position = 0;
    };
    virtual ~TeamSetSlotRecord() = default;
    // The slot tapped on the team set screen.
    virtual TeamInfo GetTeamInfo() const = 0;
    // A team other than the one shown changed (the card came from it).
    virtual void SetNonCurTmUpdated(bool updated) = 0;
    virtual void SetNonCurTeamType(int teamType) = 0;
};

class TeamSetDelegate : public BaseDelegate {
public:
    static constexpr std::string_view kNoCardTitle = "没有符合条件的卡牌！";
    static constexpr std::string_view kGeneralEmpty = "大将位置不可为空";
    static constexpr std::string_view kSameHero = "不能同时出战";

    void SetTeamSetData(TeamSetSlotRecord* record) { teamSetData_ = record; }
    TeamSetSlotRecord* GetTeamSetData() const { return teamSetData_; }

    bool tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void setTblvDataSource(engine::Widget* oNode, int idx);
    void excuteCellTouched(engine::TableView* table, engine::TableViewCell* cell);
    void handlePageCellTouch(engine::Widget* sender, int pageNumber) override;
    // The team-set candidates become the picker's source and shown list.
    void FilterCard() override;
    NoCardInfo getErrorInfo() const override { return {std::string(kNoCardTitle), ""}; }
    // Confirm panel shown with "取消", its count labels hidden.
    void SetPanelLayout() override;
    // Back to the team set screen, teams unchanged.
    void BtnConfirmDelegate() override;
    // The team rules and the swap; false when refused (a box tells why).
    bool packageExcuteCellTouched(const CardInfoListResp& tCardInfo);

    // A card's hero: its card id without the last decimal digit.
    static std::int64_t HeroFamily(std::int64_t cardId) { return cardId / 10; }

private:
    TeamSetSlotRecord* teamSetData_ = nullptr;
};

std::shared_ptr<TeamSetDelegate> teamSetDelegate();
