#pragma once
// LibraryBaseData: the base of the data-room tabs' data objects (the achievement data, the mail
// data). The argument record's keys become the object's fields; Init and Destroy are hooks.
#include "game/common/base_class.h"

class LibraryBaseData : public BaseClass {
public:
    explicit LibraryBaseData(const SharedTable* args = nullptr) { ctor(args); }
    std::string_view ClassName() const override { return "LibraryBaseData"; }
    virtual void Init() {}
    virtual void Destroy() {}
};
