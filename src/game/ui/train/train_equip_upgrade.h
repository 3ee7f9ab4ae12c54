#pragma once
// The equipment strengthening page (kind 24, "TrainEquipUpgrade.json"): up to six other pieces
// fed into the main piece, the experience bar they would fill, the gold they cost, and the
// strengthening request. The offerings are chosen in the training equipment list, which writes
// into this page's array, or in one go. The server decides; the page shows the success effect
// and reads the piece anew, or hands over to the list of subjects once the piece is full.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "game/ui/equip/cstyle_array.h"
#include "game/ui/equip/equip_entity_mgr.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/train/train_base_ui.h"

class EventArg;

namespace train_equip {

// The experience row of a piece's quality and its design's rarity; nothing (after a log line)
// when the piece has no design row or the pair no experience row.
const engine::Value* ExpRowOf(const EquipEntity& piece);
// A number field of the piece's experience row, 0 without one.
double ExpValue(const EquipEntity& piece, const char* field);
// The frame's main piece as the registry held it when the frame last loaded it.
std::optional<EquipEntity> FrameMainPiece();

}  // namespace train_equip

class TrainEquipUpgrade : public TrainBaseUI {
public:
    static constexpr int kMaxOfferings = 6;
    static constexpr std::string_view kLayoutFile = "TrainEquipUpgrade.json";
    static constexpr std::string_view kNoCandidate = "没有符合条件的装备";
    static const LayoutLookups& Layout();

    TrainEquipUpgrade();
    ~TrainEquipUpgrade() override;
    std::string_view ClassName() const override { return "TrainEquipUpgrade"; }

    void Init() override;
    void InitData(std::shared_ptr<TrainCardInfo> info) override;
    void Refresh() override;
    void ClearSelectUsrCardIds() override { ResetOfferArray(); }
    void Destroy() override;
    void SubjectOpenEntityList(int nFliterType, std::int64_t nUserCardId) override;

    // The main piece's experience with the offerings, as a share of its full experience (at most 1).
    double CalcProgressExp() const;
    // The price: offerings x the gold per offering at the main piece's quality, VIP discount off.
    double CalcGold() const;
    bool JudgeMaxLevel() const { return CalcProgressExp() >= 1; }
    void OneKeyAddJPEquip(int count);
    void RemoveJPEquip(std::int64_t userEquipId);
    void ResetOfferArray() { offerArray = std::make_shared<CStyleArray>(kMaxOfferings); }
    const CStyleArray& GetOfferArray() const { return *offerArray; }
    const std::optional<EquipEntity>& GetMainPiece() const { return mainPiece; }

private:
    void SetProgressExp();
    void SetGold();
    void SetBtnUpgrade();
    void ResetOfferList();
    void SetOfferList();
    void OpenEquipList();
    void InitTouchEvent();
    void RegProto();
    void RemoveProto();
    void ReqEquipUgrade();
    void netEquipStrengthenResp(const EventArg& arg);
    void EquipStrengthenSuccess();

    std::shared_ptr<CStyleArray> offerArray = std::make_shared<CStyleArray>(kMaxOfferings);
    std::optional<EquipEntity> mainPiece;
    bool registered_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
