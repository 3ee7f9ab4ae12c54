#pragma once
// The equipment model: the client's mirror of the pieces the player owns, one record per piece in
// one registry keyed by user equipment id. The equipment-list reply fills it and the equipment
// push (EquipNetMgr, registered for the whole run) keeps it current; nothing else writes it, and
// no event follows a change: screens read the registry when they next draw. One registry, made
// on first use in the module registry, reached through `GetEquipEntityMgr` of the data manager.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/value.h"
#include "game/data/addition/addition_mgr.h"

// One owned piece. A field the wire item lacks keeps its default; only State 2 is worn.
class EquipEntity {
public:
    EquipEntity() = default;
    // From a record with the model's field names (userEquipId, equipId, quality, attack, defence,
    // exp, skillId, state).
    explicit EquipEntity(const engine::Value& fields);
    // From a wire item of the list reply or the push (User_Arms_Id, Arms_SerialId, Level, ...).
    static EquipEntity FromWire(const engine::Value& item);

    std::int64_t ID() const { return userEquipId; }
    void SetID(std::int64_t id) { userEquipId = id; }
    bool State() const { return state; }
    void SetState(bool worn) { state = worn; }
    void Equip() { state = true; }
    void RemoveEquipment() { state = false; }
    // Only clears the worn mark: the registry keeps the record.
    void Destroy() { RemoveEquipment(); }
    std::int64_t Level() const { return level; }
    void SetLevel(std::int64_t v) { level = v; }
    // The record's fields under the model's names.
    engine::Value Fields() const;

    std::int64_t userEquipId = 0;
    std::int64_t equipId = 0;
    std::int64_t quality = 0;
    std::int64_t attack = 0;
    std::int64_t defence = 0;
    std::int64_t exp = 0;
    std::int64_t skillId = 0;
    bool state = false;

private:
    std::int64_t level = 0;
};

class EquipEntityMgr {
public:
    // Stores the record under its ID, replacing a record already there whole.
    void RegisterEntity(EquipEntity entity);
    void RemoveEntity(const EquipEntity& entity) { m_EqiupMap.erase(entity.ID()); }
    // An id not registered (or not a number) changes nothing.
    void RemoveEntityById(const engine::Value& id);
    void Reset() { m_EqiupMap.clear(); }
    // The record of the id (number or numeric text); nothing, after a log line, for an id not held.
    const EquipEntity* GetEntityFromId(const engine::Value& id) const;
    // The record without the miss report, for callers that expect misses (lists of ids a push
    // may have emptied).
    const EquipEntity* Lookup(std::int64_t id) const;
    // Every registered id; callers must not rely on the order.
    std::vector<std::int64_t> GetEquipList() const;
    std::size_t GetEquipCount() const { return m_EqiupMap.size(); }
    std::size_t Count() const { return GetEquipCount(); }

private:
    std::map<std::int64_t, EquipEntity> m_EqiupMap;
};

EquipEntityMgr& equipEntityMgr();

// Applies the equipment push for the whole run: Flag 3 removes the piece, any other Flag replaces
// or adds the record; `data` may be a list or a map whose keys are ignored.
class EquipNetMgr {
public:
    static EquipNetMgr& Instance();
    // A second call is refused by the event bus.
    void Init();
    void Destroy();
    void netEquipPush(const engine::Value& message);
};

// Attack and defence of a piece the model holds, for the cards' equipment sums; nothing (after
// the model's report) for an id it lacks.
std::optional<EquipAdditions::Piece> EquipPieceOf(std::int64_t userEquipId);
