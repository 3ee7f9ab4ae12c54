/*
 * Carries one stage fight from the cost window to the start of its battle. MakeCostWindow decides
 * whether the selected stage is new and keeps that in isNew_; SureFight then prices the fight by
 * it, and HandleMainlyFight uses it to choose between a story first and the battle at once. The
 * selected stage is not handed from step to step but read from gCopyMainData() each time, so the
 * selection has to stay put from the window to the reply. The reply reaches HandleMainlyFight only
 * between RegProto and RemoveProto.
 */
#include "game/ui/copy/copy_chapter_ui.h"

#include "engine/log.h"
#include "game/common/module_registry.h"
#include "game/data/reader/copy_mainly_reader.h"
#include "game/data/reader/copy_reward_reader.h"
#include "game/data/reader/language_reader.h"
#include "game/net/net_neighbours.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/copy/copy_neighbours.h"
#include "game/ui/ui_manager.h"

CopyChapterUI& gCopyChapterUI() { return ModuleRegistry::Get<CopyChapterUI>(); }

namespace {

constexpr int kFullCardBox = 1002;
constexpr int kRecoverAp = 1;
constexpr int kStoryKindStage = 2;

bool SameStage(const CopyInfo& a, const CopyInfo& b) {
    return a.partIndex == b.partIndex && a.chapterIndex == b.chapterIndex && a.sectionIndex == b.sectionIndex;
}

// The exp shown for a first clear comes from expReward1, for a repeat from expReward2. It is 0
// without the reward table or the stage's row.
std::int64_t StageExp(std::int64_t stageId, bool isNew) {
    const engine::Value* row = gCopyRewardReader != nullptr ? gCopyRewardReader->Get(engine::Value(stageId)) : nullptr;
    return row != nullptr ? engine::GetInt(*row, isNew ? "expReward1" : "expReward2", 0) : 0;
}

}  // namespace

void CopyChapterUI::SetFightRewardData(const engine::Value& data) {
    std::vector<RewardItem> rows;
    const engine::Value* rewards = engine::Find(data, "pass_reward");
    if (rewards != nullptr && rewards->is_array()) {
        for (const auto& reward : *rewards) {
            const auto type = engine::GetInt(reward, "result_type");
            const auto id = engine::GetInt(reward, "id");
            // Tests that both fields are present, not that they are non-zero, so an id of 0
            // passes.
            if (!type || !id) {
                engine::LogWarn("chapter: stage reward without a kind or id skipped: {}", reward.dump(-1, ' ', false, engine::Value::error_handler_t::replace));
                continue;
            }
            // With id 1, result_type 1 gives item 101, result_type 2 gives 103 and any other kind
            // gives 1.
            const std::int64_t itemId = *type == 1 ? 100 + *id : *type == 2 ? 102 + *id : *id;
            const engine::Value* count = engine::Find(reward, "count");
            rows.push_back({itemId, count != nullptr ? *count : engine::Value()});
        }
    }
    // Replaces the rows of the previous fight even when the reply has no reward list, which leaves
    // an empty panel rather than old rewards.
    fightRewardRows_ = std::move(rows);
}

CostWindowInfo CopyChapterUI::MakeCostWindow() {
    CopyMainData& data = gCopyMainData();
    const CopyInfo& cur = data.GetCurCopyInfo();
    CostWindowInfo info;
    // Stored, not just returned: the AP check and the reply handler read this value later.
    isNew_ = SameStage(cur, data.GetLastCopyInfo());
    info.isNew = isNew_;
    info.title = LanguageReader::GetString("第") + std::to_string(cur.partIndex) + LanguageReader::GetString("篇");
    info.chapter = cur.chapterIndex;
    info.section = cur.sectionIndex;
    info.apCost = data.GetCurChapterNeedEnergys(isNew_);
    info.exp = StageExp(cur.fubenId, isNew_);
    info.sweepEnabled = !isNew_;
    info.drops = data.NowSentionRewards();
    return info;
}

bool CopyChapterUI::SureFight() {
    if (gUIMgr != nullptr && gUIMgr->IsShowNewUserGuide()) {
        if (gCopyNeighbours().GuideStep() != 21) {
            gEvent->Send(gEventId.E_NEWER_GUIDE_NEXT_STEP, engine::Value{{"nextStep", true}});
        } else {
            gCopyNeighbours().SetGuideEnable(false);
        }
    }
    const std::int64_t cost = gCopyMainData().GetCurChapterNeedEnergys(isNew_);
    UserInfo& user = gDataMgr->GetUserinfo();
    // AP equal to the cost is enough; only less is refused. This check comes before the card
    // bag's, so a player who fails both sees just the AP tip.
    if (user.energyPoint < cost) {
        gCopyNeighbours().OpenRecoverTip(kRecoverAp);
        return false;
    }
    if (static_cast<std::int64_t>(gDataMgr->GetCardListData().GetCardCount()) >= user.cardPackageSize) {
        Neighbours().ShowCommonBox(kFullCardBox);
        return false;
    }
    ReqMainlyFight();
    return true;
}

void CopyChapterUI::ReqMainlyFight() {
    // While this is set, ObservedKeyChange leaves the experience bar alone.
    isFight_ = true;
    if (gNetReq == nullptr) {
        engine::LogWarn("chapter: no network client for the stage fight request");
        return;
    }
    gNetReq->ReqMainlyCopyFight(engine::Value{{"copyId", gCopyMainData().GetCurCopyInfo().fubenId}});
}

void CopyChapterUI::RegProto() {
    // Removing first keeps a single registration when this is called twice, so one reply does not
    // start two battles.
    RemoveProto();
    gEvent->Reg(ProtoId::NE_COPY_MAINLY_FIGHT_RESP, this, &CopyChapterUI::HandleMainlyFight, "HandleMainlyFight");
}

void CopyChapterUI::RemoveProto() {
    gEvent->Remove(ProtoId::NE_COPY_MAINLY_FIGHT_RESP, this, &CopyChapterUI::HandleMainlyFight);
}

void CopyChapterUI::HandleMainlyFight(const EventArg& arg) {
    const FightData* record = arg.Get<FightData>();
    if (record == nullptr) {
        engine::LogWarn("chapter: stage fight event without a battle record");
        return;
    }
    // the stage rewards, held for the result panel before the battle starts
    const engine::Value* data = engine::Find(arg.Data(), "data");
    SetFightRewardData(data != nullptr ? *data : engine::Value());
    // A copy, because the story callback below may run after the selection has changed.
    const CopyInfo stage = gCopyMainData().GetCurCopyInfo();
    const bool isNew = isNew_;
    if (!isNew) {
        EnterBattle(*record, stage, isNew);
        return;
    }
    auto kept = std::make_shared<FightData>(*record);  // the story may end frames later
    // The callback holds the record, the stage and the flag by value and looks the screen up
    // again, so it does nothing if the screen is gone when the story ends.
    gCopyNeighbours().ShowStory(kStoryKindStage, stage.fubenId, true, [kept, stage, isNew] {
        if (CopyChapterUI* self = ModuleRegistry::Find<CopyChapterUI>()) self->EnterBattle(*kept, stage, isNew);
    });
}
