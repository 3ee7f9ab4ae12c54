// The stage fight's battle and what follows it: entering the shared battle with this screen as
// delegate, the completion (path line, stories, analytics, defeat advice), the step after the
// story, the next-chapter check and the chapter-clear reward rows.
#include <memory>

#include "engine/log.h"
#include "game/common/module_registry.h"
#include "game/common/path_cfg.h"
#include "game/data/reader/copy_mainly_reader.h"
#include "game/data/reader/copy_reward_reader.h"
#include "game/data/reader/item_prop_reader.h"
#include "game/media/sound_manager.h"
#include "game/scene/fight/fight_layer.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/copy/copy_chapter_ui.h"
#include "game/ui/copy/copy_neighbours.h"
#include "game/ui/screen_catalogue.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports.h"

namespace {

constexpr int kStoryKindStage = 2;
// Handed to the fight scene for a first-time stage; a repeated stage passes no value at all.
constexpr int kSkipRefused = 2;

// The result panel asks the screen for the stage's pass rewards through this.
class ChapterFightDelegate : public FightDelegate {
public:
    std::vector<RewardItem> FightRewardData() override {
        // Looked up at the time of the question, since the screen may be gone by then; the panel
        // then gets an empty list.
        CopyChapterUI* ui = ModuleRegistry::Find<CopyChapterUI>();
        return ui != nullptr ? ui->GetFightRewardData() : std::vector<RewardItem>{};
    }
};

// No table, no row or no column all give nullopt, leaving the choice of background to the fight
// scene. A numeric id is turned into text.
std::optional<std::string> FightBackground(std::int64_t stageId) {
    const engine::Value* row = gCopyMainly != nullptr ? gCopyMainly->Get(engine::Value(stageId)) : nullptr;
    const engine::Value* bg = row != nullptr ? engine::Find(*row, "fightSceneId") : nullptr;
    if (bg == nullptr || bg->is_null()) return std::nullopt;
    return bg->is_string() ? bg->get<std::string>() : bg->dump();
}

std::string PropsIcon(std::int64_t itemId) {
    const engine::Value* row = ItemPropReader::Get(engine::Value(itemId));
    // An item without a row falls back to its own id as the file name, so 104 gives
    // "/props/104.png".
    return gResPath + "/props/" + (row != nullptr ? engine::GetString(*row, "imageId", "") : std::to_string(itemId)) +
           ".png";
}

// Appends one row per {id, count} pair of the column. The type decides how the id becomes a
// picture: a type 1 pair {1, 500} shows item 101, a type 2 pair {1, 5} shows item 103, type 3 uses
// the card's small picture and type 4 the item's own id.
void AddColumn(std::vector<ChapterReward>& rows, const engine::Value& stageRow, const char* column, std::int64_t type) {
    const engine::Value* value = engine::Find(stageRow, column);
    if (value == nullptr) return;
    for (const engine::Value* pair : table::RewardEntries(*value)) {
        if (!pair->is_array() || pair->size() < 2) continue;
        ChapterReward r;
        r.type = type;
        r.id = engine::AsInt((*pair)[0]).value_or(0);
        r.count = engine::AsInt((*pair)[1]).value_or(0);
        if (type == 1) r.imgPath = PropsIcon(100 + r.id);
        if (type == 2) r.imgPath = PropsIcon(102 + r.id);
        if (type == 3) r.imgPath = DataManager::GetCardPath(engine::Value(r.id), engine::Value(1), "smallImageId");
        if (type == 4) r.imgPath = PropsIcon(r.id);
        rows.push_back(std::move(r));
    }
}

// The guide is told that the main scene opened even if it is not registered; the root is null
// then.
void ReportMainSceneToGuide() {
    auto* mainScene = gUIMgr->Catalogue().Find<MainSceneCtlPort>();
    gUIMgr->DidOpenUI(UIDef::UI_ID_MAIN_SCENE, mainScene != nullptr ? mainScene->GetRoot() : nullptr);
}

}  // namespace

void CopyChapterUI::EnterBattle(const FightData& record, const CopyInfo& stage, bool isNew) {
    // Stage and flag are captured by value because the battle ends long after this call returned.
    // The screen is looked up again at that point, and a result arriving without it is dropped.
    auto finish = [stage, isNew](bool won, std::int64_t, int adviceId) {
        if (CopyChapterUI* self = ModuleRegistry::Find<CopyChapterUI>()) self->OnFightFinished(stage, isNew, won, adviceId);
    };
    gUIMgr->EnterFightScene(record, finish, std::make_shared<ChapterFightDelegate>(), FightBackground(stage.fubenId),
                            isNew ? std::optional<int>(kSkipRefused) : std::nullopt);
}

