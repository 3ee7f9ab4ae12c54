#include "game/ui/copy/copy_chapter_ui.h"

#include "engine/log.h"
#include "game/common/module_registry.h"

CopyChapterUI& gCopyChapterUI() { return ModuleRegistry::Get<CopyChapterUI>(); }

void CopyChapterUI::SetFightRewardData(const engine::Value& data) {
    std::vector<RewardItem> rows;
    const engine::Value* rewards = engine::Find(data, "pass_reward");
    if (rewards != nullptr && rewards->is_array()) {
        for (const auto& reward : *rewards) {
            const auto type = engine::GetInt(reward, "result_type");
            const auto id = engine::GetInt(reward, "id");
            if (!type || !id) {
                engine::LogWarn("chapter: stage reward without a kind or id skipped: {}", reward.dump(-1, ' ', false, engine::Value::error_handler_t::replace));
                continue;
            }
            const std::int64_t itemId = *type == 1 ? 100 + *id : *type == 2 ? 102 + *id : *id;
            const engine::Value* count = engine::Find(reward, "count");
            rows.push_back({itemId, count != nullptr ? *count : engine::Value()});
        }
    }
    fightRewardRows_ = std::move(rows);
}
