/*
 * Decides whether a feature is open by holding its open_config row against the player's level and
 * VIP level, and shows the row's tips when it is not. The answer leans towards open: without an
 * id, a row or a current user, GetSystemIsOpen returns true and shows nothing.
 */
#include "game/data/open_system_cfg.h"

#include "game/data/data_links.h"
#include "game/data/user_info.h"

namespace open_system {
namespace {

bool gIsOpenLevelLimit = true;

}  // namespace

void SetLevelLimitOpen(bool on) { gIsOpenLevelLimit = on; }

const engine::Value* GetConfigById(std::optional<std::int64_t> id) {
    if (!id) return nullptr;
    const table::Table* rows = data_links::Table("open_config");
    return rows ? rows->Find(*id) : nullptr;
}

// Reaching either level is enough. With openLevel 20 and openVipLv 3, a level 12 player is locked
// at VIP 2 and open at VIP 3.
bool IsLocked(const engine::Value& row, std::int64_t level, std::int64_t vip) {
    if (!gIsOpenLevelLimit) return false;
    const engine::Value* restrict = engine::Find(row, "restrict");
    if (!restrict || !(restrict->is_boolean() ? restrict->get<bool>() : engine::AsInt(*restrict).value_or(0) != 0)) {
        return false;
    }
    if (level >= engine::GetInt(row, "openLevel", 0)) return false;
    // 0 in the table means the row has no VIP open level.
    auto vipLevel = engine::GetInt(row, "openVipLv").value_or(0);
    return vipLevel <= 0 || vip < vipLevel;
}

bool GetSystemIsOpen(std::optional<std::int64_t> id, std::optional<bool> showBox) {
    const engine::Value* row = GetConfigById(id);
    const UserInfo* player = data_links::CurrentUser();
    if (!row || !player) return true;
    const UserInfo& user = *player;
    if (!IsLocked(*row, user.level, user.vip)) return true;
    if (showBox.value_or(true)) data_links::ShowMessageBox(engine::GetString(*row, "tips", ""));
    return false;
}

}  // namespace open_system
