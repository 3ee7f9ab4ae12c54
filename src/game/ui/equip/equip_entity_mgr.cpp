/*
 * Converts equipment items from the server into EquipEntity records and keeps them in a map by
 * user equipment id. A push event reaches netEquipPush, which for each usable item either erases
 * the record or builds a new one with FromWire and registers it. Readers then go through
 * GetEntityFromId, which reports a miss, or Lookup, which stays silent. Init must run while gEvent
 * exists, or pushes do not arrive here.
 */
#include "game/ui/equip/equip_entity_mgr.h"

#include "engine/log.h"
#include "game/common/module_registry.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/utils/debug_util.h"
#include "game/net/net_neighbours.h"

namespace {

// A field that is missing or not a number keeps the default already in `out`.
void Read(const engine::Value& from, const char* key, std::int64_t& out) {
    if (const engine::Value* v = engine::Find(from, key)) {
        if (auto n = engine::AsInt(*v)) out = *n;
    }
}

}  // namespace

EquipEntity::EquipEntity(const engine::Value& fields) {
    Read(fields, "userEquipId", userEquipId);
    Read(fields, "equipId", equipId);
    Read(fields, "quality", quality);
    Read(fields, "attack", attack);
    Read(fields, "defence", defence);
    Read(fields, "exp", exp);
    Read(fields, "skillId", skillId);
    const engine::Value* worn = engine::Find(fields, "state");
    // Only a real boolean true counts as worn; a number or a text leaves the piece unworn.
    state = worn != nullptr && worn->is_boolean() && worn->get<bool>();
}

EquipEntity EquipEntity::FromWire(const engine::Value& item) {
    EquipEntity e;
    Read(item, "User_Arms_Id", e.userEquipId);
    Read(item, "Arms_SerialId", e.equipId);
    // The wire's Level is stored as quality. The separate level field is not filled here and stays
    // 0 until SetLevel.
    Read(item, "Level", e.quality);
    Read(item, "Attack", e.attack);
    Read(item, "Defence", e.defence);
    Read(item, "Experience", e.exp);
    Read(item, "Skill_Id", e.skillId);
    e.state = engine::GetInt(item, "State") == 2;
    return e;
}

// Writes the keys the constructor from a record reads, so a record survives the round trip except
// for level, which neither side carries.
engine::Value EquipEntity::Fields() const {
    return engine::Value{{"userEquipId", userEquipId}, {"equipId", equipId}, {"quality", quality}, {"attack", attack},
                         {"defence", defence},         {"exp", exp},         {"skillId", skillId}, {"state", state}};
}

void EquipEntityMgr::RegisterEntity(EquipEntity entity) {
    // The id is copied before entity is moved from.
    const std::int64_t id = entity.ID();
    m_EqiupMap.insert_or_assign(id, std::move(entity));
}

void EquipEntityMgr::RemoveEntityById(const engine::Value& id) {
    // Converted as lookups are, so a removal sent as text finds the piece.
    if (auto n = engine::AsInt(id)) m_EqiupMap.erase(*n);
}

const EquipEntity* EquipEntityMgr::GetEntityFromId(const engine::Value& id) const {
    const auto n = engine::AsInt(id);
    const EquipEntity* found = n ? Lookup(*n) : nullptr;
    if (found == nullptr) {
        engine::LogError("Invalid ID: nId = {}", id.is_string() ? id.get<std::string>() : id.dump());
        Debug::AssertStack(false, "EquipEntityMgr:GetEntityFromId");
    }
    return found;
}

// The pointer goes into the map. Registering the same id again keeps it valid but changes what it
// points at; removing the piece or calling Reset leaves it dangling, so do not hold it across a
// push.
const EquipEntity* EquipEntityMgr::Lookup(std::int64_t id) const {
    auto it = m_EqiupMap.find(id);
    return it == m_EqiupMap.end() ? nullptr : &it->second;
}

// The ids are a copy, so a caller may remove pieces while walking them.
std::vector<std::int64_t> EquipEntityMgr::GetEquipList() const {
    std::vector<std::int64_t> ids;
    ids.reserve(m_EqiupMap.size());
    for (const auto& [id, entity] : m_EqiupMap) ids.push_back(id);
    return ids;
}

EquipEntityMgr& equipEntityMgr() { return ModuleRegistry::Get<EquipEntityMgr>(); }

EquipNetMgr& EquipNetMgr::Instance() { return ModuleRegistry::Get<EquipNetMgr>(); }

void EquipNetMgr::Init() {
    if (gEvent == nullptr) return;
    // The owner and the name "netEquipPush" together identify the handler; Destroy has to pass the
    // same pair to remove it.
    gEvent->Reg(gEventId.E_EQUIP_PUSH, this, "netEquipPush", [this](const EventArg& arg) { netEquipPush(arg.Data()); });
}

void EquipNetMgr::Destroy() {
    if (gEvent != nullptr) gEvent->Remove(gEventId.E_EQUIP_PUSH, this, "netEquipPush");
}

// Data of the wrong shape is refused as a whole, with a message to the player and the model
// untouched. Otherwise items are applied one by one in order: an unusable one is skipped without
// undoing the others, and of two for the same piece the later one wins.
void EquipNetMgr::netEquipPush(const engine::Value& message) {
    engine::LogInfo("EquipNetMgr:netEquipPush {}", message.dump());
    const engine::Value* data = engine::Find(message, "data");
    if (data == nullptr || !(data->is_array() || data->is_object())) {
        Neighbours().ShowMessageBox("数据格式错误,装备更新失败");
        return;
    }
    EquipEntityMgr& model = equipEntityMgr();
    for (const engine::Value& item : *data) {
        const engine::Value* id = engine::Find(item, "User_Arms_Id");
        // Without this test FromWire would leave the id at 0 and the record would be filed under
        // 0.
        if (id == nullptr || !engine::AsInt(*id)) {
            engine::LogWarn("EquipNetMgr:netEquipPush skips an item without a User_Arms_Id: {}", item.dump());
            continue;
        }
        if (engine::GetInt(item, "Flag") == 3) {
            model.RemoveEntityById(*id);
        } else {
            model.RegisterEntity(EquipEntity::FromWire(item));
        }
    }
}

std::optional<EquipAdditions::Piece> EquipPieceOf(std::int64_t userEquipId) {
    const EquipEntity* entity = equipEntityMgr().GetEntityFromId(userEquipId);
    if (entity == nullptr) return std::nullopt;
    return EquipAdditions::Piece{entity->attack, entity->defence};
}
