#pragma once
// The equipment lists' rules: one sorter and one filter shared by the whole program, held by
// EquipSortFilterMgr from the module's first use to the end of the run. A caller sets the list
// to work on and the rule's name right before it runs them (one thread: nobody interleaves).
// Filters keep source order; `kAll` hands back the source list itself. Ids no longer registered,
// and pieces a rule cannot judge (no design or experience row), are left out.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A list of user equipment ids that several holders may share (the `kAll` result is the source).
using EquipIdList = std::shared_ptr<std::vector<std::int64_t>>;
inline EquipIdList MakeIdList(std::vector<std::int64_t> ids = {}) { return std::make_shared<std::vector<std::int64_t>>(std::move(ids)); }

class BaseEquipBehavior {
public:
    virtual ~BaseEquipBehavior() = default;
    void SetSrcList(EquipIdList list) { srcList = list ? std::move(list) : MakeIdList(); }
    const EquipIdList& GetSrcList() const { return srcList; }
    void SetName(std::string ruleName) { name = std::move(ruleName); }
    const std::string& GetName() const { return name; }

protected:
    EquipIdList srcList = MakeIdList();
    std::string name;
};

class EquipSorter : public BaseEquipBehavior {
public:
    using Comparator = std::function<bool(std::int64_t a, std::int64_t b)>;
    EquipSorter();
    // True when piece a stands before piece b under the selected comparator; false for a name
    // of no comparator (after a log line) or a piece no longer registered.
    bool Execute(std::int64_t a, std::int64_t b) const;
    // Sorts the list in place with the selected comparator.
    void Sort(std::vector<std::int64_t>& list) const;

private:
    std::map<std::string, Comparator> fList;
};

class EquipFilter : public BaseEquipBehavior {
public:
    using Rule = std::function<bool(std::int64_t id, std::optional<std::int64_t> mainId)>;
    EquipFilter();
    // The ids of the source list the selected filter keeps; `kAll` returns the source list
    // itself. Only `kOStrengthen` and `kOneKeyAdd` read the main piece.
    EquipIdList Execute(std::optional<std::int64_t> mainEquipId = std::nullopt) const;

private:
    std::map<std::string, Rule> fList;
};

class EquipSortFilterMgr {
public:
    static EquipSorter& GetSorter();
    static EquipFilter& GetFilter();
};
