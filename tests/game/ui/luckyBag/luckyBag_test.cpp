// The lucky bag: opened on the main layer, buying closes it and sends nothing, closing it lets
// the next opening build it anew.
#include "game/ui/luckyBag/luckyBag_ui.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_manager.h"
#include "../framework_fixture.h"

namespace framework_test {
namespace {

class LuckyBagTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // Comes after the base set-up, which has to make the screen manager first.
        RegisterLuckyBagScreen(*gUIMgr);
    }
    // Looks the bag up without opening it; null while there is none.
    static LuckyBagUi* Bag() { return dynamic_cast<LuckyBagUi*>(gUIMgr->Catalogue().Find<LuckyBagUIPort>()); }
    // An existing bag is not enough: its layer has to hang on the main layer.
    static bool Shown() {
        return Bag() != nullptr && Bag()->GetLayer() != nullptr && Bag()->GetLayer()->GetParent() == gUICtl->layerMain.Get();
    }
    // The bag has to be open. The step after the tap lets the click take effect.
    void TapButton(const char* name) {
        driver_.Tap(*engine::FindWidget<engine::Widget>(*Bag()->GetRootl(), name, "luckyBag.json"));
        Step();
    }
};

TEST_F(LuckyBagTest, BuyingClosesTheBagFirstAndSendsNothing) {
    gUIMgr->OpenAllLuckyBagUI();
    ASSERT_TRUE(Shown());
    // Held here so that the layer can still be asked for its parent after the bag has let go of
    // it.
    engine::RefPtr<engine::Node> layer(Bag()->GetLayer());
    engine::LogCapture log;
    TapButton("Button_buy");
    EXPECT_EQ(layer->GetParent(), nullptr);
    EXPECT_TRUE(log.Contains("the game server defines no lucky-bag request; nothing is sent"));
    EXPECT_EQ(CountAudio("playEffect res/sounds/tab_click.mp3 once"), 1);
}

TEST_F(LuckyBagTest, CloseDropsTheBagAndTheNextOpeningBuildsItAgain) {
    gUIMgr->OpenAllLuckyBagUI();
    // Keeping the first root alive also keeps its address from being used again, so the different
    // pointer below proves a new build.
    engine::RefPtr<engine::Widget> first(Bag()->GetRootl());
    engine::RefPtr<engine::Node> layer(Bag()->GetLayer());
    TapButton("Button_close");
    EXPECT_EQ(layer->GetParent(), nullptr);
    EXPECT_EQ(CountAudio("playEffect res/sounds/tab_click.mp3 once"), 1);
    gUIMgr->OpenAllLuckyBagUI();
    ASSERT_TRUE(Shown());
    EXPECT_NE(Bag()->GetRootl(), first.Get());
    gUIMgr->CloseAllLuckyBagUI();
    gUIMgr->CloseAllLuckyBagUI();  // closing a closed bag does nothing
}

}  // namespace
}  // namespace framework_test
