#pragma once
// The equipment model: one entity per piece the player owns, keyed by user equipment id. The
// equipment-list reply registers the pieces. This is the model's minimal form, serving the
// network client until the equipment screens bring their own operations: an entity copies every
// field of the record it is made from. One instance, made on first use in the module registry,
// reached through `GetEquipEntityMgr` of the data manager.
#include <cstdint>
#include <map>
#include <optional>

#include "engine/value.h"
#include "game/data/addition/addition_mgr.h"

class EquipEntity {
public:
    // Copies every key of the table (userEquipId, equipId, quality, attack, defence, exp,
    // skillId, state when made from an equipment record).
    explicit EquipEntity(engine::Value fields) : fields_(std::move(fields)) {}

    std::int64_t ID() const { return engine::GetInt(fields_, "userEquipId", 0); }
    const engine::Value& Fields() const { return fields_; }

private:
    engine::Value fields_;
};

class EquipEntityMgr {
public:
    // Stores the entity under its ID, replacing any entity already there.
    void RegisterEntity(EquipEntity entity);
    void Reset() { entities_.clear(); }
    // The entity of the id (number or numeric text); nothing, after a report, for an id not held.
    const EquipEntity* GetEntityFromId(const engine::Value& id) const;
    std::size_t Count() const { return entities_.size(); }

private:
    std::map<std::int64_t, EquipEntity> entities_;
};

EquipEntityMgr& equipEntityMgr();

// Attack and defence of a piece the model holds, for the cards' equipment sums; nothing (after
// the model's report) for an id it lacks.
std::optional<EquipAdditions::Piece> EquipPieceOf(std::int64_t userEquipId);
