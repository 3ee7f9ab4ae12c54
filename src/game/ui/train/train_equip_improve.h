#pragma once
// The equipment advancement page (kind 25, "TrainEquipImprove.json"): a piece whose experience is
// full rises one quality for gold or for diamonds. It previews attack, defence and stars now and
// after, the piece's skill and both prices, and sends the advancement request; a success plays
// the effect and opens the list of advancement subjects.
//
// The equipment sale entry (kind 26) has no page of its own: it opens the list's sale mode.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "game/ui/equip/equip_entity_mgr.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/train/train_base_ui.h"

class EventArg;

class TrainEquipImprove : public TrainBaseUI {
public:
    static constexpr std::string_view kLayoutFile = "TrainEquipImprove.json";
    static const LayoutLookups& Layout();

    TrainEquipImprove();
    ~TrainEquipImprove() override;
    std::string_view ClassName() const override { return "TrainEquipImprove"; }

    void Init() override;
    void InitData(std::shared_ptr<TrainCardInfo> info) override;
    void Refresh() override;
    void Destroy() override;
    void SubjectOpenEntityList(int nFliterType, std::int64_t nUserCardId) override;

    // The values one quality up; nothing for a piece without an advancement row there.
    std::optional<std::int64_t> CalcAdvancedAttack() const;
    std::optional<std::int64_t> CalcAdvancedDefence() const;
    // Gold with the VIP discount off, diamonds never discounted; 0 without an experience row.
    double CalcGold() const;
    double CalcDiamond() const;
    int GetAdvanceType() const { return advanceType; }

private:
    void SetNumber(const char* path, std::optional<std::int64_t> value);
    void SetEquipQuality();
    void SetEquipSkill();
    void SetPriceButton(const char* button, const char* label, double price, double owned);
    void InitTouchEvent();
    void RegProto();
    void RemoveProto();
    void ReqEquipImprove();
    void netEquipAdvanceResp(const EventArg& arg);
    void EquipAdvanceSuccess();

    int advanceType = 0;
    std::optional<EquipEntity> mainPiece;
    bool registered_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class TrainEquipSale : public TrainBaseUI {
public:
    TrainEquipSale();
    std::string_view ClassName() const override { return "TrainEquipSale"; }
    engine::Widget* GetRoot() override { return nullptr; }
    void Destroy() override {}
    void SubjectOpenEntityList(int nFliterType, std::int64_t nUserCardId) override;
};
