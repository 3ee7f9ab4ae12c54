#pragma once
// Test stand-ins registered in the screen catalogue with a pointer kept to the instance, so a test
// can read what the stand-in was asked: each made instance replaces the one `kept` points at.
// `kept` must outlive the catalogue's use of the registration (a fixture member).
#include <memory>

#include "game/ui/screen_catalogue.h"
#include "game/ui/screen_maker.h"

namespace test_support {

// `Made` stands for the controller behind `Port`.
template <typename Port, typename Made>
void RegisterKept(ScreenCatalogue& catalogue, Made*& kept) {
    catalogue.Register<Port>([&kept] {
        auto made = std::make_unique<Made>();
        kept = made.get();
        return made;
    });
}

// `Made` stands for each new screen of `Screen` (a battle scene, a pop-up made per use).
template <typename Screen, typename Made>
void RegisterNewKept(ScreenCatalogue& catalogue, Made*& kept) {
    RegisterNewScreen<Screen>(catalogue, [&kept] {
        auto made = std::make_shared<Made>();
        kept = made.get();
        return made;
    });
}

}  // namespace test_support
