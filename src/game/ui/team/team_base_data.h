#pragma once
// TeamBaseData: the base of the card screens' data objects (card list picker, team set); it only
// keeps the constructor's record. A model of its own, so the models need no screen header.
#include <string_view>

#include "game/common/base_class.h"

class TeamBaseData : public BaseClass {
public:
    explicit TeamBaseData(const SharedTable* args = nullptr) { ctor(args); }
    std::string_view ClassName() const override { return "TeamBaseData"; }
};