// The stage is taken by value: the caller's copy lives in the finish callback, which leaving the
// fight scene may release.
void CopyChapterUI::OnFightFinished(CopyInfo stage, bool isNew, bool won, int adviceId) {
    gUIMgr->ExitFightScene();
    if (won) {
        if (isNew) {
            if (hooks_.fleshPathLine) hooks_.fleshPathLine();
            // On a first win the follow-up waits for the story's callback. A repeated win shows no
            // story and goes straight to AfterStory.
            gCopyNeighbours().ShowStory(kStoryKindStage, stage.fubenId, false, [] {
                if (CopyChapterUI* self = ModuleRegistry::Find<CopyChapterUI>()) self->AfterStory(true);
            });
        } else {
            AfterStory(true);
        }
        // Sent as soon as ShowStory or AfterStory returns; it does not depend on the story's
        // callback having run.
        gEvent->Send(gEventId.E_ANALYSE_COMPLETE, engine::Value{{"missionId", stage.fubenId}});
        return;
    }
    // Guide and music are settled before the defeat panel opens, and no chapter check is made
    // after a loss.
    AfterStory(false);
    gUIMgr->OpenFightFailUI(adviceId);
    gEvent->Send(gEventId.E_ANALYSE_FAILD, engine::Value{{"missionId", stage.fubenId}, {"cause", "战斗失败"}});
}

void CopyChapterUI::AfterStory(bool won) {
    if (gUIMgr->IsShowNewUserGuide()) {
        const int model = gCopyNeighbours().GuideModel();
        // Modules 9 and 12 wait only while their feature is locked: the fight whose level opens
        // it starts them (the guide shows them again only once it is open).
        const bool waited = (model == 9 || model == 12) && !gUIMgr->IsNewUserGuideIng();
        // Modules 5, 7 and 11 start in any case, 9 and 12 only if no guide is already running.
        if (model == 5 || model == 7 || model == 11 || waited) {
            gUIMgr->SetNewUserGuideByModel(model);
            gUIMgr->ShowNewUserGuide();
        }
        if (gCopyNeighbours().GuideStep() != 24) ReportMainSceneToGuide();
        isInGuideIng_ = true;
    }
    if (gSoundMgr != nullptr) gSoundMgr->PlayBackgroundMusic(SoundMgr::MUSIC_COPY_BG);
    if (won) openTheNextCHapter();
    if (isFight_) {
        // Cleared before the hook is called, so the level and experience display is set up once
        // per fight even if AfterStory runs again.
        isFight_ = false;
        if (hooks_.initLevelExp) hooks_.initLevelExp();
    }
}

// Decides between the chapter-clear sequence and a plain refresh after a win.
void CopyChapterUI::openTheNextCHapter() {
    const CopyInfo last = gCopyMainData().GetLastCopyInfo();
    const int pages = hooks_.pageCount ? hooks_.pageCount() : 0;
    // A chapter beyond the existing pages has just been opened: with 3 pages a last stage in
    // chapter 4 qualifies. A part start is tested separately, as its chapter number may well lie
    // within the page count. Without the pageCount hook pages is 0.
    if (last.chapterIndex > pages || copy_const::IsPartStart(last.fubenId)) {
        // A repeated stage reaches this too but gets neither the effect nor a refresh.
        if (isNew_ && hooks_.chapterClear) hooks_.chapterClear();
        return;
    }
    if (hooks_.refresh) hooks_.refresh();
}

std::vector<ChapterReward> CopyChapterUI::setNowChapterRewards() const {
    std::vector<ChapterReward> rows;
    const CopyInfo last = gCopyMainData().GetLastCopyInfo();
    // Rewards exist only when the newest stage is the first of its chapter, and the very first
    // stage has no chapter before it.
    if (last.fubenId == copy_const::kFirstStage || last.sectionIndex != 1) return rows;
    // Steps back to the tenth stage of the chapter just finished. Within a part, 1201 - 91 = 1110;
    // from the first chapter of a part, 2101 - 591 = 1510.
    const std::int64_t rewardStage = last.chapterIndex > 1 ? last.fubenId - 91 : last.fubenId - 591;
    const engine::Value* row =
        gCopyRewardReader != nullptr ? gCopyRewardReader->Get(engine::Value(rewardStage)) : nullptr;
    if (row == nullptr) return rows;
    // The order of these calls is the order of the slots in the reward window: currencies, pieces,
    // cards, items.
    AddColumn(rows, *row, "moneyReward2", 1);
    AddColumn(rows, *row, "pieceReward2", 2);
    AddColumn(rows, *row, "cardReward2", 3);
    AddColumn(rows, *row, "itemReward2", 4);
    return rows;
}
