#include "game/ui/equip/equip_entity_mgr.h"

#include "engine/log.h"
#include "game/common/module_registry.h"
#include "game/utils/debug_util.h"

void EquipEntityMgr::RegisterEntity(EquipEntity entity) {
    const std::int64_t id = entity.ID();
    entities_.insert_or_assign(id, std::move(entity));
}

const EquipEntity* EquipEntityMgr::GetEntityFromId(const engine::Value& id) const {
    const auto n = engine::AsInt(id);
    auto it = n ? entities_.find(*n) : entities_.end();
    if (it == entities_.end()) {
        engine::LogError("Invalid ID: nId = {}", id.dump());
        Debug::AssertStack(false, "EquipEntityMgr:GetEntityFromId");
        return nullptr;
    }
    return &it->second;
}

EquipEntityMgr& equipEntityMgr() { return ModuleRegistry::Get<EquipEntityMgr>(); }

std::optional<EquipAdditions::Piece> EquipPieceOf(std::int64_t userEquipId) {
    const EquipEntity* entity = equipEntityMgr().GetEntityFromId(userEquipId);
    if (entity == nullptr) return std::nullopt;
    return EquipAdditions::Piece{engine::GetInt(entity->Fields(), "attack", 0), engine::GetInt(entity->Fields(), "defence", 0)};
}
