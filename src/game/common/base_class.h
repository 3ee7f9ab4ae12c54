#pragma once
// `BaseClass`: the root of the client's object model. Every object knows its class name (screens
// print it in their tear-down lines), and `ctor` takes an argument record whose keys become the
// object's fields. The copy is shallow: a table in the record is shared with the object, so a
// change through one holder is seen through the other. A constructor that sets its own defaults
// before calling `ctor` lets the record override them; one that calls `ctor` first keeps its own.
#include <string_view>

#include "game/utils/table_util.h"

class BaseClass {
public:
    BaseClass() : fields_(SharedTable::Make()) {}
    virtual ~BaseClass() = default;
    BaseClass(const BaseClass&) = delete;
    BaseClass& operator=(const BaseClass&) = delete;

    virtual std::string_view ClassName() const { return "BaseClass"; }

    // Copies every key of the record into the object's fields; an absent record sets nothing.
    void ctor(const SharedTable* args);

    SharedTable& Fields() { return *fields_; }
    const SharedTable& Fields() const { return *fields_; }

    // Prints the table between "----<title>  Began-------" and "----<title>  End-------".
    void Log(std::string_view title, const SharedTable* table) const;

private:
    SharedTablePtr fields_;
};
